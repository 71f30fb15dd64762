/*
 * Keeps the application object in gSexyAppBase, deletes its managers when it goes, suspends and
 * resumes sound with the window focus, and deletes released widgets in rounds at one safe point.
 */
#include "app/SexyAppBase.h"

#include <algorithm>

#include "app/Widget.h"
#include "kit/KSound.h"
#include "kit/KWindow.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "media/SoundManager.h"

namespace Sexy {

SexyAppBase *gSexyAppBase = nullptr;

// Each new instance takes over the global; the destructor clears it only if it still points here.
SexyAppBase::SexyAppBase() { gSexyAppBase = this; }

SexyAppBase::~SexyAppBase() {
    // First: its records release samples and streams through the managers.
    delete mResourceManager;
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

void SexyAppBase::AddDeferredDelete(Widget *widget) {
    // A widget queued twice is deleted only once.
    if (std::find(mDeferredDeletes.begin(), mDeferredDeletes.end(), widget) == mDeferredDeletes.end())
        mDeferredDeletes.push_back(widget);
}

void SexyAppBase::DeleteDeferred() {
    // A destructor may release more widgets; they go in the next round.
    while (!mDeferredDeletes.empty()) {
        // Moving the list out lets destructors queue new widgets into an empty list while this
        // batch is deleted; clear() leaves the moved-from vector in a known state.
        const std::vector<Widget *> batch = std::move(mDeferredDeletes);
        mDeferredDeletes.clear();
        for (Widget *widget : batch)
            delete widget;
    }
}

bool SexyAppBase::HasFocus() const {
    return !mWindow || mWindow->isActive();
}

void SexyAppBase::SetScreenSize(int width, int height) {
    mWidth = width;
    mHeight = height;
}

}  // namespace Sexy
