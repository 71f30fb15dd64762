// Thrown by the resource lookups that must succeed, with the resource manager's error text.
#pragma once

#include <exception>
#include <string>

namespace Vesk {

class ResourceManagerException : public std::exception {
public:
    explicit ResourceManagerException(const std::wstring &text);
    const char *what() const noexcept override;
    const std::wstring &GetText() const { return mText; }

private:
    std::wstring mText;
    std::string mNarrowText;
};

}  // namespace Vesk
