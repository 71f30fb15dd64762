// A game object that plays a vertex animation: it advances the frame on the fixed update, draws the textured
// mesh of the current frame with the object's place, size, rotation, mirroring, colour, alpha and blend, keeps
// marker objects on the animation's marker tracks so that other objects can be pinned to moving points, and
// reports the end, every frame and marker changes to its listener.
#pragma once

#include <string>
#include <vector>

#include "objects/BaseGameObj.h"

namespace Vesk {

class EngineImage;
class VaoEntry;
class VertexAnimObjListener;

class VertexAnimObj : public BaseGameObj {
public:
    // An invisible 10 x 10 point of the scene (mouse layer 0) that follows a marker track while attached.
    class Marker : public BaseGameObj {
    public:
        Marker(VeskScene *scene, VertexAnimObj *owner, int id);

        int GetTrack() const { return mTrack; }
        int GetId() const { return mId; }
        VertexAnimObj *GetOwner() const { return mOwner; }

    private:
        friend class VertexAnimObj;

        int mTrack = -1;  // the marker track followed; -1 when not attached
        VertexAnimObj *mOwner;
        int mId;  // such as -210
    };

    explicit VertexAnimObj(VeskScene *scene);
    ~VertexAnimObj() override;

    // Stores the name and looks the animation up (a box for an unknown one); does not play.
    void SetVertexAnimatiobName(const std::wstring &name);
    // Plays the stored name from the frame.
    void PlayAnimation(float startFrame);
    // Plays from the frame at the animation's frame rate, or at the speed set before; the markers come off their
    // tracks without events.
    void PlayAnimation(const std::wstring &name, float startFrame);
    // The frame stays; the markers come off their tracks without events.
    void Stop();
    void SetListener(VertexAnimObjListener *listener) { mListener = listener; }
    // Size and position from the animation's placement.
    void ApplyWorldCenter();
    // A new marker of the id, added to the scene and placed at the first track point of that id.
    Marker *AddMarker(int id);
    void PlaceMarker(Marker *marker);
    // Pins the object where it is to the first marker of id -210, turning with it; nothing without one.
    void AttachObjectToMarker(BaseGameObj *object);

    void SetFrame(float frame) { mFrame = frame; }
    float GetFrame() const { return mFrame; }
    // 0 without a loaded animation.
    int GetFrameCount() const;
    // Seconds: frame count over the speed; 0 without a model.
    float GetDuration() const;
    void SetLoop(bool loop) { mLoop = loop; }
    bool IsLoop() const { return mLoop; }
    // Holds over later plays.
    void SetSpeed(float framesPerSecond) { mSpeed = framesPerSecond; mSpeedSet = true; }
    float GetSpeed() const { return mSpeed; }
    void SetReverse(bool reverse) { mReverse = reverse; }
    bool IsReverse() const { return mReverse; }
    bool IsPlaying() const { return mPlaying; }
    // 0 clamp, 1 repeat, 2 mirrored repeat.
    void SetWrapMode(int mode) { mWrapMode = mode; }
    const std::wstring &GetAnimationName() const { return mAnimationName; }
    VaoEntry *GetEntry() const { return mEntry; }
    const std::vector<Marker *> &GetMarkers() const { return mMarkers; }

    void Update(float clock) override;
    void Draw(Graphics &g) override;

    virtual void OnMarkerAttached(int, Marker *, int) {}
    virtual void OnMarkerDetached(int, Marker *, int) {}
    virtual void OnAnimationEnd() {}

protected:
    // Markers to the tracks at the frame, with the on and off events of the frames passed since the last call.
    void UpdateMarkers(float frame);
    void MarkerOn(int id, int track, int frame);
    void MarkerOff(int id, int frame);
    void DetachMarkers();
    // Track i's point at the frame: x, y, z, w.
    const float *TrackPoint(int track, int frame) const;
    bool HasAnimation() const;

    VaoEntry *mEntry = nullptr;
    EngineImage *mTexture = nullptr;
    std::wstring mAnimationName;
    float mFrame = 0;  // 0 .. frame count - 1
    bool mLoop = false;
    bool mPlaying = false;
    float mSpeed = 0;  // frames per second
    bool mSpeedSet = false;  // by SetSpeed: playing no longer takes the animation's rate
    bool mReverse = false;
    int mWrapMode = 1;
    VertexAnimObjListener *mListener = nullptr;
    int mLastMarkerFrame = 0;
    std::vector<Marker *> mMarkers;  // owned by the scene
};

}  // namespace Vesk
