// A full-screen scene that plays one video over black: fade-in, optional music, timed subtitles, a skip corner
// (or a skip button) and the Escape key, a fade-out after the video's end; it tells its callbacks and removes
// and deletes itself when done. On a display it draws at most about 30 times a second, holding the frame loop
// meanwhile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "media/SharedItemRef.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"
#include "objects/SubtitleEntry.h"
#include "objects/VeskScene.h"

namespace Vesk {

class EngineFont;
class EngineMovie;
class VeskMovieWidget_Callbacks;

class VeskMovieWidget : public VeskScene {
public:
    // A left single click skips the video.
    class SkipButton : public AnimSprite, public ObjMouseListener {
    public:
        SkipButton(VeskScene *scene, VeskMovieWidget *widget) : AnimSprite(scene), mWidget(widget) {}
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

    private:
        VeskMovieWidget *mWidget;
    };

    static constexpr int kMinDrawInterval = 33;  // ms; a draw waits until more than this has passed
    static constexpr int kSkipCornerWidth = 200, kSkipCornerHeight = 150;  // pixels

    // Adds itself to the widget manager with the focus and starts. Fades in ms, the end delay in seconds after
    // the video's last frame; a music theme of 0 or more fades the playing music out and plays that stream.
    // The subtitles are copied, each marked not started (in the caller's list too). Font key "NULL" takes the
    // default fonts for the skip hint.
    VeskMovieWidget(EngineAppBase *app, const std::wstring &fileName, int musicTheme,
                    std::vector<SubtitleEntry> &subtitles, VeskMovieWidget_Callbacks *callbacks, float fadeInMs,
                    float fadeOutMs, float endDelay, bool subtitleBand, const std::string &fontKey);
    ~VeskMovieWidget() override;

    void Update() override;
    void UpdateFrame(float ticks) override;
    void Draw(Graphics &g) override;
    using VeskScene::Resize;
    void Resize(int x, int y, int width, int height) override;
    void AppGotFocus() override;
    void KeyDown(int key) override;
    using VeskScene::MouseDown;
    void MouseDown(int x, int y, int button, int clicks) override;

    // Clicks then go to the button (top right) instead of the skip corner; the view becomes 1280 (wide screen)
    // or 1024 scene units wide around (640, 384).
    void SetupSkipButton(bool wideScreen);
    // The video fills the whole widget instead of its letterbox.
    void SetWideScreen() { mWideScreen = true; }
    // The callbacks hear of the close and the closing fade starts; once.
    void Skip();

    bool IsFinished() const { return mFinished; }
    bool IsClosing() const { return mClosing; }
    float GetElapsed() const { return mElapsed; }  // ms
    const Rect &GetLetterbox() const { return mLetterbox; }  // left, top, right - left, bottom - top
    EngineMovie *GetVideo() const { return mVideo.get(); }
    const std::vector<SubtitleEntry> &GetSubtitles() const { return mSubtitles; }
    int GetCurrentSubtitle() const { return mCurrentSubtitle; }
    // The alpha (0..255) the current subtitle was last drawn with; -1 when none was drawn.
    int GetSubtitleAlpha() const { return mSubtitleAlpha; }

    float mSkipFrom = 0;  // ms of the widget's time before skipping is allowed
    bool mKeepMusic = false;  // the music is left alone when closing
    bool mSkipCornerOnTop = false;  // the top-right corner instead of the bottom-right one

private:
    void FitVideoRect();
    void StartClose();
    void Finish();
    bool InSkipCorner(int x, int y) const;
    // Wrapped to the width and centred, the first line at `top`.
    void DrawSubtitle(Graphics &g, EngineFont *font, const std::wstring &text, int wrapWidth, int top, int lineGap);
    // A font with the letter spacing it is drawn with here.
    struct SpacedFont {
        SharedItemRef<EngineFont> mFont;
        int mSpacing = 1;
    };
    // The fonts hang on the width, so a resize chooses them: a draw loads none.
    void ChooseFonts();
    SpacedFont SubtitleFont();
    SpacedFont HintFont();
    SpacedFont FontWithSpacing(const std::wstring &id, int spacing);
    // The font spaced for this widget (others share it with their own spacing); null when it did not load.
    static EngineFont *Spaced(const SpacedFont &font);

    bool mWideScreen = false;
    bool mHasSkipButton = false;
    VeskMovieWidget_Callbacks *mCallbacks;  // not owned
    float mEndDelay;  // seconds
    float mEndTimer = 0;  // seconds since the video ended
    std::vector<SubtitleEntry> mSubtitles;
    int mCurrentSubtitle = 0;
    std::unique_ptr<EngineMovie> mVideo;
    Rect mLetterbox;
    bool mFinished = false;
    float mFadeOutTime;  // ms
    bool mClosing = false;
    float mCloseTime = 0;  // ms
    float mElapsed = 0;    // ms
    float mFadeInTime;     // ms
    bool mSkipEnabled = true;
    std::string mFontKey;
    bool mCloseStarted = false;
    unsigned int mLastDrawTime = 0;  // the kit's ms
    std::wstring mLanguage;  // of the string table's file
    bool mAsianText = false;
    bool mSubtitleBand;
    int mSubtitleAlpha = -1;
    SpacedFont mSubtitleFont;  // empty without subtitles
    SpacedFont mHintFont;
};

}  // namespace Vesk
