/*
 * Runs the letterbox as a chain of timers on one full-view sprite, which also takes the clicks.
 * The constructor saves the scene's mouse layer, ducks the music and slides in two black bars.
 * Each kTimerNextLine starts a line and sets its cue timer, its end timer and a zero-delay named
 * timer that builds the letters. kTimerLineEnd fades the letters and steps to the next line. After
 * the last line the bars slide out, and kTimerEnd kills the parts, restores the layer and the
 * music, and tells the listener. Close jumps straight to that ending.
 */
#include "game/frontend/screens/CeCutSceneMonolog.h"

#include "core/Interpolate.h"
#include "game/frontend/screens/CeCutSceneMonologListener.h"
#include "objects/SceneServices.h"
#include "objects/TextLineItem.h"
#include "objects/TextLineLayout.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kCentreX = 640, kCentreY = 384, kWidth = 1280, kHeight = 768;
constexpr float kSlideSeconds = 0.4f;
constexpr float kLettersOutSeconds = 0.3f;
// Letter i starts appearing 0.01 × i s after the build and fades in over 0.2 s.
constexpr float kLetterInterval = 0.01f, kLetterFade = 0.2f;
constexpr float kLetterSpacing = 0.5f;
// Row k of a line sits at y = 650 + 30k, so the second row is at 680.
constexpr float kLineTop = 650, kLineStep = 30;
constexpr float kWrapWidth = 950;
const wchar_t kFont[] = L"FONT_VANI24";
const char kBarImage[] = "IMAGE_FG_BLACK";

bool IsBlankKey(const std::wstring &key) { return key.empty() || key == L" "; }

}  // namespace

CeCutSceneMonolog::CeCutSceneMonolog(VeskScene *scene, int mouseLayer, const std::vector<MonologLine> &lines,
                                     CeCutSceneMonologListener *listener)
    : AnimSpriteExt_mount(scene), mListener(listener), mLines(lines) {
    for (const MonologLine &line : mLines)
        mAnyText = mAnyText || !line.mTextKey.empty();
    // With any text the panel is 156 high so it can hold the rows starting at 650.
    mPanelHeight = mAnyText ? 156 : 104;
    if (gSceneServices)
        gSceneServices->DuckMusic();
    // Saved here and given back in kTimerEnd; until then only this layer takes the mouse.
    mSavedMouseLayer = scene->GetMouseLayer();
    scene->SetMouseLayer(mouseLayer);
    scene->AddToRender(this, mouseLayer);
    SetPos(kCentreX, kCentreY);
    SetSize(kWidth, kHeight);
    SetMouseListener(this);

    // Used only to measure: its font and spacing feed the wrapping and every letter.
    mMeasureText = new Text(scene);
    scene->AddToRender(mMeasureText, mouseLayer);
    mMeasureText->AttachTo(this, 0, 0, false, false, false);
    mMeasureText->SetFont(kFont, -1);
    mMeasureText->SetColor(Color(255, 255, 255, 255));

    mTopBar = new AnimSprite(scene);
    mTopBar->SetImage(kBarImage);
    // Starts just above the top edge, with centre -20 and height 40.
    mTopBar->Place(0, kCentreX, -20, kWidth, 40);
    scene->AddToRender(mTopBar, mouseLayer);
    mBottomBar = new AnimSprite(scene);
    mBottomBar->SetImage(kBarImage);
    // Starts just below the view; with text its centre is at 768 + 78 = 846.
    mBottomBar->Place(0, kCentreX, kHeight + mPanelHeight / 2, kWidth, mPanelHeight);
    mBottomBar->SetAlpha(0);
    scene->AddToRender(mBottomBar, mouseLayer);

    mSkipLabel = new Text(scene);
    scene->AddToRender(mSkipLabel, mouseLayer);
    mSkipLabel->SetFont(kFont, -1);
    mSkipLabel->SetTextId(L"CUT_SCENE_SKIP");
    mSkipLabel->SetAlignment(Text::kRight);
    const float labelWidth = mSkipLabel->MeasureTextWidth(mSkipLabel->GetText());
    mSkipLabel->SetSize(labelWidth, 50);
    // The bottom-right corner of the view this layer is drawn through.
    float right = 0, bottom = 0;
    scene->ScreenToScene(mouseLayer > 0, float(scene->GetRect().mWidth), float(scene->GetRect().mHeight), right,
                         bottom);
    // The label's centre sits half its width left of the corner and 25 up, which is half its 50
    // height.
    mSkipLabel->SetPos(right - labelWidth / 2, bottom - 25);
    mSkipLabel->StartAlphaPulse(255, 100, 1.0f / 0.4f, 0);
    mSkipLabel->SetVisible(false);

    Open(kSlideSeconds);
    SetTimer(kSlideSeconds, kTimerNextLine);
}

void CeCutSceneMonolog::Close() {
    // The blocker stops further clicks, and KillAllTimers drops any pending line, cue or build
    // timer before the end timer is set.
    SetMouseListener(ObjMouseListener::Blocker());
    KillAllTimers();
    HideLetters();
    HidePanel();
    SetTimer(kSlideSeconds, kTimerEnd);
}

std::wstring CeCutSceneMonolog::GetCurrentLineKey() const {
    // After the last line ends the index is past the list, and the key is empty.
    return mCurrentLine >= 0 && mCurrentLine < int(mLines.size()) ? mLines[size_t(mCurrentLine)].mTextKey
                                                                    : std::wstring();
}

void CeCutSceneMonolog::OnTimer(int id) {
    switch (id) {
    case kTimerNextLine: {
        if (mCurrentLine >= int(mLines.size())) {
            HidePanel();
            SetTimer(kSlideSeconds, kTimerEnd);
            return;
        }
        const MonologLine &line = mLines[size_t(mCurrentLine)];
        mLineActive = true;
        mLineWaitsForClick = line.mClickToAdvance;
        mStarted = true;
        if (!mStartSent && mListener)
            mListener->OnCutSceneStart(kMonologId);
        mStartSent = true;
        if (mListener)
            mListener->OnCutSceneLineStart(kMonologId, mCurrentLine);
        if (mSkipAllowed)
            mSkipLabel->SetVisible(true);
        mCueFired = false;
        // A negative cue time makes the cue fire 0.01 s before the line ends, so it still comes
        // first; a 3 s line cues at 2.99 s.
        SetTimer(line.mCueTime >= 0 ? line.mCueTime : line.mDisplayTime - 0.01f, kTimerCue);
        SetTimer(line.mDisplayTime, kTimerLineEnd);
        // This zero-delay named timer builds the letters through OnNamedTimer from mCurrentLine;
        // the name itself is not read.
        SetTimer(0, std::to_string(mCurrentLine));
        break;
    }
    case kTimerCue:
        if (mListener)
            mListener->OnCutSceneLineCue(kMonologId, mCurrentLine);
        mCueFired = true;
        break;
    case kTimerLineEnd:
        mLineWaitsForClick = false;
        mLineActive = false;
        if (mListener)
            mListener->OnCutSceneLineEnd(kMonologId, mCurrentLine);
        KillTimer(0);
        HideLetters();
        // The next line waits 0.3 s for the letters to fade out, while the index moves on at once.
        SetTimer(kLettersOutSeconds, kTimerNextLine);
        ++mCurrentLine;
        break;
    case kTimerEnd:
        mScene->SetMouseLayer(mSavedMouseLayer);
        for (BaseGameObj *obj : {static_cast<BaseGameObj *>(this), static_cast<BaseGameObj *>(mTopBar),
                                 static_cast<BaseGameObj *>(mBottomBar), static_cast<BaseGameObj *>(mSkipLabel)})
            obj->Kill();
        if (gSceneServices)
            gSceneServices->RestoreMusic();
        if (mListener)
            mListener->OnCutSceneEnd(kMonologId);
        break;
    default: break;
    }
}

void CeCutSceneMonolog::OnNamedTimer(int id, const std::string &name) {
    // Id timers come here too, with an empty name.
    if (id == 0 && !name.empty())
        BuildLine(GetCurrentLineKey());
}

void CeCutSceneMonolog::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a single click of button 0 counts, and only after the first line has started.
    if (button != 0 || clicks != 1 || !mStarted)
        return;
    if (mSkipAllowed) {
        Close();
        return;
    }
    if (!mLineWaitsForClick)
        return;
    bool allShown = true;
    for (Letter *letter : mLetters)
        allShown = allShown && letter->HasAppeared();
    // A line with no letters counts as fully shown, so the first click ends it.
    if (allShown) {
        KillTimer(kTimerCue);
        KillTimer(kTimerLineEnd);
        // The cue is fired by hand if it has not fired yet, so the listener always hears it before
        // the line end.
        if (!mCueFired)
            OnTimer(kTimerCue);
        OnTimer(kTimerLineEnd);
    } else {
        // The first click shows every letter over 0.2 s, and a second click ends the line.
        for (Letter *letter : mLetters)
            letter->Appear(kLetterFade);
    }
}

Text *CeCutSceneMonolog::CreateTextObject(VeskScene *scene, const std::string &) {
    // BuildTextLine calls this for each letter; keeping the letter in mLetters lets scheduling,
    // clicks and HideLetters reach it.
    auto *letter = new Letter(scene);
    mLetters.push_back(letter);
    return letter;
}

void CeCutSceneMonolog::Open(float seconds) {
    if (mListener)
        mListener->OnCutSceneOpen(kMonologId);
    mTopBar->MoveTo(kInterpolateSineInOut, seconds, kCentreX, 20);
    // With text the bottom bar settles at centre 768 - 78 = 690, spanning 612 to 768, and the top
    // bar spans 0 to 40.
    mBottomBar->MoveTo(kInterpolateSineInOut, seconds, kCentreX, kHeight - mPanelHeight / 2);
    mTopBar->FadeTo(255, seconds, kInterpolateLinear);
    mBottomBar->FadeTo(255, seconds, kInterpolateLinear);
}

void CeCutSceneMonolog::HidePanel() {
    if (mListener)
        mListener->OnCutSceneClosing(kMonologId);
    mSkipLabel->SetVisible(false);
    mTopBar->MoveTo(kInterpolateSineInOut, kSlideSeconds, kCentreX, -20);
    mBottomBar->MoveTo(kInterpolateSineInOut, kSlideSeconds, kCentreX, kHeight + mPanelHeight / 2);
    mTopBar->FadeTo(0, kSlideSeconds, kInterpolateLinear);
    mBottomBar->FadeTo(0, kSlideSeconds, kInterpolateLinear);
}

void CeCutSceneMonolog::BuildLine(const std::wstring &key) {
    // With a blank key or no services nothing is built, but the line's timers still run.
    if (IsBlankKey(key) || !gSceneServices)
        return;
    std::vector<std::wstring> rows;
    // The wrapping of English serves every translation.
    WrapTextToLines(rows, *mMeasureText, gSceneServices->GetString(key), L"en", kWrapWidth, true, kLetterSpacing);
    for (size_t k = 0; k < rows.size(); ++k) {
        float localX = 0, localY = 0;
        ScreenToLocal(kCentreX, kLineTop + kLineStep * float(k), localX, localY);
        std::vector<TextLineItem> items;
        for (wchar_t c : rows[k])
            items.emplace_back(std::wstring(1, c), false, kFont, -1, 10, mMeasureText->GetSpacing(), localY);
        BuildTextLine(items, this, localX, kLetterSpacing, this);
    }
    for (size_t i = 0; i < mLetters.size(); ++i)
        Letter::Schedule(mLetters[i], kLetterInterval * float(i), kLetterFade);
}

void CeCutSceneMonolog::HideLetters() {
    for (Letter *letter : mLetters)
        letter->Disappear(kLettersOutSeconds);
    // Once a letter is fading, it is forgotten, so later clicks and lines no longer touch it.
    mLetters.clear();
}

}  // namespace Vesk
