/*
 * Runs the finished piece of one blueprint together with the blueprint's saved progress. SetUp
 * must come after every part is created, because it collects the box's parts whose blueprint
 * matches. Load reads the two saved flags, and UpdateLook fades the drawing and the piece to match
 * them. AddBlueprint, Complete and a click on the waiting piece each change a flag, refresh the
 * look and save. The click also hands the result item to the box.
 */
#include "game/hud/CorvamereBox_Assembly.h"

#include <algorithm>

#include "game/hud/CorvamereBox_Part.h"
#include "objects/AnimSprite.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const char kAssemblyPrefix[] = "OBJECT_";

// Takes the text after the first "OBJECT_": "OBJECT_CROSS" gives "CROSS", and a name without the
// prefix is kept whole; sizeof minus one leaves out the terminating null.
std::string AfterPrefix(const std::string &name) {
    const size_t at = name.find(kAssemblyPrefix);
    return at == std::string::npos ? name : name.substr(at + sizeof(kAssemblyPrefix) - 1);
}

}  // namespace

CorvamereBox::Assembly::Assembly(CorvamereBox *box, const std::string &name, const ObjectDesc &desc)
    : Sprite(box), mBox(box), mBlueprint(AfterPrefix(name)) {
    DressPiece(this, desc);
    SetMouseListener(this);
    box->AddAssembly(this);
}

void CorvamereBox::Assembly::SetUp() {
    mDrawing = mBox->GetAnimSprite("BLUEPRINT_" + mBlueprint);
    SetAlpha(0);
    if (mDrawing)
        mDrawing->SetAlpha(0);
    mParts.clear();
    // Parts keep the box's order, and GetRequiredMaterials follows that order.
    for (Part *part : mBox->GetParts())
        if (part->GetBlueprint() == mBlueprint)
            mParts.push_back(part);
}

void CorvamereBox::Assembly::SetCrystalColor(std::string colour) { mCrystalColor = std::move(colour); }

void CorvamereBox::Assembly::UpdateLook(float seconds) {
    if (mDrawing)
        mDrawing->FadeTo(mHasBlueprint ? 255 : 0, seconds, 0);
    FadeTo(mComplete ? 255 : 0, seconds, 0);
}

void CorvamereBox::Assembly::Save() {
    SetGameBool(SavedKey("cvb_BLUEPRINT_%s", mBlueprint), mHasBlueprint);
    SetGameBool(SavedKey("cvb_ASSEMBLY_COMPLATE_%s", mBlueprint), mComplete);
}

void CorvamereBox::Assembly::Load() {
    mHasBlueprint = CorvamereBox::HasBlueprint(mBlueprint);
    mComplete = CorvamereBox::IsAssemblyComplete(mBlueprint);
    UpdateLook(0);
}

void CorvamereBox::Assembly::AddBlueprint(float seconds) {
    mHasBlueprint = true;
    UpdateLook(seconds);
    Save();
    SetGameBool(L"cvb_Is_Add_Blueprint", true);
}

void CorvamereBox::Assembly::Complete(float seconds) {
    mComplete = true;
    // Completing clears the drawing flag, so the drawing fades out as the piece fades in.
    mHasBlueprint = false;
    UpdateLook(seconds);
    Save();
    mBox->UpdateTutorial();
}

void CorvamereBox::Assembly::FillAllCorrect(float seconds) {
    for (Part *part : mParts)
        part->Fill(part->GetRequiredMaterial(), seconds);
}

void CorvamereBox::Assembly::GetRequiredMaterials(std::vector<std::string> &out) const {
    out.clear();
    for (const Part *part : mParts)
        if (std::find(out.begin(), out.end(), part->GetRequiredMaterial()) == out.end())
            out.push_back(part->GetRequiredMaterial());
}

bool CorvamereBox::Assembly::AreAllPartsRight() const {
    // An assembly with no parts counts as right, because all_of is true on an empty range.
    return std::all_of(mParts.begin(), mParts.end(), [](const Part *part) { return part->IsRight(); });
}

void CorvamereBox::Assembly::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (!mComplete || button != 0 || clicks != 1)
        return;
    mBox->SetPieceCursor(L"ANIM_CURSOR_ARROW");
    // The flag is cleared and saved before the item is given, so the box state update sees no
    // waiting piece.
    mComplete = false;
    UpdateLook(0.5f);
    Save();
    mBox->GiveResultItem(mBlueprint);
    mBox->UpdateBoxState();
}

void CorvamereBox::Assembly::MouseEnter(BaseGameObj *) {
    if (mComplete)
        mBox->SetPieceCursor(L"ANIM_CURSOR_TAKE");
}

void CorvamereBox::Assembly::MouseLeave(BaseGameObj *) {
    if (mComplete)
        mBox->SetPieceCursor(L"ANIM_CURSOR_ARROW");
}

}  // namespace Vesk
