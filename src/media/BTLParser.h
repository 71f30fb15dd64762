// Reader of the binary atlas description (".btl"): a 4-byte header, then records of typed attributes, each
// record closed by the byte 0xFF.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Vesk {

class BTLParser {
public:
    static constexpr unsigned char kEndOfRecord = 0xFF;
    static constexpr unsigned char kTypeString = 3;  // bytes closed by a 0 byte
    static constexpr unsigned char kTypePair = 4;    // two little-endian 32-bit floats

    BTLParser() = default;
    ~BTLParser();
    BTLParser(const BTLParser &) = delete;
    BTLParser &operator=(const BTLParser &) = delete;

    bool OpenFile(std::string path);
    // As OpenFile, over bytes already in memory; `name` stands for the file in messages.
    bool OpenData(const unsigned char *data, size_t size, const std::string &name);
    void ParseFile();
    int GetNodesCount();
    // The default when the record has no such attribute or it is of another type.
    std::string GetAtributeS(int node, int attribute, std::string defaultValue);
    std::pair<float, float> GetAtributeSV2(int node, int attribute, float defaultX, float defaultY);
    void CloseFile();

    unsigned int GetHeader() const { return mHeader; }

private:
    using Record = std::map<unsigned char, size_t>;  // attribute id -> offset of its type byte

    // Offset just past the value whose type byte is at `typeOffset`; 0 when the data ends inside it.
    size_t SkipValue(size_t typeOffset) const;
    // Offset of the attribute's type byte when it is present with the expected type, else 0 (after a message
    // named by `caller` for a wrong type or a bad record index).
    size_t FindAttribute(int node, int attribute, unsigned char type, const char *caller);

    std::vector<Record> mRecords;  // complete records only, in file order
    std::vector<unsigned char> mData;
    bool mOpened = false;
    bool mParsed = false;
    unsigned int mHeader = 0;
};

}  // namespace Vesk
