// Image codecs: libpng, libjpeg and stb_image behind one decode call, PNG encoding and resampling.
#include "kit/KitImage.h"

#include "kit/KitLog.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>
#include <stb_image.h>

namespace {

enum class Format { Unknown, Png, Jpeg, Stb, Jpeg2000 };

// PNG and JPEG rows are decoded as B, G, R, A bytes straight into the 0xAARRGGBB words.
static_assert(std::endian::native == std::endian::little, "pixel words are decoded as little-endian bytes");

struct Picture {
    int width = 0;
    int height = 0;
    KitImage::Pixels pixels;
    bool opaque = false;  // every alpha 255
};

bool sizeInRange(unsigned long width, unsigned long height) {
    return width > 0 && height > 0 && width <= KitImage::kMaxSide && height <= KitImage::kMaxSide &&
           (unsigned long long)width * height <= (unsigned long long)KitImage::kMaxArea;
}

std::string sizeError(unsigned long width, unsigned long height) {
    return "size " + std::to_string(width) + "x" + std::to_string(height) + " out of range (at most " +
           std::to_string(KitImage::kMaxSide) + " a side and " + std::to_string(KitImage::kMaxArea) + " pixels)";
}

std::string roomError(size_t size, unsigned long width, unsigned long height) {
    return std::to_string(size) + " bytes cannot hold " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels";
}

uint32_t argb(unsigned r, unsigned g, unsigned b, unsigned a) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

bool allOpaque(const KitImage::Pixels &words) {
    uint32_t all = 0xFFFFFFFFu;
    for (uint32_t word : words)
        all &= word;
    return all >> 24 == 0xFF;
}

// R, G, B, A bytes (the word buffer itself, where a decoder wrote them there) into 0xAARRGGBB words; tells
// whether every alpha is 255 (found on the way, for nothing).
bool rgbaBytesToArgb(const unsigned char *bytes, KitImage::Pixels &words) {
    unsigned alphas = 0xFF;
    for (size_t i = 0; i < words.size(); i++) {
        const unsigned char *p = bytes + i * 4;
        alphas &= p[3];
        words[i] = argb(p[0], p[1], p[2], p[3]);
    }
    return alphas == 0xFF;
}

// --- Format choice ---

Format formatFromSignature(const unsigned char *bytes, size_t size) {
    static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto startsWith = [&](const void *magic, size_t length) {
        return size >= length && std::memcmp(bytes, magic, length) == 0;
    };
    if (startsWith(kPng, sizeof kPng))
        return Format::Png;
    if (startsWith("\xFF\xD8\xFF", 3))
        return Format::Jpeg;
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6) || startsWith("BM", 2))
        return Format::Stb;
    return Format::Unknown;
}

Format formatFromExtension(const std::string &path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return Format::Unknown;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "png")
        return Format::Png;
    if (ext == "jpg" || ext == "jpeg")
        return Format::Jpeg;
    if (ext == "gif" || ext == "tga" || ext == "bmp")
        return Format::Stb;
    if (ext == "jpf" || ext == "jp2" || ext == "j2k")
        return Format::Jpeg2000;
    return Format::Unknown;
}

// --- PNG through libpng ---

struct PngError {
    char message[200] = "";
};

struct PngSource {
    const unsigned char *bytes;
    size_t size;
    size_t pos;
};

[[noreturn]] void pngFail(png_structp png, png_const_charp message) {
    auto *error = static_cast<PngError *>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message);
    png_longjmp(png, 1);
}

void pngIgnoreWarning(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep out, size_t count) {
    auto *source = static_cast<PngSource *>(png_get_io_ptr(png));
    if (count > source->size - source->pos)
        png_error(png, "data ends early");
    std::memcpy(out, source->bytes + source->pos, count);
    source->pos += count;
}

// The functions holding a setjmp keep no objects with destructors: libpng and libjpeg leave by longjmp.
bool pngReadHeader(png_structp png, png_infop info, png_uint_32 &width, png_uint_32 &height, int &bitsPerPixel) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    bitsPerPixel = png_get_bit_depth(png, info) * png_get_channels(png, info);  // as stored, before expansion
    png_set_expand(png);  // palette, grey below 8 bits, tRNS
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool pngReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    return true;
}

bool decodePng(const unsigned char *bytes, size_t size, Picture &out, std::string &error) {
    PngError pngError;
    PngSource source{bytes, size, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngError, pngFail, pngIgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    struct Guard {
        png_structp &png;
        png_infop &info;
        ~Guard() { png_destroy_read_struct(&png, &info, nullptr); }
    } guard{png, info};
    if (!info) {
        error = "out of memory";
        return false;
    }
    png_set_read_fn(png, &source, pngRead);

    png_uint_32 width = 0, height = 0;
    int bitsPerPixel = 0;
    if (!pngReadHeader(png, info, width, height, bitsPerPixel)) {
        error = pngError.message;
        return false;
    }
    if (!sizeInRange(width, height)) {
        error = sizeError(width, height);
        return false;
    }
    // Deflate expands a byte into at most 1032, so the file bounds the pixel bytes it can hold.
    const unsigned long long kDeflateExpansion = 1032;
    if ((unsigned long long)width * height * unsigned(bitsPerPixel) / 8 > kDeflateExpansion * size) {
        error = roomError(size, width, height);
        return false;
    }
    if (png_get_rowbytes(png, info) != size_t(width) * 4) {
        error = "unexpected pixel layout";
        return false;
    }
    out.pixels.resize(size_t(width) * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; y++)
        rows[y] = reinterpret_cast<png_bytep>(out.pixels.data() + size_t(y) * width);
    if (!pngReadRows(png, rows.data())) {
        error = pngError.message;
        return false;
    }
    out.opaque = allOpaque(out.pixels);
    out.width = int(width);
    out.height = int(height);
    return true;
}

// --- JPEG through libjpeg ---

struct JpegErrors {
    jpeg_error_mgr base;  // first: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegFail(j_common_ptr cinfo) {
    auto *errors = reinterpret_cast<JpegErrors *>(cinfo->err);
    cinfo->err->format_message(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg pads a cut-off file with grey and calls it a warning; we call it a damaged file. Other
// warnings (stray bytes between markers and the like) still leave a whole picture.
void jpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        jpegFail(cinfo);
}

bool jpegReadHeader(jpeg_decompress_struct &cinfo, JpegErrors &errors, const unsigned char *bytes, size_t size) {
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRA;
    return true;
}

bool jpegReadRows(jpeg_decompress_struct &cinfo, JpegErrors &errors, unsigned char *pixels) {
    if (setjmp(errors.jump))
        return false;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 4)
        return false;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + size_t(cinfo.output_scanline) * cinfo.output_width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    return true;
}

bool decodeJpeg(const unsigned char *bytes, size_t size, Picture &out, std::string &error) {
    JpegErrors errors{};
    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegFail;
    errors.base.emit_message = jpegMessage;
    // Safe on a struct that was never created: it only frees what exists.
    struct Guard {
        jpeg_decompress_struct &cinfo;
        ~Guard() { jpeg_destroy_decompress(&cinfo); }
    } guard{cinfo};

    if (!jpegReadHeader(cinfo, errors, bytes, size)) {
        error = errors.message;
        return false;
    }
    if (!sizeInRange(cinfo.image_width, cinfo.image_height)) {
        error = sizeError(cinfo.image_width, cinfo.image_height);
        return false;
    }
    // Scaling is off, so the output has the image's size.
    out.pixels.resize(size_t(cinfo.image_width) * cinfo.image_height);
    if (!jpegReadRows(cinfo, errors, reinterpret_cast<unsigned char *>(out.pixels.data()))) {
        error = errors.message[0] ? errors.message : "unsupported colour space";
        return false;
    }
    out.opaque = true;  // no alpha in a JPEG: the decoder fills it with 255
    out.width = int(cinfo.image_width);
    out.height = int(cinfo.image_height);
    return true;
}

// --- GIF, TGA and BMP through stb_image ---

unsigned readLe16(const unsigned char *bytes) { return unsigned(bytes[0]) | unsigned(bytes[1]) << 8; }

uint32_t readLe32(const unsigned char *bytes) { return readLe16(bytes) | uint32_t(readLe16(bytes + 2)) << 16; }

// Whether an uncompressed BMP's rows fit after its headers (a palette or a later offset only takes more room);
// the last row may lack its padding.
bool bmpFitsFile(const unsigned char *bytes, size_t size, unsigned long width, unsigned long height) {
    if (size < 18)
        return false;
    const uint32_t headerSize = readLe32(bytes + 14);
    const size_t bitsAt = headerSize == 12 ? 24 : 28;
    if (size < bitsAt + 2)
        return false;
    const unsigned long long rowBytes = ((unsigned long long)width * readLe16(bytes + bitsAt) + 7) / 8;
    const unsigned long long paddedRow = (rowBytes + 3) / 4 * 4;
    const unsigned long long dataAt = 14ULL + headerSize;
    return dataAt <= size && (height - 1) * paddedRow + rowBytes <= size - dataAt;
}

// Whether a TGA's pixels fit after its header and id (its palette is not counted): uncompressed, every pixel
// takes its bytes; run-length coded, a packet of a count byte and one pixel stands for at most 128 pixels.
bool tgaFitsFile(const unsigned char *bytes, size_t size, unsigned long width, unsigned long height) {
    const size_t kHeader = 18;
    const unsigned long long kPixelsPerPacket = 128;
    if (size < kHeader || size - kHeader < bytes[0])
        return false;
    const unsigned long long room = size - kHeader - bytes[0], pixels = (unsigned long long)width * height;
    const unsigned pixelBytes = (bytes[16] + 7u) / 8u;
    if (bytes[2] & 8)
        return pixels <= room / (1 + pixelBytes) * kPixelsPerPacket;
    return pixels * pixelBytes <= room;
}

// A GIF may paint a small frame on a large canvas, so only BMP and TGA are held to their file's size. stb
// tries TGA last, and a TGA header is told by its colour-map type of 0 or 1, which no other of its formats
// begins with.
bool stbFitsFile(const unsigned char *bytes, size_t size, unsigned long width, unsigned long height) {
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return bmpFitsFile(bytes, size, width, height);
    if (size >= 2 && bytes[1] <= 1)
        return tgaFitsFile(bytes, size, width, height);
    return true;
}

bool decodeStb(const unsigned char *bytes, size_t size, Picture &out, std::string &error) {
    if (size > size_t(INT32_MAX)) {
        error = "file too large";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, int(size), &width, &height, &channels)) {
        error = stbi_failure_reason();
        return false;
    }
    if (!sizeInRange(unsigned(width), unsigned(height))) {
        error = sizeError(unsigned(width), unsigned(height));
        return false;
    }
    if (!stbFitsFile(bytes, size, unsigned(width), unsigned(height))) {
        error = roomError(size, unsigned(width), unsigned(height));
        return false;
    }
    unsigned char *rgba = stbi_load_from_memory(bytes, int(size), &width, &height, &channels, 4);
    if (!rgba) {
        error = stbi_failure_reason();
        return false;
    }
    out.pixels.resize(size_t(width) * height);
    out.opaque = rgbaBytesToArgb(rgba, out.pixels);
    stbi_image_free(rgba);
    out.width = width;
    out.height = height;
    return true;
}

// --- Scaling ---

// The source pixels one destination pixel along an axis is made of, with their weights (summing to 1).
struct Tap {
    int first;
    std::vector<float> weights;
};

std::vector<Tap> resampleTaps(int from, int to) {
    std::vector<Tap> taps(to);
    const double ratio = double(from) / to;
    for (int i = 0; i < to; i++) {
        Tap &tap = taps[i];
        if (to <= from) {
            // Area average: every source pixel counts by how much of it the destination pixel covers.
            const double begin = i * ratio, end = (i + 1) * ratio;
            tap.first = int(begin);
            const int last = std::min(int(std::ceil(end)), from) - 1;
            for (int x = tap.first; x <= last; x++)
                tap.weights.push_back(float((std::min(end, x + 1.0) - std::max(begin, double(x))) / ratio));
        } else {
            const double centre = std::clamp((i + 0.5) * ratio - 0.5, 0.0, double(from - 1));
            tap.first = std::min(int(centre), std::max(from - 2, 0));
            const float f = float(centre - tap.first);
            tap.weights = from > 1 ? std::vector<float>{1 - f, f} : std::vector<float>{1};
        }
    }
    return taps;
}

// Resamples `lines` lines of premultiplied RGBA floats along one axis. Steps count pixels: `pixelStep`
// between neighbours on a line, `lineStep` between the starts of lines.
void resampleLines(const std::vector<float> &in, std::vector<float> &out, const std::vector<Tap> &taps, int lines,
                   size_t inPixelStep, size_t inLineStep, size_t outPixelStep, size_t outLineStep) {
    for (int line = 0; line < lines; line++) {
        for (size_t i = 0; i < taps.size(); i++) {
            float sum[4] = {0, 0, 0, 0};
            const Tap &tap = taps[i];
            for (size_t k = 0; k < tap.weights.size(); k++) {
                const float *p = &in[(line * inLineStep + (tap.first + k) * inPixelStep) * 4];
                for (int c = 0; c < 4; c++)
                    sum[c] += p[c] * tap.weights[k];
            }
            std::copy(sum, sum + 4, &out[(line * outLineStep + i * outPixelStep) * 4]);
        }
    }
}

unsigned toByte(float value) {
    return unsigned(std::clamp(std::lround(value), 0L, 255L));
}

// --- PNG encoding ---

void pngWrite(png_structp png, png_bytep data, size_t count) {
    auto *out = static_cast<std::vector<unsigned char> *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void pngFlush(png_structp) {}

bool pngWriteAll(png_structp png, png_infop info, int width, int height, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

bool fail(const std::string &path, const std::string &reason) {
    KitLog::write("KitImage: \"%s\": %s", path.c_str(), reason.c_str());
    return false;
}

}  // namespace

bool KitImage::decode(const std::string &path, const unsigned char *bytes, size_t size) {
    clear();
    if (!bytes || size == 0)
        return fail(path, "no data");

    // Game art is often saved under the wrong extension; a recognised signature wins.
    Format format = formatFromSignature(bytes, size);
    if (format == Format::Unknown)
        format = formatFromExtension(path);

    Picture picture;
    std::string error;
    bool decoded = false;
    switch (format) {
    case Format::Png:
        decoded = decodePng(bytes, size, picture, error);
        break;
    case Format::Jpeg:
        decoded = decodeJpeg(bytes, size, picture, error);
        break;
    case Format::Stb:
        decoded = decodeStb(bytes, size, picture, error);
        break;
    case Format::Jpeg2000:
        return fail(path, "JPEG 2000 is not supported");
    case Format::Unknown:
        return fail(path, "unknown image format");
    }
    if (!decoded)
        return fail(path, "cannot decode: " + error);
    mWidth = picture.width;
    mHeight = picture.height;
    mPixels = std::move(picture.pixels);
    mOpaque = picture.opaque;
    return true;
}

bool KitImage::setPixels(const uint32_t *pixels, int width, int height) {
    clear();
    if (!pixels || !sizeInRange(unsigned(width), unsigned(height)))
        return false;
    // Copied as one block: assigning from a range would construct the words one by one. memcpy, not copy_n's
    // memmove, which the address sanitizer does byte by byte.
    mPixels.resize(size_t(width) * height);
    std::memcpy(mPixels.data(), pixels, mPixels.size() * sizeof(uint32_t));
    mWidth = width;
    mHeight = height;
    mOpaque = allOpaque(mPixels);
    return true;
}

bool KitImage::applyMask(const KitImage &mask) {
    if (mask.mWidth != mWidth || mask.mHeight != mHeight) {
        KitLog::write("KitImage: mask of %dx%d does not fit a picture of %dx%d", mask.mWidth, mask.mHeight, mWidth,
                    mHeight);
        return false;
    }
    // A grey mask has equal channels; the low byte is the one every reader of masks here takes.
    for (size_t i = 0; i < mPixels.size(); i++)
        mPixels[i] = (mPixels[i] & 0x00FFFFFFu) | ((mask.mPixels[i] & 0xFFu) << 24);
    mOpaque = allOpaque(mPixels);
    return true;
}

void KitImage::convertMaskToAlpha() {
    for (uint32_t &pixel : mPixels)
        pixel = ((pixel & 0xFFu) << 24) | 0x00FFFFFFu;
    mOpaque = allOpaque(mPixels);
}

bool KitImage::scale(int width, int height) {
    if (isEmpty() || !sizeInRange(unsigned(width), unsigned(height))) {
        KitLog::write("KitImage: cannot scale %dx%d to %dx%d", mWidth, mHeight, width, height);
        return false;
    }
    // Premultiplied, so the colour of transparent pixels does not bleed into their neighbours.
    std::vector<float> source(mPixels.size() * 4);
    for (size_t i = 0; i < mPixels.size(); i++) {
        const uint32_t p = mPixels[i];
        const float alpha = float(p >> 24);
        float *out = &source[i * 4];
        out[0] = float((p >> 16) & 0xFF) * alpha / 255;
        out[1] = float((p >> 8) & 0xFF) * alpha / 255;
        out[2] = float(p & 0xFF) * alpha / 255;
        out[3] = alpha;
    }
    std::vector<float> rowsDone(size_t(width) * mHeight * 4);
    resampleLines(source, rowsDone, resampleTaps(mWidth, width), mHeight, 1, mWidth, 1, width);
    std::vector<float> done(size_t(width) * height * 4);
    resampleLines(rowsDone, done, resampleTaps(mHeight, height), width, width, 1, width, 1);

    mPixels.resize(size_t(width) * height);
    for (size_t i = 0; i < mPixels.size(); i++) {
        const float *p = &done[i * 4];
        const float toStraight = p[3] > 0 ? 255 / p[3] : 0;
        mPixels[i] = argb(toByte(p[0] * toStraight), toByte(p[1] * toStraight), toByte(p[2] * toStraight),
                          toByte(p[3]));
    }
    mWidth = width;
    mHeight = height;
    mOpaque = allOpaque(mPixels);
    return true;
}

bool KitImage::encodePNG(std::vector<unsigned char> &out) const {
    out.clear();
    if (isEmpty())
        return false;
    std::vector<unsigned char> rgba(mPixels.size() * 4);
    for (size_t i = 0; i < mPixels.size(); i++) {
        const uint32_t p = mPixels[i];
        unsigned char *q = &rgba[i * 4];
        q[0] = (p >> 16) & 0xFF;
        q[1] = (p >> 8) & 0xFF;
        q[2] = p & 0xFF;
        q[3] = p >> 24;
    }
    std::vector<png_bytep> rows(mHeight);
    for (int y = 0; y < mHeight; y++)
        rows[y] = &rgba[size_t(y) * mWidth * 4];

    PngError pngError;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, pngFail, pngIgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        png_set_write_fn(png, &out, pngWrite, pngFlush);
        written = pngWriteAll(png, info, mWidth, mHeight, rows.data());
    }
    png_destroy_write_struct(&png, &info);
    if (!written)
        out.clear();
    return written;
}

bool KitImage::savePNG(const std::string &path) const {
    if (isEmpty())
        return fail(path, "nothing to save");
    std::vector<unsigned char> bytes;
    if (!encodePNG(bytes))
        return fail(path, "cannot encode");
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    if (!file)
        return fail(path, "cannot write");
    return true;
}

void KitImage::clear() {
    mWidth = 0;
    mHeight = 0;
    mPixels.clear();
    mOpaque = false;
}
