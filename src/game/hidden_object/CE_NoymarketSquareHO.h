// The market-square hidden-object scene "CE-NoymarketSquare-HO": every one of its twelve objects lies in a
// container that a tool of the scene opens (a feather, a solvent, a corkscrew, scissors ...). The containers keep
// their own progress and answer their own hot-spots, drag items and animations; the hint walks through them.
#pragma once

#include <string>
#include <vector>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class CE_NoymarketSquareHO : public HidenSceneBase {
public:
    class DreamInteractiveContainer;
    class KeyInteractiveContainer;
    class HacksawInteractiveContainer;
    class GlassOfWineInteractiveContainer;
    class BottleInteractiveContainer;
    class MedallionInteractiveContainer;
    class PrincessInteractiveContainer;
    class RibbonInteractiveContainer;
    class MedicineSymbolInteractiveContainer;
    class MonkeyInteractiveContainer;
    class RosesInteractiveContainer;
    class KnifeInteractiveContainer;
    class RuddyMaskInteractiveContainer;
    class HankyInteractiveContainer;

    CE_NoymarketSquareHO(EngineAppBase *app, const std::string &backScene);
    ~CE_NoymarketSquareHO() override;

    void Init() override;
    void OnObjectFound(HidenObj *object) override;
    // The first container with something to show decides; false when none has.
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void CreateContainers();
    void UpdateContainers();
    void UpdateHacksawShadow(float fadeTime);

    static bool GetPm_HackTaken();
    static void SetPm_HackTaken();
    // The scene's object of a short name: the scene's prefix before it, but for the "Sett" animations and
    // particles, the hot-spots and the reward, which carry none.
    static std::string ObjectName(const std::string &shortName);

    const std::vector<DreamInteractiveContainer *> &GetContainers() const { return containers; }

private:
    std::vector<DreamInteractiveContainer *> containers;  // owned; in creation order, which is the hint's order
};

}  // namespace Vesk
