/*
 * Builds and drives the crafting box's button in the HUD. The constructor lays out the button, its
 * additive glow, three looks, a patch and a fog emitter, and attaches the pictures to the button.
 * The saved flag read at construction decides whether the button starts visible. Enable sets that
 * flag, stocks the box and fades the button in. UpdateAssemblyGlow lights the button for good once
 * the box reports something to do, and hover changes stop after that. A click records the exit
 * location, completes a tutorial step and changes to the box scene.
 */
#include "game/hud/CorvamereBoxBtn.h"

#include <initializer_list>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/AttachInPlace.h"
#include "game/hud/CorvamereBox.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scenes/CursorHotSpot.h"
#include "game/scenes/GameMouseLayers.h"
#include "game/scenes/SceneManager.h"
#include "game/state/Tutorial.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

constexpr int kOpeningMouseLayer = 1;
// The slot in which Enable gives all nine materials instead of the CROSS drawing with two
// materials.
constexpr int kBonusChapterSlot = 1;
constexpr int kTutorialOpenBox = 14;
// Passed to ChangeScene together with the box scene's name.
constexpr float kOpenDelay = 0.35f;  // seconds
const wchar_t kEnabledKey[] = L"cvb_Is_box_button_enable";

}  // namespace

// mEnabled is read from the saved flag before the body runs, so the check at the end sees the
// stored ownership.
CorvamereBoxBtn::CorvamereBoxBtn(VeskScene *scene) : Sprite(scene), mEnabled(IsBoxEnabled()) {
    scene->AddToRender(this, kHudMouseLayer);
    SetPos(1061, 744);
    SetSize(132, 48);
    SetImage(L"IMAGE_MenuInventory_box01_f", 0);
    SetMouseListener(this);
    SetMouseBlocker(true);
    // The glow starts invisible; only UpdateAssemblyGlow fades it in.
    mGlow = AddPart(L"IMAGE_MenuInventory_box_light_lm2", 1043, 727, 260, 82);
    mGlow->SetAdditive(true);
    mGlow->SetAlpha(0);
    mImages[kClosed] = AddPart(L"IMAGE_MenuInventory_box02_f", 1062, 735, 126, 54);
    mImages[kHover] = AddPart(L"IMAGE_MenuInventory_box03_f", 1062, 733, 126, 50);
    mImages[kOpen] = AddPart(L"IMAGE_MenuInventory_box04_f", 1061, 729, 126, 46);
    mPatch = AddPart(L"IMAGE_MenuInventory_box-patch_f", 968, 750, 90, 36);
    mParticles = new EmitterParticleEffect_ext(scene, L"GuiCraftboxFog");
    scene->AddToRender(mParticles, kHudMouseLayer);
    // The emitter is set up and stopped at once; UpdateAssemblyGlow starts it later.
    mParticles->SetupEmitterModes(2);
    mParticles->Stop(true);
    ShowImage(kClosed, 0);
    // Without the box, the button and its three looks start transparent; Enable later fades the
    // button and its closed look in.
    if (!mEnabled) {
        SetAlpha(0);
        for (Sprite *image : mImages)
            image->SetAlpha(0);
    }
}

bool CorvamereBoxBtn::IsBoxEnabled() { return GetGameBool(kEnabledKey, false); }

void CorvamereBoxBtn::Enable(float seconds) {
    SetGameBool(kEnabledKey, true);
    // In that slot the box gets every material and no drawing; in any other slot it gets only the
    // CROSS drawing, Pb and Malachite.
    if (GetCurrentSlot() == kBonusChapterSlot) {
        for (const char *material : {"Pb", "Ag", "Au", "Malachite", "CaCO3", "Saphire", "Cu", "Cristall", "Emerald"})
            CorvamereBox::GiveMaterial(material);
    } else {
        CorvamereBox::GiveBlueprint("CROSS");
        CorvamereBox::GiveMaterial("Pb");
        CorvamereBox::GiveMaterial("Malachite");
    }
    mEnabled = true;
    FadeTo(255, seconds, kInterpolateLinear);
    ShowImage(kClosed, seconds);
}

void CorvamereBoxBtn::SetOpen() {
    // Clearing mEnabled makes the mouse handlers and UpdateAssemblyGlow return early, so this
    // button stays in its open look.
    if (!mEnabled)
        return;
    mEnabled = false;
    ShowImage(kOpen, 0);
}

void CorvamereBoxBtn::ShowImage(int index, float seconds) {
    // Every look fades at once: index 1 fades look 1 to 255 and looks 0 and 2 to 0, and an index
    // outside 0..2 fades all three out.
    for (int i = 0; i < 3; ++i)
        mImages[i]->FadeTo(i == index ? 255 : 0, seconds, kInterpolateLinear);
}

void CorvamereBoxBtn::UpdateAssemblyGlow(VeskScene *scene, float seconds) {
    if (!mEnabled)
        return;
    // Only key scenes supply a panel; hidden-object scenes pass null, so IsAssemblyPossible reads
    // the saved inventory; any other kind of scene is skipped.
    InventoryPanel *panel = nullptr;
    if (auto *keyScene = dynamic_cast<KeySceneBase *>(scene))
        panel = keyScene->GetInventoryPanel();
    else if (!dynamic_cast<HidenSceneBase *>(scene))
        return;
    if (!CorvamereBox::IsAssemblyPossible(panel))
        return;
    // mLit is never cleared here, so once lit the button keeps its open look and ignores hover.
    mLit = true;
    ShowImage(kOpen, 0);
    mGlow->FadeTo(255, seconds, kInterpolateLinear);
    // The guard starts the emitter once per button, however often this runs.
    if (!mParticlesStarted) {
        mParticlesStarted = true;
        mParticles->Start();
    }
}

void CorvamereBoxBtn::MoveToTop() {
    // The list order is the order in which the objects are raised.
    for (BaseGameObj *obj : std::initializer_list<BaseGameObj *>{this, mGlow, mImages[kClosed], mImages[kHover],
                                                                 mImages[kOpen], mPatch, mParticles})
        mScene->MoveObjectToTop(obj);
}

void CorvamereBoxBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a single left click, button 0, on an owned button that is not yet open opens the box.
    if (!mEnabled || button != 0 || clicks != 1)
        return;
    ShowImage(kOpen, 0);
    mScene->SetMouseLayer(kOpeningMouseLayer);
    // Only hidden-object game scenes store their name as the exit location; from other scenes the
    // key keeps its earlier value.
    if (auto *game = dynamic_cast<HoGameScene *>(mScene))
        SetGameString(L"CVB_CORVAMEREBOX_EXIT_LOCATION", WidenString(game->GetSceneName()));
    Tutorial::Complete(kTutorialOpenBox);
    SceneManager::ChangeScene("CorvamereBox", kOpenDelay);
}

void CorvamereBoxBtn::MouseEnter(BaseGameObj *) {
    // Hover is ignored once the button is lit, so the open look is not replaced by the hover or
    // closed look.
    if (!mEnabled || mLit)
        return;
    ShowImage(kHover, 0);
    SetHighlight(true);
    mScene->SetCursorByName(L"ANIM_CURSOR_WORK", kCursorHotX, kCursorHotY);
}

void CorvamereBoxBtn::MouseLeave(BaseGameObj *) {
    if (!mEnabled || mLit)
        return;
    SetHighlight(false);
    mScene->SetCursorByName(L"ANIM_CURSOR_ARROW", kCursorHotX, kCursorHotY);
    ShowImage(kClosed, 0);
}

Sprite *CorvamereBoxBtn::AddPart(const wchar_t *image, float x, float y, float width, float height) {
    auto *part = new Sprite(mScene);
    mScene->AddToRender(part, kHudMouseLayer);
    part->SetPos(x, y);
    part->SetSize(width, height);
    part->SetImage(image, 0);
    // The part keeps its current place relative to the button.
    AttachInPlace(part, this, false, false, false, true);
    return part;
}

void CorvamereBoxBtn::SetHighlight(bool on) {
    // This highlight goes on the button and each look, but not on mGlow or the patch.
    SetGlow(on);
    for (Sprite *image : mImages)
        image->SetGlow(on);
}

}  // namespace Vesk
