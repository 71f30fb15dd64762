// What the player's tools tell the heads-up display of the game scene they stand in; the game scene listens.
#pragma once

namespace Vesk {

class HudListener {
public:
    // The journal or the map closed: the journal button shows at rest.
    virtual void OnJournalClosed() = 0;
    // The scene was paused or goes on: its hint button charges only while it runs.
    virtual void OnSceneActiveChanged(bool active) = 0;
    // The bar's items changed: the crafting box button's glow follows them over the fade (seconds).
    virtual void UpdateCorvamereBoxBtn(float fadeTime) = 0;
    // The inventory panel came to the top: the light box and the box button stay above it.
    virtual void OnInventoryPanelRaised() = 0;

protected:
    ~HudListener() = default;
};

}  // namespace Vesk
