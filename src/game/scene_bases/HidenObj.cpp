/*
 * Plays the found effect of one findable object in a hidden-object scene and keeps its container
 * state. OnFound records the object as found in the current hunt, checks for completion, lights a
 * glow copy of the sprite and burns it with particles. OnTimer then runs two steps in order: the
 * glow ends and the object fades, then the object leaves its panel line and is hidden.
 */
#include "game/scene_bases/HidenObj.h"

#include "core/Strings.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "player/GameState.h"

namespace {

constexpr float kGlowSeconds = 0.4f;
constexpr float kFoundFadeSeconds = 1.0f;
constexpr float kFireSeconds = 5.0f;

}  // namespace

HidenObj::HidenObj(Vesk::HidenSceneBase *scene, bool inContainer)
    : Vesk::AnimSprite(scene), mScene(scene), mInContainer(inContainer) {}

void HidenObj::OnFound(float targetX, float targetY) {
    mTargetX = targetX;
    mTargetY = targetY;
    // The hunt completes at the click, before the effect plays.
    mScene->CheckComplete();
    // The hunt number is odd, so twice it is an even "found in this hunt" state; for hunt 3 an
    // assigned object holds 7 and a found one 6.
    Vesk::SetGameInt(Vesk::WidenString(GetName()), 2 * Vesk::GetSceneInt(L"state_no_object_name", 0));
    SetTimer(kGlowSeconds, kGlowEndTimer);
    if (Vesk::BaseGameObj *fire = mScene->AddParticlesAt(L"HOFire", GetX(), GetY(), 0, 0, 4))
        fire->SetLifeEnd(fire->GetTime() + kFireSeconds);
    mGlow = new Vesk::AnimSprite(mScene);
    mScene->AddToRender(mGlow, 4);
    // The glow copies the object's placement and image, and SetAdditive makes it brighten what
    // lies beneath.
    mGlow->Place(GetLayer(), GetX(), GetY(), GetWidth(), GetHeight());
    if (!GetImageId().empty())
        mGlow->SetImage(GetImageId());
    mGlow->SetAdditive(true);
    // Starts fully transparent in the object's own colour and fades in over the glow time.
    mGlow->SetColor(Vesk::Color(GetColor().mRed, GetColor().mGreen, GetColor().mBlue, 0));
    mGlow->FadeTo(255, kGlowSeconds, 0);
}

void HidenObj::OnTimer(int id) {
    if (id == kGlowEndTimer) {
        if (mGlow) {
            mGlow->SetVisible(false);
            // Hidden at once but left alive one more second before it dies.
            mGlow->SetLifeEnd(mGlow->GetTime() + 1.0f);
            mGlow = nullptr;
        }
        SetTimer(kFoundFadeSeconds, kFadeEndTimer);
        FadeTo(0, kFoundFadeSeconds, 0);
    } else if (id == kFadeEndTimer) {
        if (mLine) {
            // Removing the name lowers the line's count; the update strikes the line once the
            // count reaches zero.
            mLine->names.erase(GetName());
            mScene->UpdateObjectLine(*mLine);
        }
        SetVisible(false);
    }
}

// The scene bool defaults to true, so an object described as in a container stays shut until
// SetInContainer stores otherwise.
bool HidenObj::IsInContainer() { return mInContainer && Vesk::GetSceneBool(ContainerKey(), true); }

// The stored value is the inverse of taken: true means still shut in.
void HidenObj::SetInContainer(bool taken) { Vesk::SetSceneBool(ContainerKey(), !taken); }

std::wstring HidenObj::ContainerKey() const {
    return Vesk::WidenString(GetName()) + L"_inContainer";
}
