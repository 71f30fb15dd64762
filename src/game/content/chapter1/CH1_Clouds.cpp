/*
 * Builds a running cloud spawner from the kind table. Each kind except missingKind is registered
 * with its image and size. Then the count, the spawn interval of 20 to 30, the layer, the height
 * band from 0 to maxY and the speed range are set before Start.
 */
#include "game/content/chapter1/CH1_Clouds.h"

#include <iterator>

#include "objects/cHeavenClouds.h"

namespace Vesk {

namespace {

struct CloudKind {
    const char *mImage;
    float mWidth, mHeight;
};

// Seven kinds. A missingKind outside 0 to 6, such as the default -1, matches none of them, so all
// seven are added.
const CloudKind kClouds[] = {
    {"IMAGE_CH1-CLOUD_cloud0_f", 642, 349}, {"IMAGE_CH1-CLOUD_cloud1_f", 792, 537},
    {"IMAGE_CH1-CLOUD_cloud2_f", 406, 424}, {"IMAGE_CH1-CLOUD_cloud3_f", 701, 349},
    {"IMAGE_CH1-CLOUD_cloud4_f", 398, 297}, {"IMAGE_CH1-CLOUD_cloud5_f", 191, 105},
    {"IMAGE_CH1-CLOUD_cloud6_f", 563, 272},
};

}  // namespace

cHeavenClouds *CH1_Clouds::Start(VeskScene *scene, int renderLayer, float maxY, int missingKind, int count) {
    auto *clouds = new cHeavenClouds(scene);
    for (int kind = 0; kind < int(std::size(kClouds)); ++kind)
        if (kind != missingKind)
            clouds->AddCloudType(kClouds[kind].mImage, kClouds[kind].mWidth, kClouds[kind].mHeight, false);
    clouds->SetCloudCount(count);
    clouds->SetSpawnInterval(20, 30);
    clouds->SetCloudLayer(renderLayer);
    clouds->SetHeightRange(0, maxY);
    clouds->SetSpeedRange(0.01f, 0.05f);
    clouds->Start();
    return clouds;
}

}  // namespace Vesk
