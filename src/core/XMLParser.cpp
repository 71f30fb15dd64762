/*
 * Reads a whole buffer into one wide text and then hands out elements one at a time. OpenBuffer
 * stores the decoded text reversed in mPending, so pop_back yields the next character and PushBack
 * puts text ahead of whatever is left. CloseStartTag uses that to follow a self-closing tag with a
 * generated end tag. NextElement builds each element character by character through KeepChar and a
 * TagState, tracks open tags in mSection, and skips comments. After Fail nothing more is read
 * until OpenBuffer of non-empty data calls Init.
 */
#include "core/XMLParser.h"

#include "core/Buffer.h"
#include "core/Strings.h"
#include "kit/TextEncoding.h"

namespace Vesk {

// Where NextElement stands inside a tag.
struct XMLParser::TagState {
    std::wstring attributeName;
    std::wstring attributeValue;  // raw, decoded when the attribute is added
    std::wstring lastAttributeName;
    bool inQuote = false;
    bool gotEndQuote = false;
    bool hasSpace = false;
    bool doingAttribute = false;
    bool inAttributeValue = false;
    bool valueEndsOutsideQuotes = false;  // the last character of the value stood after its quotes
};

namespace {

const wchar_t kByteOrderMark = 0xFEFF;
const wchar_t kReplacementChar = 0xFFFD;

bool EndsWith(const std::wstring &text, const std::wstring &suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A byte-order mark with nothing after it: too short for DetectTextEncoding, yet no text either.
bool IsBareByteOrderMark(const unsigned char *bytes, size_t length) {
    if (length == 2)
        return (bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF);
    return length == 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
}

// "#9" or "#x9": a character by its number; 0 when the text is not one.
wchar_t CharacterReference(const std::wstring &name) {
    if (name.size() < 2 || name[0] != L'#')
        return 0;
    const bool hex = name[1] == L'x' || name[1] == L'X';
    const size_t first = hex ? 2 : 1;
    // At most six digits, so value stays below 0x1000000 and cannot overflow. "#x41" gives 0x41,
    // while "#0" falls through to the entity table.
    if (first >= name.size() || name.size() - first > 6)
        return 0;
    unsigned long value = 0;
    for (size_t i = first; i < name.size(); ++i) {
        const wchar_t c = name[i];
        int digit = c >= L'0' && c <= L'9' ? c - L'0' : -1;
        if (hex && c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (hex && c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        if (digit < 0)
            return 0;
        value = value * (hex ? 16 : 10) + unsigned(digit);
    }
    if (value == 0)
        return 0;
    // One unit per character, as the rest of the reader keeps them.
    return value > 0xFFFF || (value >= 0xD800 && value <= 0xDFFF) ? kReplacementChar : wchar_t(value);
}

wchar_t EntityChar(const std::wstring &name) {
    if (wchar_t c = CharacterReference(name))
        return c;
    static const struct {
        const wchar_t *name;
        wchar_t c;
    } kEntities[] = {{L"lt", L'<'},     {L"amp", L'&'},  {L"gt", L'>'},  {L"quot", L'"'},
                     {L"apos", L'\''},  {L"nbsp", L' '}, {L"cr", L'\n'}};
    for (const auto &entity : kEntities) {
        if (name == entity.name)
            return entity.c;
    }
    // An unknown name gives a lone "&", because DecodeString has already consumed the whole
    // "&name;": "&foo;" becomes "&".
    return L'&';
}

}  // namespace

bool XMLParser::OpenFile(const std::wstring &path) {
    Buffer buffer;
    buffer.ReadBufferFromFile(path);  // a file that cannot be read stays empty, which OpenBuffer reports
    return OpenBuffer(buffer, path);
}

bool XMLParser::OpenFile(const std::string &path) {
    return OpenFile(WidenString(path));
}

bool XMLParser::OpenBuffer(const Buffer &buffer, const std::wstring &name) {
    // The old input and open tags are dropped before the empty check, so a failed open leaves
    // nothing of the previous file to read.
    mPending.clear();
    mSection.clear();
    const unsigned char *bytes = buffer.GetDataPtr();
    size_t length = buffer.GetDataLen();
    if (length == 0) {
        mLineNum = 0;
        return Fail(L"Unable to open file " + name);
    }
    mFileName = name;
    int encoding;
    DetectTextEncoding(reinterpret_cast<const char *>(bytes), length, encoding);
    Init();

    std::wstring text;
    // A buffer that is only a byte-order mark starts at its end, so nothing is decoded, no error
    // is raised, and the first NextElement returns false.
    size_t position = IsBareByteOrderMark(bytes, length) ? length : 0;
    while (position < length) {
        unsigned int c = DecodeChar(encoding, reinterpret_cast<const char *>(bytes), length, position);
        if (c == 0)
            break;
        if (c == kByteOrderMark)
            continue;
        // One unit per character: what lies beyond U+FFFF has no place in the game's texts.
        text += c > 0xFFFF ? kReplacementChar : wchar_t(c);
    }
    // Failure needs both an empty text and an early stop; text decoded before a stop is kept and
    // parsed.
    if (text.empty() && position < length) {
        mLineNum = 0;
        return Fail(L"Unable to open file " + name);
    }
    PushBack(text);
    return true;
}

bool XMLParser::NextElement(XMLElement &element) {
    if (mFailed)
        return false;
    for (;;) {
        element.mType = XMLElement::kTypeNone;
        // The section is taken before this element changes it, so a start tag does not include its
        // own name, while an end tag still does.
        element.mSection = mSection;
        element.mValue.clear();
        element.mInstruction.clear();
        element.mAttributes.clear();
        element.mAttributeOrder.clear();
        TagState tag;
        int &type = element.mType;
        std::wstring &value = element.mValue;

        bool finished = false;
        while (!finished) {
            if (mPending.empty()) {
                // Running out between elements ends the document without an error; running out
                // inside one is an error.
                if (type != XMLElement::kTypeNone)
                    Fail(L"Unexpected End of File");
                return false;
            }
            wchar_t c = mPending.back();
            mPending.pop_back();
            if (c == L'\n')
                ++mLineNum;

            if (type == XMLElement::kTypeComment) {
                element.mInstruction += c;
                // A comment ends at the first "-->", and its body without that marker is kept in
                // mInstruction. The outer loop then skips the element.
                if (c == L'>' && EndsWith(element.mInstruction, L"-->")) {
                    element.mInstruction.resize(element.mInstruction.size() - 3);
                    finished = true;
                }
                continue;
            }
            if (type == XMLElement::kTypeInstruction) {
                // Characters up to the first whitespace form the target in value; that whitespace
                // and everything after it go to mInstruction. So "<?xml a?>" gives "xml" and " a".
                std::wstring &target = element.mInstruction.empty() && !IsWhiteSpace(c) ? value : element.mInstruction;
                target += c;
                if (c == L'>' && EndsWith(target, L"?>")) {
                    target.resize(target.size() - 2);
                    finished = true;
                }
                continue;
            }

            bool keep = false;
            if (c == L'"') {
                tag.inQuote = !tag.inQuote;
                if (!tag.inQuote)
                    tag.gotEndQuote = true;
                // Quote marks are kept only in text runs. In a tag they just switch inQuote, and
                // gotEndQuote records that a quoted value was closed, even an empty one.
                keep = type == XMLElement::kTypeNone || type == XMLElement::kTypeText;
            } else if (tag.inQuote) {
                keep = true;
            } else if (c == L'<') {
                if (type == XMLElement::kTypeText) {
                    mPending.push_back(c);
                    finished = true;
                } else if (type == XMLElement::kTypeNone) {
                    type = XMLElement::kTypeStart;
                } else {
                    return Fail(L"Unexpected '<'");
                }
            } else if (c == L'>') {
                if (type == XMLElement::kTypeStart)
                    CloseStartTag(element, tag);
                else if (type != XMLElement::kTypeEnd)
                    return Fail(L"Unexpected '>'");
                else if (!CloseEndTag(element))
                    return false;
                finished = true;
            } else if (c == L'/' && type == XMLElement::kTypeStart && value.empty()) {
                type = XMLElement::kTypeEnd;
            } else if (c == L'?' && type == XMLElement::kTypeStart && value.empty()) {
                type = XMLElement::kTypeInstruction;
            } else if (IsWhiteSpace(c)) {
                // Whitespace is never kept directly: it sets hasSpace, and KeepChar writes one
                // space before the next kept character, so "  a \n b  <" reads as "a b". Quoted
                // whitespace is kept by the inQuote branch instead.
                if (!value.empty())
                    tag.hasSpace = true;
                // A comment is recognized only when whitespace follows "<!--".
                if (type == XMLElement::kTypeStart && value == L"!--")
                    type = XMLElement::kTypeComment;
            } else if (c <= 0x20) {
                return Fail(L"Illegal Character");
            } else {
                keep = true;
            }
            if (keep)
                KeepChar(element, tag, c);
        }

        if (!tag.attributeName.empty())
            CommitAttribute(element, tag);
        // Entities are decoded only at this point, so mSection and the end-tag check compare names
        // as written.
        value = DecodeString(value);
        if (type != XMLElement::kTypeComment)
            return true;
    }
}

std::wstring XMLParser::DecodeString(const std::wstring &text) {
    std::wstring result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'&') {
            result += text[i];
            continue;
        }
        size_t semicolon = text.find(L';', i + 1);
        if (semicolon == std::wstring::npos) {
            // No later "&" can end in a ";" either.
            result.append(text, i, std::wstring::npos);
            break;
        }
        // The name between "&" and ";" becomes one character, so "a&lt;b" gives "a<b", and i jumps
        // to the ";".
        result += EntityChar(text.substr(i + 1, semicolon - i - 1));
        i = semicolon;
    }
    return result;
}

void XMLParser::Init() {
    mSection.clear();
    mLineNum = 1;
    mFailed = false;
    mErrorText.clear();
}

bool XMLParser::Fail(const std::wstring &text) {
    mFailed = true;
    mErrorText = text;
    return false;
}

void XMLParser::PushBack(const std::wstring &text) {
    // Appending the text reversed makes its first character the next one popped, ahead of anything
    // already pending: after "</br>" is pushed, '<' is read next.
    mPending.append(text.rbegin(), text.rend());
}

void XMLParser::KeepChar(XMLElement &element, TagState &tag, wchar_t c) {
    std::wstring &value = element.mValue;
    if (element.mType == XMLElement::kTypeNone)
        element.mType = XMLElement::kTypeText;
    if (element.mType != XMLElement::kTypeStart) {
        if (tag.hasSpace) {
            value += L' ';
            tag.hasSpace = false;
        }
        value += c;
        return;
    }
    // In a start tag, the first space ends the tag name and starts the attributes. A later space
    // commits the pending attribute unless an "=" or a value is still to come. In <a on x="1">,
    // "on" is committed with an empty value when 'x' arrives; in <a b= c>, 'c' becomes the value
    // of b.
    if (tag.hasSpace) {
        if (!tag.doingAttribute) {
            tag.doingAttribute = true;
            tag.inAttributeValue = false;
        } else if ((!tag.inAttributeValue && c != L'=') ||
                   (tag.inAttributeValue && (!tag.attributeValue.empty() || tag.gotEndQuote))) {
            CommitAttribute(element, tag);
            tag.lastAttributeName.clear();
            tag.inAttributeValue = false;
        }
        tag.hasSpace = false;
    }
    if (!tag.doingAttribute) {
        value += c;
    } else if (!tag.inAttributeValue) {
        if (c == L'=') {
            tag.inAttributeValue = true;
            tag.gotEndQuote = false;
        } else {
            tag.attributeName += c;
        }
    } else {
        tag.attributeValue += c;
        tag.valueEndsOutsideQuotes = !tag.inQuote;
    }
}

void XMLParser::CloseStartTag(XMLElement &element, TagState &tag) {
    std::wstring &value = element.mValue;
    // An attribute name of "/" means a space came before the slash, as in <a />.
    bool empty = tag.attributeName == L"/";
    if (!empty) {
        std::wstring rawValue = tag.attributeValue;
        bool committed = !tag.attributeName.empty();
        if (committed)
            CommitAttribute(element, tag);
        // A "/" typed after the value closes the tag; one inside the quotes belongs to the value.
        if (committed && tag.valueEndsOutsideQuotes && EndsWith(rawValue, L"/")) {
            rawValue.pop_back();
            element.mAttributes[tag.lastAttributeName] = DecodeString(rawValue);
            empty = true;
        } else if (EndsWith(value, L"/")) {
            value.pop_back();
            empty = true;
        }
    }
    if (empty) {
        // The generated end tag makes the caller see a start element followed by an end element.
        // The name is added to mSection below so that this end tag can close it.
        PushBack(L"</" + value + L">");
        tag.attributeName.clear();
    }
    if (!mSection.empty())
        mSection += L'/';
    mSection += value;
}

bool XMLParser::CloseEndTag(const XMLElement &element) {
    // The last segment of mSection is the innermost open tag: with "a/b" and </b> the section
    // becomes "a", and with "a" and </a> it becomes empty.
    size_t slash = mSection.rfind(L'/');
    if (slash == std::wstring::npos && mSection.empty())
        return Fail(L"Unexpected End");
    size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    std::wstring open = mSection.substr(nameStart);
    if (open != element.mValue)
        return Fail(L"End '" + element.mValue + L"' Doesn't Match Start '" + open + L"'");
    mSection.erase(slash == std::wstring::npos ? 0 : slash);
    return true;
}

void XMLParser::CommitAttribute(XMLElement &element, TagState &tag) {
    tag.lastAttributeName = DecodeString(tag.attributeName);
    AddAttribute(element, tag.lastAttributeName, DecodeString(tag.attributeValue));
    tag.attributeName.clear();
    tag.attributeValue.clear();
}

void XMLParser::AddAttribute(XMLElement &element, const std::wstring &name, const std::wstring &value) {
    // A repeated name overwrites the map entry but is listed again in the order. A "/" name is
    // stored in the map but left out of the order.
    element.mAttributes[name] = value;
    if (name != L"/")
        element.mAttributeOrder.push_back(name);
}

}  // namespace Vesk
