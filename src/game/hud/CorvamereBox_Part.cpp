/*
 * Keeps the material painted into one drawing part and saves it under the part's blueprint and
 * number. The constructor reads the blueprint and the required material from fields of the name,
 * and the number from its last character. SetUp finds the fill sprite COLOR_<blueprint>_<n>.
 * SetMaterial tints and fades that fill, and IsRight compares it with the required material.
 */
#include "game/hud/CorvamereBox_Part.h"

#include "core/Strings.h"
#include "objects/AnimSprite.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// The "_"-separated field after the n-th "_" (counted from 1); "" when the name has fewer.
std::string Field(const std::string &name, int n) {
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = name.find('_', start);
        if (start == std::string::npos)
            return "";
        ++start;
    }
    // When no later "_" follows, npos minus start wraps to a huge count and substr takes the rest.
    // For "BORDER_A_Gold_3", field 1 is "A", field 2 is "Gold" and field 3 is "3".
    return name.substr(start, name.find('_', start) - start);
}

}  // namespace

CorvamereBox::Part::Part(CorvamereBox *box, const std::string &name, const ObjectDesc &desc)
    : Sprite(box), mBox(box), mBlueprint(Field(name, 1)), mRequired(Field(name, 2)) {
    // Only the last digit counts, whatever the number's length.
    if (!name.empty() && name.back() >= '0' && name.back() <= '9')
        mNumber = name.back() - '0';
    DressPiece(this, desc);
    SetAdditive(true);
    box->AddPart(this);
}

void CorvamereBox::Part::SetUp() {
    mFill = mBox->GetAnimSprite(FormatString("COLOR_%s_%d", mBlueprint.c_str(), mNumber));
    SetAlpha(0);
    if (mFill)
        mFill->SetAlpha(0);
}

void CorvamereBox::Part::SetMaterial(std::string material, float seconds) {
    mMaterial = std::move(material);
    // Without a fill the material is still recorded, so IsRight and Save keep working.
    if (!mFill)
        return;
    const Color color = GetMaterialColor(mMaterial);
    mFill->ColorTo(color, seconds, 0);
    // The fade target is the colour's own alpha, so a colour with alpha 0 hides the fill.
    mFill->FadeTo((unsigned char)color.mAlpha, seconds, 0);
}

void CorvamereBox::Part::Fill(std::string material, float seconds) {
    SetMaterial(std::move(material), seconds);
    Save();
}

void CorvamereBox::Part::Save() { SetGameString(SaveKey(), WidenString(mMaterial)); }

// A part with no saved value loads with an empty material, at once.
void CorvamereBox::Part::Load() { SetMaterial(NarrowString(GetGameString(SaveKey(), L"")), 0); }

void CorvamereBox::Part::ShowOutline(float seconds) { FadeTo(255, seconds, 0); }

void CorvamereBox::Part::HideOutline(float seconds) { FadeTo(0, seconds, 0); }

// Blueprint "A" with number 3 gives cvb_PART_A_3. Parts that share a blueprint and a last digit
// share a key.
std::wstring CorvamereBox::Part::SaveKey() const {
    return WidenString(FormatString("cvb_PART_%s_%d", mBlueprint.c_str(), mNumber));
}

}  // namespace Vesk
