// A vertex animation in memory, as either reader fills it: a triangle mesh whose every vertex has a position in
// every frame, the texture it is drawn with, its placement in the scene, a per-frame opacity and the tracks of
// its markers (points that follow the animation).
#pragma once

#include <string>
#include <vector>

#include "kit/KitModel.h"

namespace Vesk {

// The marker identifier a depth stands for: its integer part (marker triangles lie at z <= -100, tracks carry
// the identifier as their z). Depths beyond the integers, or not numbers, give INT_MIN: no marker.
int MarkerId(float z);

class VaoData {
public:
    VaoData() = default;
    // Frees every array; the counts stay as they were.
    void Free();

    int mFps = 0;
    int mFaceCount = 0;
    int mFrameCount = 0;
    int mVertexCount = 0;  // the XML form always has 3 x face count
    std::vector<std::vector<float>> mFrames;  // per frame, x y z of every vertex
    std::vector<KitModel::Face> mFaces;
    float mCenterX = 0, mCenterY = 0, mSizeX = 0, mSizeY = 0;  // scene pixels
    std::wstring mTextureName;  // below the animation folder's "textures/"
    // "1.0" for XML that names none, "1.1" or "1.2" for a tagged binary file, empty for an untagged one.
    std::wstring mVersion;
    std::vector<float> mAlpha;  // per frame
    int mMarkerCount = 0;
    bool mMarkerWPresent = false;  // each marker carries a fourth value (a rotation, degrees)
    std::vector<std::vector<float>> mMarkers;  // per frame, x y z w of every marker
    // XML form only: the marker vertices found, and for each marker the vertex that stands for it.
    int mMarkerVertexCount = 0;
    std::vector<int> mMarkerVertices;
};

}  // namespace Vesk
