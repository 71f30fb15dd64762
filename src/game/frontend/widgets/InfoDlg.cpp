/*
 * Runs the modal OK box. The constructor saves the scene's mouse layer and switches to the box's
 * own layer. Depending on its flags it adds a click-blocking shield and a darkening backdrop, then
 * builds the box, the button, the body and the optional caption, and fades in. An OK press arrives
 * through ListenerBaseButton as OnButton: it fades the box out, reports OnInfoDlgOk and locks the
 * buttons. Timer 0 then kills the box, gives the old mouse layer back and reports OnInfoDlgClosed.
 */
#include "game/frontend/widgets/InfoDlg.h"

#include "core/Interpolate.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/DialogFactory.h"
#include "game/frontend/widgets/InfoDlgListener.h"
#include "game/scenes/XmlScene.h"
#include "objects/TextML.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// Shared by the backdrop fade and the box fade, so both reach full strength together.
constexpr float kFadeInSeconds = 0.25f;

}  // namespace

InfoDlg::InfoDlg(VeskScene *scene, int mouseLayer, int dialogId, InfoDlgListener *listener,
                 const std::wstring &captionKey, const std::wstring &textKey, const std::wstring &buttonKey,
                 bool darken, bool blocker, bool iconButton)
    : AnimSpriteExt_mount(scene),
      mDialogId(dialogId),
      mListener(listener),
      mSavedMouseLayer(scene->GetMouseLayer()),
      mIsMainMenu(XmlScene::IsMainMenuScene(scene)) {
    BaseGameObj *shield = nullptr;
    if (blocker) {
        // Keeps clicks from whatever else lies on this mouse layer below the box.
        shield = new BaseGameObj(scene);
        scene->AddToRender(shield, mouseLayer);
        // 12800 by 76800 around the screen centre, far larger than the 1280 by 768 screen, so no
        // stray click gets past it.
        shield->Place(0, 640, 384, 12800, 76800);
        shield->SetMouseBlocker(true);
    }
    // mSavedMouseLayer was read in the initializer list before this switch, so OnTimer can restore
    // the layer the scene had.
    scene->SetMouseLayer(mouseLayer);
    if (darken) {
        mBackdrop = CreateDialogBackdrop(scene, mouseLayer, 1280, 768, kFadeInSeconds);
    } else {
        // An empty sprite keeps mBackdrop non-null, so the shield attachment and the fade-out
        // always have a backdrop.
        mBackdrop = new Sprite(scene);
        scene->AddToRender(mBackdrop, mouseLayer);
    }
    // Bound to the backdrop, so the shield goes when the backdrop goes.
    if (shield)
        shield->AttachTo(mBackdrop, false, false, false, true, 0, 0);

    SetImage(std::wstring(mIsMainMenu ? L"IMAGE_options_infoback_mm" : L"IMAGE_options_infoback"));
    Place(0, 643.75f, 376.524f, 382.5f, 293);
    SetAlpha(0);
    // The box goes in first so that the button is drawn over it.
    scene->AddToRender(this, mouseLayer);
    float x = 0, y = 0;
    ScreenToLocal(641, 492.5f, x, y);
    // An icon button gets no label text and kind 0; a labelled button gets buttonKey and kind 1.
    mOkButton = CreateDialogButton(this, x, y, iconButton ? std::wstring() : buttonKey, this, 0, mouseLayer,
                                   iconButton ? 0 : 1);
    if (IsAsianOrRussianLayout())
        mOkButton->ShiftLabel(0, 14);
    FadeTo(255, kFadeInSeconds, kInterpolateLinear);

    mBody = CreateDialogBody(scene, mouseLayer, this, textKey);
    if (!captionKey.empty()) {
        // The caption sits 18 points lower in those layouts.
        ScreenToLocal(640, IsAsianOrRussianLayout() ? 276.563f : 258.563f, x, y);
        CreateDialogCaption(scene, mouseLayer, this, x, y, captionKey);
    }
}

void InfoDlg::OnButton(BaseGameObj *) {
    // The fade starts before the listener hears of the press, and the lock then keeps a second
    // press from reporting again.
    FadeOutDialog(this, mBackdrop);
    if (mListener)
        mListener->OnInfoDlgOk(mDialogId);
    LockButtons();
}

void InfoDlg::OnTimer(int id) {
    // Only timer 0 ends the box; any other id is ignored.
    if (id != 0)
        return;
    Kill();
    // The layer saved in the constructor comes back only now, once the box is gone, not at the OK
    // press.
    GetScene()->SetMouseLayer(mSavedMouseLayer);
    if (mListener)
        mListener->OnInfoDlgClosed(mDialogId);
}

void InfoDlg::OnMount() { FitText(); }

void InfoDlg::FitText() { FitDialogBody(mBody); }

}  // namespace Vesk
