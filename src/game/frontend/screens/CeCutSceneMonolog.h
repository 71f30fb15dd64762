// The letterbox and subtitles over a video replayed from the bonus content: two black bars slide in, the lines
// are typed letter by letter at the bottom, a blinking skip label sits in the corner and a click (once the
// first line has started) skips everything when skipping is allowed. The music is ducked while it lives.
#pragma once

#include <string>
#include <vector>

#include "objects/AnimSpriteExt_mount.h"
#include "objects/CreateObjectToVectorCallBack.h"
#include "objects/CutSceneMonolog.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CeCutSceneMonologListener;

class CeCutSceneMonolog : public AnimSpriteExt_mount, public ObjMouseListener, public CreateObjectToVectorCallBack {
public:
    // The story monologue's letter: the same appearing and disappearing.
    using Letter = CutSceneMonolog::Letter;

    static constexpr int kMonologId = 9;
    static constexpr int kTimerNextLine = 1, kTimerLineEnd = 2, kTimerCue = 800, kTimerEnd = 801;

    CeCutSceneMonolog(VeskScene *scene, int mouseLayer, const std::vector<MonologLine> &lines,
                      CeCutSceneMonologListener *listener);

    void AllowSkip() { mSkipAllowed = true; }
    // Ends the monologue now, from any state: letters out, bars out, gone 0.4 s later.
    void Close();
    std::wstring GetCurrentLineKey() const;

    void OnTimer(int id) override;
    // Id 0: the current line's letters are built.
    void OnNamedTimer(int id, const std::string &name) override;
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    Text *CreateTextObject(VeskScene *scene, const std::string &typeName) override;

    int GetCurrentLine() const { return mCurrentLine; }
    float GetPanelHeight() const { return mPanelHeight; }
    const std::vector<Letter *> &GetLetters() const { return mLetters; }
    AnimSprite *GetTopBar() const { return mTopBar; }
    AnimSprite *GetBottomBar() const { return mBottomBar; }
    Text *GetSkipLabel() const { return mSkipLabel; }

private:
    void Open(float seconds);
    void HidePanel();
    void BuildLine(const std::wstring &key);
    void HideLetters();

    CeCutSceneMonologListener *mListener;
    std::vector<MonologLine> mLines;
    int mCurrentLine = 0;
    int mSavedMouseLayer = 0;
    float mPanelHeight = 104;
    bool mAnyText = false;
    bool mStarted = false;
    bool mStartSent = false;
    bool mSkipAllowed = false;
    bool mLineWaitsForClick = false;
    bool mLineActive = false;
    bool mCueFired = false;
    Text *mMeasureText = nullptr;
    Text *mSkipLabel = nullptr;
    AnimSprite *mTopBar = nullptr;
    AnimSprite *mBottomBar = nullptr;
    std::vector<Letter *> mLetters;
};

}  // namespace Vesk
