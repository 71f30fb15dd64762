// What the music player hears from a track of its list. The track is the player's own `CeMusic::MusicTrack`,
// passed as its sprite: a nested class cannot be named before its outer class, which derives from this one.
#pragma once

namespace Vesk {

class AnimSprite;

class MusicTrackListener {
public:
    virtual ~MusicTrackListener() = default;
    virtual void OnTrackSelected(AnimSprite *track) = 0;
};

}  // namespace Vesk
