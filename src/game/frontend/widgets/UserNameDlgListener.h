// Given the name confirmed in a UserNameDlg, without spaces at either end.
#pragma once

#include <string>

namespace Vesk {

class UserNameDlgListener {
public:
    virtual ~UserNameDlgListener() = default;

    virtual void OnUserNameEntered(const std::wstring &name) = 0;
};

}  // namespace Vesk
