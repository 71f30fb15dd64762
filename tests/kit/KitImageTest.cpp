/*
 * Tests KitImage decoding, encoding and editing. Fixture bytes come from KitImage's own PNG
 * encoder, libpng, libjpeg, stb_image_write or hand-built headers, and each decode is compared
 * with the expected pixels, channel by channel, under a tolerance. Failure tests open a KitLog in
 * a temporary folder, close it after decoding, then search the file for the quoted path and, where
 * the case fixes it, the reason. Headers claiming huge sizes, and files too small for their
 * pixels, must be refused from the header alone. Masks, scaling and saving a PNG are tested last.
 */
#include "kit/KitImage.h"

#include "kit/KitLog.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include <jpeglib.h>
#include <png.h>
#include <stb_image_write.h>

namespace KitImageTests {

namespace {

using Bytes = std::vector<unsigned char>;

// Packs 0xAARRGGBB, the layout KitImage pixels take in these tests.
uint32_t argb(unsigned a, unsigned r, unsigned g, unsigned b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Width x height pixels, row-major; a failed setPixels is only recorded, and the image is still
// returned.
KitImage picture(int width, int height, const std::vector<uint32_t> &pixels) {
    KitImage image;
    EXPECT_TRUE(image.setPixels(pixels.data(), width, height));
    return image;
}

// Every pixel differs, with opaque, half and fully transparent ones; the odd width catches row padding.
KitImage distinctPicture() {
    std::vector<uint32_t> pixels;
    // Alpha cycles 0xFF, 0x80, 0x00 with (x + y) % 3, and red, green and blue step with x or y, so
    // no two pixels match.
    for (unsigned y = 0; y < 3; y++)
        for (unsigned x = 0; x < 5; x++)
            pixels.push_back(argb(((x + y) % 3 == 0) ? 0xFF : ((x + y) % 3 == 1) ? 0x80 : 0x00, 40 * x + 10,
                                  60 * y + 20, 200 - 30 * x - 7 * y));
    return picture(5, 3, pixels);
}

// Flat 8 x 8 blocks survive JPEG nearly unchanged.
KitImage blocksPicture() {
    const uint32_t colours[4] = {0xFFC03020, 0xFF20A040, 0xFF3040C0, 0xFFF0F0F0};
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            pixels.push_back(colours[(y / 8) * 2 + x / 8]);
    return picture(16, 16, pixels);
}

// Unpacks each pixel to bytes in R, G, B, A order and keeps the first count of them: 4 for RGBA
// writers, or 3 for RGB ones, which drops alpha.
Bytes channels(const KitImage &image, int count) {
    Bytes out;
    for (int i = 0; i < image.getWidth() * image.getHeight(); i++) {
        const uint32_t p = image.getPixels()[i];
        const unsigned char rgba[4] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
        out.insert(out.end(), rgba, rgba + count);
    }
    return out;
}

// Write callback for stb_image_write: appends each chunk to the Bytes passed as context.
void appendBytes(void *context, void *data, int size) {
    auto *out = static_cast<Bytes *>(context);
    out->insert(out->end(), static_cast<unsigned char *>(data), static_cast<unsigned char *>(data) + size);
}

// BMP or TGA bytes written by stb_image_write from 4-channel RGBA.
Bytes stbBytes(const KitImage &image, bool tga) {
    Bytes out;
    const Bytes rgba = channels(image, 4);
    if (tga)
        stbi_write_tga_to_func(appendBytes, &out, image.getWidth(), image.getHeight(), 4, rgba.data());
    else
        stbi_write_bmp_to_func(appendBytes, &out, image.getWidth(), image.getHeight(), 4, rgba.data());
    return out;
}

Bytes ownPng(const KitImage &image) {
    Bytes out;
    EXPECT_TRUE(image.encodePNG(out));
    return out;
}

// Encodes the picture's RGB, with alpha dropped, to JPEG in memory at quality 95.
Bytes jpegBytes(const KitImage &image) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates buffer and sets size as it writes; the bytes are copied out and the buffer
    // released with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = image.getWidth();
    cinfo.image_height = image.getHeight();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults needs the colour space set before it, and the quality and sampling
    // overrides must follow it, or the defaults would replace them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;  // no chroma subsampling
    jpeg_start_compress(&cinfo, TRUE);
    Bytes rgb = channels(image, 3);
    // One scanline per call, taken from the packed RGB at next_scanline · width · 3.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[size_t(cinfo.next_scanline) * image.getWidth() * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    free(buffer);
    return out;
}

// PNG forms our encoder never writes: palette with tRNS, 16-bit grey, interlacing.
Bytes libpngBytes(int width, int height, int colorType, int bitDepth, bool interlaced, const Bytes &samples,
                  const std::vector<png_color> &palette = {}, const Bytes &paletteAlpha = {}) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Output goes through a write callback into out; no flush function is given.
    png_set_write_fn(png, &out, [](png_structp p, png_bytep data, size_t n) {
        auto *bytes = static_cast<Bytes *>(png_get_io_ptr(p));
        bytes->insert(bytes->end(), data, data + n);
    }, nullptr);
    png_set_IHDR(png, info, width, height, bitDepth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // PLTE and tRNS are written only for palette fixtures; a tRNS shorter than the palette leaves
    // the remaining entries opaque.
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!paletteAlpha.empty())
        png_set_tRNS(png, info, paletteAlpha.data(), int(paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    // Samples must hold equal rows, so each row is size / height bytes: 3 for the 3 x 2 palette
    // image, 18 for 9 pixels of 16-bit grey.
    const size_t rowBytes = samples.size() / height;
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; y++)
        rows.push_back(const_cast<png_bytep>(&samples[y * rowBytes]));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Encoded bytes paired with the picture they should decode to.
struct PngFixture {
    Bytes bytes;
    KitImage expected;
};

PngFixture palettePng() {
    const std::vector<png_color> palette = {{200, 10, 20}, {30, 180, 40}, {50, 60, 170}, {250, 240, 5}};
    const Bytes alpha = {0xFF, 0x80, 0x00};  // the fourth entry stays opaque
    const Bytes indices = {0, 1, 2, 3, 2, 1};
    std::vector<uint32_t> expected;
    // Index 1 gives (30, 180, 40) at alpha 0x80; index 3 gives (250, 240, 5), opaque.
    for (unsigned char i : indices)
        expected.push_back(argb(i < 3 ? alpha[i] : 0xFF, palette[i].red, palette[i].green, palette[i].blue));
    return {libpngBytes(3, 2, PNG_COLOR_TYPE_PALETTE, 8, false, indices, palette, alpha), picture(3, 2, expected)};
}

// Grey level for pixel i, varying from pixel to pixel: pixel 1 is 42.
unsigned greyAt(int i) {
    return (i * 37 + 5) % 256;
}

Bytes grey16Png(int width, int height) {
    Bytes samples;
    for (int i = 0; i < width * height; i++) {
        // Worked: for 42 the sample is 42 · 257 = 0x2A2A, so either byte read as the 8-bit value
        // gives 42.
        const unsigned sample = greyAt(i) * 257;  // exact in 8 bits however the decoder narrows
        samples.push_back(uint8_t(sample >> 8));
        samples.push_back(uint8_t(sample));
    }
    // Always Adam7 interlaced, so the widest and too-wide fixtures are interlaced too.
    return libpngBytes(width, height, PNG_COLOR_TYPE_GRAY, 16, true, samples);
}

KitImage greyPicture(int width, int height) {
    std::vector<uint32_t> pixels;
    for (int i = 0; i < width * height; i++)
        pixels.push_back(argb(0xFF, greyAt(i), greyAt(i), greyAt(i)));
    return picture(width, height, pixels);
}

// 2 x 2, four-colour palette, index 3 transparent; LZW codes clear, 0, 1, 2, 3, end.
const Bytes kGif = {
    'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x91, 0, 0,
    0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
    0x21, 0xF9, 4, 0x01, 0, 0, 3, 0,
    0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0,
    2, 3, 0x44, 0x34, 0x05, 0,
    0x3B};

// Fixed seed 7, so the bytes are the same on every run.
Bytes randomBytes(size_t count) {
    std::mt19937 generator(7);
    Bytes out(count);
    for (unsigned char &b : out)
        b = uint8_t(generator());
    return out;
}

Bytes firstHalf(const Bytes &bytes) {
    return Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2);
}

// Cut halfway through the compressed scan, past all the tables.
Bytes jpegCutInScan(const Bytes &bytes) {
    const unsigned char startOfScan[] = {0xFF, 0xDA};
    // When no start-of-scan marker is found, scan is the end and the bytes come back whole.
    const auto scan = std::search(bytes.begin(), bytes.end(), startOfScan, startOfScan + 2);
    return Bytes(bytes.begin(), scan + (bytes.end() - scan) / 2);
}

// Compares the size, then each of the four bytes of each pixel within tolerance; only the first
// differing pixel is reported before it returns.
void expectSamePicture(const KitImage &actual, const KitImage &expected, int tolerance) {
    ASSERT_EQ(actual.getWidth(), expected.getWidth());
    ASSERT_EQ(actual.getHeight(), expected.getHeight());
    for (int i = 0; i < expected.getWidth() * expected.getHeight(); i++) {
        const uint32_t a = actual.getPixels()[i], e = expected.getPixels()[i];
        for (int shift = 0; shift < 32; shift += 8) {
            if (std::abs(int((a >> shift) & 0xFF) - int((e >> shift) & 0xFF)) > tolerance) {
                ADD_FAILURE() << "pixel " << i << ": got " << std::hex << a << ", expected " << e;
                return;
            }
        }
    }
}

struct DecodeCase {
    const char *name;
    std::string path;
    Bytes bytes;
    KitImage expected;
    int tolerance;
};

// Paths vary the extension's case and leave it out: "PNG named .jpg" must be read by its content,
// and "res.v2/a" has a dot only in its folder name.
std::vector<DecodeCase> decodeCases() {
    const KitImage distinct = distinctPicture();
    const KitImage blocks = blocksPicture();
    PngFixture palette = palettePng();
    const KitImage gif = picture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000});
    return {
        {"own PNG", "res/a.png", ownPng(distinct), distinct, 0},
        {"palette PNG with tRNS", "res/a.PNG", palette.bytes, palette.expected, 0},
        {"16-bit grey interlaced PNG", "res/a.png", grey16Png(9, 7), greyPicture(9, 7), 0},
        {"PNG at the widest size", "res/a.png", grey16Png(KitImage::kMaxSide, 1), greyPicture(KitImage::kMaxSide, 1),
         0},
        {"JPEG", "res/a.jpg", jpegBytes(blocks), blocks, 3},
        {"BMP", "res/a.bmp", stbBytes(distinct, false), distinct, 0},
        {"TGA, extension in capitals", "res/A.TGA", stbBytes(distinct, true), distinct, 0},
        {"GIF", "res/a.gif", kGif, gif, 0},
        {"PNG named .jpg", "res/a.jpg", ownPng(distinct), distinct, 0},
        {"JPEG without extension", "res.v2/a", jpegBytes(blocks), blocks, 3},
    };
}

TEST(KitImage, DecodesEveryFormatToTheSamePixels) {
    for (const DecodeCase &c : decodeCases()) {
        SCOPED_TRACE(c.name);
        KitImage image;
        ASSERT_TRUE(image.decode(c.path, c.bytes.data(), c.bytes.size()));
        expectSamePicture(image, c.expected, c.tolerance);
    }
}

// Each case must fail, leave the image empty at width 0, and put its path in quotes in the log.
TEST(KitImage, BadDataIsALoggedFailure) {
    TestFiles::TempDir dir;
    ASSERT_TRUE(KitLog::open(dir.file("log.txt"), "test", "1"));

    Bytes damagedPng = ownPng(distinctPicture());
    // The encoder's PNG ends with the 12-byte IEND chunk after the 4-byte IDAT checksum, so size −
    // 20 falls in the compressed data four bytes before that checksum.
    damagedPng[damagedPng.size() - 20] ^= 0xFF;  // inside the image data: its checksum fails
    const Bytes random = randomBytes(300);
    struct Case {
        const char *name;
        std::string path;
        Bytes bytes;
    };
    const Case cases[] = {
        {"truncated PNG", "cut.png", firstHalf(ownPng(distinctPicture()))},
        {"damaged PNG", "damaged.png", damagedPng},
        {"truncated JPEG", "cut.jpg", jpegCutInScan(jpegBytes(blocksPicture()))},
        {"random bytes as PNG", "random.png", random},
        {"random bytes as JPEG", "random.jpg", random},
        {"random bytes, unknown extension", "random.dat", random},
        {"empty buffer", "empty.png", {}},
        {"JPEG 2000", "picture.jp2", random},
        {"PNG wider than the limit", "wide.png", grey16Png(KitImage::kMaxSide + 1, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KitImage image;
        EXPECT_FALSE(image.decode(c.path, c.bytes.data(), c.bytes.size()));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(image.getWidth(), 0);
    }
    KitLog::close();
    const std::string log = TestFiles::readFile(dir.file("log.txt"));
    for (const Case &c : cases)
        EXPECT_NE(log.find("\"" + c.path + "\""), std::string::npos) << c.path;
}

// Big-endian, the byte order PNG uses for its lengths, sizes and checksums.
void appendBig32(Bytes &out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

// The CRC-32 that PNG stores after each chunk, computed bit by bit over the chunk type and data.
uint32_t crc32Of(const unsigned char *bytes, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; i++) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; bit++)
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// A PNG signature, a header chunk claiming the size, and where the pixel data would begin, none of it.
Bytes pngClaiming(uint32_t width, uint32_t height) {
    // The PNG signature, then the IHDR length 13 and its type.
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    appendBig32(out, width);
    appendBig32(out, height);
    out.insert(out.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, not interlaced
    // The checksum covers offset 12 on: the 4-byte chunk type and the 13 data bytes, 17 bytes.
    appendBig32(out, crc32Of(&out[12], out.size() - 12));
    // An IDAT chunk header of length 0, and then the file ends with no pixel data.
    out.insert(out.end(), {0, 0, 0, 0, 'I', 'D', 'A', 'T'});
    return out;
}

// A small whole JPEG whose frame header claims the size.
Bytes jpegClaiming(uint16_t width, uint16_t height) {
    Bytes out = jpegBytes(blocksPicture());
    const unsigned char startOfFrame[] = {0xFF, 0xC0};
    // After the SOF0 marker come a 2-byte length and a 1-byte precision, so the big-endian height
    // starts 5 bytes on, followed by the width.
    const size_t at = std::search(out.begin(), out.end(), startOfFrame, startOfFrame + 2) - out.begin() + 5;
    const unsigned char size[] = {uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width)};
    std::copy(size, size + 4, out.begin() + at);
    return out;
}

Bytes gifClaiming(uint16_t width, uint16_t height) {
    Bytes out = kGif;
    const unsigned char size[] = {uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8)};
    // The logical screen size sits right after the 6-byte signature, as little-endian width then
    // height.
    std::copy(size, size + 4, out.begin() + 6);
    return out;
}

Bytes tgaClaiming(uint16_t width, uint16_t height) {
    // An 18-byte TGA header: image type 2 at byte 2, little-endian width and height at 12 and 14,
    // 32 bits a pixel, and descriptor 8; no pixel bytes follow.
    return {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8), uint8_t(height),
            uint8_t(height >> 8), 32, 8};
}

Bytes bmpClaiming(uint32_t width, uint32_t height) {
    Bytes out = {'B', 'M'};
    // A 14-byte file header (claiming 58 bytes, with pixels at 54) and a 40-byte info header with
    // one plane and 32 bits packed into one word, and no compression: 54 bytes in all and no
    // pixels.
    for (uint32_t value : {54u + 4u, 0u, 54u, 40u, width, height, 1u | 32u << 16, 0u, 0u, 0u, 0u, 0u, 0u})
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(uint8_t(value >> shift));
    return out;
}

// Every file is under 1024 bytes, so the refusal cannot rest on decoding pixels; the log must name
// the claimed size as out of range. 4096 x 4097 is refused while 4096 x 4096 passes its header.
TEST(KitImage, AHeaderClaimingAHugePictureIsRefusedBeforeDecoding) {
    TestFiles::TempDir dir;
    ASSERT_TRUE(KitLog::open(dir.file("log.txt"), "test", "1"));
    struct Case {
        std::string path;
        Bytes bytes;
        const char *size;
    };
    const Case cases[] = {
        {"huge.png", pngClaiming(16384, 16384), "16384x16384"},
        {"huge.jpg", jpegClaiming(16384, 16384), "16384x16384"},
        {"huge.gif", gifClaiming(16384, 16384), "16384x16384"},
        {"huge.tga", tgaClaiming(16384, 16384), "16384x16384"},
        {"huge.bmp", bmpClaiming(16384, 16384), "16384x16384"},
        {"one row too many.png", pngClaiming(4096, 4097), "4096x4097"},
        {"far too wide.png", pngClaiming(16385, 1), "16385x1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_LT(c.bytes.size(), 1024u);
        KitImage image;
        EXPECT_FALSE(image.decode(c.path, c.bytes.data(), c.bytes.size()));
    }
    // The largest picture allowed passes its header and fails only for the pixels it lacks.
    KitImage largest;
    const Bytes largestBytes = pngClaiming(4096, 4096);
    EXPECT_FALSE(largest.decode("largest.png", largestBytes.data(), largestBytes.size()));
    KitLog::close();

    const std::string log = TestFiles::readFile(dir.file("log.txt"));
    for (const Case &c : cases) {
        EXPECT_NE(log.find("\"" + c.path + "\": cannot decode: size " + c.size + " out of range"), std::string::npos)
            << c.path << "\n" << log;
    }
    EXPECT_NE(log.find("\"largest.png\""), std::string::npos);
    // The largest allowed size must not be reported as out of range.
    EXPECT_EQ(log.find("size 4096x4096"), std::string::npos) << log;
}

// A TGA header with its pixel bytes: type 2 uncompressed or 10 run-length coded, 32 bits a pixel.
Bytes tgaWith(uint8_t type, uint16_t width, uint16_t height, const Bytes &data) {
    // Only the type byte is overwritten; pixel bytes follow the 18-byte header directly.
    Bytes out = tgaClaiming(width, height);
    out[2] = type;
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// 24 bits a pixel: rows padded to four bytes, the last one cut where its padding would begin.
Bytes bmpWithoutLastPadding(const KitImage &image) {
    Bytes out;
    const Bytes rgb = channels(image, 3);
    stbi_write_bmp_to_func(appendBytes, &out, image.getWidth(), image.getHeight(), 3, rgb.data());
    // Row padding is −width · 3 & 3: for width 5, a 15-byte row needs 1 byte, which is cut from
    // the file's end.
    out.resize(out.size() - size_t(-image.getWidth() * 3 & 3));
    return out;
}

// 3872 x 3872 is 14,992,384 pixels, under 4096 x 4096, so these files pass the size check and must
// fail on their byte count, logged as "N bytes cannot hold".
TEST(KitImage, AFileTooSmallForItsPixelsIsRefusedBeforeDecoding) {
    TestFiles::TempDir dir;
    ASSERT_TRUE(KitLog::open(dir.file("log.txt"), "test", "1"));
    // About 15 million pixels: within the size limit.
    const uint16_t kSide = 3872;
    // Two run packets: 0xFF is a run of 128 pixels sharing one 4-byte value, 256 pixels in all.
    const Bytes runs = {0xFF, 1, 2, 3, 4, 0xFF, 1, 2, 3, 4};
    struct Case {
        std::string path;
        Bytes bytes;
    };
    // One run of 128 for 129 pixels, and 7 bytes for two 4-byte pixels, each fall one short.
    const Case cases[] = {
        {"flat.tga", tgaWith(2, kSide, kSide, {1, 2})},
        {"runs.tga", tgaWith(10, kSide, kSide, runs)},
        {"one run short.tga", tgaWith(10, 129, 1, {0xFF, 1, 2, 3, 4})},
        {"one byte short.tga", tgaWith(2, 2, 1, {1, 2, 3, 4, 5, 6, 7})},
        {"flat.bmp", bmpClaiming(kSide, kSide)},
        {"flat.png", pngClaiming(kSide, kSide)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        KitImage image;
        EXPECT_FALSE(image.decode(c.path, c.bytes.data(), c.bytes.size()));
    }
    KitLog::close();
    const std::string log = TestFiles::readFile(dir.file("log.txt"));
    for (const Case &c : cases) {
        // The logged byte count is the whole file's size, header included.
        const std::string line = "\"" + c.path + "\": cannot decode: " + std::to_string(c.bytes.size()) + " bytes";
        EXPECT_NE(log.find(line + " cannot hold"), std::string::npos) << c.path << "\n" << log;
    }
}

// Counterparts of the too-small cases, each holding exactly enough.
TEST(KitImage, AFileJustLargeEnoughForItsPixelsDecodes) {
    std::vector<uint32_t> opaque;
    // An opaque copy of the distinct picture, since a 24-bit BMP keeps no alpha.
    for (int i = 0; i < 15; i++)
        opaque.push_back(distinctPicture().getPixels()[i] | 0xFF000000u);
    const KitImage odd = picture(5, 3, opaque);
    // TGA stores blue, green, red, alpha, so bytes 1, 2, 3, 4 read as argb(4, 3, 2, 1).
    const std::vector<uint32_t> run(128, argb(4, 3, 2, 1));
    const DecodeCase cases[] = {
        {"one run of 128 pixels", "run.tga", tgaWith(10, 128, 1, {0xFF, 1, 2, 3, 4}), picture(128, 1, run), 0},
        {"uncompressed, nothing to spare", "flat.tga", tgaWith(2, 2, 1, {1, 2, 3, 4, 1, 2, 3, 4}),
         picture(2, 1, {argb(4, 3, 2, 1), argb(4, 3, 2, 1)}), 0},
        {"BMP without the last row's padding", "odd.bmp", bmpWithoutLastPadding(odd), odd, 0},
    };
    for (const DecodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        KitImage image;
        ASSERT_TRUE(image.decode(c.path, c.bytes.data(), c.bytes.size()));
        expectSamePicture(image, c.expected, 0);
    }
}

// Every prefix and every one-byte corruption of every fixture either decodes or fails; none may crash.
TEST(KitImage, DamagedVariantsNeverCrash) {
    // Fixtures over 4096 bytes are skipped. Each remaining one is decoded at every prefix length
    // from 0 to size − 1, and with each byte flipped in turn, and the results are ignored.
    for (const DecodeCase &c : decodeCases()) {
        if (c.bytes.size() > 4096)
            continue;
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.bytes.size(); i++) {
            KitImage image;
            image.decode(c.path, c.bytes.data(), i);
            Bytes damaged = c.bytes;
            damaged[i] ^= 0xFF;
            image.decode(c.path, damaged.data(), damaged.size());
        }
    }
}

// A mask's grey becomes the alpha and the colour is kept: black gives 0x00, grey 0x80 gives 0x80,
// white gives 0xFF.
TEST(KitImage, MaskGreyBecomesAlpha) {
    KitImage image = picture(3, 1, {0xFF102030, 0x80405060, 0x00708090});
    const KitImage mask = picture(3, 1, {0xFF000000, 0xFF808080, 0xFFFFFFFF});
    ASSERT_TRUE(image.applyMask(mask));
    expectSamePicture(image, picture(3, 1, {0x00102030, 0x80405060, 0xFF708090}), 0);

    const KitImage wrongSize = picture(1, 3, {0, 0, 0});
    // A mask of another size is refused and leaves the image unchanged.
    EXPECT_FALSE(image.applyMask(wrongSize));
    expectSamePicture(image, picture(3, 1, {0x00102030, 0x80405060, 0xFF708090}), 0);

    KitImage alone = mask;
    // A mask on its own becomes white, with its grey as alpha.
    alone.convertMaskToAlpha();
    expectSamePicture(alone, picture(3, 1, {0x00FFFFFF, 0x80FFFFFF, 0xFFFFFFFF}), 0);
}

TEST(KitImage, ScaleResamples) {
    struct Case {
        const char *name;
        int width, height;
        std::vector<uint32_t> pixels;
        int newWidth, newHeight;
        std::vector<uint32_t> expected;
    };
    const uint32_t a = 0xFF102030, b = 0x80FFFFFF, c = 0xFFFF0000, d = 0x40000080;
    // In the uneven shrink each output pixel covers 1.5 inputs, so the first is (0 + 0x5A · 0.5) /
    // 1.5 = 30 = 0x1E and the second (0x5A · 0.5 + 0xB4) / 1.5 = 150 = 0x96. Colour is weighted by
    // alpha, so opaque red averaged with clear green gives red at alpha 0x80.
    const Case cases[] = {
        {"blocks shrink to their colours", 4, 4, {a, a, b, b, a, a, b, b, c, c, d, d, c, c, d, d}, 2, 2, {a, b, c, d}},
        {"uneven shrink weighs partial pixels", 3, 1, {0xFF000000, 0xFF5A5A5A, 0xFFB4B4B4}, 2, 1,
         {0xFF1E1E1E, 0xFF969696}},
        {"transparent colour does not bleed", 2, 1, {0xFFFF0000, 0x0000FF00}, 1, 1, {0x80FF0000}},
        {"growth interpolates", 2, 1, {0xFF000000, 0xFFFFFFFF}, 4, 1,
         {0xFF000000, 0xFF404040, 0xFFBFBFBF, 0xFFFFFFFF}},
        {"growth in both directions keeps a flat picture", 1, 1, {b}, 3, 2, {b, b, b, b, b, b}},
    };
    // The growth values match sampling at output centres, (i + 0.5) / 2 − 0.5, held to the ends:
    // 0.25 · 255 ≈ 64 = 0x40 and 0.75 · 255 ≈ 191 = 0xBF.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KitImage image = picture(c.width, c.height, c.pixels);
        ASSERT_TRUE(image.scale(c.newWidth, c.newHeight));
        expectSamePicture(image, picture(c.newWidth, c.newHeight, c.expected), 0);
    }
    KitImage image = picture(1, 1, {a});
    // A zero side is refused.
    EXPECT_FALSE(image.scale(0, 1));
}

TEST(KitImage, SavePNGWritesAFileThatDecodes) {
    TestFiles::TempDir dir;
    const KitImage distinct = distinctPicture();
    ASSERT_TRUE(distinct.savePNG(dir.file("shot.png")));
    const std::string file = TestFiles::readFile(dir.file("shot.png"));
    KitImage image;
    ASSERT_TRUE(image.decode("shot.png", reinterpret_cast<const unsigned char *>(file.data()), file.size()));
    expectSamePicture(image, distinct, 0);

    // Saving fails into a folder that does not exist, and for an empty image.
    EXPECT_FALSE(distinct.savePNG(dir.file("missing/folder/shot.png")));
    EXPECT_FALSE(KitImage().savePNG(dir.file("empty.png")));
}

}  // namespace

}  // namespace KitImageTests
