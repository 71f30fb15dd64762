// The logos at start-up, one after the other, each fading in over the one before and then held; a click ends a
// hold early. The list comes from "splashes.xml" in the working folder (or from the streaming configuration);
// a file or folder "noLogos" there switches the logos off. When the last logo has been held the game hears of
// it (AfterFirstLoad) and the last logo stays until the widget is removed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Widget.h"
#include "objects/SplashRecord.h"

namespace Vesk {

class EngineAppBase;
class EngineImage;

class SplashShowerWidget : public Widget {
public:
    // The pictures of one logo, by ascending width.
    class SplashImage {
    public:
        SplashImage(const std::wstring &fileName, const std::vector<std::wstring> &additionFileNames);
        virtual ~SplashImage();

        // A picture that does not load is left out.
        void AddImage(const std::wstring &path);
        // The narrowest picture at least as wide as the window, else the widest; null without pictures.
        EngineImage *GetBestImage(int windowWidth) const;
        size_t GetImageCount() const { return mImages.size(); }

    private:
        std::vector<std::unique_ptr<EngineImage>> mImages;
    };

    enum State { kFadingIn = 1, kHolding = 2, kDone = 3 };
    static constexpr const char *kListFile = "splashes.xml";
    static constexpr const char *kNoLogosFile = "noLogos";

    // Adds itself to the widget manager, sized to the window, and reads the logos.
    explicit SplashShowerWidget(EngineAppBase *app);
    ~SplashShowerWidget() override;

    void UpdateFrame(float ticks) override;
    void Draw(Graphics &g) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int button, int clicks) override;

    // The logos of the streaming configuration in streaming mode, else those of the list file.
    void ReadSplashList();
    // The picture scaled to the window's height and centred (wider pictures are cut by the window's edges).
    Rect GetImageRect(EngineImage *picture) const;

    int GetState() const { return mState; }
    int GetCurrent() const { return mCurrent; }
    int GetAlpha() const { return mAlpha; }
    const std::vector<SplashRecord> &GetRecords() const { return mRecords; }
    const SplashImage *GetPictures(size_t index) const { return mPictures[index].get(); }

private:
    void ReadListFile();
    void Report();

    EngineAppBase *mApp;
    int mKnownWidth = 0, mKnownHeight = 0;
    std::vector<std::unique_ptr<SplashImage>> mPictures;  // one per record
    int mCurrent = 0;
    int mState = kFadingIn;
    float mTimer = 0;  // ms in the current state
    int mAlpha = 0;
    std::vector<SplashRecord> mRecords;
    bool mReportPending = false;  // no logos: the next update reports
};

}  // namespace Vesk
