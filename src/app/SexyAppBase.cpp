#include "app/SexyAppBase.h"

#include "kit/KSound.h"
#include "kit/KWindow.h"
#include "media/MusicManager.h"
#include "media/SoundManager.h"

namespace Sexy {

SexyAppBase *gSexyAppBase = nullptr;

SexyAppBase::SexyAppBase() { gSexyAppBase = this; }

SexyAppBase::~SexyAppBase() {
    delete mSoundManager;
    delete mMusicManager;
    if (gSexyAppBase == this)
        gSexyAppBase = nullptr;
}

void SexyAppBase::AppGotFocus() {
    KSound::resumeAll();
    mAppInactive = false;
}

void SexyAppBase::AppLostFocus() {
    mAppInactive = true;
    KSound::suspendAll();
}

bool SexyAppBase::HasFocus() const {
    return !mWindow || mWindow->isActive();
}

void SexyAppBase::SetScreenSize(int width, int height) {
    mWidth = width;
    mHeight = height;
}

}  // namespace Sexy
