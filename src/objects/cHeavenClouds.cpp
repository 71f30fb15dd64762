/*
 * Spawns drifting cloud sprites into the scene: Start scatters mCloudCount clouds across the view
 * and calls OnTimer once, which sends a cloud in from the right and rearms timer 0 with a random
 * delay, so the chain keeps itself going. Each cloud is its own sprite created by the scene, moved
 * left to just past the view's left edge and given a life that ends when it gets there.
 */
#include "objects/cHeavenClouds.h"

#include "core/MTRand.h"
#include "kit/KitRand.h"
#include "objects/AnimSprite.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// 0..1 from the program's Mersenne twister.
float Uniform() { return float(Random()) / 2147483647.0f; }

}  // namespace

cHeavenClouds::cHeavenClouds(VeskScene *scene) : BaseGameObj(scene) {
    if (scene)
        scene->AddToRender(this, 0);
}

void cHeavenClouds::OnTimer(int id) {
    if (id != 0 || mCloudTypes.empty())
        return;
    // With the defaults and a draw at half its scale, the next cloud comes after 230 + 70 × 0.5 =
    // 265 s.
    const float delay = mSpawnMin + (mSpawnMax - mSpawnMin) * float(KitRand::next()) / 32767.0f;
    SpawnCloud(true);
    SetTimer(delay, 0);
}

void cHeavenClouds::AddCloudType(const std::string &imageId, float width, float height, bool additive) {
    mCloudTypes.push_back({imageId, width, height, additive});
}

void cHeavenClouds::SetSpawnInterval(float minSeconds, float maxSeconds) {
    mSpawnMin = minSeconds;
    mSpawnMax = maxSeconds;
}

void cHeavenClouds::SetHeightRange(float minY, float maxY) {
    mHeightMin = minY;
    mHeightMax = maxY;
}

void cHeavenClouds::SetSpeedRange(float minSpeed, float maxSpeed) {
    mSpeedMin = minSpeed;
    mSpeedMax = maxSpeed;
}

void cHeavenClouds::Start() {
    if (mCloudTypes.empty())
        return;
    for (int i = 0; i < mCloudCount; ++i)
        SpawnCloud(false);
    OnTimer(0);
}

void cHeavenClouds::SpawnCloud(bool atRightEdge) {
    if (mCloudTypes.empty() || !mScene)
        return;
    const CloudType &kind = PickCloudType();
    const float centreX = mScene->GetViewCenterX(), width = mScene->GetViewWidth();
    // With a view centred on 512 and 1024 wide, and a cloud 200 wide, targetX is -100 and a
    // right-edge start is 1124.
    const float targetX = centreX - width / 2 - kind.mWidth / 2;  // its right edge on the view's left edge
    const float y = mHeightMin + Uniform() * (mHeightMax - mHeightMin);
    const float speed = mSpeedMin + Uniform() * (mSpeedMax - mSpeedMin);
    const float startX = atRightEdge ? centreX + width / 2 + kind.mWidth / 2 : centreX - width / 2 + Uniform() * width;
    AnimSprite *cloud =
        mScene->CreateSprite(kind.mImageId, 0, startX, y, kind.mWidth, kind.mHeight, mCloudLayer);
    // The returned travel time sets the life end, so the cloud dies as it reaches targetX.
    const float seconds = cloud->MoveWithSpeed(speed, false, targetX, y);
    cloud->SetLifeEnd(cloud->GetTime() + seconds);
    if (KitRand::next() % 2 == 1)
        cloud->SetMirror(true, false);
    if (kind.mAdditive)
        cloud->SetAdditive(true);
}

const CloudType &cHeavenClouds::PickCloudType() const {
    return mCloudTypes[size_t(Random()) % mCloudTypes.size()];
}

}  // namespace Vesk
