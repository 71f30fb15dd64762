// The circus's blowgun gadget: the tube turns towards the mouse about the middle of its bottom edge, a valid click
// fires the loaded needle at the point, and its landing bursts the balloon that a balloon catcher marked.
#include <cmath>
#include <numbers>

#include "core/Interpolate.h"
#include "game/content/chapter1/CH1_Circus.h"
#include "game/inventory/InventoryPanel.h"
#include "media/SoundEffects.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// The tube as it stands, with its turning point at the middle of its bottom edge; scene units.
constexpr float kTubeX = 696, kTubeY = 674, kTubeWidth = 248, kTubeHeight = 388;
constexpr float kMuzzleX = 705, kMuzzleY = 501;
constexpr float kNeedleWidth = 30, kNeedleHeight = 94;
constexpr int kTubeLayer = 6, kSightLayer = 4, kNeedleLayer = 7, kCatcherLayer = 2;
// Pixels per 10-ms tick; the needle shrinks to this share of its size on the way.
constexpr float kNeedleSpeed = 10;
constexpr float kNeedleShrink = 0.3f;
// The aim: within this angle either side of straight up (degrees), and farther than this from the pivot.
constexpr float kMaxAngle = 35;
constexpr float kMinDistance = 400;

}  // namespace

CH1_Circus::Pistol::BigObj::BigObj(VeskScene *scene) : BaseGameObj(scene) {
    Place(kCatcherLayer, 640, 384, 1280, 768);
    AddToScene(0);
    SetMouseBlocker(true);
    SetMouseListener(this);
}

void CH1_Circus::Pistol::BigObj::MouseDown(BaseGameObj *, float x, float y, int button, int clicks) {
    if (mAimValid && (clicks == 1 || button == 0))
        mPistol->Shoot(x, y);
}

void CH1_Circus::Pistol::BigObj::MouseMove(BaseGameObj *, float x, float y) {
    float angle = 0;
    mAimValid = Aim(mPistol->mPivotX, mPistol->mPivotY, x, y, angle);
    if (!mAimValid)
        return;
    mPistol->SetRotation(angle);
    mPistol->mSight->SetPos(x, y);
}

void CH1_Circus::Pistol::BigObj::MouseDrag(BaseGameObj *sender, float x, float y) { MouseMove(sender, x, y); }

bool CH1_Circus::Pistol::BigObj::Aim(float pivotX, float pivotY, float x, float y, float &angle) {
    const float dx = pivotX - x, dy = pivotY - y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Too near also keeps the direction of a zero vector out of the way.
    if (!(length > kMinDistance))
        return false;
    const float nx = dx / length, ny = dy / length;
    constexpr float pi = std::numbers::pi_v<float>;
    float theta = nx <= -1 ? pi : nx >= 1 ? 0 : std::acos(nx);
    if (ny < 0)
        theta = 2 * pi - theta;
    angle = (theta - pi / 2) * 180 / pi;
    return std::fabs(angle) < kMaxAngle;
}

CH1_Circus::Pistol::Bullet::Bullet(VeskScene *scene, Pistol *pistol) : AnimSprite(scene), mPistol(pistol) {
    Place(kNeedleLayer, pistol->GetX(), pistol->GetY(), kNeedleWidth, kNeedleHeight);
    Sprite::SetImage(L"IMAGE_CH1-Circus_needle_a", 0);
    AddToScene(0);
    AttachTo(pistol, true, true, false, true, pistol->mMuzzleX, pistol->mMuzzleY);
}

void CH1_Circus::Pistol::Bullet::OnMoveEnd() {
    // A needle shot just before the gadget went lands without it: the scene, not the pistol, is asked.
    auto *circus = dynamic_cast<CH1_Circus *>(GetScene());
    if (circus)
        circus->mBalloonMarked = false;
    Kill();
    if (!circus)
        return;
    // The gadget goes only once the key has fallen, so the pistol is still there whenever it reloads.
    if (!GetSceneBool(L"IS_KEY_FALL", false))
        mPistol->Reload();
    for (int balloon : {3, 2, 1})
        if (circus->IsBalloonHit(balloon))
            circus->BurstBalloon(balloon);
}

CH1_Circus::Pistol::Pistol(CH1_Circus *scene) : AnimSprite(scene), mScene(scene) {
    Place(kTubeLayer, kTubeX, kTubeY, kTubeWidth, kTubeHeight);
    Sprite::SetImage(L"IMAGE_CH1-Circus_tube_a", 0);
    AddToScene(0);
    SetPivot(0, 1);
    LocalToScreen(0, 1, mPivotX, mPivotY);
    mCatcher = new BigObj(scene);
    mCatcher->mPistol = this;
    ScreenToLocal(kMuzzleX, kMuzzleY, mMuzzleX, mMuzzleY);
    mSight = new AnimSprite(scene);
    mSight->Sprite::SetImage(L"IMAGE_CH1-Circus_aim_a", 0);
    mSight->SetLayer(kSightLayer);
    mSight->AddToScene(0);
    mNeedle = new Bullet(scene, this);
    if (InventoryPanel *panel = scene->GetInventoryPanel())
        panel->Disable();
}

void CH1_Circus::Pistol::Reload() {
    if (!mNeedle)
        mNeedle = new Bullet(mScene, this);
}

void CH1_Circus::Pistol::Shoot(float x, float y) {
    if (!mNeedle)
        return;
    PlaySfx("CH1-Circus/shot_balloon");
    mNeedle->Detach();
    const float seconds = mNeedle->MoveWithSpeed(kNeedleSpeed, true, x, y);
    mNeedle->ResizeTo(seconds, kInterpolateLinear, mNeedle->GetWidth() * kNeedleShrink,
                      mNeedle->GetHeight() * kNeedleShrink);
    mNeedle = nullptr;
}

void CH1_Circus::Pistol::Remove() {
    mCatcher->Kill();
    mSight->Kill();
    Kill();
    if (mNeedle)
        mNeedle->Kill();
    if (InventoryPanel *panel = mScene->GetInventoryPanel())
        panel->Enable();
}

}  // namespace Vesk
