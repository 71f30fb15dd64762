// The sky of an outdoor location: an invisible spawner that puts clouds into the view when the scene starts and
// then sends a new one in from the right edge at random intervals. Each cloud is an ordinary sprite of the
// scene that drifts left and dies once it has crossed the view.
#pragma once

#include <string>
#include <vector>

#include "objects/BaseGameObj.h"

namespace Vesk {

struct CloudType {
    std::string mImageId;
    float mWidth = 0;
    float mHeight = 0;
    bool mAdditive = false;
};

class cHeavenClouds : public BaseGameObj {
public:
    // Joins its scene at once.
    explicit cHeavenClouds(VeskScene *scene);

    // Timer 0: the next cloud enters from the right, and the chain goes on.
    void OnTimer(int id) override;

    void AddCloudType(const std::string &imageId, float width, float height, bool additive);
    void SetCloudCount(int count) { mCloudCount = count; }
    void SetSpawnInterval(float minSeconds, float maxSeconds);
    void SetCloudLayer(int renderLayer) { mCloudLayer = renderLayer; }
    void SetHeightRange(float minY, float maxY);
    // Scene units per 10-ms tick.
    void SetSpeedRange(float minSpeed, float maxSpeed);
    // The clouds of the initial sky, then the spawn chain. Without cloud kinds nothing happens.
    void Start();
    // One cloud: entering at the right edge, or anywhere across the view.
    void SpawnCloud(bool atRightEdge);

private:
    const CloudType &PickCloudType() const;

    std::vector<CloudType> mCloudTypes;
    float mSpawnMin = 230, mSpawnMax = 300;  // seconds between two clouds from the right
    int mCloudCount = 10;
    int mCloudLayer = 0;
    float mHeightMin = 0, mHeightMax = 200;  // scene y of a cloud's centre
    float mSpeedMin = 0.02f, mSpeedMax = 0.1f;
};

}  // namespace Vesk
