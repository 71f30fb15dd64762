/*
 * Turns a settings file, from disk or from memory, into Set calls on a EngineProperties, with the
 * name's extension picking the form. XML goes through a per-document XMLParser and a descent of
 * ParseDocument, ParseEntries, ParseStringList and ParseValueText, each reading elements up to its
 * own closing tag. Binary goes through ParseBinary and StoreBinaryEntry over little-endian
 * sections. Errors funnel through Fail, which keeps the first message, and values stored before an
 * error stay in the store.
 */
#include "core/EnginePropertiesParser.h"

#include <cstdint>
#include <cstring>

#include "core/Buffer.h"
#include "core/EngineProperties.h"
#include "core/EnginePropertiesFormat.h"
#include "core/Numbers.h"
#include "core/Strings.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"

namespace Vesk {

using namespace EnginePropertiesFormat;

namespace {

// Settings files hold a few hundred keys; anything this large is damaged and would only eat memory.
const unsigned long long kMaxFileSize = 16u << 20;

// Pairs one spelling with its value; the words are upper case because StoreValue upper-cases the
// text before matching.
struct BooleanWord {
    const wchar_t *word;
    bool value;
};
const BooleanWord kBooleanWords[] = {{L"1", true},  {L"YES", true}, {L"ON", true},   {L"TRUE", true},
                                     {L"0", false}, {L"NO", false}, {L"OFF", false}, {L"FALSE", false}};

// Like NarrowString, but a character beyond one byte becomes "?" instead of emptying the whole line.
std::string LogText(const std::wstring &text) {
    std::string narrow;
    for (wchar_t c : text)
        narrow += unsigned(c) > 0xFF ? '?' : char(c);
    return narrow;
}

// Reads four bytes, least significant first, so 2A 00 00 00 gives 42 and FF FF FF FF gives -1;
// with fewer than four bytes left it reads nothing and fails.
bool ReadInt32(Buffer &buffer, int32_t &value) {
    if (buffer.GetBytesLeft() < 4)
        return false;
    uint32_t bits = 0;
    for (int shift = 0; shift < 32; shift += 8)
        bits |= uint32_t(buffer.ReadByte()) << shift;
    value = int32_t(bits);
    return true;
}

// Assembles eight bytes, least significant first, and copies the bit pattern into the double, the
// layout WriteDouble in the writer produces.
bool ReadDouble(Buffer &buffer, double &value) {
    if (buffer.GetBytesLeft() < 8)
        return false;
    uint64_t bits = 0;
    for (int shift = 0; shift < 64; shift += 8)
        bits |= uint64_t(buffer.ReadByte()) << shift;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

// Matches exactly against the table, so "Yes" passes only after upper-casing and " yes" never
// does.
bool ParseBoolean(const std::wstring &upperText, bool &value) {
    for (const BooleanWord &entry : kBooleanWords) {
        if (upperText == entry.word) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

}  // namespace

EnginePropertiesParser::EnginePropertiesParser(EngineProperties *properties) : mProperties(properties) {}

EnginePropertiesParser::~EnginePropertiesParser() = default;

bool EnginePropertiesParser::ParsePropertiesFile(const std::wstring &path) {
    // Anything but an "xml" extension, including no extension at all, is read as binary.
    if (!IsXmlPath(path))
        return ParsePropertiesFileBinary(path);
    Buffer buffer;
    if (!ReadFile(path, buffer, "ParsePropertiesFile"))
        return false;
    return ParseXml(buffer, path);
}

bool EnginePropertiesParser::ParsePropertiesFileBinary(const std::wstring &path) {
    Buffer buffer;
    if (!ReadFile(path, buffer, "ParsePropertiesFileBinary"))
        return false;
    return ParseBinary(buffer, path);
}

bool EnginePropertiesParser::ParsePropertiesBuffer(const Buffer &buffer, const std::wstring &name) {
    if (IsXmlPath(name))
        return ParseXml(buffer, name);
    // ParseBinary advances the buffer's read position, so the caller's const buffer is copied
    // rather than consumed.
    Buffer copy;
    copy.SetData(buffer.GetDataPtr(), buffer.GetDataLen());
    return ParseBinary(copy, name);
}

void EnginePropertiesParser::Fail(const std::wstring &message) {
    // Only the first error is kept and logged; later calls are dropped, including the XML reader's
    // own error that ParseDocument forwards.
    if (mFailed)
        return;
    mFailed = true;
    mErrorText = message;
    // mXMLParser exists only inside ParseXml, so binary errors carry no line or file.
    if (mXMLParser) {
        if (mXMLParser->GetCurrentLineNum() > 0)
            mErrorText += FormatWideString(L" on Line %d", mXMLParser->GetCurrentLineNum());
        if (!mXMLParser->GetFileName().empty())
            mErrorText += L" in File '" + mXMLParser->GetFileName() + L"' ";
    }
    KitLog::write("Vesk::EnginePropertiesParser::Fail :Error: %s", LogText(mErrorText).c_str());
}

bool EnginePropertiesParser::ReadFile(const std::wstring &path, Buffer &buffer, const char *caller) {
    unsigned long long size = 0;
    bool found = KitMiscTools::fileSize(NarrowString(path), size);
    // The size is checked before any byte is read, so an oversized file is refused without loading
    // it; when the size cannot be found, the file counts as not found below.
    if (found && size > kMaxFileSize) {
        KitLog::write("Vesk::EnginePropertiesParser::%s :Error: Properties File \"%s\" is too large (%llu bytes).", caller,
                    LogText(path).c_str(), size);
        return false;
    }
    if (!found || !buffer.ReadBufferFromFile(path)) {
        KitLog::write("Vesk::EnginePropertiesParser::%s :Warning: Properties File not found: \"%s\".", caller,
                    LogText(path).c_str());
        return false;
    }
    return true;
}

bool EnginePropertiesParser::ParseXml(const Buffer &buffer, const std::wstring &name) {
    // A fresh reader serves each document and is reset before returning, so it never outlives one
    // parse.
    mXMLParser = std::make_unique<XMLParser>();
    bool parsed = false;
    if (!mXMLParser->OpenBuffer(buffer, name)) {
        KitLog::write("Vesk::EnginePropertiesParser::ParsePropertiesFile :Warning: Properties File not found: \"%s\".",
                    LogText(name).c_str());
    } else {
        // A null store only warns: the document is still checked, and every Set is skipped.
        if (!mProperties)
            KitLog::write("Vesk::EnginePropertiesParser::ParsePropertiesFile :Warning: Attempting to Parse Properties "
                        "File \"%s\" with NULL Properties Pointer.",
                        LogText(name).c_str());
        parsed = ParseDocument();
    }
    mXMLParser.reset();
    return parsed;
}

bool EnginePropertiesParser::ParseBinary(Buffer &buffer, const std::wstring &name) {
    if (!mProperties)
        KitLog::write("Vesk::EnginePropertiesParser::ParsePropertiesFileBinary :Warning: Attempting to Parse Properties "
                    "File \"%s\" with NULL Properties Pointer.",
                    LogText(name).c_str());
    // The && stops reading at the first wrong byte, and with fewer than four bytes left nothing is
    // read.
    bool header = buffer.GetBytesLeft() >= sizeof kBinaryHeader;
    for (unsigned char expected : kBinaryHeader)
        header = header && buffer.ReadByte() == expected;
    if (!header) {
        KitLog::write("Vesk::EnginePropertiesParser::ParsePropertiesFileBinary :Error: Failed to Parse Binary Properties "
                    "File \"%s\" with Bad Header.",
                    LogText(name).c_str());
        return false;
    }
    // Sections may come in any order and may repeat; a later entry for the same key overwrites an
    // earlier one.
    while (buffer.GetBytesLeft() > 0) {
        int32_t type = 0, count = 0, read = 0;
        // Fewer than four bytes left for a type leaves complete false, which ends in the cut-short
        // warning below.
        bool complete = ReadInt32(buffer, type);
        // An unknown section type carries nothing to skip by; the next four bytes are the next type.
        if (complete && (type < kBinaryString || type > kBinaryStringList))
            continue;
        complete = complete && ReadInt32(buffer, count);
        // A negative count reads no entries and moves on to the next section; the bytes-left test
        // stops a count larger than the data.
        while (complete && read < count && buffer.GetBytesLeft() > 0) {
            complete = StoreBinaryEntry(buffer, type);
            read += complete ? 1 : 0;
        }
        // Example: a count of 3 with data for only two entries keeps both, warns and stops, and
        // the parse still returns true.
        if (!complete || read < count) {
            KitLog::write("Vesk::EnginePropertiesParser::ParsePropertiesFileBinary :Warning: Properties File \"%s\" is "
                        "cut short; the entries before the cut are kept.",
                        LogText(name).c_str());
            break;
        }
    }
    // Every parse that gets past the header counts as success, whether or not it was cut short.
    return true;
}

bool EnginePropertiesParser::ParseDocument() {
    // mFailed is not cleared anywhere, so once an XML parse has failed on this parser, later XML
    // parses return false at once.
    if (mFailed)
        return false;
    XMLElement element;
    while (mXMLParser->NextElement(element)) {
        if (element.mType == XMLElement::kTypeStart) {
            // Every top-level start tag must be Properties, and several Properties blocks in one
            // document are each read in turn.
            if (element.GetName() != L"Properties") {
                Fail(L"Invalid Section '" + element.GetName() + L"'");
                break;
            }
            if (!ParseEntries())
                break;
        } else if (element.mType == XMLElement::kTypeText) {
            Fail(L"Element Not Expected '" + element.mValue + L"'");
            break;
        }
    }
    // Because Fail keeps the first error, the reader's own text is used only when no error was
    // raised here.
    if (mXMLParser->HasFailed())
        Fail(mXMLParser->GetErrorText());
    return !mFailed;
}

bool EnginePropertiesParser::ParseEntries() {
    XMLElement element;
    while (mXMLParser->NextElement(element)) {
        // This end tag closes the Properties block; each value's own end tag is consumed by
        // ParseValueText or ParseStringList.
        if (element.mType == XMLElement::kTypeEnd)
            return true;
        if (element.mType == XMLElement::kTypeText) {
            Fail(L"Element Not Expected '" + element.mValue + L"'");
            return false;
        }
        // Element kinds other than start, end and text are skipped.
        if (element.mType != XMLElement::kTypeStart)
            continue;
        std::wstring name = element.GetName();
        if (name == L"String" || name == L"Boolean" || name == L"Integer" || name == L"Double") {
            std::wstring text;
            // The value's text is read up to its end tag before storing, so a bad number fails
            // with the whole text in the message.
            if (!ParseValueText(text) || !StoreValue(element, text))
                return false;
        } else if (name == L"StringArray" || name == L"StringVector") {
            // The writer has always written "StringVector"; older readers knew only "StringArray".
            if (!ParseStringList(element.GetAttribute(L"id")))
                return false;
        } else {
            Fail(L"Invalid Section '" + name + L"'");
            return false;
        }
    }
    // Running out of elements before the closing tag is an error, unless the reader has already
    // reported one.
    if (!mXMLParser->HasFailed())
        Fail(L"Unexpected End of File");
    return false;
}

bool EnginePropertiesParser::ParseValueText(std::wstring &text) {
    XMLElement element;
    while (mXMLParser->NextElement(element)) {
        if (element.mType == XMLElement::kTypeStart) {
            Fail(L"Unexpected Section: '" + element.GetName() + L"'");
            return false;
        }
        // The reader has decoded the entities already; decoding again would turn a stored "&lt;" into "<".
        if (element.mType == XMLElement::kTypeText)
            text = element.mValue;
        if (element.mType == XMLElement::kTypeEnd)
            return true;
    }
    if (!mXMLParser->HasFailed())
        Fail(L"Unexpected End of File");
    return false;
}

bool EnginePropertiesParser::ParseStringList(const std::wstring &key) {
    std::vector<std::wstring> items;
    XMLElement element;
    while (mXMLParser->NextElement(element)) {
        if (element.mType == XMLElement::kTypeEnd) {
            // Items are stored only at the list's end tag, so a list that fails midway leaves no
            // partial list in the store.
            if (mProperties)
                mProperties->SetStringVector(key, items);
            return true;
        }
        if (element.mType == XMLElement::kTypeText) {
            Fail(L"Element Not Expected '" + element.mValue + L"'");
            return false;
        }
        if (element.mType != XMLElement::kTypeStart)
            continue;
        // Only String children are allowed, and each is read like a single value, so an item with
        // no text becomes an empty string.
        if (element.GetName() != L"String") {
            Fail(L"Invalid Section '" + element.GetName() + L"'");
            return false;
        }
        std::wstring item;
        if (!ParseValueText(item))
            return false;
        items.push_back(item);
    }
    if (!mXMLParser->HasFailed())
        Fail(L"Unexpected End of File");
    return false;
}

bool EnginePropertiesParser::StoreValue(const XMLElement &element, const std::wstring &text) {
    // ParseEntries calls this only for the four value names, so the final branch handles Boolean.
    std::wstring name = element.GetName();
    std::wstring key = element.GetAttribute(L"id");
    if (name == L"String") {
        if (mProperties)
            mProperties->SetString(key, text);
    } else if (name == L"Integer") {
        int value;
        if (!StringToInt(text, value)) {
            Fail(L"Invalid Integer Value: '" + text + L"'");
            return false;
        }
        if (mProperties)
            mProperties->SetInteger(key, value);
    } else if (name == L"Double") {
        double value;
        if (!StringToDouble(text, value)) {
            Fail(L"Invalid Double Value: '" + text + L"'");
            return false;
        }
        if (mProperties)
            mProperties->SetDouble(key, value);
    } else {
        std::wstring upper = ToUpper(text);
        bool value;
        if (!ParseBoolean(upper, value)) {
            // The message shows the upper-cased text, so "maybe" is reported as 'MAYBE'.
            Fail(L"Invalid Boolean Value: '" + upper + L"'");
            return false;
        }
        if (mProperties)
            mProperties->SetBoolean(key, value);
    }
    return true;
}

bool EnginePropertiesParser::StoreBinaryEntry(Buffer &buffer, int type) {
    std::wstring key;
    // Every entry starts with its key, followed by a body shaped by the section type.
    if (!buffer.ReadUTF8String(key))
        return false;
    switch (type) {
    case kBinaryString: {
        std::wstring value;
        if (!buffer.ReadUTF8String(value))
            return false;
        if (mProperties)
            mProperties->SetString(key, XMLParser::DecodeString(value));
        return true;
    }
    case kBinaryBoolean: {
        if (buffer.GetBytesLeft() < 1)
            return false;
        // Any nonzero byte reads as true.
        bool value = buffer.ReadByte() != 0;
        if (mProperties)
            mProperties->SetBoolean(key, value);
        return true;
    }
    case kBinaryInteger: {
        int32_t value;
        if (!ReadInt32(buffer, value))
            return false;
        if (mProperties)
            mProperties->SetInteger(key, value);
        return true;
    }
    case kBinaryDouble: {
        double value;
        if (!ReadDouble(buffer, value))
            return false;
        if (mProperties)
            mProperties->SetDouble(key, value);
        return true;
    }
    // Only type 4 can reach here, because ParseBinary skips types outside 0..4.
    default: {
        int32_t count;
        if (!ReadInt32(buffer, count))
            return false;
        std::vector<std::wstring> items;
        std::wstring item;
        // A count of zero or less gives an empty list; a string that fails midway returns false
        // and stores nothing for this key.
        for (int32_t i = 0; i < count; ++i) {
            if (!buffer.ReadUTF8String(item))
                return false;
            items.push_back(XMLParser::DecodeString(item));
        }
        if (mProperties)
            mProperties->SetStringVector(key, items);
        return true;
    }
    }
}

}  // namespace Vesk
