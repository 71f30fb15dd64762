// Reads a vertex animation from its XML source or its compiled ".vao" form into a VaoData.
#pragma once

#include <cstddef>
#include <string>

namespace Vesk {

class VaoData;

class VaoReader {
public:
    static constexpr int kTagSize = 11;     // "VERSION:1.1"
    static constexpr int kHeaderSize = 82;  // after the tag, when there is one
    static constexpr int kTextureNameSize = 50;
    static constexpr int kFaceSize = 44;

    // The XML form; false (with a box or a log line naming the file) when it cannot be read, is damaged or is of
    // version "2.0", which holds nothing to read (mVersion tells that case apart).
    static bool ReadXml(const std::wstring &path, VaoData &data);
    // The compiled form: untagged, "VERSION:1.1", "VERSION:1.2", or "VERSION:2.0", which is accepted with
    // nothing read. Every count and offset is checked against the file's length: a damaged or cut file is
    // refused with a log line naming it, and nothing is read past its end.
    static bool ReadBinary(const std::wstring &path, VaoData &data);
    // ReadBinary over bytes in memory; `name` stands for the file in the log.
    static bool ReadBinaryData(const unsigned char *bytes, size_t size, const std::string &name, VaoData &data);
};

}  // namespace Vesk
