/*
 * Handles the pin attached to the panel. A saved game int picks its picture cell and, when
 * nonzero, keeps the panel open. A click shows the pressed cell and, 0.2 s later, flips and saves
 * the value, then refreshes both the cell and the panel. Each click also completes a tutorial
 * step.
 */
#include "game/inventory/InventoryPanel_Spider.h"

#include "game/state/Tutorial.h"
#include "media/SoundEffects.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const wchar_t kSpiderKey[] = L"INVENTORY_SPIDER";
constexpr int kPressedCell = 2;
constexpr float kToggleSeconds = 0.2f;
constexpr int kTutorialPinStep = 11;

}  // namespace

InventoryPanel::Spider::Spider(InventoryPanel *panel, VeskScene *scene) : AnimSprite(scene), mPanel(panel) {
    scene->AddToRender(this, 4);
    SetImage(std::string("IMAGE_inventory_spider"));
    SetSize(36, 66);
    SetLayer(0);
    AttachTo(panel, false, false, false, true, 0.01f, -0.8f);
    SetMouseListener(this);
    // The saved value is used directly as the cell, so a saved 1 shows cell 1 and keeps the bar
    // open.
    const int state = GetGameInt(kSpiderKey, 0);
    SetCell(state);
    mPanel->SetKeepOpen(state != 0);
}

InventoryPanel::Spider::~Spider() = default;

void InventoryPanel::Spider::OnTimer(int id) {
    if (id != 0)
        return;
    // Any value other than 1 becomes 1.
    SetGameInt(kSpiderKey, GetGameInt(kSpiderKey, 0) == 1 ? 0 : 1);
    Refresh();
}

void InventoryPanel::Spider::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1)
        return;
    PlaySfx("misc/click");
    // Clicks within 0.2 s restart the delay, so together they toggle only once.
    KillTimer(0);
    SetCell(kPressedCell);
    SetTimer(kToggleSeconds, 0);
    Tutorial::Complete(kTutorialPinStep);
}

void InventoryPanel::Spider::MouseEnter(BaseGameObj *) { SetGlow(true); }

void InventoryPanel::Spider::MouseLeave(BaseGameObj *) { SetGlow(false); }

void InventoryPanel::Spider::Refresh() {
    const bool on = GetGameInt(kSpiderKey, 0) != 0;
    SetCell(on ? 1 : 0);
    mPanel->SetKeepOpen(on);
}

}  // namespace Vesk
