// The video replay screen of the bonus menu: nine thumbnails; a click plays that video full width inside the
// bonus letterbox, with its soundtrack, its typed lines and their voices, while the menu's sounds wait. A click
// skips back to the wall. The bonus chapter's three videos stay locked until it has been won.
#pragma once

#include <string>
#include <vector>

#include "game/frontend/menus/CeContentDlgBase.h"
#include "game/frontend/screens/CeCutSceneMonologListener.h"
#include "game/frontend/screens/CeJewelLights.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObjListener.h"

namespace Vesk {

class CeCutSceneMonolog;
class MovieObj;

class CeVideo : public CeContentDlgBase {
public:
    class JournalMovie : public AnimSprite,
                         public ObjMouseListener,
                         public CeCutSceneMonologListener,
                         public MovieObjListener {
    public:
        JournalMovie(const std::vector<MonologLine> &lines, VeskScene *scene, CeContentDlgBase *owner, int mouseLayer,
                     const std::string &imageId, const std::wstring &moviePath,
                     CeCutSceneMonologListener *outerListener, const std::wstring &soundtrack, float movieX,
                     float movieY, float movieW, float movieH, float x, float y, float w, float h);

        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

        void OnCutSceneStart(int id) override;
        void OnCutSceneClosing(int id) override;
        void OnCutSceneEnd(int id) override;
        void OnCutSceneLineStart(int id, int line) override;
        void OnCutSceneLineEnd(int id, int line) override;
        void OnCutSceneLineCue(int id, int line) override;
        void OnMovieEnd(MovieObj *movie) override;

        MovieObj *GetMovie() const { return mMovie; }
        CeCutSceneMonolog *GetMonolog() const { return mMonolog; }
        const std::vector<MonologLine> &GetLines() const { return mLines; }

    private:
        // The number of the thumbnail, the digit before "_f" of its picture.
        int NumberOfImage() const;

        CeCutSceneMonologListener *mOuterListener;
        CeContentDlgBase *mOwner;
        MovieObj *mMovie = nullptr;
        CeCutSceneMonolog *mMonolog = nullptr;
        std::wstring mSavedAmbience;
        std::wstring mSoundtrack;
        std::vector<MonologLine> mLines;
        float mMovieX, mMovieY;
    };

    static constexpr int kVideos = 9;

    CeVideo(int mouseLayer, VeskScene *scene);

    void UpdateFrame(float ticks) override;

    const std::vector<JournalMovie *> &GetThumbnails() const { return mThumbnails; }
    const CeJewelLights &GetJewels() const { return mJewels; }

private:
    CeJewelLights mJewels;
    std::vector<JournalMovie *> mThumbnails;
};

}  // namespace Vesk
