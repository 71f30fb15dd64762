// What the bonus video screen hears of the letterbox over a replayed video, step by step. The id is the
// monologue's (always 9); lines count from 0.
#pragma once

namespace Vesk {

class CeCutSceneMonologListener {
public:
    virtual ~CeCutSceneMonologListener() = default;
    virtual void OnCutSceneOpen(int) {}
    virtual void OnCutSceneStart(int) {}
    virtual void OnCutSceneClosing(int) {}
    virtual void OnCutSceneEnd(int) {}
    virtual void OnCutSceneLineStart(int, int) {}
    virtual void OnCutSceneLineEnd(int, int) {}
    virtual void OnCutSceneLineCue(int, int) {}
};

}  // namespace Vesk
