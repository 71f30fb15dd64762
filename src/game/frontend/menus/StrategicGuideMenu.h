// The strategy-guide viewer, a full-screen overlay on mouse layer 1 of the scene that opens it; the scene is
// paused meanwhile. It pages through the guide: a contents page whose lines lead to the chapters, then every page
// of every chapter with its lines and its screenshot thumbnails, which zoom when clicked. The page shown is kept
// in the profile ("SG_PAGE"), so the guide reopens where the player left it.
#pragma once

#include <string>
#include <vector>

#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"
#include "objects/TextML.h"

namespace Vesk {

class StrategicGuideMenu : public AnimSprite, public ObjMouseListener {
public:
    // A button picture with its label attached; the menu hears its clicks.
    class GuideBtn : public AnimSprite {
    public:
        struct Picture {
            const char *mImage;
            float mX, mY, mW, mH;
        };
        GuideBtn(VeskScene *scene, StrategicGuideMenu *menu, const Picture &button, const Picture &label);

    private:
        StrategicGuideMenu *mMenu;
    };

    // One text line of a page; on the contents page a link to the first page of a chapter.
    class TextHyperLink : public TextML, public ObjMouseListener {
    public:
        TextHyperLink(VeskScene *scene, StrategicGuideMenu *menu, const std::wstring &text, float columnEnd,
                      bool isContents, int index);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

        int GetTargetPage() const { return mTargetPage; }

    private:
        StrategicGuideMenu *mMenu;
        int mTargetPage = -1;  // -1: no link
    };

    // A screenshot thumbnail with its own picture; a click zooms it, a click anywhere else shrinks it back.
    class SpriteWithDeletingRes : public AnimSprite, public ObjMouseListener {
    public:
        SpriteWithDeletingRes(VeskScene *scene, const std::wstring &fileName);

        // Timer 0: the backdrop goes above what the page added after it.
        void OnTimer(int id) override;
        void OnRemovedFromScene() override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

        BaseGameObj *GetBackdrop() const { return mBackdrop; }

    private:
        float mHomeX, mHomeY;
        BaseGameObj *mBackdrop = nullptr;  // takes the click that shrinks the zoomed picture
    };

    // The two arrows' listener.
    class PageListener : public ObjMouseListener {
    public:
        explicit PageListener(StrategicGuideMenu *menu) : mMenu(menu) {}

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

    private:
        StrategicGuideMenu *mMenu;
    };

    struct GuideViewPage {
        std::wstring title;
        std::vector<std::wstring> lines;
        std::vector<std::wstring> pictures;  // files of "Res/guide/screens/"
    };

    // The scene owns the viewer.
    explicit StrategicGuideMenu(VeskScene *scene);

    // The buttons' hover and clicks.
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    // A page that the guide does not have shows the contents.
    void ShowPage(int page);
    int GetCurrentPage() const { return mCurrentPage; }
    int GetPageCount() const { return int(mPages.size()); }

    GuideBtn *GetCloseButton() const { return mCloseButton; }
    GuideBtn *GetContentsButton() const { return mContentsButton; }
    AnimSprite *GetLeftArrow() const { return mLeftArrow; }
    AnimSprite *GetRightArrow() const { return mRightArrow; }
    const std::vector<BaseGameObj *> &GetPageObjects() const { return mPageObjects; }

private:
    void BuildPages();
    void ClearPage();
    void AddTitle(const std::wstring &title);
    void AddPicture(const std::wstring &fileName);
    void AddLine(const std::wstring &text, float columnEnd, bool isContents, int index);
    void AddPageNumber(int page);
    AnimSprite *AddArrow(const char *image, float x, float y, float w, float h);
    void Close();

    GuideBtn *mCloseButton = nullptr;
    GuideBtn *mContentsButton = nullptr;
    std::vector<BaseGameObj *> mPageObjects;  // of the page on screen, in creation order
    std::vector<GuideViewPage> mPages;
    PageListener mPageListener{this};
    AnimSprite *mLeftArrow = nullptr;
    AnimSprite *mRightArrow = nullptr;
    int mCurrentPage = 0;
    bool mClosing = false;

    // The layout cursors of the page being built: where the next line and the next thumbnail go.
    static float sTextX, sTextY, sPictureX, sPictureY;
};

}  // namespace Vesk
