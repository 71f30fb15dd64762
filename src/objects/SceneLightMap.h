// A light laid over a painted scene: an additively drawn animated sprite whose alpha flickers by itself, long
// slow swells with short fast flickers between them, or a custom alternation of fades between two alphas.
#pragma once

#include "objects/AnimSprite.h"

namespace Vesk {

class SceneLightMap : public AnimSprite {
public:
    explicit SceneLightMap(VeskScene *scene);

    // The flicker starts as the light map enters its scene, unless it was made stopped.
    void OnAddedToScene() override;
    // One step of the pattern (any id).
    void OnTimer(int id) override;

    // The default pattern between these alphas.
    void SetAlphaLevels(unsigned char bright, unsigned char dim, bool stopped);
    // The custom pattern: fades to alpha A and B in turn, each over base time plus up to the random time.
    void SetFlicker(unsigned char alphaA, unsigned char alphaB, float baseTime, float randomTime);
    // Resumes 0.1 s later where the pattern stopped.
    void StartFlicker();
    // The alpha stays where it is.
    void StopFlicker();
    unsigned char GetBrightAlpha() const { return mAlphaA; }
    float GetFlickerTime() const { return mBaseTime; }
    float GetFlickerRandomTime() const { return mRandomTime; }

private:
    bool mPhase = false;  // which half of the pattern runs next
    bool mCustom = false;
    bool mStopped = false;
    unsigned char mAlphaA = 30;  // bright, or the custom pattern's first alpha
    unsigned char mAlphaB = 8;   // dim, or the custom pattern's second alpha
    float mBaseTime = 0;         // seconds
    float mRandomTime = 0;       // seconds
};

}  // namespace Vesk
