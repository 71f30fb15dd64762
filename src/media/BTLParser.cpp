/*
 * Holds a whole binary atlas description in memory and indexes it. OpenFile or OpenData copies the
 * bytes and reads the little-endian header. ParseFile splits the rest into records that map
 * attribute ids to the offset of each value's type byte. The GetAtribute accessors then read
 * values straight from those offsets. Each step checks its flag and shows a message box when run
 * out of order. CloseFile clears the data and both flags, and the destructor calls it while a file
 * is open.
 */
#include "media/BTLParser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/Strings.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"

namespace Vesk {

namespace {

constexpr size_t kHeaderSize = 4;

uint32_t ReadLe32(const unsigned char *bytes) {
    // Builds the word byte by byte, so the result does not depend on the host's byte order; bytes
    // 01 00 00 00 read as 1.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

float ReadFloat(const unsigned char *bytes) {
    const uint32_t word = ReadLe32(bytes);
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

}  // namespace

BTLParser::~BTLParser() {
    if (mOpened)
        CloseFile();
}

bool BTLParser::OpenFile(std::string path) {
    if (mOpened) {
        KitMiscTools::messageBox("BTLParser::OpenFile()", FormatString("File already opened, %s", path.c_str()).c_str());
        return false;
    }
    std::string contents;
    if (!KitResource::loadResource(path, contents)) {
        KitMiscTools::messageBox("BTLParser::OpenFile()", FormatString("Can't open file, %s", path.c_str()).c_str());
        return false;
    }
    return OpenData(reinterpret_cast<const unsigned char *>(contents.data()), contents.size(), path);
}

bool BTLParser::OpenData(const unsigned char *data, size_t size, const std::string &name) {
    if (mOpened) {
        KitMiscTools::messageBox("BTLParser::OpenFile()", FormatString("File already opened, %s", name.c_str()).c_str());
        return false;
    }
    mData.assign(data, data + size);
    // A file shorter than its header holds no records; the header takes what is there.
    unsigned char header[kHeaderSize] = {};
    // Example: a 2-byte file gives a header whose upper two bytes are zero, and ParseFile then
    // finds no records.
    std::copy_n(mData.begin(), std::min(size, kHeaderSize), header);
    mHeader = ReadLe32(header);
    mOpened = true;
    return true;
}

void BTLParser::ParseFile() {
    if (!mOpened) {
        KitMiscTools::messageBox("BTLParser::ParseFile()", "File not opened");
        return;
    }
    mParsed = true;
    mRecords.clear();
    Record record;
    size_t position = kHeaderSize;
    // Each byte read here is either an attribute id or the end marker; an id is followed by a type
    // byte and its value. Attributes after the last 0xFF never become a record.
    while (position < mData.size()) {
        const unsigned char id = mData[position++];
        if (id == kEndOfRecord) {
            mRecords.push_back(record);
            record.clear();
            continue;
        }
        const size_t next = position < mData.size() ? SkipValue(position) : 0;
        if (next == 0)
            break;  // the data ends inside the attribute: the open record is dropped
        // A repeated id within one record keeps the last offset.
        record[id] = position;
        position = next;
    }
}

int BTLParser::GetNodesCount() {
    if (!mParsed) {
        KitMiscTools::messageBox("BTLParser::GetNodesCount()", "File not parsed or not opened");
        return 0;
    }
    return int(mRecords.size());
}

std::string BTLParser::GetAtributeS(int node, int attribute, std::string defaultValue) {
    const size_t offset = FindAttribute(node, attribute, kTypeString, "BTLParser::GetAtributeS");
    if (offset == 0)
        return defaultValue;
    // ParseFile kept the attribute only with its closing 0 byte inside the data.
    const char *text = reinterpret_cast<const char *>(&mData[offset + 1]);
    // strnlen bounds the read by the end of the data.
    return std::string(text, strnlen(text, mData.size() - offset - 1));
}

std::pair<float, float> BTLParser::GetAtributeSV2(int node, int attribute, float defaultX, float defaultY) {
    const size_t offset = FindAttribute(node, attribute, kTypePair, "BTLParser::GetAtributeSV2");
    if (offset == 0)
        return {defaultX, defaultY};
    // SkipValue made sure 8 bytes follow a kTypePair type byte, so offsets +1 and +5 stay in
    // range.
    return {ReadFloat(&mData[offset + 1]), ReadFloat(&mData[offset + 5])};
}

void BTLParser::CloseFile() {
    if (!mOpened) {
        KitMiscTools::messageBox("BTLParser::CloseFile()", "File not opened");
        return;
    }
    mRecords.clear();
    mData.clear();
    mOpened = false;
    mParsed = false;
}

size_t BTLParser::SkipValue(size_t typeOffset) const {
    const unsigned char type = mData[typeOffset];
    const size_t size = mData.size(), value = typeOffset + 1;
    size_t length = 0;
    switch (type) {
    case kTypeString: {
        // The value runs to the first 0 byte, and its length counts that byte, so "ab" plus its 0
        // gives 3.
        const void *end = value < size ? std::memchr(&mData[value], 0, size - value) : nullptr;
        if (!end)
            return 0;
        length = size_t(static_cast<const unsigned char *>(end) - &mData[value]) + 1;
        break;
    }
    case kTypePair:
        length = 8;
        break;
    case 1:
    case 2:
    case 5:
        length = 4;
        break;
    // An unknown type has no value bytes, so the next byte is read as the next attribute id.
    default:
        break;
    }
    // Written as a subtraction so it cannot wrap; example: with 10 bytes and the value at 6, a
    // pair needs 8 bytes, so the result is 0.
    return size - value >= length ? value + length : 0;
}

size_t BTLParser::FindAttribute(int node, int attribute, unsigned char type, const char *caller) {
    if (!mParsed) {
        KitMiscTools::messageBox(caller, "File not parsed or not opened");
        return 0;
    }
    if (node < 0 || size_t(node) >= mRecords.size()) {
        KitMiscTools::messageBox(caller, FormatString("Invalid record index %d", node).c_str());
        return 0;
    }
    // Ids of kEndOfRecord and above are never stored, so they count as absent without a message.
    if (attribute < 0 || attribute >= kEndOfRecord)
        return 0;
    const Record &record = mRecords[size_t(node)];
    auto found = record.find((unsigned char)attribute);
    if (found == record.end())
        return 0;
    if (mData[found->second] != type) {
        KitMiscTools::messageBox(caller, "IncorectType");
        return 0;
    }
    // Offset 0 can mean "not found" because the header takes offsets 0 to 3, so no type byte lies
    // there.
    return found->second;
}

}  // namespace Vesk
