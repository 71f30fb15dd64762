/*
 * Plays the start-up logos as a timed sequence. The constructor reads the records, from the list
 * file or the streaming configuration, and loads one SplashImage per record, so mPictures and
 * mRecords match index for index. UpdateFrame moves the record at mCurrent from fading in to
 * holding and then on to the next record. Draw paints the logos before mCurrent opaque, with the
 * current one at mAlpha over them. After the last hold the state is done, the scene services hear
 * of it once, and Draw keeps the last logo on black.
 */
#include "objects/SplashShowerWidget.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "core/StreamingConfig.h"
#include "core/Strings.h"
#include "core/XMLParser.h"
#include "kit/KitMiscTools.h"
#include "media/EngineImage.h"
#include "media/Graphics.h"
#include "media/ImageManager.h"
#include "objects/SceneServices.h"

namespace Vesk {

namespace {

// Times of a logo whose entry gives none (streaming entries, or a list entry without a readable value).
constexpr float kDefaultShowingTime = 300;  // ms
constexpr float kDefaultShowedTime = 3000;  // ms

// When swscanf converts nothing, as for an empty or non-numeric value, the fallback is used;
// "250ms" still reads as 250.
float ReadTime(const XMLElement &element, const wchar_t *name, float fallback) {
    float value = 0;
    const std::wstring text = element.GetAttribute(name);
    return swscanf(text.c_str(), L"%f", &value) == 1 ? value : fallback;
}

}  // namespace

SplashShowerWidget::SplashImage::SplashImage(const std::wstring &fileName,
                                             const std::vector<std::wstring> &additionFileNames) {
    AddImage(fileName);
    for (const std::wstring &path : additionFileNames)
        AddImage(path);
    // Ascending width lets GetBestImage take the first match; the stable sort keeps the main
    // picture, added first, ahead of an addition of equal width.
    std::stable_sort(mImages.begin(), mImages.end(),
                     [](const auto &a, const auto &b) { return a->GetWidth() < b->GetWidth(); });
}

SplashShowerWidget::SplashImage::~SplashImage() = default;

void SplashShowerWidget::SplashImage::AddImage(const std::wstring &path) {
    if (EngineImage *image = ImageManager::CreateImage(path, false)) {
        image->GetGraphic();  // makes its texture now: a draw should only draw
        mImages.emplace_back(image);
    }
}

// With widths 800, 1280 and 1920, a 1024-wide window gets the 1280 picture and a 2560-wide window
// falls through to the 1920 one.
EngineImage *SplashShowerWidget::SplashImage::GetBestImage(int windowWidth) const {
    for (const auto &image : mImages)
        if (image->GetWidth() >= windowWidth)
            return image.get();
    return mImages.empty() ? nullptr : mImages.back().get();
}

SplashShowerWidget::SplashShowerWidget(EngineAppBase *app) : mApp(app) {
    app->GetWidgetManager()->AddWidget(this);
    mKnownWidth = app->GetWidth();
    mKnownHeight = app->GetHeight();
    Resize(0, 0, mKnownWidth, mKnownHeight);
    if (!KitMiscTools::fileExists(kNoLogosFile) && !KitMiscTools::folderExists(kNoLogosFile)) {
        ReadSplashList();
        for (const SplashRecord &record : mRecords)
            mPictures.push_back(std::make_unique<SplashImage>(record.mFileName, record.mAdditionFileNames));
    }
    // With no records (switched off, no list file or an empty list) the widget starts done and
    // reports on the first UpdateFrame rather than from the constructor.
    if (mRecords.empty()) {
        mState = kDone;
        mReportPending = true;
    }
}

SplashShowerWidget::~SplashShowerWidget() = default;

void SplashShowerWidget::UpdateFrame(float ticks) {
    if (mReportPending) {
        mReportPending = false;
        Report();
    }
    if (mApp->GetWidth() != mKnownWidth || mApp->GetHeight() != mKnownHeight) {
        mKnownWidth = mApp->GetWidth();
        mKnownHeight = mApp->GetHeight();
        Resize(0, 0, mKnownWidth, mKnownHeight);
    }
    if (mState == kFadingIn) {
        const float showing = mRecords[size_t(mCurrent)].mShowingTime;
        // mTimer counts ms, ticks times 10. Alpha rises linearly: showing 300 with timer 150 gives
        // 255 - 150 / 300 × 255, about 127. It is taken before the timer advances, and a showing
        // time of 0 shows the logo fully at once.
        mAlpha = showing > 0 ? int(255 - (showing - mTimer) / showing * 255) : 255;
        mTimer += ticks * 10;
        if (mTimer >= showing) {
            mState = kHolding;
            mTimer = 0;
        }
    } else if (mState == kHolding) {
        mAlpha = 255;
        mTimer += ticks * 10;
        // At the hold's end the next record starts from alpha 0; past the last record the state
        // becomes done and Report runs once.
        if (mTimer >= mRecords[size_t(mCurrent)].mShowedTime) {
            mTimer = 0;
            mState = kFadingIn;
            ++mCurrent;
            mAlpha = 0;
            if (mCurrent >= int(mRecords.size())) {
                mState = kDone;
                Report();
                MarkDirty();
                return;
            }
        }
    }
    MarkDirty();
}

void SplashShowerWidget::Draw(Graphics &g) {
    g.PushState();
    const int width = mKnownWidth;
    // mCurrent stays below the record count in these states, since UpdateFrame leaves them as soon
    // as it runs past the end.
    if (mState == kFadingIn || mState == kHolding) {
        g.SetColor(Color(0, 53, 101, 255));
        g.FillRect(0, 0, mWidth - 1, mHeight - 1);
        g.SetColorizeImages(false);
        for (int i = 0; i < mCurrent; ++i) {
            if (EngineImage *picture = mPictures[size_t(i)]->GetBestImage(width)) {
                const Rect r = GetImageRect(picture);
                g.DrawImage(picture, r.mX, r.mY, r.mWidth, r.mHeight);
            }
        }
        g.SetColorizeImages(true);
        g.SetColor(Color(255, 255, 255, mAlpha));
        if (EngineImage *picture = mPictures[size_t(mCurrent)]->GetBestImage(width)) {
            const Rect r = GetImageRect(picture);
            g.DrawImage(picture, r.mX, r.mY, r.mWidth, r.mHeight);
        }
    } else if (!mRecords.empty()) {
        g.SetColor(Color(0, 0, 0, 255));
        g.FillRect(0, 0, mWidth - 1, mHeight - 1);
        g.SetColorizeImages(false);
        if (EngineImage *picture = mPictures.back()->GetBestImage(width)) {
            const Rect r = GetImageRect(picture);
            g.DrawImage(picture, r.mX, r.mY, r.mWidth, r.mHeight);
        }
    }
    g.PopState();
}

void SplashShowerWidget::MouseDown(int, int, int, int) {
    // One past the hold time lets the next update end the hold; clicks while fading in or done do
    // nothing.
    if (mState == kHolding)
        mTimer = mRecords[size_t(mCurrent)].mShowedTime + 1;
}

void SplashShowerWidget::ReadSplashList() {
    if (!IsStreamingMode()) {
        ReadListFile();
        return;
    }
    // Entries match records by order: a repeated order only replaces that record's file name, so
    // the later name wins at the earlier place. New records take the default times and no other
    // widths.
    for (const StreamingConfig::SplashScreen &screen : StreamingConfig::Instance().mSplashScreens) {
        auto record = std::find_if(mRecords.begin(), mRecords.end(),
                                   [&](const SplashRecord &r) { return r.mOrder == screen.mOrder; });
        if (record != mRecords.end()) {
            record->mFileName = screen.mName;
            continue;
        }
        SplashRecord added;
        added.mOrder = screen.mOrder;
        added.mFileName = screen.mName;
        added.mShowingTime = kDefaultShowingTime;
        added.mShowedTime = kDefaultShowedTime;
        mRecords.push_back(added);
    }
}

Rect SplashShowerWidget::GetImageRect(EngineImage *picture) const {
    const float width = float(mKnownWidth), height = float(mKnownHeight);
    // A 1024x512 picture in an 800x600 window becomes 1200 wide, with x = 400 - 600 = -200, giving
    // (-200, 0, 1200, 599) with both sides outside the window.
    const float scaledWidth = std::ceil(float(picture->GetWidth()) / float(picture->GetHeight()) * height);
    const float x = width / 2 - scaledWidth / 2;
    return Rect(int(x), 0, int(width - 2 * x), int(height - 1));
}

void SplashShowerWidget::ReadListFile() {
    XMLParser parser;
    if (!parser.OpenFile(std::string(kListFile)))
        return;
    XMLElement element;
    while (parser.NextElement(element)) {
        if (element.mType != XMLElement::kTypeStart || element.mValue != L"Splash" || element.mSection != L"Splashes")
            continue;
        SplashRecord record;
        record.mFileName = element.GetAttribute(L"fileName");
        record.mShowingTime = ReadTime(element, L"showingTime", kDefaultShowingTime);
        record.mShowedTime = ReadTime(element, L"showedTime", kDefaultShowedTime);
        // Reads additionFileName1, additionFileName2 and so on up to the first missing number, so
        // a gap hides every later one.
        for (int n = 1;; ++n) {
            const std::wstring name = FormatWideString(L"additionFileName%d", n);
            if (!element.HasAttribute(name))
                break;
            record.mAdditionFileNames.push_back(element.GetAttribute(name));
        }
        mRecords.push_back(record);
    }
}

void SplashShowerWidget::Report() {
    if (gSceneServices)
        gSceneServices->AfterFirstLoad();
}

}  // namespace Vesk
