// The wall of portraits in Bruno's house: the parents' portrait is brought, then nine tilted pictures are taken,
// carried and put down; one put down near its place, with no loose picture under it, snaps there and blinks.
// With all nine in place the final lights blink, one picture opens, and the lyre behind it ends the scene.
#pragma once

#include <array>
#include <string>

#include "game/content/minigames/PicturePlacingScene.h"

namespace Vesk {

class AnimSprite;

class CH2_Bruno_House_PortraitsMG : public PicturePlacingScene {
public:
    static constexpr int kPictures = 9;

    CH2_Bruno_House_PortraitsMG(EngineAppBase *app, const std::string &parentScene);

    void Init() override;
    void OnTimer(int id) override;

    // The index of a picture of the description: the digit 3 from the end, less 1; kNotAPicture for another
    // object.
    static int PictureIndex(const std::string &name);
    AnimSprite *GetHoverLight(int index) const;
    AnimSprite *GetFinalLight(int index) const;

protected:
    int PictureIndexOf(const std::string &name) const override;
    void OnPictureHover(Picture *picture, bool over) override;
    void OnPictureTimer(Picture *picture, int id) override;
    void OnTaken(Picture *picture) override;
    void OnPlaced(Picture *picture, bool solved) override;
    void OnLoose(Picture *picture) override;
    void StartWin() override;
    void BringToFront(Picture *picture) override;
    void UseHeldItem() override;

private:
    // Both lights of every picture, dark and attached; every picture at its start place and tilt.
    void CreateAllLights();
    void CreateLights(Picture *picture);
    void SetFinalLights(int alpha);

    std::array<AnimSprite *, kPictures> mHoverLights{};  // the scene owns them
    std::array<AnimSprite *, kPictures> mFinalLights{};
    std::array<int, kPictures> mPictureBlinks{};  // blinks after the last snap, by picture
    int mBlinkCount = 0;                          // blinks of the win
};

}  // namespace Vesk
