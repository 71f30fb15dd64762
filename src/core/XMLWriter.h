// Writes the program's own XML files, forward only, with a stack of open elements. The text is staged as
// UTF-8 (after a byte-order mark) and reaches the disk only when the file is closed.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "core/Buffer.h"

namespace Vesk {

struct Color;

class XMLWriter {
public:
    XMLWriter();
    virtual ~XMLWriter();  // closes the file

    bool OpenFile(const std::wstring &path);  // touches no file yet
    bool StartElement(const std::wstring &name);
    // Attributes go to the start tag just opened; values are escaped with XmlEscape.
    bool WriteAttribute(const std::wstring &name, const std::wstring &value);
    bool WriteAttributeInt(const std::wstring &name, int value);
    bool WriteAttributeFloat(const std::wstring &name, float value, int decimals);
    bool WriteAttributePoint(const std::wstring &name, float x, float y);  // "x y", three decimals each
    bool WriteAttributeColor(const std::wstring &name, const Color &color);  // "r g b", then " a" below 255
    bool WriteAttributeName(const std::wstring &name);  // a bare name without value
    // Gives the innermost element its text and closes it.
    bool WriteElementText(const std::wstring &text);
    bool StopElement();
    // Closes every open element and writes the file. After a failed call nothing is written, so that a
    // half-made document never replaces a good file.
    bool CloseFile();

    bool HasFailed() const { return mFailed; }
    std::wstring GetErrorText() const { return mErrorText; }

private:
    bool Fail(const std::wstring &text);
    bool BeginAttribute(const std::wstring &name);
    void AddWarning(const std::wstring &text);
    static bool IsValidName(const std::wstring &name);
    void WriteWarnings();
    void WriteIndent(size_t depth);
    void WriteWideString(const std::wstring &text);
    void FlushBytes();

    static const size_t kBlockSize = 256;
    char mBlock[kBlockSize];
    size_t mBlockCount;
    Buffer mBuffer;
    std::wstring mFileName;
    std::wstring mErrorText;
    bool mFailed = false;
    bool mStartTagOpen = false;
    bool mClosed = false;
    std::deque<std::wstring> mElements;  // innermost last
    std::deque<std::wstring> mWarnings;  // written as comments, most recent first
};

}  // namespace Vesk
