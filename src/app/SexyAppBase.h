// The root of the application: owns the window, the managers and the caches, reachable through gSexyAppBase.
#pragma once

#include <vector>

class KWindow;

namespace Sexy {

class ImageCache;
class FontCache;
class MusicManager;
class ResourceManager;
class SoundManager;
class Widget;

class SexyAppBase {
public:
    SexyAppBase();
    virtual ~SexyAppBase();

    // Told by the music manager that a stream it started has ended by itself.
    virtual void PlayMusicTrack(int) {}
    virtual void AppGotFocus();
    virtual void AppLostFocus();
    // Widgets released while lists may still hold them; deleted at the end of the frame.
    virtual void AddDeferredDelete(Widget *widget);
    virtual void DeleteDeferred();

    KWindow *GetWindow() { return mWindow; }
    bool HasFocus() const;  // the window's; true without a window
    bool IsAppInactive() const { return mAppInactive; }
    MusicManager *GetMusicManager() { return mMusicManager; }
    SoundManager *GetSoundManager() { return mSoundManager; }
    int GetGlobalMusicVolume() const { return mMusicVolume; }
    ImageCache *GetImageCache() { return mImageCache; }
    FontCache *GetFontCache() { return mFontCache; }
    ResourceManager *GetResourceManager() { return mResourceManager; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    void SetScreenSize(int width, int height);

protected:
    KWindow *mWindow = nullptr;
    ResourceManager *mResourceManager = nullptr;
    ImageCache *mImageCache = nullptr;
    FontCache *mFontCache = nullptr;
    SoundManager *mSoundManager = nullptr;
    MusicManager *mMusicManager = nullptr;
    std::vector<Widget *> mDeferredDeletes;
    int mWidth = 800;
    int mHeight = 600;
    int mMusicVolume = 85;  // 0..100
    bool mAppInactive = false;  // lost the focus
};

extern SexyAppBase *gSexyAppBase;

}  // namespace Sexy
