/*
 * Leaves the scene on a click: with an empty hand the ambience stops, and a successful click goes
 * to the target scene, or to the main menu when a mini-game is replayed.
 */
#include "game/scenes/MotionCatcherTeleport.h"

#include "core/Strings.h"
#include "game/scenes/InventoryPanelBase.h"
#include "game/scenes/ItemNames.h"
#include "game/scenes/QuitToMainMenu.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/XmlScene.h"
#include "player/Users.h"

namespace Vesk {

namespace {

constexpr int kReplaySlot = 3;  // a mini-game replayed from the bonus content
// Seconds handed to the SceneManager countdown before it switches.
constexpr float kLeaveDelay = 0.35f;

}  // namespace

MotionCatcherTeleport::MotionCatcherTeleport(VeskScene *scene, std::wstring glintGroup, int walkDirection,
                                             std::string targetScene, bool hidden, float direction,
                                             MotionCatcherEventListener *listener, const std::string &id,
                                             bool withHighlight)
    : MotionCatcher(scene, std::move(glintGroup), listener, id, GestureKind::Click, direction, withHighlight),
      mTargetScene(WidenString(targetScene)) {
    mKindTag = L"MC_TELEPORT";
    mWalkDirection = walkDirection;
    // A hidden exit sparkles and shows the zoom cursor; a visible one shows the walk cursor with
    // mWalkDirection.
    mCursorKind = hidden ? kCursorZoom : kCursorWalk;
    mSparkle = hidden;
}

void MotionCatcherTeleport::OnCaught(bool success) {
    // No walking away with an item in the hand.
    auto *xml = dynamic_cast<XmlScene *>(mScene);
    InventoryPanelBase *panel = xml ? xml->GetScenePanel() : nullptr;
    // An item in the hand blocks everything, stopping the ambience included.
    if (panel && panel->GetHeldItem() != kNoItem)
        return;
    // The ambience stops even for an unsuccessful click.
    XmlScene::StopAmbience();
    if (!success)
        return;
    if (GetCurrentSlot() == kReplaySlot)
        QuitToMainMenu(mScene);
    else
        SceneManager::ChangeScene(NarrowString(mTargetScene), kLeaveDelay);
}

}  // namespace Vesk
