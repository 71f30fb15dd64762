// What a scene hears of its cut-scene monologue, step by step, so that voices, animations and state changes keep
// in step with the text. The id is the one the monologue was made with; lines count from 0.
#pragma once

namespace Vesk {

class CutSceneMonologListener {
public:
    virtual ~CutSceneMonologListener() = default;
    virtual void OnCutSceneOpen(int) {}
    virtual void OnCutSceneStart(int) {}
    virtual void OnCutSceneClosing(int) {}
    virtual void OnCutSceneEnd(int) {}
    virtual void OnCutSceneLineStart(int, int) {}
    virtual void OnCutSceneLineEnd(int, int) {}
    virtual void OnCutSceneLineCue(int, int) {}
    virtual void OnCutSceneFirstLine(int) {}
};

}  // namespace Vesk
