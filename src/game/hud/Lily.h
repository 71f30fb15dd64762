// A scene's hidden collectible. Its companions share its name's base (the name without its last two characters):
// base + "_x" the marker shown while it is covered, base + "_p" the path that covers it, base + "_lc" and
// base + "_lpc" hot-spots that take the clicks of the collectible and of the path. All four are optional. Its state
// (covered, revealed, found) is kept per scene; the finds are counted per save slot in "lily_count".
#pragma once

#include <string>

#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class LilyPath;
class LilyX;
class MotionCatcher;

enum LilyState { LilyCovered = 0, LilyRevealed = 1, LilyFound = 2 };

class Lily : public AnimSprite, public ObjMouseListener {
public:
    static constexpr int kTotal = 25;
    static constexpr int kAchievement = 8;

    // name: the object's name in the scene description.
    Lily(VeskScene *scene, std::string name);

    // Joins the companions and applies the state without fading, on "OnSceneOrCloseUpLoaded" only.
    void OnSceneLoaded(std::string event) override;
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

    int GetState() const;
    void SetState(int state);
    bool IsChanged() const;
    // Seconds.
    void UpdateVisuals(float fadeTime);
    // The sound, the count, the counter window and, at the total, the achievement.
    void OnFound();

    const std::string &GetLilyName() const { return mLilyName; }
    MotionCatcher *GetCatcher() const { return mCatcher; }
    LilyX *GetMarker() const { return mMarker; }
    LilyPath *GetPath() const { return mPath; }
    MotionCatcher *GetPathCatcher() const { return mPathCatcher; }

    // "lily_count" of save slots 0 and 1; the current slot is left as it was.
    static int GetTotalFound();

private:
    // The object of the description that holds this collectible (the scene's or an open close-up's); null
    // without a log line when there is none.
    BaseGameObj *FindCompanion(const std::string &id);
    // The listener on the catcher, whose own behaviour stops, or else on the object.
    void TakeClicks(MotionCatcher *catcher, BaseGameObj *object);

    std::string mLilyName;
    MotionCatcher *mCatcher = nullptr;      // owned by the scene, as the rest
    LilyX *mMarker = nullptr;
    LilyPath *mPath = nullptr;
    MotionCatcher *mPathCatcher = nullptr;
};

}  // namespace Vesk
