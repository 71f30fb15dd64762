// A material of the box, named "MATERIAL_M_<material>": shown in its groove once the box holds it; a click picks
// it up, the dragger carries it over the drawing, a click on a part paints the part, and a click elsewhere sends
// it back to its place, up and then home.
#pragma once

#include <string>

#include "game/hud/CorvamereBox.h"
#include "game/hud/CorvamereBox_UniversalDraggerLst.h"
#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class AnimSprite;

class CorvamereBox::Material : public Sprite, public ObjMouseListener, public UniversalDraggerLst {
public:
    // Joins the box's materials.
    Material(CorvamereBox *box, const std::string &name, const ObjectDesc &desc);

    // Finds the shadow and the groove; material and shadow transparent at once.
    void SetUp();
    // Material, shadow and groove fade in (held) or out over the time.
    void SetHeld(bool held, float seconds);
    void Load();
    void Save();
    // The box receives it: shown, saved.
    void Give(float seconds);
    bool IsHeld() const { return mHeld; }
    // From the pick-up until it has settled back in its place.
    bool IsBusy() const { return mBusy; }
    const std::string &GetMaterialName() const { return mName; }
    AnimSprite *GetShadow() const { return mShadow; }
    AnimSprite *GetGroove() const { return mGroove; }

    void OnTimer(int id) override;
    void OnMoveEnd() override;

    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    void OnDrag(float x, float y, float objectX, float objectY) override;
    void OnDragCancel(float x, float y, float objectX, float objectY) override;
    void OnDrop(float x, float y, float objectX, float objectY) override;

private:
    CorvamereBox *mBox;
    std::string mName;
    AnimSprite *mShadow = nullptr;  // the scene owns both
    AnimSprite *mGroove = nullptr;
    bool mHeld = false;
    bool mBusy = false;
    bool mReturning = false;  // the first half of the way home
    float mHomeX, mHomeY;
    float mLiftX = 0, mLiftY = -30;
    int mSavedLayer = 0;  // render layer
};

}  // namespace Vesk
