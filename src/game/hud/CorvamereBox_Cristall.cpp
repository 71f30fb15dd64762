/*
 * Runs one crystal colour of the box through three states: not won, resting and in the socket.
 * Load and Save keep the state under the colour's game int. The resting crystal is this sprite,
 * and the socketed one is a separate animated sprite found in SetUp. An info object marks the
 * empty place while the crystal is not won. SetState hides and disables all three first, then
 * shows the one the state asks for. Choosing a crystal first returns any crystal sitting in the
 * socket to rest, so the choice leaves only this one in the socket.
 */
#include "game/hud/CorvamereBox_Cristall.h"

#include "core/Strings.h"
#include "game/hud/CorvamereBox_InfoCristall.h"
#include "game/state/Tutorial.h"
#include "media/SoundEffects.h"
#include "objects/AnimSprite.h"
#include "objects/SceneLightMap.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const char kCristallPrefix[] = "CRISTALL_M_";
constexpr float kSwapSeconds = 0.25f;
constexpr int kCrystalTutorialStep = 17;

}  // namespace

CorvamereBox::Cristall::Cristall(CorvamereBox *box, const std::string &name, const ObjectDesc &desc)
    : Sprite(box), mBox(box) {
    const size_t at = name.find(kCristallPrefix);
    // The colour is the text after "CRISTALL_M_": "CRISTALL_M_Blue" gives "Blue", and a name
    // without the prefix is kept whole.
    mColour = at == std::string::npos ? name : name.substr(at + sizeof(kCristallPrefix) - 1);
    DressPiece(this, desc);
    SetMouseListener(this);
    box->AddCrystal(this);
}

void CorvamereBox::Cristall::SetUp() {
    SetAlpha(0);
    mInserted = mBox->GetAnimSprite("CRISTALL_" + mColour + "_INS");
    if (mInserted) {
        mInserted->SetAlpha(0);
        // The socketed sprite reports its mouse events here too; IsLive tells the two senders
        // apart.
        mInserted->SetMouseListener(this);
    }
    const std::string emptyName = "CRISTALL_EMPTY_" + mColour;
    mEmptyPlace = dynamic_cast<InfoCristall *>(mBox->FindObject(emptyName));
    if (mEmptyPlace)
        mEmptyPlace->Hide(0);
    mLightMaps.clear();
    // The numbers run up to the first one missing; that one is the end, not a fault.
    for (int d = 1;; ++d) {
        const std::string name = FormatString("CRISTALL_%s_LM_%d", mColour.c_str(), d);
        bool found = false;
        mBox->GetObjectDesc(name, found);
        if (!found)
            break;
        // Light maps found in the description that are not SceneLightMap objects are skipped, and
        // the search goes on.
        if (auto *light = dynamic_cast<SceneLightMap *>(mBox->FindObject(name))) {
            light->StopFlicker();
            light->SetAlpha(0);
            mLightMaps.push_back(light);
        }
    }
}

void CorvamereBox::Cristall::SetState(int state, float seconds) {
    mState = state;
    // Everything is hidden and made inert first; the inserted sprite vanishes at once instead of
    // fading.
    FadeTo(0, seconds, 0);
    SetMouseEnabled(false);
    if (mInserted) {
        mInserted->SetAlpha(0);
        mInserted->SetMouseEnabled(false);
    }
    if (mEmptyPlace)
        mEmptyPlace->Show(seconds);
    if (state == kResting) {
        FadeTo(255, seconds, 0);
        SetMouseEnabled(true);
    } else if (state == kInSocket && mInserted) {
        mInserted->FadeTo(255, seconds, 0);
        mInserted->SetMouseEnabled(true);
    }
    // The empty place therefore shows only while the crystal is not won.
    if (state != kNotWon && mEmptyPlace)
        mEmptyPlace->Hide(seconds);
}

void CorvamereBox::Cristall::Load() {
    SetState(GetStoredCrystalState(mColour), 0);
}

void CorvamereBox::Cristall::Save() {
    SetGameInt(SavedKey("cvb_CRISTALL_%s", mColour), mState);
}

void CorvamereBox::Cristall::Choose() {
    EmptySocket();
    SetState(kInSocket, kSwapSeconds);
    Save();
}

void CorvamereBox::Cristall::PlayLights(float seconds) {
    if (mLightMaps.empty())
        return;
    // The lights run in sequence, each fading in over one step and then out. For 1.5 s over three
    // maps the step is 0.5 s, so the third map fades in from 1.0 s and out from 1.5 s.
    const float step = seconds / float(mLightMaps.size());
    for (size_t i = 0; i < mLightMaps.size(); ++i) {
        mLightMaps[i]->FadeToDelayed(float(i) * step, 255, step, 0);
        mLightMaps[i]->FadeToDelayed(float(i + 1) * step, 0, step, 0);
    }
}

bool CorvamereBox::Cristall::IsLive(BaseGameObj *sender) const {
    return (sender == this && mState == kResting) || (sender == mInserted && mState == kInSocket);
}

void CorvamereBox::Cristall::EmptySocket() {
    for (Cristall *crystal : mBox->GetCrystals())
        if (crystal->GetState() == kInSocket) {
            crystal->SetState(kResting, kSwapSeconds);
            crystal->Save();
        }
}

void CorvamereBox::Cristall::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    // A crystal not yet won takes no clicks.
    if (mState == kNotWon || button != 0 || clicks != 1)
        return;
    mBox->SetPieceCursor(L"ANIM_CURSOR_ARROW");
    PlaySfx("CorvamereBox/change_crystal");
    if (sender == this) {
        Tutorial::Complete(kCrystalTutorialStep);
        Choose();
    } else if (sender == mInserted) {
        EmptySocket();
        Save();
    }
}

void CorvamereBox::Cristall::MouseEnter(BaseGameObj *sender) {
    if (mState != kNotWon && IsLive(sender))
        mBox->SetPieceCursor(L"ANIM_CURSOR_WORK");
}

void CorvamereBox::Cristall::MouseLeave(BaseGameObj *sender) {
    if (mState != kNotWon && IsLive(sender))
        mBox->SetPieceCursor(L"ANIM_CURSOR_ARROW");
}

}  // namespace Vesk
