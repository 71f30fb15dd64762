// A note's movie on its journal page: the preview with a play arrow. A click replays the video above the book
// under a skippable monologue, with its own sound and the voice of known lines, while the scene's sounds wait.
#pragma once

#include <string>
#include <vector>

#include "game/guidance/Journal.h"
#include "objects/CutSceneMonolog.h"
#include "objects/CutSceneMonologListener.h"
#include "objects/MovieObjListener.h"

namespace Vesk {

class MovieObj;

class Journal::JournalMovie : public AnimSprite,
                              public ObjMouseListener,
                              public CutSceneMonologListener,
                              public MovieObjListener {
public:
    // The monologue of a replay.
    static constexpr int kMonologId = 9;

    // Adds itself, its movie and its arrow to the scene; the preview fades in over fadeTime (seconds).
    JournalMovie(VeskScene *scene, float fadeTime, int mouseLayer, std::string imageId, std::wstring videoFile,
                 std::wstring soundFile, const std::vector<MonologLine> &lines, float x, float y, float width,
                 float height, float videoX, float videoY, float videoWidth, float videoHeight);
    ~JournalMovie() override;

    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineStart(int id, int line) override;

    void OnMovieEnd(MovieObj *movie) override;

    MovieObj *GetMovie() const { return mMovie; }
    CutSceneMonolog *GetMonolog() const { return mMonolog; }
    const std::vector<MonologLine> &GetLines() const { return mLines; }

private:
    float mVideoX, mVideoY, mVideoWidth, mVideoHeight;
    std::wstring mVideoFile;
    std::vector<MonologLine> mLines;
    std::wstring mSoundFile;
    std::wstring mSavedAmbience;
    MovieObj *mMovie = nullptr;
    CutSceneMonolog *mMonolog = nullptr;
    int mMouseLayerOfItem;
};

}  // namespace Vesk
