// The page of the maker's other games, over the main menu on mouse layer 1: four covers a page on five pages,
// turned with two arrows or the page numbers; a cover opens its game's link. Sparkles twinkle on the frame.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/FPoint.h"
#include "game/frontend/menus/CeContentDlgBase.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CE_MareGames : public CeContentDlgBase {
public:
    static constexpr int kPageCount = 5;
    static constexpr int kSlotCount = 4;
    static constexpr int kSparkleCount = 26;
    static constexpr float kSparkleSeconds = 1.5f;

    // A cover: a click opens its link.
    class MgBtn : public AnimSprite, public ObjMouseListener {
    public:
        MgBtn(CE_MareGames *screen, int key);

        // The table entry of the key; empty values keep what the cover had.
        void Refresh();
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

        void SetKey(int key) { mKey = key; }
        int GetKey() const { return mKey; }
        const std::string &GetLink() const { return mLink; }

    private:
        CE_MareGames *mScreen;
        int mKey;
        std::string mLink;  // the link file, below the program's folder
    };

    // An arrow: one page on, or back.
    class ButtonMove : public AnimSprite, public ObjMouseListener {
    public:
        ButtonMove(CE_MareGames *screen, bool forward, const std::string &normalImage, const std::string &pressedImage);

        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        // Timer 0: the mouse on again and the normal image back.
        void OnTimer(int id) override;

    private:
        CE_MareGames *mScreen;
        bool mForward;
        int mLimit = kPageCount - 1;
        std::string mNormalImage, mPressedImage;
    };

    // A page number, with one look for the current page and one for the others.
    class Figure : public AnimSprite, public ObjMouseListener {
    public:
        struct Look {
            std::string mImage;
            FPoint mCentre;
            FPoint mSize;
        };

        Figure(CE_MareGames *screen, int page, Look current, Look other);

        void MouseEnter(BaseGameObj *sender) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void SetCurrent(bool current);

        int GetPage() const { return mPage; }

    private:
        CE_MareGames *mScreen;
        int mPage;
        Look mCurrent, mOther;
    };

    explicit CE_MareGames(VeskScene *scene);

    // The base's update, then the sparkles.
    void UpdateFrame(float ticks) override;
    // Both: the menu takes the mouse again 0.4 s after the close began.
    void OnClosing() override;
    void OnClosed() override;

    // The numbers show the current page, the covers its games.
    void Refresh();
    void NextPage();
    void PrevPage();
    // The link table's entry of a key (page x 4 + slot): the cover's image name and its link file; empty for a
    // key it does not hold.
    std::pair<std::string, std::string> GetEntry(int key) const;
    // Reads the address from an internet-shortcut file and opens it; headless the request is only logged.
    static void OpenLink(const std::string &linkFile);

    static int GetPage() { return sPage; }
    static void SetPage(int page);
    const std::deque<MgBtn *> &GetCovers() const { return mCovers; }
    ButtonMove *GetRightArrow() const { return mRight; }
    ButtonMove *GetLeftArrow() const { return mLeft; }
    const std::vector<Figure *> &GetFigures() const { return mFigures; }
    const std::vector<AnimSprite *> &GetSparkles() const { return mSparkles; }

private:
    void FillGameTable();
    void GiveMenuTheMouse();
    // Every cover's key from its slot and the page, and its picture and link.
    void RefreshCovers();
    void Attach(BaseGameObj *obj);

    static int sPage;

    std::map<int, std::pair<std::string, std::string>> mGames;
    std::deque<MgBtn *> mCovers;  // owned by the scene, as are all the parts below
    ButtonMove *mRight = nullptr;
    ButtonMove *mLeft = nullptr;
    std::vector<Figure *> mFigures;  // page 4 first
    std::vector<AnimSprite *> mSparkles;
    float mSparkleClock = 0;  // seconds
};

}  // namespace Vesk
