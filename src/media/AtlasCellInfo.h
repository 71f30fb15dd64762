// One cell of a texture atlas as an atlas description gives it: a named rectangle of the atlas picture, in
// pixels, with an optional collision polygon or collision mask.
#pragma once

#include <string>

namespace Vesk {

struct AtlasCellInfo {
    std::wstring mId = L"UNKNOWN_ID";
    float mX = 0;
    float mY = 0;
    float mWidth = 10;
    float mHeight = 10;
    std::wstring mCollisionImage;  // file name relative to the manifest's default path
    std::wstring mPoly;            // "x,y,x,y,..."
};

}  // namespace Vesk
