// The floor mosaic of the Pantheon: the five brought parts complete it, then thirteen pieces are taken, carried
// and put down; one put down near its place, with no loose piece overlapping it, is set there. With all thirteen
// set the mosaic sinks away, the cover slides apart, and the cornucopia under it ends the scene.
#pragma once

#include <string>

#include "game/content/minigames/PicturePlacingScene.h"

namespace Vesk {

class CH2_Pantheon_MosaicMG : public PicturePlacingScene {
public:
    CH2_Pantheon_MosaicMG(EngineAppBase *app, const std::string &parentScene);

    // The index of a piece of the description: the two digits 4 from the end, less 1; kNotAPicture for another
    // object.
    static int PictureIndex(const std::string &name);

    void Init() override;
    void OnTimer(int id) override;

protected:
    int PictureIndexOf(const std::string &name) const override;
    void OnPictureHover(Picture *picture, bool over) override;
    void OnTaken(Picture *picture) override;
    void OnSetByTake(Picture *picture) override;
    void OnPlaced(Picture *picture, bool solved) override;
    void OnLoose(Picture *picture) override;
    void StartWin() override;
    void UseHeldItem() override;

private:
    void EnableCornucopia(bool on);
};

}  // namespace Vesk
