// Reads a properties file into a EngineProperties: the XML form for names ending in ".xml", else the binary one.
#pragma once

#include <memory>
#include <string>

namespace Vesk {

class Buffer;
class EngineProperties;
class XMLElement;
class XMLParser;

class EnginePropertiesParser {
public:
    explicit EnginePropertiesParser(EngineProperties *properties = nullptr);
    virtual ~EnginePropertiesParser();

    virtual EngineProperties *GetProperties() const { return mProperties; }
    virtual void SetProperties(EngineProperties *properties) { mProperties = properties; }

    // Adds the file's values to the store, overwriting keys it already holds. A missing, damaged or oversized
    // file is logged and gives false; values read before an error stay.
    bool ParsePropertiesFile(const std::wstring &path);
    bool ParsePropertiesFileBinary(const std::wstring &path);
    // As ParsePropertiesFile, over bytes already in memory; `name` picks the form and names the file in errors.
    bool ParsePropertiesBuffer(const Buffer &buffer, const std::wstring &name);

    // Keeps the first error only, with its line and file.
    void Fail(const std::wstring &message);
    bool HasFailed() const { return mFailed; }
    std::wstring GetErrorText() const { return mErrorText; }

private:
    bool ReadFile(const std::wstring &path, Buffer &buffer, const char *caller);
    bool ParseXml(const Buffer &buffer, const std::wstring &name);
    bool ParseBinary(Buffer &buffer, const std::wstring &name);
    bool ParseDocument();
    bool ParseEntries();
    bool ParseValueText(std::wstring &text);
    bool ParseStringList(const std::wstring &key);
    bool StoreValue(const XMLElement &element, const std::wstring &text);
    bool StoreBinaryEntry(Buffer &buffer, int type);

    std::unique_ptr<XMLParser> mXMLParser;  // only while a document is read
    std::wstring mErrorText;
    bool mFailed = false;
    EngineProperties *mProperties;  // not owned
};

}  // namespace Vesk
