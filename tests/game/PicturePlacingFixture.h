// A puzzle of pictures put in place, played in the started game: pieces pressed where they lie, carried by the
// mouse and put down, or every loose piece carried to its place, whichever a press takes.
#pragma once

#include "MiniGameFixture.h"
#include "game/content/minigames/PicturePlacingScene.h"

template <class Puzzle>
class PicturePlacingTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    using Base = MiniGame::MiniGameTest<Puzzle>;
    using Board = Vesk::PicturePlacingBoard;
    using Base::ClickAt;
    using Base::MoveTo;
    using Base::Scene;

    explicit PicturePlacingTest(const char *key) : Base(key) {}

    const Board &Model() { return Scene().GetBoard(); }
    Vesk::PicturePlacingScene::Picture &Piece(int index) { return *Scene().FindPicture(index); }

    // A press on the piece where it lies; the index of the piece taken.
    int TakeAt(int index) {
        const Vesk::FPoint pos = Model().GetPos(index);
        ClickAt(pos.mX, pos.mY);
        return Model().GetHeld();
    }
    // The held piece carried by the mouse and put down there.
    void PutDownAt(float x, float y) {
        MoveTo(x, y);
        ClickAt(x, y);
    }
    void PlaceAllByClicks() {
        for (int step = 0; step < 30 && !Model().AllPlaced(); ++step) {
            int loose = 0;
            while (Model().IsPlaced(loose))
                ++loose;
            const int held = TakeAt(loose);
            ASSERT_NE(held, Board::kNone);
            const Vesk::FPoint target = Model().GetTarget(held);
            PutDownAt(target.mX, target.mY);
            ASSERT_TRUE(Model().IsPlaced(held)) << held;
        }
        ASSERT_TRUE(Model().AllPlaced());
    }
};
