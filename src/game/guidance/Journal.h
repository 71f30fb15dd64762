// The open journal: a full-screen book over the paused scene with the notes two to a spread, page-turn areas in
// the lower corners, an exit button and a button to the map. Opening it marks every note seen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/state/SavedInt.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class ImagePredecoder;
class TextML;
struct MonologLine;

class Journal : public AnimSprite, public ObjMouseListener {
public:
    // A page that stays empty.
    static constexpr int EmptyPageId = 42;

    struct JournalSpread {
        int left;
        int right;
    };

    // The two page-turn areas report here.
    class PageMouseListener : public ObjMouseListener {
    public:
        explicit PageMouseListener(Journal *journal) : mJournal(journal) {}
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

    private:
        Journal *mJournal;
    };

    // A note's movie on its page: the preview with a play arrow that replays the video.
    class JournalMovie;

    // Pauses the scene and adds itself in mouseLayer; what it shows comes once its pictures are decoded: at once
    // without a window, else at the first update after (the frames go on meanwhile). fadeTime (seconds) is the
    // fade-in of the first pages; later pages and the close fade take 0.3 s. `replaced`, a window the journal
    // opens from, stays on screen until then and is killed as the journal shows.
    Journal(VeskScene *scene, int mouseLayer, float fadeTime, BaseGameObj *replaced = nullptr);
    ~Journal() override;

    void Update(float clock) override;
    // Everything it opens with is there.
    bool IsShown() const { return !mOpening; }

    // The spreads from the add order, oldest first; opens on the last spread with a new note; all notes seen.
    void BuildSpreads();
    // An index outside the spreads does nothing.
    void ShowSpread(int index, bool initial);
    // Kills the page objects and releases their pictures.
    void ClearPages();
    // Corner images and turn areas back above the page contents.
    void RaiseControls();
    // Resumes the scene and fades out; scene input returns after the fade.
    void Close();

    // Exit and map buttons.
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    // The page of a note against the current page origin; an id outside the catalogue builds nothing.
    void BuildNotePage(int noteId);
    // Page builders: each appends what it makes to the page objects. Shifted positions are page-relative.
    TextML *AddNoteTitle(const std::wstring &key, float x);
    TextML *AddNoteText(const std::wstring &key, float x, float y, float width, bool shift);
    AnimSprite *AddNoteImage(const std::string &imageId, float x, float y, float width, float height, bool shift);
    JournalMovie *AddNoteMovie(const std::string &imageId, const std::wstring &videoFile,
                               const std::vector<MonologLine> &lines, const std::wstring &soundFile, float x, float y,
                               float width, float height, float videoX, float videoY, float videoWidth,
                               float videoHeight);

    int GetCurrentSpread() const { return mCurrentSpread.value; }
    const std::vector<JournalSpread> &GetSpreads() const { return mSpreads; }
    const std::vector<BaseGameObj *> &GetPageObjects() const { return mPageObjects; }
    AnimSprite *GetExitButton() const { return mExitBtn; }
    AnimSprite *GetMapButton() const { return mMapBtn; }
    BaseGameObj *GetLeftTurnArea() const { return mLeftArea; }
    BaseGameObj *GetRightTurnArea() const { return mRightArea; }
    bool AreLeftCornersShown() const;
    bool AreRightCornersShown() const;

private:
    // The background, the controls and the first spread, from the pictures decoded meanwhile.
    void Show();
    // Centres are in scene units.
    AnimSprite *CreateControl(const std::string &imageId, float x, float y, float width, float height);
    BaseGameObj *CreateTurnArea(float x, float y, float width, float height);
    // The spread next to `from` on that side exists.
    bool CanTurn(int from, bool left) const;
    // Shows or hides one side's corner images.
    void ShowCorners(bool left, bool shown);
    // The page-relative point on screen: the shift moves the left page's layout onto the current page.
    void PagePoint(float x, float y, bool shift, float &sceneX, float &sceneY) const;
    // Fades a fresh page object in and keeps it.
    void AddPageObject(BaseGameObj *obj);

    AnimSprite *mExitBtn = nullptr;
    AnimSprite *mMapBtn = nullptr;
    float mFadeTime;  // seconds
    SavedInt mCurrentSpread;
    std::vector<JournalSpread> mSpreads;
    std::vector<BaseGameObj *> mPageObjects;
    float mPageX = 0, mPageY = 0;
    bool mLeftHovered = false, mRightHovered = false;
    BaseGameObj *mLeftArea = nullptr;
    BaseGameObj *mRightArea = nullptr;
    AnimSprite *mLeftBottom = nullptr, *mLeftList = nullptr;
    AnimSprite *mRightBottom = nullptr, *mRightList = nullptr;
    PageMouseListener mPageListener;
    int mJournalMouseLayer;
    std::unique_ptr<ImagePredecoder> mOpening;  // the pictures it opens with, until it shows
    BaseGameObj *mReplaced;                     // owned by the scene; null once killed
};

}  // namespace Vesk
