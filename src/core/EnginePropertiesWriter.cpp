/*
 * Serialises every table of a EngineProperties in a fixed order (integers, booleans, doubles,
 * strings, string lists), each in the key order of its std::map. Text first passes through
 * StorableText so that one unreadable character cannot break the file. The binary form is
 * assembled fully in memory before any file is touched, while the XML form is streamed through
 * XMLWriter and judged by its CloseFile result. Fail records the first error and returns false, so
 * each step can return its result directly.
 */
#include "core/EnginePropertiesWriter.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/Buffer.h"
#include "core/EngineProperties.h"
#include "core/EnginePropertiesFormat.h"
#include "core/Strings.h"
#include "core/XMLWriter.h"
#include "kit/KitLog.h"

namespace Vesk {

using namespace EnginePropertiesFormat;

namespace {

const size_t kMaxBinaryStringLength = 0xFFFF;  // the binary string form counts its units in 16 bits

// One odd character must not cost the keys after it: surrogates, U+FFFE and U+FFFF have no UTF-8 form that the
// readers accept, and the XML reader stops at control characters. They are written as U+FFFD.
std::wstring StorableText(const std::wstring &text, bool xml) {
    std::wstring storable = text;
    for (wchar_t &c : storable) {
        bool control = c < 0x20 && c != L'\n' && c != L'\t' && c != L'\r';
        // With a 32-bit wchar_t, c >= 0xFFFE also catches every character above U+FFFF, so an
        // emoji is stored as U+FFFD as well. Control characters are replaced only in XML; the
        // binary form keeps them.
        if ((c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE || (xml && control))
            c = 0xFFFD;
    }
    return storable;
}

void WriteInt32(Buffer &buffer, int32_t value) {
    // Writes the least significant byte first, so 42 becomes 2A 00 00 00, the order ReadInt32
    // expects.
    uint32_t bits = uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8)
        buffer.WriteByte(static_cast<unsigned char>(bits >> shift));
}

void WriteDouble(Buffer &buffer, double value) {
    uint64_t bits;
    // Writes the raw bit pattern, least significant byte first, so in the binary form any value
    // round-trips, NaN and infinities included.
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 64; shift += 8)
        buffer.WriteByte(static_cast<unsigned char>(bits >> shift));
}

void WriteSectionHeader(Buffer &buffer, BinaryType type, size_t count) {
    WriteInt32(buffer, type);
    // The count comes from the table size before any entry is written; if an entry then fails, the
    // whole buffer is dropped, so no written file has a count that disagrees with its entries.
    WriteInt32(buffer, int32_t(count));
}

void WriteValueElement(XMLWriter &writer, const wchar_t *element, const std::wstring &key, const std::wstring &text) {
    writer.StartElement(element);
    writer.WriteAttribute(L"id", StorableText(key, true));
    writer.WriteElementText(StorableText(text, true));  // the XML writer escapes it
}

}  // namespace

EnginePropertiesWriter::EnginePropertiesWriter(const EngineProperties *properties) : mProperties(properties) {}

bool EnginePropertiesWriter::Write(const std::wstring &path) {
    if (!mProperties)
        return Fail(L"Error: Cannot write NULL Properties Pointer.");
    if (!IsXmlPath(path))
        return WriteBinary(path);
    XMLWriter writer;
    // Success here is judged only by CloseFile below.
    writer.OpenFile(path);
    WriteXmlDocument(writer);
    if (!writer.CloseFile())
        return Fail(L"Cannot write '" + path + L"'");
    return true;
}

bool EnginePropertiesWriter::WriteBinary(const std::wstring &path) {
    if (!mProperties)
        return Fail(L"Error: Cannot write NULL Properties Pointer.");
    Buffer buffer;
    for (unsigned char byte : kBinaryHeader)
        buffer.WriteByte(byte);

    WriteSectionHeader(buffer, kBinaryInteger, mProperties->GetIntegers().size());
    for (const auto &[key, value] : mProperties->GetIntegers()) {
        // A key that is too long stops the write before the file is touched, since the buffer is
        // written out only at the end.
        if (!WriteBinaryString(buffer, key))
            return false;
        WriteInt32(buffer, value);
    }
    WriteSectionHeader(buffer, kBinaryBoolean, mProperties->GetBooleans().size());
    for (const auto &[key, value] : mProperties->GetBooleans()) {
        if (!WriteBinaryString(buffer, key))
            return false;
        buffer.WriteByte(value ? 1 : 0);
    }
    WriteSectionHeader(buffer, kBinaryDouble, mProperties->GetDoubles().size());
    for (const auto &[key, value] : mProperties->GetDoubles()) {
        if (!WriteBinaryString(buffer, key))
            return false;
        WriteDouble(buffer, value);
    }
    WriteSectionHeader(buffer, kBinaryString, mProperties->GetStrings().size());
    for (const auto &[key, value] : mProperties->GetStrings()) {
        // Values and list items are XML-escaped to match the reader's DecodeString. The 16-bit
        // length limit applies to the escaped text, so 20000 "<" characters become 80000 units as
        // "&lt;" and are refused.
        if (!WriteBinaryString(buffer, key) || !WriteBinaryString(buffer, XmlEscape(value)))
            return false;
    }
    WriteSectionHeader(buffer, kBinaryStringList, mProperties->GetStringVectors().size());
    for (const auto &[key, items] : mProperties->GetStringVectors()) {
        if (!WriteBinaryString(buffer, key))
            return false;
        WriteInt32(buffer, int32_t(items.size()));
        for (const std::wstring &item : items) {
            if (!WriteBinaryString(buffer, XmlEscape(item)))
                return false;
        }
    }

    if (!buffer.WriteBufferToFile(path))
        return Fail(L"Cannot write '" + path + L"'");
    return true;
}

bool EnginePropertiesWriter::Fail(const std::wstring &message) {
    if (mFailed)
        return false;
    mFailed = true;
    mErrorText = message;
    KitLog::write("Vesk::EnginePropertiesWriter::Fail :Error: %s", NarrowString(message).c_str());
    return false;
}

void EnginePropertiesWriter::WriteXmlDocument(XMLWriter &writer) const {
    writer.StartElement(L"Properties");
    for (const auto &[key, value] : mProperties->GetIntegers())
        WriteValueElement(writer, L"Integer", key, WidenString(FormatString("%d", value)));
    for (const auto &[key, value] : mProperties->GetBooleans())
        WriteValueElement(writer, L"Boolean", key, value ? L"true" : L"false");
    for (const auto &[key, value] : mProperties->GetDoubles()) {
        // "nan" or "inf" would fail the reader and lose every key after it.
        if (!std::isfinite(value)) {
            KitLog::write("Vesk::EnginePropertiesWriter::Write :Warning: %s Double is not finite and is left out.",
                        NarrowString(key).c_str());
            continue;
        }
        // %f prints fixed notation with six decimals, so 2.5 is written as "2.500000".
        WriteValueElement(writer, L"Double", key, WidenString(FormatString("%f", value)));
    }
    for (const auto &[key, value] : mProperties->GetStrings())
        WriteValueElement(writer, L"String", key, value);
    for (const auto &[key, items] : mProperties->GetStringVectors()) {
        writer.StartElement(L"StringVector");
        writer.WriteAttribute(L"id", StorableText(key, true));
        for (const std::wstring &item : items) {
            writer.StartElement(L"String");
            writer.WriteElementText(StorableText(item, true));
        }
        writer.StopElement();
    }
    // Closes the Properties element that StartElement opened at the top.
    writer.StopElement();
}

bool EnginePropertiesWriter::WriteBinaryString(Buffer &buffer, const std::wstring &text) {
    // Cut short, the text would lose its end and everything after it would be read out of step.
    if (text.size() > kMaxBinaryStringLength)
        return Fail(L"Text too long for the binary form: '" + text.substr(0, 32) + L"...'");
    // Control characters pass unchanged here; only surrogates and units from U+FFFE up become
    // U+FFFD.
    buffer.WriteUTF8String(StorableText(text, false));
    return true;
}

}  // namespace Vesk
