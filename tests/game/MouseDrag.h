// A drag with the button held, at points of a scene, as a player moves a piece: for puzzle tests and for location
// tests that play the puzzle they lead to.
#pragma once

#include "support/GameDriver.h"
#include "objects/VeskScene.h"

namespace GameFixture {

// The mouse moved to the first point (twice: the scene routes every second move, and a move to where the mouse is
// already comes to nothing), pressed there, carried with the button held in four steps and let go at the second.
inline void DragPoints(GameDriver &driver, Vesk::VeskScene &scene, float fromX, float fromY, float toX, float toY) {
    float px = 0, py = 0;
    scene.SceneToScreen(fromX, fromY, false, px, py);
    for (int dx : {1, 0}) {
        driver.MouseMove(int(px) + dx, int(py));
        driver.RunFrames(1, 10, false);
    }
    driver.MouseDown(int(px), int(py));
    driver.RunFrames(1, 10, false);
    for (int step = 1; step <= 4; ++step) {
        scene.SceneToScreen(fromX + (toX - fromX) * float(step) / 4, fromY + (toY - fromY) * float(step) / 4, false,
                            px, py);
        driver.MouseMove(int(px), int(py));
        driver.RunFrames(1, 10, false);
    }
    driver.MouseUp(int(px), int(py));
    driver.RunFrames(1, 10, false);
}

}  // namespace GameFixture
