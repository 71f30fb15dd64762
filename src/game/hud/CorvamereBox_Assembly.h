// The finished piece of one blueprint, named "OBJECT_<blueprint>"; it also keeps the blueprint's progress: the
// drawing lies in the box, the piece waits to be taken. A click on the waiting piece gives its item.
#pragma once

#include <string>
#include <vector>

#include "game/hud/CorvamereBox.h"
#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class AnimSprite;

class CorvamereBox::Assembly : public Sprite, public ObjMouseListener {
public:
    // Joins the box's assemblies.
    Assembly(CorvamereBox *box, const std::string &name, const ObjectDesc &desc);

    // Finds the drawing and the parts of its blueprint; piece and drawing transparent at once.
    void SetUp();
    void SetCrystalColor(std::string colour);
    // Drawing and piece fade to what the flags say.
    void UpdateLook(float seconds);
    void Save();
    void Load();
    void AddBlueprint(float seconds);
    void Complete(float seconds);
    // Every part painted with its own material, saved.
    void FillAllCorrect(float seconds);
    // The distinct required materials of the parts, in part order.
    void GetRequiredMaterials(std::vector<std::string> &out) const;
    bool AreAllPartsRight() const;
    bool IsCrystalRight(std::string colour) const { return colour == mCrystalColor; }

    bool HasBlueprint() const { return mHasBlueprint; }
    bool IsComplete() const { return mComplete; }
    const std::string &GetBlueprint() const { return mBlueprint; }
    const std::string &GetCrystalColor() const { return mCrystalColor; }
    const std::vector<Part *> &GetParts() const { return mParts; }
    AnimSprite *GetDrawing() const { return mDrawing; }

    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

private:
    CorvamereBox *mBox;
    AnimSprite *mDrawing = nullptr;  // the scene owns it
    std::string mBlueprint;
    std::string mCrystalColor;
    bool mHasBlueprint = false;
    bool mComplete = false;
    std::vector<Part *> mParts;  // the box's, in its order
};

}  // namespace Vesk
