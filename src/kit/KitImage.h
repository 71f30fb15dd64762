// A decoded picture (0xAARRGGBB words, row by row from the top) with the codecs that fill and save it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "kit/KitMemory.h"

class KitImage {
public:
    // Pixel words whose new elements are left unset: every decoder writes each word, so zeroing a picture first
    // would be a pass over its memory for nothing. Blocks come from KitMemory::allocate.
    template <typename T>
    struct UnsetAllocator : std::allocator<T> {
        template <typename U>
        struct rebind {
            using other = UnsetAllocator<U>;
        };
        T *allocate(size_t count) {
            if (count > size_t(-1) / sizeof(T))
                throw std::bad_array_new_length();
            auto *block = static_cast<T *>(KitMemory::allocate(count * sizeof(T)));
            if (!block)
                throw std::bad_alloc();
            return block;
        }
        void deallocate(T *block, size_t) noexcept { std::free(block); }
        // Only the value-less form: a copy or a value given still constructs as usual.
        template <typename U>
        void construct(U *p) noexcept {
            ::new (static_cast<void *>(p)) U;
        }
    };
    using Pixels = std::vector<uint32_t, UnsetAllocator<uint32_t>>;

    // Larger sides, or more pixels, are taken for damaged headers, not pictures: they are refused from the
    // header, before anything is decoded.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxArea = 4096LL * 4096;

    // Decodes PNG, JPEG, GIF (first frame), TGA or BMP. The path's extension picks the decoder unless the
    // bytes carry another format's signature; the path also names the file in log lines. A file too small
    // for the pixels its header claims (where the format bounds them) is refused before decoding. On failure
    // the picture is left empty and the reason is logged.
    bool decode(const std::string &path, const unsigned char *bytes, size_t size);

    // Copies `width` x `height` words in; false (picture left empty) for a size out of range or no pixels.
    bool setPixels(const uint32_t *pixels, int width, int height);

    // The mask's grey level becomes this picture's alpha; false when the sizes differ.
    bool applyMask(const KitImage &mask);

    // Turns a decoded mask into white pixels whose alpha is its grey level (a mask without its picture).
    void convertMaskToAlpha();

    // Resamples to the new size: area average when shrinking, bilinear when growing, in premultiplied alpha.
    bool scale(int width, int height);

    // 8-bit RGBA PNG.
    bool encodePNG(std::vector<unsigned char> &out) const;
    bool savePNG(const std::string &path) const;

    int getWidth() const { return mWidth; }
    int getHeight() const { return mHeight; }
    const uint32_t *getPixels() const { return mPixels.data(); }
    bool isEmpty() const { return mPixels.empty(); }
    // Every pixel has full alpha (false for an empty picture).
    bool isOpaque() const { return mOpaque; }

    void clear();

private:
    int mWidth = 0;
    int mHeight = 0;
    Pixels mPixels;
    bool mOpaque = false;
};
