/*
 * Runs a hidden collectible in three stored states: covered by a path, revealed once the path is
 * clicked, and found once the collectible is clicked. On the load event it looks up its companions
 * and routes their clicks to its own MouseDown. Each accepted click stores a state, and
 * UpdateVisuals fades and switches mouse input to match it.
 */
#include "game/hud/Lily.h"

#include <algorithm>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/hud/LilyCongratulationCounter.h"
#include "game/hud/LilyPath.h"
#include "game/hud/LilyX.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

const char kLoadedEvent[] = "OnSceneOrCloseUpLoaded";
const wchar_t kCountKey[] = L"lily_count";
constexpr int kMarkerAlpha = 160;
constexpr float kClickFade = 0.3f;  // seconds

void SetMouse(BaseGameObj *obj, bool on) {
    if (obj)
        obj->SetMouseEnabled(on);
}

void FadeOut(BaseGameObj *obj, float fadeTime) {
    if (obj)
        obj->FadeTo(0, fadeTime, kInterpolateLinear);
}

}  // namespace

Lily::Lily(VeskScene *scene, std::string name) : AnimSprite(scene), mLilyName(std::move(name)) {
    SetMouseBlocker(true);
}

void Lily::OnSceneLoaded(std::string event) {
    if (event != kLoadedEvent)
        return;
    // Drops the last two characters: a name "pond01" gives "pond" and the companions "pond_x",
    // "pond_p" and so on, while a name shorter than two characters gives an empty base.
    const std::string base = mLilyName.substr(0, mLilyName.size() < 2 ? 0 : mLilyName.size() - 2);
    mCatcher = dynamic_cast<MotionCatcher *>(FindCompanion(base + "_lc"));
    mMarker = dynamic_cast<LilyX *>(FindCompanion(base + "_x"));
    mPath = dynamic_cast<LilyPath *>(FindCompanion(base + "_p"));
    mPathCatcher = dynamic_cast<MotionCatcher *>(FindCompanion(base + "_lpc"));

    TakeClicks(mCatcher, this);
    TakeClicks(mPathCatcher, mPath);
    // With no path there is nothing to uncover, so a never-changed collectible starts revealed;
    // IsChanged keeps a state stored earlier from being overwritten on reload.
    if (!IsChanged() && !mPath)
        SetState(LilyRevealed);
    if (mMarker) {
        mMarker->SetGlow(false);
        mMarker->SetAlpha(kMarkerAlpha);
    }
    UpdateVisuals(0);
}

void Lily::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1)
        return;
    // Clicks on the collectible arrive from itself when it has no catcher, since TakeClicks then
    // made it its own listener; path clicks likewise come from the path or its catcher.
    if (sender == this || (sender && sender == mCatcher)) {
        SetState(LilyFound);
        OnFound();
    } else if (sender && (sender == mPath || sender == mPathCatcher)) {
        SetState(LilyRevealed);
    }
    UpdateVisuals(kClickFade);
}

int Lily::GetState() const { return GetSceneInt(WidenString(mLilyName) + L"lily", LilyCovered); }

void Lily::SetState(int state) {
    SetSceneInt(WidenString(mLilyName) + L"lily", state);
    SetSceneInt(WidenString(mLilyName) + L"lilychanged", 1);
}

bool Lily::IsChanged() const { return GetSceneInt(WidenString(mLilyName) + L"lilychanged", 0) != 0; }

void Lily::UpdateVisuals(float fadeTime) {
    const int state = GetState();
    if (state == LilyCovered) {
        SetMouseEnabled(false);
        SetMouse(mCatcher, false);
        // While covered only the path side takes clicks: its catcher if there is one, else the
        // path itself.
        SetMouse(mPathCatcher ? static_cast<BaseGameObj *>(mPathCatcher) : mPath, true);
        return;
    }
    if (state == LilyRevealed) {
        SetMouse(mCatcher ? static_cast<BaseGameObj *>(mCatcher) : this, true);
    } else {
        FadeOut(this, fadeTime);
        SetMouseEnabled(false);
        SetMouse(mCatcher, false);
    }
    // Both revealed and found hide the path and the marker and shut off their input.
    FadeOut(mPath, fadeTime);
    SetMouse(mPath, false);
    SetMouse(mPathCatcher, false);
    if (mMarker) {
        mMarker->SetGlow(false);
        FadeOut(mMarker, fadeTime);
    }
}

void Lily::OnFound() {
    PlaySfx("misc/collection_found.ogg");
    SetGameInt(kCountKey, GetGameInt(kCountKey) + 1);
    // The total is summed over both slots, and the achievement fires only when it equals kTotal
    // exactly, at the 25th find and not the 26th.
    const int total = GetTotalFound();
    new LilyCongratulationCounter(GetScene(), total);
    if (total == kTotal)
        if (auto *game = dynamic_cast<HoGameScene *>(GetScene()))
            game->GetAchievementsView().OnProgress(kAchievement, AchievementsViewSistem::kShowAnywhere);
}

int Lily::GetTotalFound() {
    const int current = GetCurrentSlot();
    int total = 0;
    // GetGameInt reads the current slot, hence the switching to each slot in turn.
    for (int slot : {0, 1}) {
        SetCurrentSlot(slot);
        total += GetGameInt(kCountKey);
    }
    SetCurrentSlot(current);
    return total;
}

BaseGameObj *Lily::FindCompanion(const std::string &id) {
    auto *game = dynamic_cast<HoGameScene *>(GetScene());
    if (!game)
        return nullptr;
    if (!game->GetObjectName(this).empty()) {
        bool found = false;
        game->GetObjectDesc(id, found);
        return found ? game->FindObject(id) : nullptr;
    }
    // A close-up's collectible: its companions are the close-up's.
    for (CloseUpLoaderBase *closeUp : game->GetOpenCloseUps()) {
        const std::vector<std::string> &ids = closeUp->GetIds();
        const auto has = [&](const std::string &name) { return std::find(ids.begin(), ids.end(), name) != ids.end(); };
        // Only a close-up that lists both this collectible and the companion id is searched, so a
        // matching id in some other open close-up is not picked.
        if (has(mLilyName) && has(id))
            return closeUp->FindObject(id);
    }
    return nullptr;
}

void Lily::TakeClicks(MotionCatcher *catcher, BaseGameObj *object) {
    if (catcher) {
        catcher->SetMouseListener(this);
        catcher->DisableHoverCursor();
        catcher->Disable(true);
    } else if (object) {
        object->SetMouseListener(this);
    }
}

}  // namespace Vesk
