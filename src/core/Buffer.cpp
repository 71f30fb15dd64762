/*
 * Stores bytes in a vector, with the read position, the write position and the data's size all
 * counted in bits. A byte may therefore be written or read at any bit offset, and then it spans
 * two stored bytes. Strings are aligned to a byte first and carry a character count. Whole files
 * come in through the kit's resource loader and go out through its atomic writer.
 */
#include "core/Buffer.h"

#include <algorithm>

#include "core/Paths.h"
#include "core/Strings.h"
#include "core/Utf8.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"

namespace Vesk {

void Buffer::Clear() {
    mData.clear();
    mDataBitSize = 0;
    mReadBitPos = 0;
    mWriteBitPos = 0;
}

void Buffer::SetData(const void *bytes, size_t count) {
    const unsigned char *first = static_cast<const unsigned char *>(bytes);
    mData.assign(first, first + count);
    mDataBitSize = count * 8;
}

void Buffer::WriteByte(unsigned char byte) {
    size_t index = mWriteBitPos / 8;
    // At write position 12 the index is 1 and the shift 4: the byte's low four bits go into the
    // top of byte 1, and its high four bits into the bottom of byte 2.
    unsigned int shift = mWriteBitPos % 8;
    // Writing behind the end of what was written lands on zero bytes.
    if (mData.size() < index + 1)
        mData.resize(index + 1, 0);
    if (shift == 0) {
        mData[index] = byte;
    } else {
        mData[index] |= static_cast<unsigned char>(byte << shift);
        if (mData.size() < index + 2)
            mData.resize(index + 2, 0);
        // The next byte is assigned whole, so its bits above the new ones become zero.
        mData[index + 1] = static_cast<unsigned char>(byte >> (8 - shift));
    }
    mWriteBitPos += 8;
    // Writing inside the data never shrinks its size.
    mDataBitSize = std::max(mDataBitSize, mWriteBitPos);
}

unsigned char Buffer::ReadByte() {
    size_t index = mReadBitPos / 8;
    unsigned int shift = mReadBitPos % 8;
    // An unaligned byte needs two stored bytes; when either check fails the read position stays
    // put.
    if (mReadBitPos + 8 > mDataBitSize || index + (shift ? 2 : 1) > mData.size())
        return 0;
    unsigned int value = mData[index] >> shift;
    if (shift != 0)
        value |= unsigned(mData[index + 1]) << (8 - shift);
    mReadBitPos += 8;
    return static_cast<unsigned char>(value);
}

void Buffer::WriteUTF8String(const std::wstring &text) {
    AlignWritePosition();
    // The count is in characters, not bytes, because the reader stops by characters.
    size_t count = std::min<size_t>(text.size(), 0xFFFF);
    WriteByte(static_cast<unsigned char>(count & 0xFF));
    WriteByte(static_cast<unsigned char>(count >> 8));
    for (size_t i = 0; i < count; ++i) {
        // Units are 16 bits wide; anything larger is not ours and is written as U+FFFD.
        unsigned int c = unsigned(text[i]) > 0xFFFF ? 0xFFFD : unsigned(text[i]);
        if (c < 0x80) {
            WriteByte(static_cast<unsigned char>(c));
        } else if (c < 0x800) {
            // U+00E9 gives 0xC3 then 0xA9.
            WriteByte(static_cast<unsigned char>(0xC0 | (c >> 6)));
            WriteByte(static_cast<unsigned char>(0x80 | (c & 0x3F)));
        } else {
            WriteByte(static_cast<unsigned char>(0xE0 | (c >> 12)));
            WriteByte(static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
            WriteByte(static_cast<unsigned char>(0x80 | (c & 0x3F)));
        }
    }
}

std::wstring Buffer::ReadUTF8String() {
    std::wstring text;
    ReadUTF8String(text);
    return text;
}

bool Buffer::ReadUTF8String(std::wstring &text) {
    text.clear();
    AlignReadPosition();
    // Taken before reading, as a missing count reads as zero from ReadByte.
    bool hasCount = GetBytesLeft() >= 2;
    size_t count = ReadByte();
    count |= size_t(ReadByte()) << 8;
    size_t index = mReadBitPos / 8;
    // Only whole bytes of the data count.
    size_t end = std::min(mData.size(), mDataBitSize / 8);
    if (index >= end)
        return hasCount && count == 0;
    const unsigned char *cursor = mData.data() + index;
    const unsigned char *last = mData.data() + end;
    wchar_t unit;
    while (text.size() < count && DecodeUtf8Char(cursor, size_t(last - cursor), unit) > 0)
        text += unit;
    // The read position moves to where decoding stopped, even on failure, and the text keeps what
    // was decoded.
    mReadBitPos = size_t(cursor - mData.data()) * 8;
    return hasCount && text.size() == count;
}

size_t Buffer::GetBytesLeft() const {
    size_t end = std::min(mData.size() * 8, mDataBitSize);
    // Partial bytes are dropped: with 20 bits of data and the read position at 4, 2 bytes are
    // left.
    return mReadBitPos < end ? (end - mReadBitPos) / 8 : 0;
}

bool Buffer::ReadBufferFromFile(const std::wstring &path) {
    unsigned char *data = nullptr;
    size_t size = 0;
    if (!KitResource::loadResource(NarrowString(path).c_str(), data, size))
        return false;
    Clear();
    // SetData copies the loaded bytes, so the block is freed here; after a failed load the buffer
    // is left as it was.
    SetData(data, size);
    delete[] data;
    return true;
}

bool Buffer::WriteBufferToFile(const std::wstring &path) const {
    std::string target = NarrowString(path);
    if (target.empty())
        return false;
    // Only the narrowed copy gets forward slashes; the folder is taken from the wide path.
    std::replace(target.begin(), target.end(), '\\', '/');
    std::wstring folder = GetFileDir(path, false);
    if (!folder.empty())
        CreateDirectories(folder);
    // A partial last byte is written whole.
    return KitMiscTools::writeFileAtomic(target, mData.data(), GetDataLen());
}

void Buffer::AlignReadPosition() {
    // Rounds up to a byte: 13 becomes 16, and 16 stays.
    mReadBitPos = (mReadBitPos + 7) / 8 * 8;
}

void Buffer::AlignWritePosition() {
    mWriteBitPos = (mWriteBitPos + 7) / 8 * 8;
}

}  // namespace Vesk
