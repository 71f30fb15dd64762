// Told when an edge of the scene graph opens or closes.
#pragma once

#include <string>

namespace Vesk {

class HintGraphListener {
public:
    virtual void OnEdgeOpened(const std::wstring &from, const std::wstring &to) = 0;
    virtual void OnEdgeClosed(const std::wstring &from, const std::wstring &to) = 0;

protected:
    ~HintGraphListener() = default;
};

}  // namespace Vesk
