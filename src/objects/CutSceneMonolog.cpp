/*
 * Plays a run of cut-scene lines over the scene: black bars slide and fade in, or in panel mode a
 * bottom panel fades in, and each line's text is wrapped and built as one Letter per glyph that
 * fades in one after another. Timers carry the control: Open, then kTimerNextLine → StartLine → a
 * named text-delay timer → BuildLine, then kTimerCue and kTimerLineEnd → EndLine, and round again
 * until the index passes the last line, when HidePanel and kTimerEnd → End. A click first reveals
 * the pending letters, a second one ends the line early, and when skipping is allowed a click
 * closes the whole monologue. While it runs the scene's mouse layer is switched to the monologue's
 * and the music is ducked; End restores both.
 */
#include "objects/CutSceneMonolog.h"

#include <cstdio>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "objects/CutSceneMonologListener.h"
#include "objects/SceneServices.h"
#include "objects/TextLineItem.h"
#include "objects/TextLineLayout.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kCentreX = 640, kCentreY = 384;
constexpr float kWidth = 1280, kHeight = 768;
constexpr float kOpenSeconds = 0.4f;
constexpr float kCloseSeconds = 0.4f;
constexpr float kBetweenLines = 0.3f;
constexpr float kLetterFade = 0.2f;
constexpr float kLetterInterval = 0.01f;  // 100 glyphs a second
constexpr float kLetterSpacing = 0.5f;    // scene units
const wchar_t kFont[] = L"FONT_VANI24";
constexpr float kFontSize = 19;
const char kBarImage[] = "IMAGE_FG_BLACK";
const char kPanelImage[] = "IMAGE_cut-scene-down";
const char kSkipButtonImage[] = "IMAGE_cut-scene-skip-button";
const Color kPanelTextColor(43, 6, 0, 0);
// The top bar is 40 high: at y 20 it spans 0..40, at -20 it sits just above the top edge. The
// bottom bar is 135 high: at 700.5 it spans 633..768, at 835.5 it lies just below 768.
constexpr float kTopBarShownY = 20, kTopBarHiddenY = -20;
constexpr float kBottomBarShownY = 700.5f, kBottomBarHiddenY = 835.5f;
constexpr float kLineTop = 650, kLineStep = 30;  // scene units of the first line's centre, and between lines

// A full-width black bar on render layer 0, centred on the scene horizontally.
AnimSprite *MakeBar(VeskScene *scene, int mouseLayer, float y, float height) {
    AnimSprite *bar = new AnimSprite(scene);
    bar->SetImage(kBarImage);
    bar->Place(0, kCentreX, y, kWidth, height);
    bar->AddToScene(mouseLayer);
    return bar;
}

}  // namespace

// Static. It resets both flags so a reused letter can fade in again, starts it invisible and arms
// timer 0, which starts the fade-in after the delay.
void CutSceneMonolog::Letter::Schedule(Letter *letter, float delay, float fade) {
    letter->mFadeTime = fade;
    letter->mAppeared = false;
    letter->mDisappearing = false;
    letter->SetAlpha(0);
    letter->SetTimer(delay, 0);
}

void CutSceneMonolog::Letter::OnTimer(int id) {
    if (id != 0)
        return;
    // The letter counts as appeared once its fade starts, before it is fully opaque.
    mAppeared = true;
    FadeTo(255, mFadeTime, kInterpolateLinear);
}

// Only letters still waiting on their timer are affected. The pending timer is killed so it cannot
// start a second fade later.
void CutSceneMonolog::Letter::Appear(float fade) {
    if (mAppeared)
        return;
    KillAllTimers();
    mFadeTime = fade;
    OnTimer(0);
}

// Runs once per letter. Killing the timers keeps a letter that has not yet appeared from fading in
// after this. The life end makes the letter kill itself when the fade-out finishes.
void CutSceneMonolog::Letter::Disappear(float seconds) {
    if (mDisappearing)
        return;
    mDisappearing = true;
    KillAllTimers();
    FadeTo(0, seconds, kInterpolateLinear);
    SetLifeEnd(GetTime() + seconds);
}

// Only a single click of button 0 counts; it goes through the monologue's own click rules.
void CutSceneMonolog::SkipButton::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button == 0 && clicks == 1)
        mMonologue->SimulateClick();
}

void CutSceneMonolog::SkipButton::MouseLeave(BaseGameObj *) { SetGlow(false); }

CutSceneMonolog::CutSceneMonolog(VeskScene *scene, int mouseLayer, int id, const std::vector<MonologLine> &lines,
                                 CutSceneMonologListener *listener, bool instantOpen, bool timedLines, bool hideHud,
                                 bool panelMode, bool disableInventory)
    : AnimSpriteExt_mount(scene), mTimedLines(timedLines), mListener(listener), mLines(lines), mId(id),
      mHideHud(hideHud), mPanelMode(panelMode), mDisableInventory(disableInventory) {
    AddToScene(mouseLayer);
    SetPos(kCentreX, kCentreY);
    SetSize(kWidth, kHeight);
    // Only the monologue's copy of the lines changes; the caller's vector is untouched.
    if (!timedLines)
        for (MonologLine &line : mLines)
            line.mDisplayTime = kUntimedLine;
    if (gSceneServices)
        gSceneServices->DuckMusic();
    // Restored in End.
    mSavedMouseLayer = scene->GetMouseLayer();
    scene->SetMouseLayer(mouseLayer);

    // An unshown text used to measure wrapping widths and to supply the letter colour in panel
    // mode.
    mMeasureText = new Text(scene);
    mMeasureText->AddToScene(mouseLayer);
    mMeasureText->AttachTo(this, -50, 0, false, false, false);
    mMeasureText->SetFont(kFont, kFontSize);
    mMeasureText->SetColor(panelMode ? kPanelTextColor : Color(255, 255, 255, 255));

    // Both bars start at their hidden positions. The bottom bar starts transparent so Open can
    // fade it in.
    mTopBar = MakeBar(scene, mouseLayer, kTopBarHiddenY, 40);
    mBottomBar = MakeBar(scene, mouseLayer, kBottomBarHiddenY, 135);
    mBottomBar->SetAlpha(0);

    mSkipText = new Text(scene);
    mSkipText->AddToScene(mouseLayer);
    mSkipText->SetFont(kFont, kFontSize);
    mSkipText->SetAlignment(Text::kRight);
    mSkipText->SetTextId(L"CUT_SCENE_SKIP");
    // Example: text 200 units wide gives a box 240 wide and 60 high.
    mSkipText->SetSize(1.2f * mSkipText->MeasureTextWidth(mSkipText->GetText()), 60);

    if (panelMode) {
        // In panel mode the panel and a catcher covering the whole scene send their clicks here
        // and block the mouse for objects below.
        mBottomBar->SetMouseBlocker(true);
        mBottomBar->SetMouseListener(this);
        mCatcher = new BaseGameObj(scene);
        mCatcher->Place(0, kCentreX, kCentreY, kWidth, kHeight);
        mCatcher->SetMouseBlocker(true);
        mCatcher->SetMouseListener(this);
        mCatcher->AddToScene(mouseLayer);
        mSkipText->SetColor(mMeasureText->GetColor());
        // The text is right-aligned and centred at x, so its right edge lands at 1122.82 whatever
        // its width.
        mSkipText->SetPos(1122.82f - mSkipText->GetWidth() / 2, 730);
        // It stays hidden until StartLine shows it.
        mSkipText->StartAlphaPulse(100, 255, 0.4f, 0);
        mSkipText->SetVisible(false);
    } else {
        mSkipButton = new SkipButton(scene, this);
        mSkipButton->AddToScene(mouseLayer);
        mSkipButton->SetImage(kSkipButtonImage);
        // The right edge of the view the monologue's layer is drawn through.
        float right = 0, top = 0;
        scene->ScreenToScene(mouseLayer > 0, float(scene->GetRect().mWidth), 0, right, top);
        // 136 wide centred at right - 68, so its right edge meets the view's right edge.
        mSkipButton->Place(1, right - 68, 26, 136, 58);
        mSkipButton->SetMouseListener(mSkipButton);
        // Without a panel the skip text is parked off the scene.
        mSkipText->SetPos(-1000, -1000);
    }
    if (hideHud)
        SlideHud(true);
    Open(instantOpen ? 0 : kOpenSeconds);
    // An instant open still waits one 10-ms tick before the first line; otherwise the first line
    // waits for the 0.4-s open.
    SetTimer(instantOpen ? 0.01f : kOpenSeconds, kTimerNextLine);
}

void CutSceneMonolog::UpdateFrame(float ticks) {
    AnimSpriteExt_mount::UpdateFrame(ticks);
    // A finish request is acted on only while a line is showing; between lines, the shortened line
    // list already makes the next StartLine close.
    if (mFinishRequested && mLineShowing) {
        mFinishRequested = false;
        EndLineNow();
    }
}

void CutSceneMonolog::OnNamedTimer(int id, const std::string &name) {
    AnimSpriteExt_mount::OnNamedTimer(id, name);
    int index = 0;
    // StartLine names the text-delay timer with the line index in decimal, and this reads it back.
    if (!name.empty() && sscanf(name.c_str(), "%d", &index) == 1)
        BuildLine(index);
}

void CutSceneMonolog::OnTimer(int id) {
    switch (id) {
    case kTimerNextLine:
        StartLine();
        break;
    case kTimerCue:
        if (mListener)
            mListener->OnCutSceneLineCue(mId, mLineIndex);
        // Lets EndLineNow know that the cue has already gone out for this line.
        mCueSent = true;
        break;
    case kTimerLineEnd:
        EndLine();
        break;
    case kTimerEnd:
        End();
        break;
    default:
        break;
    }
}

void CutSceneMonolog::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Clicks before the first line starts are ignored.
    if (button != 0 || clicks != 1 || !mStarted)
        return;
    if (mSkipAllowed) {
        Close();
        return;
    }
    if (!mClickable)
        return;
    // A first click reveals the letters still waiting. Only once all of them have appeared does a
    // click end the line early.
    for (Letter *letter : mLetters) {
        if (!letter->HasAppeared()) {
            ShowAllLetters(kLetterFade);
            return;
        }
    }
    EndLineNow();
}

// Used as BuildTextLine's factory: each glyph becomes a Letter recorded in mLetters, which is how
// BuildLine finds the glyphs it just made.
Text *CutSceneMonolog::CreateTextObject(VeskScene *scene, const std::string &) {
    Letter *letter = new Letter(scene);
    mLetters.push_back(letter);
    return letter;
}

void CutSceneMonolog::FinishAfterCurrentLine() {
    mFinishRequested = true;
    const size_t keep = size_t(mLineIndex) + (mLineShowing ? 1 : 0);
    if (mLines.size() > keep)
        mLines.resize(keep);
}

void CutSceneMonolog::Close() {
    if (mDead)
        return;
    mSkipText->SetMouseListener(ObjMouseListener::Blocker());
    // Cancels pending line, cue and text timers, so only the end timer set below runs. No line-end
    // report is sent.
    KillAllTimers();
    HideLetters(kBetweenLines);
    HidePanel();
    SetTimer(kCloseSeconds, kTimerEnd);
    if (mHideHud)
        SlideHud(false);
}

void CutSceneMonolog::ClearCurrentLineText() {
    // An emptied key makes a BuildLine that has not yet run for this line build nothing. Letters
    // already shown stay.
    if (mLineIndex >= 0 && mLineIndex < int(mLines.size()))
        mLines[size_t(mLineIndex)].mTextKey.clear();
}

void CutSceneMonolog::SimulateClick() { MouseDown(this, 0, 0, 0, 1); }

std::wstring CutSceneMonolog::GetCurrentLineKey() const {
    return mLineIndex >= 0 && mLineIndex < int(mLines.size()) ? mLines[size_t(mLineIndex)].mTextKey : std::wstring();
}

// The listener hears the open before any bar moves.
void CutSceneMonolog::Open(float seconds) {
    if (mListener)
        mListener->OnCutSceneOpen(mId);
    if (mDisableInventory && gSceneServices)
        gSceneServices->SetInventoryEnabled(mScene, false);
    if (mPanelMode) {
        // In panel mode the top bar fades out, and the bottom bar becomes the panel image and
        // fades in.
        mTopBar->FadeTo(0, seconds, kInterpolateLinear);
        mBottomBar->SetImage(kPanelImage);
        mBottomBar->Place(0, 641, 691, 1016, 154);
        mBottomBar->SetMouseEnabled(true);
        mBottomBar->FadeTo(255, seconds, kInterpolateLinear);
        return;
    }
    // Covers the instant open: bars go straight to their shown places with no tween.
    if (seconds <= 0.01f) {
        mTopBar->SetY(kTopBarShownY);
        mBottomBar->SetY(kBottomBarShownY);
        mTopBar->SetAlpha(255);
        mBottomBar->SetAlpha(255);
        return;
    }
    mTopBar->MoveTo(kInterpolateSineInOut, seconds, kCentreX, kTopBarShownY);
    mBottomBar->MoveTo(kInterpolateSineInOut, seconds, kCentreX, kBottomBarShownY);
    mTopBar->FadeTo(255, seconds, kInterpolateLinear);
    mBottomBar->FadeTo(255, seconds, kInterpolateLinear);
}

void CutSceneMonolog::StartLine() {
    // Past the last line the monologue closes without another line end.
    if (mLineIndex >= int(mLines.size())) {
        HidePanel();
        SetTimer(kCloseSeconds, kTimerEnd);
        return;
    }
    const MonologLine &line = mLines[size_t(mLineIndex)];
    mLineShowing = true;
    mClickable = line.mClickToAdvance;
    mStarted = true;
    // Listener order: start once, line start for every line, first line once.
    if (mListener && !mStartReported)
        mListener->OnCutSceneStart(mId);
    mStartReported = true;
    if (mListener)
        mListener->OnCutSceneLineStart(mId, mLineIndex);
    if (mListener && !mFirstLineReported)
        mListener->OnCutSceneFirstLine(mId);
    mFirstLineReported = true;
    if (!mTimedLines || mSkipAllowed)
        mSkipText->SetVisible(true);
    mCueSent = false;
    // A negative cue time puts the cue 10 ms before the line end. Example: a display time of 3 s
    // puts the cue at 2.99 s, ahead of the line-end timer.
    SetTimer(line.mCueTime >= 0 ? line.mCueTime : line.mDisplayTime - 0.01f, kTimerCue);
    SetTimer(line.mDisplayTime, kTimerLineEnd);
    // A negative text delay builds the text at once; otherwise a timer named with the index builds
    // it later.
    if (line.mTextDelay < 0)
        BuildLine(mLineIndex);
    else
        SetTimer(line.mTextDelay, std::to_string(mLineIndex));
}

void CutSceneMonolog::EndLine() {
    mClickable = false;
    mLineShowing = false;
    if (gSceneServices && !mKeepVoice && gSceneServices->IsGameScene(mScene))
        gSceneServices->StopVoice();
    if (mListener)
        mListener->OnCutSceneLineEnd(mId, mLineIndex);
    // The HUD returns as the last line ends. Example: with 4 lines, the end of index 3 gives 3 + 1
    // >= 4.
    if (mHideHud && mLineIndex + 1 >= int(mLines.size()))
        SlideHud(false);
    HideLetters(kBetweenLines);
    // Old letters fade over the same 0.3 s that the next line waits.
    SetTimer(kBetweenLines, kTimerNextLine);
    // Incremented last, so the listener and the HUD check above see the ending line's index.
    ++mLineIndex;
}

void CutSceneMonolog::EndLineNow() {
    // Both pending timers must go, or they would fire during the next line.
    KillTimer(kTimerCue);
    KillTimer(kTimerLineEnd);
    // Every line gives the listener a cue before its end, even when it is cut short.
    if (!mCueSent) {
        mCueSent = true;
        if (mListener)
            mListener->OnCutSceneLineCue(mId, mLineIndex);
    }
    EndLine();
}

void CutSceneMonolog::End() {
    mScene->SetMouseLayer(mSavedMouseLayer);
    // Null entries are skipped: the catcher exists only in panel mode, the skip button only
    // without it.
    for (BaseGameObj *obj : {static_cast<BaseGameObj *>(mCatcher), static_cast<BaseGameObj *>(mTopBar),
                             static_cast<BaseGameObj *>(mBottomBar), static_cast<BaseGameObj *>(mSkipText),
                             static_cast<BaseGameObj *>(mSkipButton)})
        if (obj)
            obj->Kill();
    Kill();
    if (gSceneServices) {
        gSceneServices->RestoreMusic();
        gSceneServices->StopVoice();
    }
    // Before the listener hears the end: a talk it chains from there keeps the inventory off.
    if (mDisableInventory && gSceneServices)
        gSceneServices->SetInventoryEnabled(mScene, true);
    if (mListener)
        mListener->OnCutSceneEnd(mId);
}

void CutSceneMonolog::BuildLine(int index) {
    // An index out of range, an empty key or a single-space key builds no letters.
    if (index < 0 || index >= int(mLines.size()))
        return;
    const std::wstring &key = mLines[size_t(index)].mTextKey;
    if (key.empty() || key == L" " || !gSceneServices)
        return;
    const std::wstring text = gSceneServices->GetString(key);
    // The language goes to wrapping only as "jp" or as empty.
    const std::wstring language = gSceneServices->GetLanguage() == L"jp" ? L"jp" : L"";
    std::vector<std::wstring> rows;
    WrapTextToLines(rows, *mMeasureText, text, language, mPanelMode ? 920.0f : 950.0f, true, kLetterSpacing);
    // Marks where this line's letters begin in mLetters.
    const size_t first = mLetters.size();
    for (size_t k = 0; k < rows.size(); ++k) {
        float localX = 0, localY = 0;
        // Row k's centre lies at scene y 650 + 30k, so row 2 is at 710. It is turned into this
        // object's local units because the letters are placed relative to it.
        ScreenToLocal(kCentreX, kLineTop + kLineStep * float(k), localX, localY);
        std::vector<TextLineItem> items;
        for (wchar_t c : rows[k])
            items.emplace_back(std::wstring(1, c), false, kFont, kFontSize, 10, mMeasureText->GetSpacing(), localY);
        BuildTextLine(items, this, localX, kLetterSpacing, this);
    }
    for (size_t i = first; i < mLetters.size(); ++i) {
        if (mPanelMode)
            mLetters[i]->SetColor(mMeasureText->GetColor());
        // New letter n starts 10 ms × n after the first. Example: the 25th new letter (n = 24)
        // starts at 0.24 s.
        Letter::Schedule(mLetters[i], kLetterInterval * float(i - first), kLetterFade);
    }
}

void CutSceneMonolog::ShowAllLetters(float fade) {
    for (Letter *letter : mLetters)
        letter->Appear(fade);
}

void CutSceneMonolog::HideLetters(float seconds) {
    for (Letter *letter : mLetters)
        letter->Disappear(seconds);
    // The list is dropped at once; each letter kills itself through its life end.
    mLetters.clear();
}

void CutSceneMonolog::HidePanel() {
    // The listener hears the closing before the bars move.
    if (mListener)
        mListener->OnCutSceneClosing(mId);
    for (BaseGameObj *obj : {static_cast<BaseGameObj *>(mSkipText), static_cast<BaseGameObj *>(mSkipButton),
                             static_cast<BaseGameObj *>(mBottomBar)})
        if (obj)
            obj->SetMouseEnabled(false);
    mSkipText->SetVisible(false);
    // Without a panel, both bars slide back to their hidden places while the top one fades. The
    // bottom bar fades in both modes.
    if (!mPanelMode) {
        mTopBar->MoveTo(kInterpolateSineInOut, kCloseSeconds, kCentreX, kTopBarHiddenY);
        mBottomBar->MoveTo(kInterpolateSineInOut, kCloseSeconds, kCentreX, kBottomBarHiddenY);
        mTopBar->FadeTo(0, kCloseSeconds, kInterpolateLinear);
    }
    mBottomBar->FadeTo(0, kCloseSeconds, kInterpolateLinear);
}

void CutSceneMonolog::SlideHud(bool out) {
    if (gSceneServices)
        gSceneServices->SlideHud(mScene, out);
}

}  // namespace Vesk
