// The crafting box, a mini-game scene of its own: the player puts drawings and materials in, paints the parts
// of the drawing with materials, sets a crystal into the socket and presses create. Also the box's fixed
// vocabulary (materials, blueprints, crystal colours), the tables binding it to inventory items and the saved
// keys of what the box holds, which the HUD and the locations read without a box.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Color.h"
#include "game/hud/MgToolButtonListener.h"
#include "game/scene_bases/MiniGameSceneBase.h"

namespace Vesk {

class InventoryPanel;
class Sprite;

class CorvamereBox : public MiniGameSceneBase, public MgToolButtonListener {
public:
    class Part;
    class Assembly;
    class Cristall;
    class InfoCristall;
    class FailCross;
    class Material;
    class UniversalDraggerLst;
    class UniversalDragger;
    class ApplyObj;
    class TutorialListener;

    // 0 nothing can be made, 1 the current blueprint is ready, 2 a finished piece waits.
    enum BoxState { kNothingToMake = 0, kReady = 1, kPieceWaits = 2 };

    CorvamereBox(EngineAppBase *app, const std::string &parentScene);
    ~CorvamereBox() override;

    void OnTimer(int id) override;
    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    void Init() override;
    void SkipGame() override;
    void ResetGame() override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnInventoryItemCompleted(std::wstring item) override;
    void OnToolClick(int toolId, MgToolButton *button) override;
    void OnToolHoverIn(int toolId, MgToolButton *button) override;
    void OnToolHoverOut(int toolId, MgToolButton *button) override;

    // The tables; they need no box and read only the game state.
    // A saved key of the box: the format's "%s" filled with the name.
    static std::wstring SavedKey(const char *format, const std::string &name);
    // Tint of a drawing part holding the material; (0, 0, 0, 0) for "" and unknown names.
    static Color GetMaterialColor(std::string material);
    // Crystal colour the blueprint's recipe needs; "" outside the table.
    static std::string GetCrystalColor(std::string blueprint);
    // The nine blueprints in list order, the order of every search over them.
    static void GetBlueprints(std::vector<std::string> &out);
    // Material -> inventory item that supplies it.
    static void GetMaterialItems(std::map<std::string, std::string> &out);
    // Blueprint -> drawing item that puts it into the box.
    static void GetBlueprintDrawings(std::map<std::string, std::string> &out);

    static bool HasBlueprint(std::string blueprint);
    static void GiveBlueprint(std::string blueprint);
    static bool IsAssemblyComplete(std::string blueprint);
    static bool HasMaterial(std::string material);
    static void GiveMaterial(std::string material);
    // 0 not won, 1 won and resting, 2 in the socket.
    static int GetStoredCrystalState(std::string colour);
    static void GiveCrystal(const std::string &colour);
    // The box holds the drawing, every material of the recipe and a crystal of its colour.
    static bool CanAssemble(std::string blueprint);
    static bool IsAnyAssemblyComplete();
    // Something to do in the box: the bar (or, without a panel, the saved inventory) holds an item the box
    // takes, a recipe is ready, or a finished piece waits.
    static bool IsAssemblyPossible(InventoryPanel *panel);
    // The result item of the blueprint into the box's bar, with its window; nothing outside the table.
    void GiveResultItem(const std::string &blueprint);

    // The pieces, by name; null when the description lacks it.
    Assembly *FindAssembly(std::string blueprint);
    Material *FindMaterial(std::string material);
    Cristall *FindCrystal(std::string colour);
    // The blueprint of the first assembly whose drawing lies in the box; "" when none.
    std::string GetCurrentBlueprint();
    Assembly *GetCurrentAssembly();
    bool HasMaterialObject(std::string material);
    bool IsCrystalAvailable(std::string colour);
    // The part of the current drawing under the point that the material would change; lights it and dims
    // every other part. Null when none.
    Part *FindPartAt(float x, float y, std::string material);
    void ClearPartHighlights();

    int GetBoxState();
    // The apply catcher, the input blocker and the mini-game state follow the box state.
    void UpdateBoxState();
    void UpdateTutorial();
    // The drawing is painted right but the socket holds a crystal of another colour (or none).
    bool NeedsCrystalHint();
    // A click with the held item (or an empty hand) on the box.
    void ApplyHeldItem();
    // The create button: makes the piece, or shows what is wrong.
    void Create();

    const std::vector<Part *> &GetParts() const { return mParts; }
    const std::vector<Assembly *> &GetAssemblies() const { return mAssemblies; }
    const std::vector<Cristall *> &GetCrystals() const { return mCrystals; }
    const std::vector<Material *> &GetMaterials() const { return mMaterials; }
    UniversalDragger *GetDragger() const { return mDragger; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }
    BaseGameObj *GetInputBlocker() const { return mInputBlocker; }

    // Each piece joins its list as it is made.
    void AddPart(Part *part) { mParts.push_back(part); }
    void AddAssembly(Assembly *assembly) { mAssemblies.push_back(assembly); }
    void AddCrystal(Cristall *crystal) { mCrystals.push_back(crystal); }
    void AddMaterial(Material *material) { mMaterials.push_back(material); }

    // A piece made from a description: its picture, centre, size and render layer.
    static void DressPiece(Sprite *piece, const ObjectDesc &desc);
    // The animated cursors of the box's pieces.
    void SetPieceCursor(const std::wstring &id);
    // A piece the code asks for and the description lacks: one log line per name.
    void ReportMissingPiece(const std::string &name);

private:
    static constexpr float kHighlightSeconds = 0.25f;  // an outline showing or hiding

    Cristall *FirstCrystalInSocket() const;
    // What an empty hand on the box is told.
    std::wstring EmptyHandRemark();
    // The first piece of the list with the name; a name the description lacks is reported.
    template <class T, class NameOf>
    T *FindPiece(const std::vector<T *> &pieces, const std::string &name, const char *prefix, NameOf nameOf);

    ApplyObj *mApplyObj = nullptr;           // the scene owns the objects
    BaseGameObj *mInputBlocker = nullptr;
    UniversalDragger *mDragger = nullptr;
    std::vector<Cristall *> mCrystals;
    std::vector<Part *> mParts;
    std::vector<Assembly *> mAssemblies;
    std::vector<Material *> mMaterials;
    TutorialListener *mTutorialListener = nullptr;
    std::set<std::string> mReportedMissing;
};

}  // namespace Vesk
