// The window that shows the crystal a caught light gave: over a dimmed scene on mouse layer 1, it takes clicks
// after half a second; a click sends the crystal down to the light box and closes it, and a location hears of it.
#pragma once

#include <string>

#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class Text;

class LightCongratulation : public Sprite, public ObjMouseListener {
public:
    static constexpr int kAchievement = 14;

    // Adds itself and its parts to the scene and takes the mouse.
    LightCongratulation(VeskScene *scene, const std::string &colour);

    bool IsBusy() const { return mBusy; }
    Sprite *GetCrystal() const { return mCrystal; }
    Text *GetText(int index) const { return mTexts[index]; }

    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void OnTimer(int id) override;

private:
    enum Timer { kReadyTimer = 0, kClosedTimer = 1 };

    // Added on mouse layer 1, transparent.
    Sprite *AddSprite(const std::wstring &image, float width, float height);
    Text *AddText(const std::wstring &key, float y, float spacing);
    // The window, the crystal and the texts.
    template <class F>
    void ForEachPart(F f);

    int mRememberedMouseLayer = 0;
    bool mBusy = true;
    // All owned by the scene's render lists.
    Sprite *mWindow;
    Sprite *mCrystal;
    Text *mTexts[3];
    BaseGameObj *mCatcher;
};

}  // namespace Vesk
