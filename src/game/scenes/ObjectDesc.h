// The record of one object element of a scene description: its type (the element's name), identifier, resource,
// placement and the values its type reads. A plain value, copied member by member.
#pragma once

#include <string>

#include "core/Color.h"

namespace Vesk {

struct ObjectDesc {
    // Left aligned 0, centred 1, right aligned 2.
    enum TextAlign { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

    // The strings empty; the reader gives every field its own default.
    ObjectDesc() = default;

    std::string mType;
    std::string mId;
    std::string mResource;  // picture, vertex animation, movie or particle effect, by type
    float mX = 0, mY = 0;   // centre, scene units
    float mWidth = 0, mHeight = 0;
    int mLayer = 0;  // render layer
    bool mForcedBlockMouse = false;
    std::string mPoly;  // hit polygon
    float mGlintX = 0, mGlintY = 0;
    bool mZoom = false;
    bool mTake = false;
    bool mGoto = false;
    bool mTalk = false;
    bool mHidden = false;
    bool mNoframe = false;
    int mTeleportDirection = 2;
    std::string mSceneId;
    std::string mCloseUpId;
    bool mTransitToSceneActivator = false;
    bool mAdditiveMode = false;
    std::string mLmType;
    int mBaseAlpha = 250;
    int mFlickedAlpha = 20;
    float mTime = 1.3f;      // seconds
    float mTickTime = 0.5f;  // seconds
    bool mLogic = false;
    bool mLocked = false;
    bool mCloseupNoBlockMouse = false;
    std::string mFrameType;
    bool mHoIsInContainer = false;
    bool mIsIndoorScene = false;
    bool mPlayAlways = false;
    std::string mPlayType;
    bool mLooped = false;
    bool mChangeDefaultPos = false;
    float mMinAlpha1 = 20, mMaxAlpha1 = 250;
    float mMinAlpha2 = 20, mMaxAlpha2 = 250;
    float mMinTime = 1.3f, mMaxTime = 0.5f;  // seconds
    std::string mTextID;  // string-table key
    std::string mFontID;
    std::string mLocFontID_jp;  // the font for Japanese
    float mRotateAngle = 0;     // degrees
    float mFontSize = 16;
    float mKerning = 1;
    float mYSpacing = 1;
    Color mColor{0, 0, 0, 255};
    int mTextAlign = kAlignCenter;
    float mScaling = -1;
    float mTimeJump = 0;
    std::string mImageParamXml;
    std::string mAnimation;
    int mFps = -1;
};

}  // namespace Vesk
