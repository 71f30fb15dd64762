/*
 * Reads typed values from the attribute map that XMLParser fills, falling back to the caller's
 * default.
 */
#include "core/XMLElement.h"

#include "core/Numbers.h"
#include "core/Strings.h"

namespace Vesk {

bool XMLElement::HasAttribute(const std::wstring &name) const {
    return mAttributes.count(name) != 0;
}

std::wstring XMLElement::GetAttribute(const std::wstring &name, const std::wstring &defaultValue) const {
    auto found = mAttributes.find(name);
    return found == mAttributes.end() ? defaultValue : found->second;
}

int XMLElement::GetAttributeInt(const std::wstring &name, int defaultValue) const {
    int value;
    if (!StringToInt(GetAttribute(name), value))
        return defaultValue;
    return value;
}

std::pair<float, float> XMLElement::GetAttributePoint(const std::wstring &name,
                                                      std::pair<float, float> defaultValue) const {
    std::wstring text = TrimString(GetAttribute(name));
    if (text.empty())
        return defaultValue;
    // x is read from before the first space and y from after the last space. So "1.5   2" gives
    // (1.5, 2), a lone "3" gives (3, 3), and anything between the two outer numbers is never read.
    size_t firstSpace = text.find(L' ');
    size_t lastSpace = text.rfind(L' ');
    double x, y;
    if (!StringToDouble(text.substr(0, firstSpace), x) ||
        !StringToDouble(lastSpace == std::wstring::npos ? text : text.substr(lastSpace + 1), y))
        return defaultValue;
    return {float(x), float(y)};
}

}  // namespace Vesk
