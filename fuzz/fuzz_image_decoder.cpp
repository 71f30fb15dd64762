// Feeds arbitrary bytes to the image decoders; the first byte picks the file name's extension.
#include "kit/KitImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const char *const kNames[] = {"a.png", "a.jpg", "a.gif", "a.tga", "a.bmp", "a.jp2", "a"};
    if (size == 0)
        return 0;
    KitImage image;
    if (!image.decode(kNames[data[0] % (sizeof kNames / sizeof kNames[0])], data + 1, size - 1))
        return 0;
    // A larger picture must have been refused from its header.
    if ((long long)image.getWidth() * image.getHeight() > KitImage::kMaxArea)
        __builtin_trap();
    // Scaling works in floats; big pictures would only hit the fuzzer's memory limit.
    if (image.getWidth() * image.getHeight() <= 1 << 20)
        image.scale(image.getWidth() / 2 + 1, image.getHeight() / 2 + 1);
    return 0;
}
