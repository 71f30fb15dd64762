// The one-line message strip at the top of a game scene: messages as written, remarks by the game mode. The
// latest bar made is the current one, and the free operations address it.
#pragma once

#include <string>

#include "objects/Sprite.h"

namespace Vesk {

class TextML;

class HoMsg : public Sprite {
public:
    // Adds the strip and its text to the scene on mouse layer 4 and becomes the current bar.
    explicit HoMsg(VeskScene *scene);
    ~HoMsg() override;

    // The current bar; null while no game scene lives. The operations do nothing then.
    static HoMsg *GetCurrent() { return sCurrent; }

    // The string-table text of the key; replaces whatever is shown. Delay in seconds.
    static void ShowMessage(const std::wstring &key, float delay);
    // Hardcore: nothing; with the casual black bar: as a message; otherwise one of four generic lines.
    static void ShowRemark(const std::wstring &key, float delay);
    // Hides the bar 0.3 s later unless a new message comes first.
    static void Hide();

    void OnTimer(int id) override;
    TextML *GetText() const { return mText; }

private:
    enum Timer { kHideTimer = 0, kShowTimer = 2 };

    void Show(const std::wstring &key, float delay);
    void ShowNow();

    TextML *mText;  // the scene's render lists own it
    static HoMsg *sCurrent;
};

}  // namespace Vesk
