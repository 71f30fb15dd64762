/*
 * Frees VaoData's arrays and maps depths to marker identifiers.
 */
#include "objects/VaoData.h"

#include <climits>

namespace Vesk {

namespace {

template <class T>
void Release(std::vector<T> &array) {
    // Swapping with an empty vector releases the capacity too.
    std::vector<T>().swap(array);
}

}  // namespace

int MarkerId(float z) {
    // The range check comes before the cast; a NaN fails both comparisons.
    return z > float(INT_MIN) && z < float(INT_MAX) ? int(z) : INT_MIN;
}

void VaoData::Free() {
    Release(mFaces);
    Release(mFrames);
    Release(mAlpha);
    Release(mMarkers);
    Release(mMarkerVertices);
}

}  // namespace Vesk
