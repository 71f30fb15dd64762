// A pull parser over one XML file: each NextElement gives the next start tag, end tag or text run.
#pragma once

#include <string>

#include "core/XMLElement.h"

namespace Vesk {

class Buffer;

class XMLParser {
public:
    virtual ~XMLParser() = default;

    // Reads and decodes the whole file (UTF-8, UTF-16 or single-byte, by its byte-order mark).
    bool OpenFile(const std::wstring &path);
    bool OpenFile(const std::string &path);
    // As OpenFile, over bytes already in memory; `name` stands for the file in error texts.
    bool OpenBuffer(const Buffer &buffer, const std::wstring &name);

    // False at the end of the input or on an error; HasFailed tells which. Comments are skipped.
    bool NextElement(XMLElement &element);

    bool HasFailed() const { return mFailed; }
    std::wstring GetErrorText() const { return mErrorText; }
    int GetCurrentLineNum() const { return mLineNum; }
    std::wstring GetFileName() const { return mFileName; }

    // Replaces the entities that XmlEscape writes and character references ("&#9;", "&#x9;"); an unknown one
    // becomes "&".
    static std::wstring DecodeString(const std::wstring &text);

private:
    struct TagState;

    void Init();
    bool Fail(const std::wstring &text);
    void PushBack(const std::wstring &text);
    void KeepChar(XMLElement &element, TagState &tag, wchar_t c);
    void CloseStartTag(XMLElement &element, TagState &tag);
    bool CloseEndTag(const XMLElement &element);
    void CommitAttribute(XMLElement &element, TagState &tag);
    static void AddAttribute(XMLElement &element, const std::wstring &name, const std::wstring &value);

    std::wstring mFileName;
    std::wstring mErrorText;
    int mLineNum = 0;
    bool mFailed = false;
    std::wstring mPending;  // the rest of the input, reversed: the next character is last
    std::wstring mSection;  // the open elements joined by "/"
};

}  // namespace Vesk
