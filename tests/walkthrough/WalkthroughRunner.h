// Plays a walkthrough in the running game on the headless driver, as a player would with the mouse: each step
// waits for its scene, asks the hint system where it would point, acts, lets the game settle (monologues clicked
// through, items landed, switches done) and checks the step's expectations, that the scene gave the mouse back
// and that the log reports nothing missing. The driver's clock jumps: no step waits in real time.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Walkthrough.h"

class GameDriver;

namespace Vesk {
class AchievementsCongratulation;
class CreditsScene;
class BaseGameObj;
class CorvamereApp;
class HidenCompleteWindow;
class HoGameScene;
class MainMenuScene;
class VeskScene;
}  // namespace Vesk

class WalkthroughRunner {
public:
    // Plays the open puzzle to its end through its board's moves; false with what went wrong in `error`.
    using Solver = std::function<bool(WalkthroughRunner &runner, std::string &error)>;

    explicit WalkthroughRunner(GameDriver &driver);

    // The steps in order, up to the end or to a checkpoint's quit; false with the step that failed, and why, in
    // `error`.
    bool Play(const std::vector<WalkStep> &steps, std::string &error);
    // Steps played to their end so far.
    int GetStepsPlayed() const { return mStepsPlayed; }
    // By task and view (the open close-up, empty for the scene), what the hint met the first time it pointed at the
    // task there, with the story's flags as they then stood: the step's line, and the task's object live, or not and
    // the lead the hint took instead.
    using TasksMet = std::map<std::pair<int, std::string>, std::string>;
    const TasksMet &GetTasksMet() const { return mTasksMet; }

    // For the puzzle solvers.
    GameDriver &Driver() { return mDriver; }
    Vesk::CorvamereApp &App();
    // The current game scene; null in the front end.
    Vesk::HoGameScene *Scene();
    // A move, a press and a release at a point of the current scene, in mouse layer 0 coordinates or, with
    // `layerView`, in those of the upper layers.
    void ClickAt(float x, float y, bool layerView = false);
    void MoveTo(float x, float y);
    void PressAt(float x, float y);
    void ReleaseAt(float x, float y);
    void ClickObject(const Vesk::BaseGameObj *obj);
    void Seconds(float seconds);
    // Frames until the condition holds, at most `seconds` of game time; the condition's last answer.
    bool RunUntil(const std::function<bool()> &done, float seconds);

    // Game time a scene may keep the mouse from the player with nothing on the screen to show for it.
    static constexpr float kMouseHeldBound = 10.0f;

private:
    bool Step(const WalkStep &step, std::string &error);
    bool Act(const WalkStep &step, std::string &error);
    bool CheckHint(const WalkStep &step, std::string &error);
    bool Settle(std::string &error);
    // Why the main menu, once the story has ended there, is not yet waiting for the player; empty when it is. Reads
    // what it shows on the way: an achievement card, a notice (its frames counted in `frames`).
    std::string MenuBusy(int &frames);
    bool Expect(const WalkStep &step, std::string &error);
    bool ExpectInSlot(const WalkStep &step, std::string &error);
    // A checkpoint is taken in a location with no close-up open, or at the main menu: the restart would close
    // whatever else is open and hide a spot the unbroken path cannot get past.
    bool CheckCheckpointScene(std::string &error);
    // What holds the mouse for the player to see (a talk, a question, an item's window, a puzzle); empty when
    // nothing does.
    std::string Holder();
    // One frame, then the watch on the mouse layer: how long the scene has held it with no holder.
    void Frame();
    // The log's reports of something missing since the last step.
    bool CheckLog(std::string &error);

    // The main menu once the new player's name is typed in; null, with why, otherwise.
    Vesk::MainMenuScene *NamedPlayer(const std::string &name, std::string &error);
    // The game-mode window answered and the intro skipped, up to the first scene.
    bool ChooseMode(Vesk::MainMenuScene &menu, const std::string &mode, std::string &error);
    bool NewGame(const std::string &name, const std::string &mode, std::string &error);
    // The bonus chapter's button of the bonus menu, opened from the main menu's extras.
    bool PlayBonusChapter(Vesk::MainMenuScene &menu, std::string &error);
    bool NewBonusGame(const std::string &name, const std::string &mode, std::string &error);
    bool Continue(std::string &error);
    // An achievement card waiting for its click; null when none.
    Vesk::AchievementsCongratulation *Card();
    // The object clicked, through the hole of a tutorial cover where the hole lies over it.
    void ClickThroughCover(const Vesk::BaseGameObj *obj);
    // The reward window of a finished hunt, waiting for its click; null when none.
    Vesk::HidenCompleteWindow *RewardWindow();
    bool TakeReward(std::string &error);
    bool Answer(bool yes, std::string &error);
    bool OpenCraftingBox(std::string &error);
    // The light box's stone lifted onto the cursor, to be tried over a light.
    bool LiftLightStone(std::string &error);
    // Typed into the name dialog with the keys, then Return.
    void TypeName(const std::string &name);
    bool Name(const std::string &name, std::string &error);
    // The item taken from the bar onto the cursor.
    bool TakeItem(const std::string &item, std::string &error);
    // The window a HUD button opens, once it is up; null when it does not come.
    template <class Window>
    Window *OpenFrom(const Vesk::BaseGameObj *button);
    bool OpenJournal(std::string &error);
    bool Travel(const std::string &scene, std::string &error);
    // Through the pause menu to the main menu, or from the main menu once the story has ended there, and out.
    bool Quit(std::string &error);
    bool QuitFromMainMenu(std::string &error);

    // Two moves a pixel apart to a point of the scene, then a press or a release there, each with its frame.
    void MoveOn(Vesk::VeskScene &scene, float x, float y, bool layerView);
    void Press(Vesk::VeskScene &scene, float x, float y, bool layerView, bool down);
    // The object by name: in the open close-up first, then in the scene.
    Vesk::BaseGameObj *Find(const std::string &name);
    std::string CurrentSceneName();
    // The credits screen among the widgets; null when none stands.
    Vesk::CreditsScene *Credits();
    // Where the game stands, for a failure's message.
    std::string Describe();
    // Why the game is not yet waiting for the player; empty when it is.
    std::string Busy();

    GameDriver &mDriver;
    int mStepsPlayed = 0;
    // The watch on the mouse layer: the scene it counts for, its frames held so far and the first overlong hold.
    const Vesk::VeskScene *mHeldScene = nullptr;
    int mHeldFrames = 0;
    std::string mHeldTooLong;
    size_t mReportsSeen = 0;
    // The save slot of the game scene the last step began in.
    int mGameSlot = 0;
    TasksMet mTasksMet;
};

// The solvers of the puzzles, by scene key.
const std::map<std::string, WalkthroughRunner::Solver> &PuzzleSolvers();
// The crafting box's ready drawing painted, its crystal set and the piece made.
bool SolveCraftingBox(WalkthroughRunner &runner, std::string &error);
