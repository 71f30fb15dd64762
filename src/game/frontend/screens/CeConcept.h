// The concept-art screen of the bonus menu: eleven pictures, one at a time, paged with two arrows that wrap
// around, over a painted frame whose jewels twinkle one after another.
#pragma once

#include <string>
#include <vector>

#include "game/frontend/menus/CeContentDlgBase.h"
#include "game/frontend/widgets/InfoDlgListener.h"

namespace Vesk {

class CeConcept : public CeContentDlgBase {
public:
    class ConceptObj : public AnimSprite, public InfoDlgListener {
    public:
        ConceptObj(VeskScene *scene, int mouseLayer, const std::string &imageId, float x, float y, float w, float h);
        void OnInfoDlgOk(int) override {}
        void OnInfoDlgClosed(int) override {}
    };

    // A jewel light: no picture until its first twinkle, drawn additively.
    class DiamondLight : public AnimSprite {
    public:
        DiamondLight(VeskScene *scene, const std::string &imageId, float x, float y, float w, float h);

        const std::string &GetImageName() const { return mImageId; }

    private:
        std::string mImageId;
    };

    // The arrows and the exit: a press lights the pressed picture and acts 0.2 s later.
    class CeConceptBtn : public ExitBtn {
    public:
        enum Type { kLeft = 0, kRight = 1, kExit = 2 };
        CeConceptBtn(CeContentDlgBase *owner, const std::string &normalImage, const std::string &pressedImage,
                     int type);

        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void OnTimer(int id) override;

    private:
        int mType;
    };

    static constexpr int kPages = 11;

    CeConcept(VeskScene *scene, int mouseLayer);

    // The twinkle clock: jewel `id` twinkles, then a random one 0.1 s later.
    void OnTimer(int id) override;
    static void Twinkle(DiamondLight *diamond);
    // The jewel lights of the frame, "<prefix><n>_f", on mouse layer 1; they die with the screen.
    static void AddDiamonds(CeContentDlgBase *screen, const std::string &imagePrefix,
                            std::vector<DiamondLight *> &diamonds);
    // Shared with the wallpaper screen.
    static void RunTwinkleClock(BaseGameObj *screen, const std::vector<DiamondLight *> &diamonds, int id);

    // Shows the picture `currentPage` moved by `step`, wrapping around.
    void Turn(int step);
    int GetCurrentPage() const { return mCurrentPage; }
    const std::vector<ConceptObj *> &GetPages() const { return mPages; }
    const std::vector<DiamondLight *> &GetDiamonds() const { return mDiamonds; }

private:
    std::vector<DiamondLight *> mDiamonds;
    std::vector<ConceptObj *> mPages;
    int mCurrentPage = 0;
};

}  // namespace Vesk
