/*
 * Moves a material from its groove to the drawing and back. Load and Give fade the material, its
 * shadow and its groove in when the box holds it. A left single click lifts it to render layer 0
 * and hands it to the box's dragger. The dragger then calls OnDrag and OnDrop. When no part is
 * under it, the dragger is released, and OnDragCancel sends the material up by the lift offset and
 * then home. mBusy blocks clicks until the settled timer fires.
 */
#include "game/hud/CorvamereBox_Material.h"

#include "game/hud/CorvamereBox_Part.h"
#include "game/hud/CorvamereBox_UniversalDragger.h"
#include "game/state/Tutorial.h"
#include "media/SoundEffects.h"
#include "objects/AnimSprite.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const char kMaterialPrefix[] = "MATERIAL_M_";
constexpr float kLiftSeconds = 0.25f, kHomeSeconds = 0.4f;
constexpr float kPaintSeconds = 0.25f;
constexpr int kHomeCurve = 5;
constexpr int kLiftTimer = 0, kSettledTimer = 1;
constexpr int kPickUpTutorialStep = 16;

}  // namespace

CorvamereBox::Material::Material(CorvamereBox *box, const std::string &name, const ObjectDesc &desc)
    : Sprite(box), mBox(box), mHomeX(desc.mX), mHomeY(desc.mY) {
    const size_t at = name.find(kMaterialPrefix);
    // Everything up to and including the prefix is dropped, so "MATERIAL_M_Malachite" gives
    // "Malachite". sizeof counts the terminating zero, hence the -1. A name without the prefix is
    // kept whole.
    mName = at == std::string::npos ? name : name.substr(at + sizeof(kMaterialPrefix) - 1);
    DressPiece(this, desc);
    SetMouseListener(this);
    SetMouseBlocker(true);
    box->AddMaterial(this);
}

void CorvamereBox::Material::SetUp() {
    mShadow = mBox->GetAnimSprite("MATERIAL_" + mName + "_S");
    mGroove = mBox->GetAnimSprite("MATERIAL_" + mName + "_Path");
    SetAlpha(0);
    if (mShadow)
        mShadow->SetAlpha(0);
}

void CorvamereBox::Material::SetHeld(bool held, float seconds) {
    mHeld = held;
    const unsigned char alpha = held ? 255 : 0;
    // Any of the three that was not found is skipped.
    for (BaseGameObj *obj : {static_cast<BaseGameObj *>(this), static_cast<BaseGameObj *>(mShadow),
                             static_cast<BaseGameObj *>(mGroove)})
        if (obj)
            obj->FadeTo(alpha, seconds, 0);
}

// Time 0 sets the alphas at once, so a loaded box shows its materials without fading.
void CorvamereBox::Material::Load() { SetHeld(HasMaterial(mName), 0); }

void CorvamereBox::Material::Save() { SetGameBool(SavedKey("cvb_MATERIAL_%s", mName), mHeld); }

void CorvamereBox::Material::Give(float seconds) {
    SetHeld(true, seconds);
    Save();
}

void CorvamereBox::Material::OnTimer(int id) {
    if (id == kSettledTimer)
        mBusy = false;
}

void CorvamereBox::Material::OnMoveEnd() {
    // Only the lift started in OnDragCancel carries on. mReturning is cleared first, so the end of
    // the home move itself is ignored.
    if (!mReturning)
        return;
    mReturning = false;
    // The timer runs as long as the home move, so mBusy ends as the material arrives.
    SetTimer(kHomeSeconds, kSettledTimer);
    MoveTo(kHomeCurve, kHomeSeconds, mHomeX, mHomeY);
    if (mShadow)
        mShadow->FadeTo(255, kHomeSeconds, 0);
    SetLayer(mSavedLayer);
}

void CorvamereBox::Material::MouseDown(BaseGameObj *, float x, float y, int button, int clicks) {
    // Ignored while not held, while carried or settling, and for anything other than a left single
    // click.
    if (!mHeld || mBusy || button != 0 || clicks != 1)
        return;
    Tutorial::Complete(kPickUpTutorialStep);
    SetGlow(false);
    mBox->SetPieceCursor(L"ANIM_CURSOR_ARROW");
    if (mShadow)
        mShadow->FadeTo(0, kHighlightSeconds, 0);
    // Restored in OnMoveEnd once the way home begins.
    mSavedLayer = GetLayer();
    SetLayer(0);
    PlaySfx("CorvamereBox/take_jewel");
    // Set before Start, so MouseEnter and MouseLeave stop changing the glow and cursor while the
    // material is carried.
    mBusy = true;
    mBox->GetDragger()->Start(x, y, this);
}

void CorvamereBox::Material::MouseEnter(BaseGameObj *) {
    if (!mHeld || mBusy)
        return;
    SetGlow(true);
    mBox->SetPieceCursor(L"ANIM_CURSOR_WORK");
}

void CorvamereBox::Material::MouseLeave(BaseGameObj *) {
    if (!mHeld || mBusy)
        return;
    SetGlow(false);
    mBox->SetPieceCursor(L"ANIM_CURSOR_ARROW");
}

void CorvamereBox::Material::OnDrag(float, float, float objectX, float objectY) {
    SetPos(objectX, objectY);
    // Only the call's effect on the box counts here. OnDrop makes the same call and then clears
    // the part highlights.
    mBox->FindPartAt(objectX, objectY, mName);
}

void CorvamereBox::Material::OnDragCancel(float, float, float, float) {
    mBusy = true;
    mReturning = true;
    // This is the first half of the way home: the home point plus the lift offset, (0, -30) by
    // default. OnMoveEnd then sends it home.
    MoveTo(0, kLiftSeconds, mHomeX + mLiftX, mHomeY + mLiftY);
    SetTimer(kLiftSeconds, kLiftTimer);
    mBox->UpdateTutorial();
}

void CorvamereBox::Material::OnDrop(float x, float y, float objectX, float objectY) {
    Part *part = mBox->FindPartAt(objectX, objectY, mName);
    mBox->ClearPartHighlights();
    if (!part) {
        // No part is under the material: the dragger lets it go, which comes back here through
        // OnDragCancel.
        mBox->GetDragger()->Release(x, y);
        return;
    }
    PlaySfx("CorvamereBox/fill_scetch");
    // The dragger is not released, so the material stays carried and can paint further parts.
    part->Fill(mName, kPaintSeconds);
}

}  // namespace Vesk
