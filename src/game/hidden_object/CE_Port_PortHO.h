// The port tools hidden-object scene "CE-Port-PortHO": eleven tools found go into the open tool box; when all are
// in, the lid opens and frees the twelfth, the screwdriver, which is the reward.
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class CE_Port_PortHO : public HidenSceneBase {
public:
    // The scene timer that opens the lid once the eleventh tool is in the box.
    static constexpr int kLidTimer = 0;
    static constexpr int kBoxTools = 11;

    CE_Port_PortHO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnObjectFound(HidenObj *object) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void FormatObjectLine(std::wstring &out, const std::wstring &key, const std::wstring &text, int count) override;
    // The found tools' pictures in the box; true when all eleven are in. fadeTime in seconds.
    bool RefreshToolsInBox(float fadeTime);
    // The lid and the screwdriver.
    void RefreshBox(float fadeTime, bool allTaken);

    static bool GetPm_isLastToolTaken();
    static void SetPm_isLastToolTaken();
};

}  // namespace Vesk
