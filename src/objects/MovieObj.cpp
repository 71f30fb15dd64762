/*
 * Owns an EngineMovie that exists only while a video is open. Restart opens the video, or rewinds
 * or resumes it; Stop destroys it at once or after a timer. While that timer runs, mStopPending
 * keeps the video from advancing. Draw both advances and draws the video, and reports the end of a
 * non-looping video once, through OnMovieEnd and then the listener; each Restart clears mEnded.
 * Regained focus resumes the video only while mPaused is unset.
 */
#include "objects/MovieObj.h"

#include "media/EngineMovie.h"
#include "media/Graphics.h"
#include "objects/ErrorBox.h"
#include "objects/MovieObjListener.h"
#include "objects/VeskScene.h"

namespace Vesk {

MovieObj::MovieObj(VeskScene *scene) : BaseGameObj(scene) {
    mTypeName = L"MovieObj";
    // With a null scene nothing is registered; the destructor checks mScene before removing.
    if (scene)
        scene->AddAppFocusListener(this);
}

MovieObj::~MovieObj() {
    if (mScene)
        mScene->RemoveAppFocusListener(this);
    // A delay of -1 destroys the video at once, and does nothing when none is open.
    Stop(-1);
}

void MovieObj::AppGotFocus() {
    if (mVideo && !mPaused)
        mVideo->Resume();
}

void MovieObj::AppLostFocus() {
    if (mVideo)
        mVideo->Pause();
}

void MovieObj::Draw(Graphics &g) {
    // A pending stop freezes the video: it is not updated and no end is reported, but it is still
    // drawn until the timer fires.
    if (mVideo && !mStopPending) {
        mVideo->Update();
        if (mVideo->IsEnded()) {
            if (mLooped) {
                mVideo->Rewind();
            } else if (!mEnded) {
                mEnded = true;
                OnMovieEnd();
                if (mListener)
                    mListener->OnMovieEnd(this);
            }
        }
    }
    // The listener may have stopped the video.
    if (!mVideo || !mVisible || mColor.mAlpha <= 0)
        return;
    if (!mVideo->GetGraphic())
        return;
    g.PushState();
    g.PrepareDraw();
    g.SetColorizeImages(true);
    g.SetColor(Color(255, 255, 255, mColor.mAlpha));
    // Drawn centred on the screen position, so the left edge is x minus half the width.
    g.DrawImage(mVideo.get(), int(mScreenX - mScreenHalfWidth), int(mScreenY - mScreenHalfHeight),
                int(mScreenWidth), int(mScreenHeight));
    g.PopState();
}

void MovieObj::OnTimer(int id) {
    if (id != kStopTimer)
        return;
    // The delayed stop completes by releasing the video.
    mStopPending = false;
    mVideo.reset();
}

void MovieObj::PlayMovie(const std::wstring &fileName, bool openFlag) {
    // A different name (once one is set) or a different flag closes the running video, so Restart
    // opens it afresh. The same name and flag keep it open.
    if ((!mFileName.empty() && mFileName != fileName) || openFlag != mOpenFlag)
        Stop(-1);
    // The flag is taken only when a new video is about to be opened.
    if (!mVideo)
        mOpenFlag = openFlag;
    mFileName = fileName;
    Restart();
}

void MovieObj::PlayMovie() {
    if (mFileName.empty()) {
        ShowErrorBox("No movie path set, silly. Use PlayMovie(fileName) or SetMovieFileName(fileName) before!");
        return;
    }
    Restart();
}

void MovieObj::SetMovieFileName(const std::wstring &fileName) {
    Stop(-1);
    mFileName = fileName;
}

void MovieObj::Stop(float delay) {
    if (!mVideo)
        return;
    CancelDelayedStop();
    // A positive delay keeps the video frozen until the timer fires. Any earlier pending stop was
    // cancelled just above, so only the latest delay counts.
    if (delay > 0) {
        mStopPending = true;
        SetTimer(delay, kStopTimer);
    } else {
        mVideo.reset();
    }
}

void MovieObj::Restart() {
    if (mVideo) {
        // Replaying during a pending stop cancels that stop and starts the video over.
        if (mStopPending) {
            CancelDelayedStop();
            mVideo->Rewind();
        } else if (mPaused) {
            mVideo->Resume();
        } else {
            mVideo->Rewind();
        }
    } else {
        mVideo = std::make_unique<EngineMovie>();
        mVideo->OpenFile(mFileName, false, std::wstring(), mOpenFlag);
    }
    // A fresh play may report its end again.
    mEnded = false;
    mPaused = false;
}

void MovieObj::CancelDelayedStop() {
    if (!mStopPending)
        return;
    mStopPending = false;
    KillTimer(kStopTimer);
}

}  // namespace Vesk
