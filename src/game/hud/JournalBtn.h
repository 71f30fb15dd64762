// The journal button of the HUD: a book in the lower left corner, on mouse layer 4, that glows while a new note
// waits, plays its opening animation when clicked and then opens the journal. Cut-scene monologues slide it off
// the screen and back.
#pragma once

#include "game/guidance/GhostItem.h"
#include "game/guidance/JournalSystem.h"

namespace Vesk {

class JournalBtn : public GhostItem, public JournalSystem::JournalSystemListener {
public:
    class LightMap;

    static constexpr float kHomeX = 225;
    static constexpr float kHomeY = 639;
    static constexpr float kHiddenY = kHomeY + 300;  // below the screen

    // Adds itself and its pictures to the scene and listens to the journal.
    explicit JournalBtn(VeskScene *scene);
    ~JournalBtn() override;

    // 0 opens the journal once the opening animation has played.
    void OnTimer(int id) override;
    void OnRemovedFromScene() override;
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    // Both glows on while a note is new.
    void OnJournalChanged() override;

    // 0.4 s, linear.
    void SlideOut();
    void SlideIn();
    // Back above the objects a scene added after it.
    void MoveToTop();

    AnimSprite *GetBack() const { return mBack; }
    LightMap *GetGlow1() const { return mGlow1; }
    LightMap *GetGlow2() const { return mGlow2; }

private:
    AnimSprite *mBack = nullptr;
    LightMap *mGlow1 = nullptr;
    LightMap *mGlow2 = nullptr;
};

}  // namespace Vesk
