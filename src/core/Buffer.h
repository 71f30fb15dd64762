// A growable byte array with separate read and write positions, counted in bits; carries every file the
// program reads or writes whole.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Vesk {

class Buffer {
public:
    virtual ~Buffer() = default;

    void Clear();
    // Replaces the data by a copy of the bytes; the read and write positions stay where they were.
    void SetData(const void *bytes, size_t count);
    void WriteByte(unsigned char byte);
    unsigned char ReadByte();  // 0, moving nothing, when the data ends first
    // A 16-bit character count (low byte first), then each unit in one to three UTF-8 bytes. Texts longer
    // than 65535 units are cut there, as the count cannot say more.
    void WriteUTF8String(const std::wstring &text);
    std::wstring ReadUTF8String();  // stops early at a character that does not decode
    // As above; false when the data ends or a character does not decode before the count is reached.
    bool ReadUTF8String(std::wstring &text);

    bool ReadBufferFromFile(const std::wstring &path);
    // Creates the file's folder and replaces the file through a temporary file, so that a failed write
    // leaves the old file whole.
    bool WriteBufferToFile(const std::wstring &path) const;

    const unsigned char *GetDataPtr() const { return mData.data(); }
    size_t GetDataLen() const { return (mDataBitSize + 7) / 8; }
    size_t GetBytesLeft() const;  // whole bytes from the read position to the end of the data

private:
    void AlignReadPosition();
    void AlignWritePosition();

    std::vector<unsigned char> mData;
    size_t mDataBitSize = 0;
    size_t mReadBitPos = 0;
    size_t mWriteBitPos = 0;
};

}  // namespace Vesk
