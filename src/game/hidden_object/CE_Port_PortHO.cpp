/*
 * Runs the port tool-box scene from flags. Each found tool sets a scene flag named after its
 * object, and the screwdriver sets a separate Pm flag. Init and each find call RefreshToolsInBox,
 * which shows the found tools in the box and reports whether all eleven are in. RefreshBox then
 * opens the lid and frees the screwdriver. When a find completes the set, the lid opens through
 * kLidTimer one second later rather than at once.
 */
#include "game/hidden_object/CE_Port_PortHO.h"

#include "core/Strings.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const std::string kScrewdriver = "CE-Port-PortHO_tool-12_1";

// Tools are numbered from 1, with 12 being the screwdriver. For example, ToolName(3) gives
// CE-Port-PortHO_tool-3_1.
std::string ToolName(int i) { return FormatString("CE-Port-PortHO_tool-%d_1", i); }
// Reads the flag that OnObjectFound writes, which is the object's name followed by IsTaken.
bool IsToolTaken(int i) { return GetSceneBool(WidenString(ToolName(i) + "IsTaken"), false); }

}  // namespace

bool CE_Port_PortHO::GetPm_isLastToolTaken() { return GetPmFlag("Pm_isLastToolTaken"); }
void CE_Port_PortHO::SetPm_isLastToolTaken() { SetPmFlag("Pm_isLastToolTaken"); }

CE_Port_PortHO::CE_Port_PortHO(EngineAppBase *app, const std::string &backScene) : HidenSceneBase(app, backScene) {
    AddPanelItem("CE-SCREWDRIVER");
}

void CE_Port_PortHO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    // On entry the box is drawn without a fade in whatever state the saved flags give.
    RefreshBox(0, RefreshToolsInBox(0));
}

// OnObjectFound sets kLidTimer for 1.0 s once the eleventh tool is in; when it fires, the lid
// opens with a 0.25 s fade.
void CE_Port_PortHO::OnTimer(int id) {
    HidenSceneBase::OnTimer(id);
    if (id == kLidTimer)
        RefreshBox(0.25f, true);
}

// Taken tools fade in and missing ones hide at once. For example, with tools 1 to 10 taken and 11
// missing, the result is false.
bool CE_Port_PortHO::RefreshToolsInBox(float fadeTime) {
    bool all = true;
    for (int i = 1; i <= kBoxTools; ++i) {
        const std::string picture = FormatString("CE-Port-PortHO_tool-in-box-%d_f", i);
        if (IsToolTaken(i)) {
            ShowObject(picture, fadeTime, 0);
        } else {
            HideObject(picture, 0, 0);
            all = false;
        }
    }
    return all;
}

void CE_Port_PortHO::RefreshBox(float fadeTime, bool allTaken) {
    // Both start hidden, so an incomplete box never shows the open lid or the screwdriver.
    HideObject("CE-Port-PortHO_box-open_f", 0, 0);
    HideObject(kScrewdriver, 0, 0);
    if (!allTaken)
        return;
    ShowObject("CE-Port-PortHO_box-open_f", fadeTime, 0);
    SetInContainer(kScrewdriver, false);
    // Once taken, the screwdriver stays hidden on later visits.
    if (!GetPm_isLastToolTaken())
        ShowObject(kScrewdriver, fadeTime, 0);
}

void CE_Port_PortHO::OnObjectFound(HidenObj *object) {
    const std::string name = GetObjectName(object);
    // The screwdriver has its own flag and does not count towards the box.
    if (name == kScrewdriver) {
        SetPm_isLastToolTaken();
        return;
    }
    SetSceneBool(WidenString(name + "IsTaken"), true);
    // Checked after every find, so the lid opens only on the find that completes the set.
    if (RefreshToolsInBox(0.5f))
        SetTimer(kLidTimer, 1.0f);
}

bool CE_Port_PortHO::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    // Only a screwdriver hint is redirected. The loop overwrites target, so if tools 4 and 9 are
    // both missing, it points at tool 9.
    if (GetHintObjectName() != kScrewdriver)
        return result;
    // The box opens only when the other tools are in: point at the last of them still to find.
    for (int i = 1; i <= kBoxTools; ++i)
        if (!IsToolTaken(i))
            if (BaseGameObj *tool = FindObject(ToolName(i)))
                target = FPoint(tool->GetX(), tool->GetY());
    return result;
}

void CE_Port_PortHO::FormatObjectLine(std::wstring &out, const std::wstring &key, const std::wstring &text,
                                      int count) {
    // Counts of 0 or 1 print the fixed text; two or more go through the base format.
    if (count < 2)
        out = L"Screwdriver";
    else
        HidenSceneBase::FormatObjectLine(out, key, text, count);
}

}  // namespace Vesk
