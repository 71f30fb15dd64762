// The in-game monologue: cinema bars (or a text panel) come in, the lines are typed letter by letter, each stays
// for its time or until a click, and the listener hears every step. The monologue removes its objects when it
// ends; the scene only makes it.
#pragma once

#include <string>
#include <vector>

#include "objects/AnimSpriteExt_mount.h"
#include "objects/CreateObjectToVectorCallBack.h"
#include "objects/ObjMouseListener.h"
#include "objects/Text.h"

namespace Vesk {

class CutSceneMonologListener;

struct MonologLine {
    MonologLine() = default;
    MonologLine(const std::wstring &textKey, float displayTime, float cueTime, bool clickToAdvance, float textDelay)
        : mTextKey(textKey), mDisplayTime(displayTime), mCueTime(cueTime), mClickToAdvance(clickToAdvance),
          mTextDelay(textDelay) {}

    std::wstring mTextKey;       // empty or " " for a line without text
    float mDisplayTime = 0;      // seconds
    float mCueTime = -1;         // seconds; negative: just before the line ends
    bool mClickToAdvance = false;  // a click may end the line early
    float mTextDelay = -1;       // seconds before the text is built; negative: at once
};

class CutSceneMonolog : public AnimSpriteExt_mount, public ObjMouseListener, public CreateObjectToVectorCallBack {
public:
    // One typed glyph: it appears after its delay by fading in and fades out when its line ends.
    class Letter : public Text {
    public:
        explicit Letter(VeskScene *scene) : Text(scene) {}

        // Alpha 0 now (the colour kept), the fade-in of `fade` seconds after `delay` seconds.
        static void Schedule(Letter *letter, float delay, float fade);
        // Timer 0 starts the fade-in.
        void OnTimer(int id) override;
        // At once, unless it has appeared already.
        void Appear(float fade);
        // Fades out over `seconds` and dies then; once.
        void Disappear(float seconds);
        bool HasAppeared() const { return mAppeared; }

    private:
        bool mAppeared = false;
        float mFadeTime = 0;  // seconds
        bool mDisappearing = false;
    };

    // The bar mode's button: a click counts as a click on the monologue.
    class SkipButton : public AnimSprite, public ObjMouseListener {
    public:
        SkipButton(VeskScene *scene, CutSceneMonolog *monologue) : AnimSprite(scene), mMonologue(monologue) {}
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseLeave(BaseGameObj *sender) override;

    private:
        CutSceneMonolog *mMonologue;
    };

    static constexpr int kTimerNextLine = 1;
    static constexpr int kTimerLineEnd = 2;
    static constexpr int kTimerCue = 800;
    static constexpr int kTimerEnd = 801;
    static constexpr float kUntimedLine = 100000;  // seconds: such a line waits for a click

    // Adds itself and its objects to the scene in `mouseLayer` and switches the scene to that layer until it
    // ends. Without timed lines every line waits for a click; panel mode shows a text panel instead of bars.
    CutSceneMonolog(VeskScene *scene, int mouseLayer, int id, const std::vector<MonologLine> &lines,
                    CutSceneMonologListener *listener, bool instantOpen, bool timedLines, bool hideHud,
                    bool panelMode, bool disableInventory);

    void UpdateFrame(float ticks) override;
    void OnNamedTimer(int id, const std::string &name) override;
    void OnTimer(int id) override;
    // A left single click after the start: skips the whole monologue when allowed; else, on a click-to-advance
    // line, shows all letters at once, or ends the line when they all have appeared.
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    Text *CreateTextObject(VeskScene *scene, const std::string &typeName) override;

    // The current line ends now and no further line follows it.
    void FinishAfterCurrentLine();
    // Hides the letters and the panel and ends the monologue 0.4 s later, from any state.
    void Close();
    // The current line builds no text.
    void ClearCurrentLineText();
    void AllowSkip() { mSkipAllowed = true; }
    void KeepVoice() { mKeepVoice = true; }
    // A left click, as the skip button gives it.
    void SimulateClick();

    // The text key of the line being shown or the next one; empty past the last line.
    std::wstring GetCurrentLineKey() const;
    int GetLineIndex() const { return mLineIndex; }
    bool IsLineShowing() const { return mLineShowing; }
    const std::vector<Letter *> &GetLetters() const { return mLetters; }
    Text *GetSkipText() const { return mSkipText; }
    SkipButton *GetSkipButton() const { return mSkipButton; }
    AnimSprite *GetTopBar() const { return mTopBar; }
    AnimSprite *GetBottomBar() const { return mBottomBar; }

private:
    // Bars (or the panel) come in over `seconds`.
    void Open(float seconds);
    void StartLine();
    void EndLine();
    // The line ends at once, its cue sent first if it was not.
    void EndLineNow();
    void End();
    void BuildLine(int index);
    void ShowAllLetters(float fade);
    void HideLetters(float seconds);
    void HidePanel();
    void SlideHud(bool out);

    bool mStarted = false;
    bool mKeepVoice = false;
    BaseGameObj *mCatcher = nullptr;  // panel mode
    bool mStartReported = false;
    bool mTimedLines;
    Text *mSkipText = nullptr;
    SkipButton *mSkipButton = nullptr;  // bar mode
    CutSceneMonologListener *mListener;  // not owned
    std::vector<MonologLine> mLines;
    int mLineIndex = 0;
    int mSavedMouseLayer = 0;
    bool mClickable = false;
    bool mLineShowing = false;
    Text *mMeasureText = nullptr;  // invisible; measures and colours the letters
    AnimSprite *mTopBar = nullptr;
    AnimSprite *mBottomBar = nullptr;  // the panel in panel mode
    bool mCueSent = false;
    int mId;
    std::vector<Letter *> mLetters;  // of the current line
    bool mFinishRequested = false;
    bool mSkipAllowed = false;
    bool mHideHud;
    bool mFirstLineReported = false;
    bool mPanelMode;
    bool mDisableInventory;
};

}  // namespace Vesk
