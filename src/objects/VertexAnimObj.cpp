/*
 * A scene object that draws one frame of a catalogue entry's vertex-animated model and advances it
 * in fixed steps. PlayAnimation binds to an entry from gVertexAnimationManager and sets the start
 * frame. Update moves mFrame forward or backward, loops or ends, then calls UpdateMarkers.
 * UpdateMarkers moves marker objects along their tracks and fires on and off events wherever a
 * track's id changes between the last frame seen and this one. Draw sets up an orthographic stage
 * matching the scene view, clipped to mClipRect when clipping is on, and renders the model through
 * a world matrix built from position, size, angle and mirroring.
 */
#include "objects/VertexAnimObj.h"

#include <algorithm>
#include <cmath>

#include "core/Rect.h"
#include "kit/KitGraphic.h"
#include "kit/KitStage.h"
#include "media/EngineImage.h"
#include "media/Graphics.h"
#include "media/MediaServices.h"
#include "objects/ErrorBox.h"
#include "objects/KitModel_ext.h"
#include "objects/VaoData.h"
#include "objects/VaoEntry.h"
#include "objects/VertexAnimObjListener.h"
#include "objects/VertexAnimationManager.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

const float kUpdateSeconds = 0.01f;  // one fixed update
const int kNoMarker = -1000;  // track depths below this carry no marker
// The only marker id that AttachObjectToMarker uses.
const int kAttachMarkerId = -210;

// Row-vector world matrix: scale (depth flattened), turn about z, move.
void WorldMatrix(float scaleX, float scaleY, float radians, float moveX, float moveY, float m[16]) {
    const float c = std::cos(radians), s = std::sin(radians);
    // The zero third row flattens depth. With angle 0 the diagonal holds scaleX and scaleY, and
    // the last row holds the move.
    const float world[16] = {scaleX * c, scaleX * s, 0, 0, -scaleY * s, scaleY * c, 0, 0,
                             0,          0,          0, 0, moveX,       moveY,      0, 1};
    std::copy(world, world + 16, m);
}

}  // namespace

VertexAnimObj::Marker::Marker(VeskScene *scene, VertexAnimObj *owner, int id)
    : BaseGameObj(scene), mOwner(owner), mId(id) {}

VertexAnimObj::VertexAnimObj(VeskScene *scene) : BaseGameObj(scene) {
    mTypeName = L"VertexAnimObj";
}

VertexAnimObj::~VertexAnimObj() = default;

void VertexAnimObj::SetVertexAnimatiobName(const std::wstring &name) {
    mAnimationName = name;
    mEntry = gVertexAnimationManager ? gVertexAnimationManager->Find(name) : nullptr;
    if (!mEntry)
        ShowErrorBox("VertexAnimObj: wrong animationName !!!");
}

void VertexAnimObj::PlayAnimation(float startFrame) {
    if (mAnimationName.empty()) {
        ShowErrorBox("No animation name set, silly. Use PlayAnimation(animName) or SetVertexAnimatiobName(name) "
                     "before!");
        return;
    }
    PlayAnimation(mAnimationName, startFrame);
}

void VertexAnimObj::PlayAnimation(const std::wstring &name, float startFrame) {
    // An unknown name leaves the object as it was and shows no box, unlike SetVertexAnimatiobName.
    VaoEntry *entry = gVertexAnimationManager ? gVertexAnimationManager->Find(name) : nullptr;
    if (!entry)
        return;
    mEntry = entry;
    mTexture = entry->mTexture;
    if (!mTexture)
        ShowErrorBox("VertexAnimObj: wrong texture Name!!!");
    // The entry's fps is used unless a speed was set explicitly.
    if (!mSpeedSet)
        mSpeed = float(entry->mFps);
    mAnimationName = name;
    mFrame = startFrame;
    mPlaying = true;
    // Clearing the tracks lets UpdateMarkers attach the markers afresh for the new play.
    DetachMarkers();
}

void VertexAnimObj::Stop() {
    mPlaying = false;
    DetachMarkers();
}

void VertexAnimObj::ApplyWorldCenter() {
    if (!mEntry)
        return;
    SetSize(mEntry->mSizeX, mEntry->mSizeY);
    SetPos(mEntry->mCenterX, mEntry->mCenterY);
}

VertexAnimObj::Marker *VertexAnimObj::AddMarker(int id) {
    Marker *marker = new Marker(mScene, this, id);
    // Added to the scene as an object of its own; mMarkers keeps only the raw pointer.
    mScene->AddToRender(marker, 0);
    marker->SetSize(10, 10);
    PlaceMarker(marker);
    mMarkers.push_back(marker);
    return marker;
}

void VertexAnimObj::PlaceMarker(Marker *marker) {
    if (!HasAnimation())
        return;
    for (int track = 0; track < mEntry->mMarkerCount; ++track)
        for (int frame = 0; frame < mEntry->mFrameCount; ++frame) {
            const float *point = TrackPoint(track, frame);
            // The first track and frame carrying the marker's id give its starting place; y is
            // subtracted because track y grows upward.
            if (MarkerId(point[2]) != marker->mId)
                continue;
            marker->SetPos(mX + point[0], mY - point[1]);
            if (mEntry->mMarkerWPresent)
                marker->SetRotation(point[3]);
            return;
        }
}

void VertexAnimObj::AttachObjectToMarker(BaseGameObj *object) {
    for (Marker *marker : mMarkers) {
        if (marker->mId != kAttachMarkerId)
            continue;
        float localX, localY;
        // The object's position, turned into marker-local terms, keeps it where it is once
        // attached.
        marker->ScreenToLocal(object->GetX(), object->GetY(), localX, localY);
        object->AttachTo(marker, true, false, false, false, localX, localY);
        return;
    }
}

int VertexAnimObj::GetFrameCount() const {
    return HasAnimation() ? mEntry->mFrameCount : 0;
}

float VertexAnimObj::GetDuration() const {
    // For example, 48 frames at speed 24 last 2 s.
    if (!mEntry || !mEntry->mModel || mSpeed <= 0)
        return 0;
    return float(mEntry->mFrameCount) / mSpeed;
}

void VertexAnimObj::Update(float clock) {
    BaseGameObj::Update(clock);
    if (!mPlaying || !HasAnimation())
        return;
    // Forward play stops at the last frame index, count - 1, not at count.
    const float last = float(mEntry->mFrameCount - 1);
    bool ended = false;
    if (!mReverse) {
        mFrame += mSpeed * kUpdateSeconds;
        if (mFrame >= last) {
            if (mLoop) {
                mFrame = 0;
                // Resetting the last marker frame lets UpdateMarkers see the wrap and run its
                // start-frame checks again.
                mLastMarkerFrame = 0;
            } else {
                mFrame = last;
                ended = true;
            }
        }
    } else {
        mFrame -= mSpeed * kUpdateSeconds;
        if (mFrame < 0) {
            if (mLoop) {
                mFrame = last;
                mLastMarkerFrame = int(last);
            } else {
                mFrame = 0;
                ended = true;
            }
        }
    }
    if (ended) {
        mPlaying = false;
        // The object's own handler runs before the listener's.
        OnAnimationEnd();
        if (mListener)
            mListener->OnVaoAnimationEnd(this);
    }
    // Still runs on the frame where playing ended, so markers reach the final position.
    UpdateMarkers(mFrame);
    if (mListener)
        mListener->OnVaoFrame(this, mFrame);
}

void VertexAnimObj::Draw(Graphics &g) {
    // The entry's texture rather than the one taken at play: an entry unloaded and loaded again has a new one.
    EngineImage *texture = mTexture && mEntry ? mEntry->mTexture : nullptr;
    // Zero sizes would divide by zero in the scale below.
    if (!texture || !mEntry->mModel || !mVisible || mColor.mAlpha <= 0 || mEntry->mSizeX == 0 || mEntry->mSizeY == 0)
        return;
    KitWindow *window = gMediaServices ? gMediaServices->GetWindow() : nullptr;
    if (!window)
        return;

    // The view in scene units: its top-left is where the scene widget's corner shows.
    const bool layerView = mMouseLayer != 0;
    const Rect widget = mScene->GetRect();
    float left, top;
    // The scene point under the widget's top-left corner; mMouseLayer chooses which view's scale
    // is used.
    mScene->ScreenToScene(layerView, 0, 0, left, top);
    const float viewWidth = float(widget.mWidth) / mScene->GetViewScaleX(layerView);
    const float viewHeight = float(widget.mHeight) / mScene->GetViewScaleY(layerView);
    const float viewCenterX = left + viewWidth / 2, viewCenterY = top + viewHeight / 2;
    float right = left + viewWidth, bottom = top + viewHeight;
    if (mClipOn) {
        left = std::max(left, mClipRect.mX);
        top = std::max(top, mClipRect.mY);
        right = std::min(right, mClipRect.mX + mClipRect.mWidth);
        bottom = std::min(bottom, mClipRect.mY + mClipRect.mHeight);
    }
    // A clip rectangle lying wholly outside the view draws nothing.
    if (!(right > left && bottom > top))
        return;
    // How far the clipped area's centre lies from the view centre, with y turned upward, so the
    // camera can follow it.
    const float dx = mClipOn ? (left + right) / 2 - viewCenterX : 0;
    const float dy = mClipOn ? viewCenterY - (top + bottom) / 2 : 0;

    g.PushState();
    g.PrepareDraw();
    KitStage stage(window);
    if (mClipOn) {
        float x1, y1, x2, y2;
        mScene->SceneToScreen(left, top, layerView, x1, y1);
        mScene->SceneToScreen(right, bottom, layerView, x2, y2);
        // The viewport shrinks to the clipped area in screen terms, and the orthographic size
        // below matches it.
        stage.setViewport(x1, y1, x2 - x1, y2 - y1);
    }
    stage.setOrthographic(right - left, bottom - top);
    stage.setLookAt(dx, dy, -200, dx, dy, 0, 0, 1, 0);
    float world[16];
    // From model units to the object's size, negative when mirrored: width 200 over an entry size
    // of 100 gives 2.
    const float scaleX = mWidth * (mMirrorX ? -1.0f : 1.0f) / mEntry->mSizeX;
    const float scaleY = mHeight * (mMirrorY ? -1.0f : 1.0f) / mEntry->mSizeY;
    // Degrees become radians, negated, and the position is taken relative to the view centre with
    // y flipped.
    WorldMatrix(scaleX, scaleY, -mAngle * 3.14159f / 180, mX - viewCenterX, viewCenterY - mY, world);

    KitModel_ext &model = *mEntry->mModel;
    KitGraphic *picture = texture->GetGraphic();
    model.mTexture = picture;
    model.mWrapMode = mWrapMode;
    if (mAdditive)
        picture->setAlphaMode(0);
    else if (mDrawMode2)
        picture->setAlphaMode(5);
    stage.setLightColor(mColor.mRed / 255.0f, mColor.mGreen / 255.0f, mColor.mBlue / 255.0f);
    model.mAlpha = mColor.mAlpha / 255.0f;
    // Mirroring just one axis reverses the faces' winding, so culling is turned off.
    model.mCullMode = mMirrorX != mMirrorY ? KitModel::KIT_CULL_NONE : KitModel::KIT_CULL_CLOCKWISE;
    stage.beginStage();
    stage.setWorldMatrix(world);
    model.Draw(window, mFrame);
    // A second pass in alpha mode 0, in white light, with mGlowStrength as opacity, lays the glow
    // over the first.
    if (mGlow) {
        picture->setAlphaMode(0);
        stage.setLightColor(1, 1, 1);
        model.mAlpha = mGlowStrength / 255.0f;
        stage.setWorldMatrix(world);
        model.Draw(window, mFrame);
    }
    // The model and picture belong to the entry and the image, not to this object, so their state
    // is put back after drawing.
    model.mTexture = nullptr;
    stage.endStage();
    stage.setLightColor(1, 1, 1);
    model.mAlpha = 1;
    picture->setAlphaMode(1);
    g.PopState();
}

void VertexAnimObj::UpdateMarkers(float frame) {
    const int count = mEntry->mFrameCount;
    // Both frames are clamped to valid indices before tracks are read.
    const int f = std::clamp(int(frame), 0, count - 1);
    const int prev = std::clamp(mLastMarkerFrame, 0, count - 1);
    auto idAt = [this](int track, int at) { return MarkerId(TrackPoint(track, at)[2]); };
    for (int track = 0; track < mEntry->mMarkerCount; ++track) {
        const float *point = TrackPoint(track, f);
        for (Marker *marker : mMarkers) {
            // Only markers attached to this track follow it.
            if (marker->mTrack != track)
                continue;
            marker->SetPos(mX + point[0], mY - point[1]);
            if (mEntry->mMarkerWPresent)
                marker->SetRotation(point[3]);
        }
        auto on = [&](int id, int at) {
            if (id >= kNoMarker)
                MarkerOn(id, track, at);
        };
        auto off = [&](int id, int at) {
            if (id >= kNoMarker)
                MarkerOff(id, at);
        };
        // These end checks fire on every update that starts from an end frame; MarkerOn ignores
        // markers already attached, so only the first one acts.
        if (!mReverse && prev == 0)
            on(idAt(track, 0), f);
        if (mReverse && prev == count - 1)
            on(idAt(track, count - 1), f);
        if (mReverse && prev == 0)
            off(idAt(track, 0), f);
        if (!mReverse && prev == count - 1)
            off(idAt(track, count - 1), f);
        // Every frame between the previous and the current one is checked, so a change skipped
        // over by a big step still fires: prev 3 and f 6 check 3→4, 4→5 and 5→6.
        if (!mReverse) {
            for (int j = prev + 1; j <= f; ++j)
                if (idAt(track, j - 1) != idAt(track, j)) {
                    off(idAt(track, j - 1), j - 1);
                    on(idAt(track, j), j);
                }
        } else {
            for (int j = prev - 1; j >= f; --j)
                if (idAt(track, j + 1) != idAt(track, j)) {
                    off(idAt(track, j + 1), j + 1);
                    on(idAt(track, j), j);
                }
        }
    }
    mLastMarkerFrame = f;
}

void VertexAnimObj::MarkerOn(int id, int track, int frame) {
    const float *point = TrackPoint(track, frame);
    for (Marker *marker : mMarkers) {
        // Only detached markers are attached, so a repeated on for the same id does nothing.
        if (marker->mId != id || marker->mTrack != -1)
            continue;
        marker->SetPos(mX + point[0], mY - point[1]);
        marker->mTrack = track;
        OnMarkerAttached(id, marker, frame);
        if (mListener)
            mListener->OnVaoMarkerOn(this, marker, id, frame);
    }
}

void VertexAnimObj::MarkerOff(int id, int frame) {
    for (Marker *marker : mMarkers) {
        // Only attached markers are detached.
        if (marker->mId != id || marker->mTrack == -1)
            continue;
        marker->mTrack = -1;
        OnMarkerDetached(id, marker, frame);
        if (mListener)
            mListener->OnVaoMarkerOff(this, marker, id, frame);
    }
}

void VertexAnimObj::DetachMarkers() {
    for (Marker *marker : mMarkers)
        marker->mTrack = -1;
}

const float *VertexAnimObj::TrackPoint(int track, int frame) const {
    // Each frame takes four floats in a track: x y z w.
    return &mEntry->mMarkers[size_t(track)][size_t(frame) * 4];
}

bool VertexAnimObj::HasAnimation() const {
    // Callers reading tracks or frame counts go through this check first.
    return mEntry && mEntry->mLoaded && mEntry->mFrameCount > 0;
}

}  // namespace Vesk
