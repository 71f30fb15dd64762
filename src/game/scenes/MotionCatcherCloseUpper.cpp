/*
 * Opens a close-up from a click: OnCaught checks the held item against the close-up, then tells
 * the scene, pushes a new close-up loader and loads the close-up on the catcher's own layer and
 * mouse layer.
 */
#include "game/scenes/MotionCatcherCloseUpper.h"

#include "core/Strings.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/InventoryPanelBase.h"
#include "game/scenes/ItemNames.h"
#include "game/scenes/XmlScene.h"

namespace Vesk {

// Always a click gesture with highlight on, shown with the zoom cursor.
MotionCatcherCloseUpper::MotionCatcherCloseUpper(VeskScene *scene, std::wstring glintGroup,
                                                 const std::wstring &closeUpId, MotionCatcherEventListener *listener,
                                                 const std::string &id, float direction, bool noFrame,
                                                 std::string frameType)
    : MotionCatcher(scene, std::move(glintGroup), listener, id, GestureKind::Click, direction, true),
      mCloseUpId(closeUpId), mNoFrame(noFrame), mFrameType(std::move(frameType)) {
    mKindTag = L"MC_CLOSE_UPPER";
    mCursorKind = kCursorZoom;
}

void MotionCatcherCloseUpper::OnCaught(bool) {
    auto *game = dynamic_cast<XmlScene *>(mScene);
    // Does nothing outside a scene that hosts close-ups; the gesture's result is ignored.
    if (!game || !game->HostsCloseUps())
        return;
    InventoryPanelBase *panel = game->GetScenePanel();
    const std::wstring held = panel ? panel->GetHeldItem() : kNoItem;
    const bool handEmpty = held == kNoItem;
    // A held item the close-up does not accept goes back to the inventory and nothing opens; an
    // empty hand, including the no-panel case, always opens it.
    if (!game->IsItemForCloseUp(NarrowString(mCloseUpId), NarrowString(held)) && !handEmpty) {
        if (panel)
            panel->ReturnHeldItem();
        return;
    }
    // The item stays in the hand.
    if (panel && !handEmpty)
        panel->ConsumeClick();
    game->OnCloseUpOpening(mCloseUpId);
    auto *closeUp = new CloseUpLoaderBase(game);
    game->OnCloseUpPushed(closeUp);
    closeUp->LoadCloseUp(NarrowString(mCloseUpId), GetLayer(), GetMouseLayer(), mNoFrame, mFrameType);
}

}  // namespace Vesk
