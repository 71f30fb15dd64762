// Writes a EngineProperties to a file: the XML form for names ending in ".xml", else the binary one. The old
// file is replaced only by a complete new one.
#pragma once

#include <string>

namespace Vesk {

class Buffer;
class EngineProperties;
class XMLWriter;

class EnginePropertiesWriter {
public:
    explicit EnginePropertiesWriter(const EngineProperties *properties = nullptr);
    virtual ~EnginePropertiesWriter() = default;

    virtual const EngineProperties *GetProperties() const { return mProperties; }
    virtual void SetProperties(const EngineProperties *properties) { mProperties = properties; }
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

    const EngineProperties *mProperties;  // not owned
    std::wstring mErrorText;
    bool mFailed = false;
};

}  // namespace Vesk
