// The pop-up that tells the player an achievement goal was reached: the scene darkens, a card shows the
// achievement's icon and texts, and any click after the fade-in closes it. It holds the scene's mouse on layer 1.
#pragma once

#include <array>
#include <string>

#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class AchievementsCongratulationLst;
class Text;
class TextML;

class AchievementsCongratulation : public Sprite, public ObjMouseListener {
public:
    // The scene owns the pop-up; the listener (may be null) is told when it has closed.
    AchievementsCongratulation(VeskScene *scene, int id, int tier, AchievementsCongratulationLst *listener);

    // Any button: closes once the fade-in is over.
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    // 0: the fade-in is over; 1: the fade-out is over.
    void OnTimer(int id) override;

    int GetId() const { return mId; }
    bool IsBusy() const { return mBusy; }
    Text *GetHeading() const { return mHeading; }
    TextML *GetAchievementText() const { return mText; }
    Sprite *GetIcon() const { return mIcon; }

private:
    Sprite *AddSprite(const std::wstring &imageId, float width, float height);
    Text *AddText(Text *text, float y, float spacing, const std::wstring &key);
    // Everything but the backdrop and the click catcher.
    std::array<BaseGameObj *, 5> CardParts() const;
    void Close();

    int mId;
    AchievementsCongratulationLst *mListener;
    Sprite *mFrame = nullptr;
    Sprite *mIcon = nullptr;
    Text *mHeading = nullptr;
    Text *mFixedLine = nullptr;
    TextML *mText = nullptr;
    BaseGameObj *mCatcher = nullptr;
    bool mBusy = true;
};

}  // namespace Vesk
