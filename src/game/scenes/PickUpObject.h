// An inventory item lying in a scene or a close-up: clicked with an empty hand it fades out, its icon flies into
// the inventory panel, the scene remembers that it was taken (so it stays gone on a later visit) and the
// location scene is told. While it lies there it takes part in the scene's glints and shows the take cursor.
#pragma once

#include <string>

#include "objects/AnimSprite.h"
#include "objects/LeftClickListener.h"

namespace Vesk {

class PickUpObject : public AnimSprite, public LeftClickListener {
public:
    // glintGroup: empty for a scene object, the close-up's identifier inside a close-up.
    PickUpObject(VeskScene *scene, const std::wstring &glintGroup);

    // Also leaves the glints.
    void Kill() override;
    // 0 restores the state of an earlier visit.
    void OnTimer(int id) override;
    void OnAddedToScene() override;

    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;
    // Takes the item.
    void LeftDown(BaseGameObj *sender, float x, float y) override;

    // The scene hid or showed the object: out of the glints with the hidden mark, and back.
    void OnHidden();
    void OnShown();
    bool IsHiddenMarked() const { return mHidden; }
    // The item of the object's name.
    std::wstring GetItemName() const;
    // The scene flag that records the taking: "Inventory_" + the object's name.
    std::wstring GetTakenKey() const;
    const std::wstring &GetGlintGroup() const { return mGlintGroup; }

private:
    void JoinGlints();
    void LeaveGlints();

    std::wstring mGlintGroup;
    bool mHidden = false;
};

}  // namespace Vesk
