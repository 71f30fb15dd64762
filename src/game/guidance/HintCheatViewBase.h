// A development view over the scene listing the task graph's state and the last hint. No game scene makes one;
// scenes only tell a present view of new hints and of the open close-up.
#pragma once

#include <string>
#include <utility>

namespace Vesk {

class HintCheatViewBase {
public:
    virtual ~HintCheatViewBase() = default;

    // Rebuilds the lines and markers around the task graph's last hint.
    virtual void ShowLastHint() = 0;
    // Markers are placed for this close-up from then on.
    void SetCloseUp(std::wstring closeUpName) {
        mCloseUp = std::move(closeUpName);
        ShowLastHint();
    }
    const std::wstring &GetCloseUp() const { return mCloseUp; }

private:
    std::wstring mCloseUp;
};

}  // namespace Vesk
