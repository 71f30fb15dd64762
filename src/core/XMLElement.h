// One start tag, end tag or text run read by XMLParser, with its decoded attributes.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Vesk {

class XMLElement {
public:
    enum Type {
        kTypeNone = 0,
        kTypeStart = 1,
        kTypeEnd = 2,
        kTypeText = 3,
        kTypeInstruction = 4,
        kTypeComment = 5,
    };

    std::wstring GetName() const { return mValue; }
    std::wstring GetSection() const { return mSection; }
    bool HasAttribute(const std::wstring &name) const;
    std::wstring GetAttribute(const std::wstring &name, const std::wstring &defaultValue = std::wstring()) const;
    // The default when the attribute is absent or not an integer.
    int GetAttributeInt(const std::wstring &name, int defaultValue) const;
    // Two numbers separated by spaces ("1.5 2"); one number stands for both. The default when absent
    // or malformed.
    std::pair<float, float> GetAttributePoint(const std::wstring &name, std::pair<float, float> defaultValue) const;

    int mType = kTypeNone;
    std::wstring mSection;      // the enclosing open elements joined by "/", as they stood when this began
    std::wstring mValue;        // tag name, or the text of a text run
    std::wstring mInstruction;  // body of a processing instruction
    std::map<std::wstring, std::wstring> mAttributes;
    std::vector<std::wstring> mAttributeOrder;  // names as they appeared; a repeated one appears again
};

}  // namespace Vesk
