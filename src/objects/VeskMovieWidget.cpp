/*
 * Plays a full-screen movie as a scene, drawing over it a fading black backdrop, the letterboxed
 * video, timed subtitles with their voice streams, and a skip hint or skip button. UpdateFrame
 * advances mElapsed, and mCloseTime while closing, by ten per tick; subtitle times and fades are
 * measured on that scale. Update counts an end delay once the video has ended, then reports
 * OnMovieClose and starts closing. Skipping by Escape, the corner or the button takes the same
 * close path. When mCloseTime passes the fade-out time, Finish reports OnMovieEnd, drops the
 * video, removes the widget and defers its deletion.
 */
#include "objects/VeskMovieWidget.h"

#include <algorithm>

#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "kit/KitMiscTools.h"
#include "core/Strings.h"
#include "kit/WindowEvent.h"
#include "media/EngineFont.h"
#include "media/EngineMovie.h"
#include "media/Graphics.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "objects/SceneServices.h"
#include "objects/TextLineLayout.h"
#include "objects/VeskMovieWidget_Callbacks.h"

namespace Vesk {

namespace {

constexpr double kMusicFadeOutSpeed = 0.6;  // volume units per tick
constexpr float kThemeFadeIn = 0.3f;
constexpr float kSubtitleFadeMs = 200;
// Compared with mEndTimer, which grows by 0.01 per Update after the end, so the last frame stays
// for about five Updates.
constexpr float kEndedFrameGrace = 0.05f;  // seconds after its end that the last frame still shows
const char kSkipButtonImage[] = "IMAGE_cut-scene-skip-button";

// These languages wrap anywhere and get wider margins and a line gap.
bool IsAsian(const std::wstring &language) {
    return language == L"jap" || language == L"ko-kr" || language == L"zh-chs";
}

}  // namespace

void VeskMovieWidget::SkipButton::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a single left click before the movie has finished skips.
    if (button == 0 && clicks == 1 && !mWidget->IsFinished())
        mWidget->Skip();
}

VeskMovieWidget::VeskMovieWidget(EngineAppBase *app, const std::wstring &fileName, int musicTheme,
                                 std::vector<SubtitleEntry> &subtitles, VeskMovieWidget_Callbacks *callbacks,
                                 float fadeInMs, float fadeOutMs, float endDelay, bool subtitleBand,
                                 const std::string &fontKey)
    : VeskScene(app), mCallbacks(callbacks), mEndDelay(endDelay), mFadeOutTime(fadeOutMs),
      mFadeInTime(fadeInMs), mFontKey(fontKey), mSubtitleBand(subtitleBand) {
    // Without scene services the language stays empty, so the non-Asian layout and fonts are used.
    if (gSceneServices)
        mLanguage = gSceneServices->GetStringFileLanguage();
    mAsianText = IsAsian(mLanguage);
    // The scene's own drawing comes over the video: it must not clear it.
    mHasTransparencies = true;
    mVideo = std::make_unique<EngineMovie>();
    mVideo->OpenFile(fileName, false, std::wstring(), false);
    app->GetWidgetManager()->AddWidget(this);
    app->GetWidgetManager()->SetFocus(this);
    // A negative theme keeps the current music; otherwise every stream fades out and the theme
    // fades in.
    if (musicTheme >= 0) {
        if (MusicManager *music = app->GetMusicManager())
            music->FadeOutAllStreams(0, kMusicFadeOutSpeed);
        if (gSceneServices)
            gSceneServices->PlayMusic(musicTheme, kThemeFadeIn, false, false);
    }
    // The caller's entries are reset before the copy, so a reused list plays its voice streams
    // again.
    for (SubtitleEntry &entry : subtitles)
        entry.mStarted = false;
    mSubtitles = subtitles;
    // Resize also fits the letterbox and chooses the fonts, which need the language set above.
    Resize(0, 0, app->GetWidth(), app->GetHeight());
    mLastDrawTime = KitMiscTools::getMilliseconds();
}

VeskMovieWidget::~VeskMovieWidget() = default;

void VeskMovieWidget::Update() {
    VeskScene::Update();
    if (mFinished)
        return;
    // Follows changes of the app's size so the letterbox and fonts keep matching it.
    if (mWidth != mApp->GetWidth() || mHeight != mApp->GetHeight())
        Resize(0, 0, mApp->GetWidth(), mApp->GetHeight());
    if (mVideo && mVideo->IsEnded()) {
        mEndTimer += 0.01f;
        // With mEndDelay 0.5 the close starts on about the 51st Update after the video ends.
        if (mEndTimer > mEndDelay) {
            // mCloseStarted keeps OnMovieClose to one call, though this runs on every Update until
            // the close.
            if (!mCloseStarted && mCallbacks)
                mCallbacks->OnMovieClose();
            StartClose();
        }
    }
    // With a fade-out time of 0 the first tick of closing finishes the movie.
    if (mClosing && mCloseTime > mFadeOutTime)
        Finish();
}

void VeskMovieWidget::UpdateFrame(float ticks) {
    VeskScene::UpdateFrame(ticks);
    MarkDirty();
    mElapsed += 10 * ticks;
    if (mClosing)
        mCloseTime += 10 * ticks;
}

void VeskMovieWidget::Draw(Graphics &g) {
    if (mFinished)
        return;
    const bool eastAsian = mLanguage == L"ko-kr" || mLanguage == L"zh-chs";
    const int margin = int(float(mWidth) * (mAsianText ? 0.0375f : 0.025f));
    const int lineGap = mAsianText ? mHeight / 120 : 0;
    const int offset = eastAsian ? 5 : 0;
    const int wrapWidth = mWidth - 2 * margin - 1;
    // The subtitle line sits at 529/600 of the height: height 768 with no offset gives int(677.12)
    // = 677.
    const int subtitleTop = int(float(offset + 529) / 600.0f * float(mHeight));

    g.PushState();
    g.PrepareDraw();
    // f is the brightness shared by backdrop and video: 1.1 once faded in, elapsed over fade-in
    // before that (fade-in 500 and elapsed 250 give alpha 127), and falling from 1 to 0 while
    // closing.
    float f = 1.1f;
    if (mElapsed < mFadeInTime)
        f = mElapsed / mFadeInTime;
    if (mClosing)
        f = mFadeOutTime > 0 ? std::max(0.0f, 1 - mCloseTime / mFadeOutTime) : 0;
    g.SetColor(Color(0, 0, 0, std::min(255, int(f * 255))));
    g.FillRect(0, 0, mWidth, mHeight);
    // Below full brightness, images are tinted by the colour's alpha so they fade as well.
    if (f < 1)
        g.SetColorizeImages(true);

    if (mVideo) {
        mVideo->Update();
        if (mVideo->GetGraphic() && mEndTimer <= kEndedFrameGrace) {
            // Widescreen stretches the video over the whole widget; otherwise the aspect-fitted
            // letterbox is used.
            const Rect dest = mWideScreen ? Rect(0, 0, mWidth, mHeight) : mLetterbox;
            g.PushState();
            g.SetColorizeImages(true);
            g.SetColor(Color(255, 255, 255, int(255 * std::min(1.0f, f))));
            g.DrawImage(mVideo.get(), dest.mX, dest.mY, dest.mWidth, dest.mHeight);
            g.PopState();
        }
    }
    if (mSubtitleBand) {
        g.SetColor(Color(0, 0, 0, 255));
        g.FillRect(0, subtitleTop, mWidth, 400);
    }

    // Clamped here because f can be 1.1, so subtitles and the hint never pass full alpha.
    f = std::clamp(f, 0.0f, 1.0f);
    mSubtitleAlpha = -1;
    // At most one subtitle advances per draw: once elapsed passes an entry's end the index moves
    // on, and the next entry shows from the following draw; mSubtitleAlpha stays -1 when none
    // shows.
    if (mCurrentSubtitle >= 0 && mCurrentSubtitle < int(mSubtitles.size())) {
        SubtitleEntry &entry = mSubtitles[size_t(mCurrentSubtitle)];
        if (mElapsed > entry.mEnd) {
            ++mCurrentSubtitle;
        } else if (mElapsed > entry.mStart) {
            if (!entry.mStarted) {
                // Each entry's voice stream starts once, and never while closing.
                if (!mClosing && entry.mStreamId != -1 && gSceneServices)
                    gSceneServices->PlayMusic(entry.mStreamId, 0, false, true);
                entry.mStarted = true;
            }
            float a = f;
            // Fades in and out over 200 units: for an entry of 1000..3000, elapsed 1100 and
            // elapsed 2900 both give a = f * 0.5.
            if (mElapsed - entry.mStart < kSubtitleFadeMs)
                a *= (mElapsed - entry.mStart) / kSubtitleFadeMs;
            else if (entry.mEnd - mElapsed < kSubtitleFadeMs)
                a *= (entry.mEnd - mElapsed) / kSubtitleFadeMs;
            mSubtitleAlpha = a > 1 ? 255 : int(255 * a);
            g.SetColor(Color(255, 255, 255, mSubtitleAlpha));
            if (EngineFont *font = Spaced(mSubtitleFont)) {
                g.SetFont(font);
                DrawSubtitle(g, font, entry.mText, wrapWidth, subtitleTop, lineGap);
            }
        }
    }

    g.SetColor(Color(255, 255, 255, int(255 * f)));
    EngineFont *hintFont = mSkipEnabled ? Spaced(mHintFont) : nullptr;
    if (hintFont) {
        const std::wstring hint = gSceneServices ? gSceneServices->GetString(L"TT_SKIP") : std::wstring();
        const int cornerWidth = hintFont->StringWidth(hint) + 10;
        const int cornerHeight = hintFont->GetHeight() + 10;
        // The text hint shows only without a skip button and once skipping is allowed; its box is
        // the text size plus 10.
        if (mElapsed >= mSkipFrom && !mHasSkipButton) {
            g.SetFont(hintFont);
            // Right-aligned to the letterbox's right edge, 10 below the top or a box height above
            // the bottom.
            g.DrawString(hint, mLetterbox.mX + mLetterbox.mWidth - cornerWidth,
                         mSkipCornerOnTop ? 10 : mHeight - cornerHeight);
        }
    }

    // At most about 30 drawings a second on a display: the frame loop waits here. A headless run waits for
    // nothing (its clock may be a test's, which does not move by itself).
    unsigned int now = KitMiscTools::getMilliseconds();
    while (!KitMiscTools::isHeadless() && now - mLastDrawTime <= unsigned(kMinDrawInterval))
        now = KitMiscTools::getMilliseconds();
    mLastDrawTime = now;
    g.PopState();
    // Scene objects such as the skip button are drawn after the movie's own state is popped, so
    // they come on top.
    VeskScene::Draw(g);
}

void VeskMovieWidget::Resize(int x, int y, int width, int height) {
    VeskScene::Resize(x, y, width, height);
    // The letterbox depends on the size, and the fonts on the width (narrow below 801).
    FitVideoRect();
    ChooseFonts();
}

void VeskMovieWidget::AppGotFocus() {
    VeskScene::AppGotFocus();
    if (mVideo)
        mVideo->Resume();
}

void VeskMovieWidget::KeyDown(int key) {
    VeskScene::KeyDown(key);
    if (!mFinished && mSkipEnabled && key == KIT_VK_ESCAPE && mElapsed >= mSkipFrom)
        Skip();
}

void VeskMovieWidget::MouseDown(int x, int y, int button, int clicks) {
    if (mFinished)
        return;
    // With a button, clicks only reach the scene's objects and the corner does nothing.
    if (mHasSkipButton) {
        VeskScene::MouseDown(x, y, button, clicks);
        return;
    }
    if (mSkipEnabled && mElapsed >= mSkipFrom && InSkipCorner(x, y))
        Skip();
}

void VeskMovieWidget::SetupSkipButton(bool wideScreen) {
    mHasSkipButton = true;
    // The view is 1280 or 1024 by 768 centred at (640, 384); the button's centre is placed half
    // its size in from the top-right corner, 3 units higher.
    const float viewWidth = wideScreen ? 1280.0f : 1024.0f, viewHeight = 768;
    SetViewCenter(640, 384);
    SetViewSize(viewWidth, viewHeight);
    SetLayerViewCenter(640, 384);
    SetLayerViewSize(viewWidth, viewHeight);
    auto *button = new SkipButton(this, this);
    AddToRender(button, 4);
    button->SetImage(kSkipButtonImage);
    float width = 0, height = 0;
    if (EngineImage *image = button->GetImage()) {
        width = float(image->GetCelWidth());
        height = float(image->GetCelHeight());
    }
    const float right = 640 + viewWidth / 2, top = 384 - viewHeight / 2;
    button->Place(1, right - width / 2, top + height / 2 - 3, width, height);
    // The button is its own mouse listener, so its MouseDown receives the clicks.
    button->SetMouseListener(button);
}

void VeskMovieWidget::Skip() {
    if (mCallbacks)
        mCallbacks->OnMovieClose();
    StartClose();
}

void VeskMovieWidget::FitVideoRect() {
    const int videoWidth = mVideo ? mVideo->GetWidth() : 0, videoHeight = mVideo ? mVideo->GetHeight() : 0;
    // No video, or one with no size, gives an empty letterbox.
    if (videoWidth <= 0 || videoHeight <= 0) {
        mLetterbox = Rect();
        return;
    }
    const float aspect = float(videoWidth) / float(videoHeight);
    // Width is fitted first, else height: a 4:3 video in 1280 x 720 needs height 960 > 720, so
    // width becomes 960, left 160 and the rect (160, 0, 960, 720).
    int width = mWidth, height = int(float(mWidth) / aspect);
    if (height > mHeight) {
        height = mHeight;
        width = int(aspect * float(mHeight));
    }
    const int left = (mWidth - width) / 2, top = (mHeight - height) / 2;
    // Sizes come from the margins, so both sides stay equal whatever the rounding.
    mLetterbox = Rect(left, top, mWidth - 2 * left, mHeight - 2 * top);
}

void VeskMovieWidget::StartClose() {
    if (mCloseStarted)
        return;
    mCloseStarted = true;
    // With mKeepMusic set, the music plays on through the close.
    if (!mKeepMusic) {
        if (MusicManager *music = mApp->GetMusicManager())
            music->FadeOutAllStreams(0, kMusicFadeOutSpeed);
    }
    // mClosing starts mCloseTime counting in UpdateFrame and the fade to black in Draw.
    mClosing = true;
}

void VeskMovieWidget::Finish() {
    if (mFinished)
        return;
    mFinished = true;
    if (mCallbacks)
        mCallbacks->OnMovieEnd();
    // The video is released now; the widget itself is deleted later by the app.
    mVideo.reset();
    if (WidgetManager *manager = mApp->GetWidgetManager())
        manager->RemoveWidget(this);
    mApp->AddDeferredDelete(this);
}

bool VeskMovieWidget::InSkipCorner(int x, int y) const {
    // The corner is the strip right of width - kSkipCornerWidth, at the top or the bottom.
    if (x <= mWidth - kSkipCornerWidth)
        return false;
    return mSkipCornerOnTop ? y < kSkipCornerHeight : y > mHeight - kSkipCornerHeight;
}

void VeskMovieWidget::DrawSubtitle(Graphics &g, EngineFont *font, const std::wstring &text, int wrapWidth, int top,
                                   int lineGap) {
    const LineMeasure measure = [font](const std::wstring &line) { return float(font->StringWidth(line)); };
    std::vector<std::wstring> lines;
    // Asian text breaks anywhere, other text at words; each line is centred and stepped down by
    // the font height plus the gap.
    if (mAsianText)
        WrapAnywhere(lines, text, float(wrapWidth), measure);
    else
        WrapWords(lines, text, float(wrapWidth), measure);
    int y = top;
    for (const std::wstring &line : lines) {
        g.DrawString(line, mWidth / 2 - font->StringWidth(line) / 2, y);
        y += font->GetHeight() + lineGap;
    }
}

void VeskMovieWidget::ChooseFonts() {
    if (!mSubtitles.empty())
        mSubtitleFont = SubtitleFont();
    mHintFont = HintFont();
}

VeskMovieWidget::SpacedFont VeskMovieWidget::SubtitleFont() {
    const bool eastAsian = mLanguage == L"ko-kr" || mLanguage == L"zh-chs";
    // Narrow Korean and Chinese screens use a smaller font with wider spacing, 4 for Chinese.
    if (eastAsian && mWidth < 801)
        return FontWithSpacing(L"QUIL_FONT14_2", mLanguage == L"zh-chs" ? 4 : 2);
    return mAsianText ? FontWithSpacing(L"FONT_VANI24", 3) : FontWithSpacing(L"FONT_VANI20", 1);
}

VeskMovieWidget::SpacedFont VeskMovieWidget::HintFont() {
    const bool smallKorean = mLanguage == L"ko-kr" && mWidth < 801;
    // The key "NULL" means that no font key was given.
    if (mFontKey != "NULL") {
        const std::wstring key = WidenString(mFontKey);
        // Narrow Korean screens use the key's "_2" variant with spacing 2.
        return smallKorean ? FontWithSpacing(key + L"_2", 2) : FontWithSpacing(key, 1);
    }
    if (mAsianText)
        return smallKorean ? FontWithSpacing(L"QUIL_FONT14_2", 2) : FontWithSpacing(L"FONT_VANI24", 1);
    return FontWithSpacing(L"FONT_VANI20", 1);
}

VeskMovieWidget::SpacedFont VeskMovieWidget::FontWithSpacing(const std::wstring &id, int spacing) {
    SpacedFont font;
    // Without a resource manager the font stays empty; Spaced then returns null and that text is
    // not drawn.
    if (ResourceManager *resources = mApp->GetResourceManager())
        font.mFont = resources->GetFont(id);
    font.mSpacing = spacing;
    return font;
}

EngineFont *VeskMovieWidget::Spaced(const SpacedFont &font) {
    EngineFont *face = font.mFont.Get();
    if (face)
        face->SetKerning(font.mSpacing);
    return face;
}

}  // namespace Vesk
