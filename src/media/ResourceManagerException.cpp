/*
 * Keeps the wide error text for GetText and a narrowed copy, made once, whose buffer what()
 * returns.
 */
#include "media/ResourceManagerException.h"

#include "core/Strings.h"

namespace Vesk {

ResourceManagerException::ResourceManagerException(const std::wstring &text)
    : mText(text), mNarrowText(NarrowString(text)) {}

const char *ResourceManagerException::what() const noexcept { return mNarrowText.c_str(); }

}  // namespace Vesk
