// One part of a blueprint's drawing: its outline, drawn additively and lit while a material hovers over it, and
// the coloured fill that shows the material painted into it. Named "BORDER_<blueprint>_<material>_<n>".
#pragma once

#include <string>

#include "game/hud/CorvamereBox.h"
#include "objects/Sprite.h"

namespace Vesk {

class AnimSprite;

class CorvamereBox::Part : public Sprite {
public:
    // Joins the box's parts; the name gives the blueprint, the required material and the number.
    Part(CorvamereBox *box, const std::string &name, const ObjectDesc &desc);

    // Finds the fill; outline and fill transparent at once.
    void SetUp();
    // The fill takes the material's colour over the time; "" empties it.
    void SetMaterial(std::string material, float seconds);
    // SetMaterial, saved.
    void Fill(std::string material, float seconds);
    void Save();
    void Load();
    bool IsRight() const { return mMaterial == mRequired; }
    void ShowOutline(float seconds);
    void HideOutline(float seconds);

    int GetNumber() const { return mNumber; }
    const std::string &GetBlueprint() const { return mBlueprint; }
    const std::string &GetMaterial() const { return mMaterial; }
    const std::string &GetRequiredMaterial() const { return mRequired; }
    AnimSprite *GetFillObject() const { return mFill; }

private:
    std::wstring SaveKey() const;

    CorvamereBox *mBox;
    int mNumber = 0;
    std::string mBlueprint;
    std::string mMaterial;
    std::string mRequired;
    AnimSprite *mFill = nullptr;  // the scene owns it
};

}  // namespace Vesk
