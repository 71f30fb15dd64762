/*
 * Shows the help sheet on top of InfoDlg's modal box. The base constructor already takes the mouse
 * layer, fades the box in and handles the OK press and the close. This constructor then swaps in
 * the large help picture, enlarges the box and nudges the icon OK button. It adds a looping
 * carriage animation one layer lower and thirteen centred labels, each attached to the box so that
 * it moves with it.
 */
#include "game/frontend/widgets/HelpDlg.h"

#include <algorithm>

#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/DialogFactory.h"
#include "objects/TextML.h"
#include "objects/VertexAnimObj.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// One label of the sheet: its text key, the scene point it is attached at, and its width; the
// height is always set to 2.
struct Label {
    const wchar_t *mKey;
    float mX, mY;
    float mWidth;
};

// The title first.
const Label kLabels[] = {
    {L"BBT_HELP_DLG_HELP", 636.47f, 164, 150},
    {L"BBT_HELP_DLG_HO_ITEMS", 930, 554, 160},
    {L"BBT_HELP_DLG_LIGHT_BOX", 930, 304, 170},
    {L"BBT_HELP_DLG_CRAFT_BOX", 930, 417, 180},
    {L"BBT_HELP_DLG_JOURNAL_BTN", 645, 432, 150},
    {L"BBT_HELP_DLG_INVENTORY", 633, 548, 230},
    {L"BBT_HELP_DLG_CURSOR_TALK", 380, 568, 150},
    {L"BBT_HELP_DLG_CURSOR_TELEPORT", 388, 505, 180},
    {L"BBT_HELP_DLG_CURSOR_CU", 388, 442, 180},
    {L"BBT_HELP_DLG_CURSOR_CLICK", 388, 386, 150},
    {L"BBT_HELP_DLG_CURSOR_TAKE", 388, 328, 150},
    {L"BBT_HELP_DLG_CURSOR_ARROW", 388, 268, 150},
    {L"BBT_HELP_DLG_HINT_BTN", 648, 313, 204},
};

}  // namespace

HelpDlg::HelpDlg(VeskScene *scene, int mouseLayer, const std::wstring &buttonKey)
    : InfoDlg(scene, mouseLayer, kDialogId, nullptr, L"", L"", buttonKey, false, false, true) {
    SetImage(std::wstring(L"IMAGE_infohelp_help-back_f"));
    // The base placed a 382.5 by 293 box; the help picture needs 980 by 654 around nearly the same
    // centre.
    Place(0, 634, 375, 980, 654);
    mOkButton->SetAttachOffset(mOkButton->GetAttachOffsetX() + 0.015f, mOkButton->GetAttachOffsetY() + 0.04f);
    // A changed attach offset only shows once the button is placed again.
    PlaceAttached(this, mOkButton);

    auto *carriage = new VertexAnimObj(scene);
    // One layer under the box, but never below layer 0: a mouse layer of 0 gives 0, not -1.
    scene->AddToRender(carriage, std::max(0, mouseLayer - 1));
    carriage->SetLoop(true);
    carriage->PlayAnimation(L"help_Kalesa01", 0);
    carriage->ApplyWorldCenter();
    // Attached where ApplyWorldCenter left it, so it keeps its own position on the sheet.
    AttachAtScenePos(carriage, this, carriage->GetX(), carriage->GetY(), false);

    // Only the first entry gets the 44-point light title look; the loop clears this after it, so
    // every later label is 19-point black.
    bool title = true;
    for (const Label &entry : kLabels) {
        auto *label = new TextML(scene);
        scene->AddToRender(label, mouseLayer);
        label->SetSize(entry.mWidth, 2);
        label->SetInheritAlphaOnly(true);
        AttachAtScenePos(label, this, entry.mX, entry.mY, false);
        label->SetFont(L"FONT_GABRIOLA60", title ? 44 : 19);
        const Color color = title ? Color(207, 196, 147, 255) : Color(0, 0, 0, 255);
        // The label starts at the box's present alpha instead of full alpha, and then inherits
        // only its alpha from the box.
        label->SetColor(Color(color.mRed, color.mGreen, color.mBlue, GetAlpha()));
        label->SetTextId(entry.mKey);
        label->SetLineSpacingFactor(0.78f);
        label->SetAlignment(Text::kCentre);
        title = false;
    }
}

}  // namespace Vesk
