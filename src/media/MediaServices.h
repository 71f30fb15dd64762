// What the media layer needs of the application above it: the caches and sound managers, the window, the
// screen size, the focus and the music volume. The application registers itself here at start-up and
// withdraws at shutdown; media code reaches those services only through here, and media tests stand in for
// the application with a small implementation of their own.
#pragma once

class KitWindow;

namespace Vesk {

class FontCache;
class ImageCache;
class MusicManager;
class SoundManager;

class MediaServices {
public:
    virtual ~MediaServices() = default;

    virtual ImageCache *GetImageCache() { return nullptr; }
    virtual FontCache *GetFontCache() { return nullptr; }
    virtual SoundManager *GetSoundManager() { return nullptr; }
    virtual MusicManager *GetMusicManager() { return nullptr; }
    virtual KitWindow *GetWindow() { return nullptr; }
    virtual int GetWidth() const { return 0; }  // the game's screen, pixels
    virtual int GetHeight() const { return 0; }
    virtual bool HasFocus() const { return true; }
    virtual bool IsAppInactive() const { return false; }
    virtual int GetGlobalMusicVolume() const { return 100; }  // 0..100
    // A music stream the music manager started has ended by itself.
    virtual void PlayMusicTrack(int) {}
};

// Null while no application runs.
extern MediaServices *gMediaServices;

}  // namespace Vesk
