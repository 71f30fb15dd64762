// One of the five crystals, named "CRISTALL_M_<colour>": invisible until won (its empty place shows instead),
// then resting in its place, or set into the socket (the "_INS" object shows). A click moves it between the two.
#pragma once

#include <string>
#include <vector>

#include "game/hud/CorvamereBox.h"
#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class AnimSprite;
class SceneLightMap;

class CorvamereBox::Cristall : public Sprite, public ObjMouseListener {
public:
    enum State { kNotWon = 0, kResting = 1, kInSocket = 2 };

    // Joins the box's crystals.
    Cristall(CorvamereBox *box, const std::string &name, const ObjectDesc &desc);

    // Finds the inserted object, the empty place and the light maps "CRISTALL_<colour>_LM_<d>", d = 1, 2, ...
    void SetUp();
    void SetState(int state, float seconds);
    void Load();
    void Save();
    // Into the socket; a crystal there before goes back to its place.
    void Choose();
    // The light maps light up one after another over the time.
    void PlayLights(float seconds);

    int GetState() const { return mState; }
    const std::string &GetColour() const { return mColour; }
    AnimSprite *GetInserted() const { return mInserted; }
    InfoCristall *GetEmptyPlace() const { return mEmptyPlace; }
    const std::vector<SceneLightMap *> &GetLightMaps() const { return mLightMaps; }

    // Serves the crystal and its inserted object.
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

private:
    // The sender shows the crystal that can be clicked.
    bool IsLive(BaseGameObj *sender) const;
    // Every crystal in the socket back to its place, saved.
    void EmptySocket();

    CorvamereBox *mBox;
    std::string mColour;
    AnimSprite *mInserted = nullptr;       // the scene owns it
    InfoCristall *mEmptyPlace = nullptr;  // the scene owns it
    std::vector<SceneLightMap *> mLightMaps;
    int mState = kNotWon;
};

}  // namespace Vesk
