#include "media/ResourceManagerException.h"

#include "app/Strings.h"

namespace Sexy {

ResourceManagerException::ResourceManagerException(const std::wstring &text)
    : mText(text), mNarrowText(NarrowString(text)) {}

const char *ResourceManagerException::what() const noexcept { return mNarrowText.c_str(); }

}  // namespace Sexy
