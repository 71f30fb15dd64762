// The crafting box as it lies in the HUD of every game scene: hidden until the player owns the box, then a box
// picture with closed, hover and open looks that opens the box scene on a click, and that lights up with a glow
// and fog whenever the box has something to do.
#pragma once

#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class EmitterParticleEffect_ext;

class CorvamereBoxBtn : public Sprite, public ObjMouseListener {
public:
    static constexpr int kClosed = 0, kHover = 1, kOpen = 2;

    // Adds itself and its pictures to the scene with mouse layer 4; transparent while the player does not own
    // the box.
    explicit CorvamereBoxBtn(VeskScene *scene);

    // The player owns the box (game flag "cvb_Is_box_button_enable").
    static bool IsBoxEnabled();
    // The player receives the box, stocked for the chapter being played; shown over the seconds.
    void Enable(float seconds);
    // The box scene's own button: the open look, inert.
    void SetOpen();
    // That look fades in over the seconds, the other two out.
    void ShowImage(int index, float seconds);
    // Lights the button for good when the box can make something; seconds.
    void UpdateAssemblyGlow(VeskScene *scene, float seconds);
    // Above the scene bases' own HUD objects.
    void MoveToTop();

    bool IsEnabled() const { return mEnabled; }
    bool IsLit() const { return mLit; }
    bool AreParticlesStarted() const { return mParticlesStarted; }
    Sprite *GetGlow() const { return mGlow; }
    Sprite *GetImage(int index) const { return mImages[index]; }

    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

private:
    // A picture of the button, attached to it where it stands.
    Sprite *AddPart(const wchar_t *image, float x, float y, float width, float height);
    // The highlight of the button and its looks.
    void SetHighlight(bool on);

    bool mEnabled;
    bool mLit = false;
    bool mParticlesStarted = false;
    // All owned by the scene's render lists.
    Sprite *mGlow;
    Sprite *mImages[3];
    Sprite *mPatch;
    EmitterParticleEffect_ext *mParticles;
};

}  // namespace Vesk
