#include "game/scenes/MotionCatcherCloseUpper.h"

#include "core/Strings.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scenes/CloseUpLoaderBase.h"

namespace Vesk {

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
    auto *game = dynamic_cast<HoGameScene *>(mScene);
    if (!game)
        return;
    auto *location = dynamic_cast<KeySceneBase *>(game);
    InventoryPanelBase *panel = location ? location->GetInventoryPanel() : nullptr;
    const std::wstring held = panel ? panel->GetHeldItem() : L"NOTHING";
    const bool handEmpty = held == L"NOTHING";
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
    game->SetCurrentCloseUp(closeUp);
    game->GetOpenCloseUps().push_back(closeUp);
    closeUp->LoadCloseUp(NarrowString(mCloseUpId), GetLayer(), GetMouseLayer(), mNoFrame, mFrameType);
}

}  // namespace Vesk
