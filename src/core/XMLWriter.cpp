/*
 * Builds an XML document forward only. StartElement pushes a name and leaves its start tag open so
 * that attribute calls can append to it; the next StartElement, WriteElementText or StopElement
 * closes the tag. Every character passes through WriteWideString, which encodes it as UTF-8 into
 * the fixed staging block and moves each nearly full block into mBuffer. Nothing reaches the disk
 * until CloseFile writes mBuffer to the path given to OpenFile. Fail sets a lasting flag: every
 * later call then returns false and CloseFile writes nothing. Names with other characters are
 * still written, but a warning comment goes out before the next tag.
 */
#include "core/XMLWriter.h"

#include "core/Color.h"
#include "core/Strings.h"
#include "kit/TextEncoding.h"

namespace Vesk {

namespace {

// Room for the longest UTF-8 sequence is kept free in the staging block.
const size_t kLongestSequence = 4;

// Escaped as attribute values are. The reader trims text runs and folds the white space inside them into
// one space, so a space at either end, tabs and carriage returns are written as entities too.
std::wstring EscapeElementText(const std::wstring &text) {
    // XmlEscape runs first, and tabs and carriage returns are replaced after it. For example,
    // "\tab " becomes "&#9;ab&nbsp;": the leading tab is already "&#9;", so only the trailing
    // space is left to replace.
    std::wstring escaped;
    for (wchar_t c : XmlEscape(text)) {
        if (c == L'\t')
            escaped += L"&#9;";
        else if (c == L'\r')
            escaped += L"&#13;";
        else
            escaped += c;
    }
    // Only one space at each end is replaced, so "  a" becomes "&nbsp; a". Text of a single space
    // becomes one "&nbsp;", because after the front is replaced the last character is ';'.
    if (!escaped.empty() && escaped.front() == L' ')
        escaped.replace(0, 1, L"&nbsp;");
    if (!escaped.empty() && escaped.back() == L' ')
        escaped.replace(escaped.size() - 1, 1, L"&nbsp;");
    return escaped;
}

}  // namespace

// The block starts with the three bytes of the UTF-8 byte-order mark and a count of 3, so the
// first flush puts them at the head of mBuffer, before any text.
XMLWriter::XMLWriter() : mBlock{char(0xEF), char(0xBB), char(0xBF)}, mBlockCount(3) {}

// CloseFile returns at once once mClosed is set, so an earlier explicit CloseFile is not repeated
// here, and neither is a failed one.
XMLWriter::~XMLWriter() {
    CloseFile();
}

// Only records the target and clears the failure flag. The staged bytes, open elements and mClosed
// are left as they are, and the path is first used by CloseFile.
bool XMLWriter::OpenFile(const std::wstring &path) {
    mFileName = path;
    mFailed = false;
    return true;
}

// An open parent start tag is closed with ">\n" because a child follows. Warnings queued for the
// parent's attributes, or for this name, are written before the new tag. The indent is the depth
// before the push, so an element opened inside two others gets two tabs.
bool XMLWriter::StartElement(const std::wstring &name) {
    if (mFailed)
        return false;
    if (mStartTagOpen)
        WriteWideString(L">\n");
    if (!IsValidName(name))
        AddWarning(name + L" is an Invalid Node Name.");
    WriteWarnings();
    mElements.push_back(name);
    WriteIndent(mElements.size() - 1);
    WriteWideString(L"<" + name);
    mStartTagOpen = true;
    return true;
}

bool XMLWriter::WriteAttribute(const std::wstring &name, const std::wstring &value) {
    if (!BeginAttribute(name))
        return false;
    // Only the value is escaped; the name goes out as given, after the warning check in
    // BeginAttribute.
    WriteWideString(L" " + name + L"=\"" + XmlEscape(value) + L"\"");
    return true;
}

bool XMLWriter::WriteAttributeInt(const std::wstring &name, int value) {
    return WriteAttribute(name, WidenString(FormatString("%d", value)));
}

bool XMLWriter::WriteAttributeFloat(const std::wstring &name, float value, int decimals) {
    // "%.*f" takes the decimal count from the arguments, so 3.5f with 2 decimals is written as
    // "3.50".
    return WriteAttribute(name, WidenString(FormatString("%.*f", decimals, double(value))));
}

bool XMLWriter::WriteAttributePoint(const std::wstring &name, float x, float y) {
    return WriteAttribute(name, WidenString(FormatString("%.3f %.3f", double(x), double(y))));
}

bool XMLWriter::WriteAttributeColor(const std::wstring &name, const Color &color) {
    // For example, (10, 20, 30, 128) gives "10 20 30 128", and an alpha of 255 gives only "10 20
    // 30".
    std::string text = FormatString("%d %d %d", color.mRed, color.mGreen, color.mBlue);
    if (color.mAlpha < 255)
        text += FormatString(" %d", color.mAlpha);
    return WriteAttribute(name, WidenString(text));
}

bool XMLWriter::WriteAttributeName(const std::wstring &name) {
    if (!BeginAttribute(name))
        return false;
    WriteWideString(L" " + name);
    return true;
}

// The element is closed on the same line as its text, as "<name>text</name>", with no indent
// before the end tag. After this no attribute can be added, because mStartTagOpen is false.
bool XMLWriter::WriteElementText(const std::wstring &text) {
    if (mFailed)
        return false;
    if (mElements.empty())
        return Fail(L"No Element Nodes Open for Writing Text.");
    if (mStartTagOpen) {
        WriteWideString(L">");
        mStartTagOpen = false;
    }
    std::wstring name = mElements.back();
    mElements.pop_back();
    WriteWideString(EscapeElementText(text));
    WriteWideString(L"</" + name + L">\n");
    return true;
}

// An element with no text or children is closed as " />" on its start-tag line. Otherwise the end
// tag is indented by the depth after the pop, which matches its start tag.
bool XMLWriter::StopElement() {
    if (mFailed)
        return false;
    if (mElements.empty())
        return Fail(L"Stop Element Calls do not match StartElement Calls.");
    std::wstring name = mElements.back();
    mElements.pop_back();
    if (mStartTagOpen) {
        WriteWideString(L" />\n");
    } else {
        WriteIndent(mElements.size());
        WriteWideString(L"</" + name + L">\n");
    }
    mStartTagOpen = false;
    WriteWarnings();
    return true;
}

// mClosed is set before the failure check, so a writer that failed never writes later, not even
// from the destructor. Elements still open are closed innermost first. The last partial block is
// flushed before the path check, so "File not Open" fails with every byte already in mBuffer.
bool XMLWriter::CloseFile() {
    if (mClosed)
        return true;
    mClosed = true;
    if (mFailed)
        return false;
    while (!mElements.empty())
        StopElement();
    FlushBytes();
    if (mFileName.empty())
        return Fail(L"File not Open");
    return mBuffer.WriteBufferToFile(mFileName);
}

bool XMLWriter::Fail(const std::wstring &text) {
    mErrorText = text;
    mFailed = true;
    return false;
}

// Attributes are accepted only while the start tag is still open. Once text or a child has closed
// it, the call fails, and the failure makes the whole writer fail.
bool XMLWriter::BeginAttribute(const std::wstring &name) {
    if (mFailed)
        return false;
    if (!mStartTagOpen) {
        if (mElements.empty())
            return Fail(L"No Element Nodes Open for Writing Attributes.");
        return Fail(L"Attributes Section already closed for " + mElements.back());
    }
    if (!IsValidName(name))
        AddWarning(name + L" is an invalid Attribute Name.");
    return true;
}

void XMLWriter::AddWarning(const std::wstring &text) {
    mWarnings.push_back(L"WARNING: " + text);
}

// Only ASCII letters, digits and '_' pass, so a name with '-', ':' or '.' draws a warning. An
// empty name passes.
bool XMLWriter::IsValidName(const std::wstring &name) {
    for (wchar_t c : name) {
        bool valid = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_';
        if (!valid)
            return false;
    }
    return true;
}

void XMLWriter::WriteWarnings() {
    while (!mWarnings.empty()) {
        WriteWideString(L"<!--  " + mWarnings.back() + L" -->\n");
        mWarnings.pop_back();
    }
}

void XMLWriter::WriteIndent(size_t depth) {
    WriteWideString(std::wstring(depth, L'\t'));
}

// A flush comes before any character that might not fit. With a 256-byte block, the flush happens
// once 252 bytes are staged, so even a 4-byte sequence ends within the block.
void XMLWriter::WriteWideString(const std::wstring &text) {
    for (wchar_t c : text) {
        if (mBlockCount >= kBlockSize - kLongestSequence)
            FlushBytes();
        EncodeChar(mBlockCount, static_cast<unsigned int>(c), kEncodingUtf8, mBlock);
    }
}

// Moves the staged bytes into mBuffer one at a time and empties the block. The byte-order mark
// leaves the block this way too.
void XMLWriter::FlushBytes() {
    for (size_t i = 0; i < mBlockCount; ++i)
        mBuffer.WriteByte(static_cast<unsigned char>(mBlock[i]));
    mBlockCount = 0;
}

}  // namespace Vesk
