// Writes a SexyProperties to a file: the XML form for names ending in ".xml", else the binary one. The old
// file is replaced only by a complete new one.
#pragma once

#include <string>

namespace Sexy {

class Buffer;
class SexyProperties;
class XMLWriter;

class SexyPropertiesWriter {
public:
    explicit SexyPropertiesWriter(const SexyProperties *properties = nullptr);
    virtual ~SexyPropertiesWriter() = default;

    virtual const SexyProperties *GetProperties() const { return mProperties; }
    virtual void SetProperties(const SexyProperties *properties) { mProperties = properties; }
    // False, with the old file left as it was, when any step fails.
    virtual bool Write(const std::wstring &path);
    virtual bool WriteBinary(const std::wstring &path);
    virtual std::wstring GetErrorText() const { return mErrorText; }
    virtual bool HasFailed() const { return mFailed; }
    // Keeps and logs the first message only; always false.
    virtual bool Fail(const std::wstring &message);

private:
    void WriteXmlDocument(XMLWriter &writer) const;
    bool WriteBinaryString(Buffer &buffer, const std::wstring &text);

    const SexyProperties *mProperties;  // not owned
    std::wstring mErrorText;
    bool mFailed = false;
};

}  // namespace Sexy
