/*
 * Parses the two forms of a vertex animation into a VaoData. ReadBinary loads the file's bytes and
 * hands them to ReadBinaryData. ReadBinaryData reads a little-endian header, the faces and the
 * per-frame vertex positions; tagged 1.1 and 1.2 files add frame opacities and marker positions.
 * Each count is checked through ByteCursor against the bytes left before anything is allocated.
 * ReadXml feeds each start tag to ReadXmlElement to fill an XmlContent, checks that the counts
 * agree, and rebuilds faces in frame-0 depth order from DepthOrder. FindMarkers then picks one
 * vertex per marker.
 */
#include "objects/VaoReader.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <utility>

#include "core/Strings.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"
#include "objects/VaoData.h"

namespace Vesk {

namespace {

const float kMarkerDepth = -100.0f;  // a vertex this deep in frame 0 is a marker's

// Little-endian values from a byte block, never past its end.
class ByteCursor {
public:
    ByteCursor(const unsigned char *bytes, size_t size) : mBytes(bytes), mLeft(size) {}

    size_t Left() const { return mLeft; }
    // A short read copies nothing and leaves the cursor where it was.
    bool Copy(void *out, size_t size) {
        if (size > mLeft)
            return false;
        std::memcpy(out, mBytes, size);
        mBytes += size;
        mLeft -= size;
        return true;
    }
    bool Int(int &value) {
        unsigned char b[4];
        if (!Copy(b, 4))
            return false;
        // Bytes are put together low first, whatever the host's byte order: 01 00 00 00 reads as
        // 1.
        value = int(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
        return true;
    }
    bool Float(float &value) {
        int bits;
        if (!Int(bits))
            return false;
        // The float's bits are those of the integer just read.
        std::memcpy(&value, &bits, 4);
        return true;
    }
    // `count` floats into `out`, which has room for them.
    bool Floats(float *out, size_t count) {
        for (size_t i = 0; i < count; ++i)
            if (!Float(out[i]))
                return false;
        return true;
    }
    // Whether `count` records of `size` bytes fit in what is left.
    bool Fits(uint64_t count, size_t size) const { return count <= mLeft / size; }

private:
    const unsigned char *mBytes;
    size_t mLeft;
};

// Always false, so callers can return its result directly.
bool Refuse(const std::string &name, const std::string &why) {
    KitLog::write("VaoReader: %s is damaged (%s); not loaded", name.c_str(), why.c_str());
    return false;
}

// The attribute read with the scanf conversion ("%d" or "%f"); false when it is missing or not a number.
template <class T>
bool ScanAttribute(const XMLElement &element, const wchar_t *name, const wchar_t *conversion, T &value) {
    // swscanf reports how many conversions succeeded, so exactly 1 means the value was read.
    return element.HasAttribute(name) && std::swscanf(element.GetAttribute(name).c_str(), conversion, &value) == 1;
}

// What the XML form gives, before the faces are put in depth order.
struct XmlContent {
    // Whether the root and the world_center_object elements were seen; ReadXml refuses the file
    // without either.
    bool mRoot = false, mCenter = false;
    int mFrameCount = 0, mFps = 0, mFaceCount = 0;
    std::vector<float> mUv;         // u v per vertex
    std::vector<float> mPositions;  // x y z per vertex, frame after frame
    std::vector<float> mAlpha;
};

// Reads one start tag; false with the reason when a required value is missing.
bool ReadXmlElement(const XMLElement &element, XmlContent &content, VaoData &data, std::string &why) {
    const std::wstring section = element.GetSection(), name = element.GetName();
    auto require = [&why](bool read, const char *what) {
        if (!read)
            why = std::string("no number in ") + what;
        return read;
    };
    if (section.empty() && name == L"animation") {
        content.mRoot = true;
        // A root without a version attribute counts as "1.0".
        data.mVersion = element.GetAttribute(L"version", L"1.0");
        // Stops before the counts are read; ReadXml stops on this version too.
        if (data.mVersion == L"2.0")
            return true;
        if (!require(ScanAttribute(element, L"frames_count", L"%d", content.mFrameCount), "frames_count") ||
            !require(ScanAttribute(element, L"fps", L"%d", data.mFps), "fps") ||
            !require(ScanAttribute(element, L"numFaces", L"%d", content.mFaceCount), "numFaces"))
            return false;
        data.mTextureName = element.GetAttribute(L"texture_name");
    } else if (section == L"animation/texture_coords" && name == L"coord") {
        float u, v;
        if (!require(ScanAttribute(element, L"u", L"%f", u) && ScanAttribute(element, L"v", L"%f", v), "coord"))
            return false;
        // Two floats per coord; ReadXml later requires exactly two per vertex.
        content.mUv.insert(content.mUv.end(), {u, v});
    } else if (section == L"animation" && name == L"frame") {
        // A frame without an alpha attribute is opaque. One value is pushed per frame element, so
        // the alpha count also counts the frames.
        float alpha = 1.0f;
        if (element.HasAttribute(L"alpha") && !require(ScanAttribute(element, L"alpha", L"%f", alpha), "alpha"))
            return false;
        content.mAlpha.push_back(alpha);
    } else if (section == L"animation/frame" && name == L"vertex") {
        // z is optional and stays 0 when absent.
        float x, y, z = 0;
        if (!require(ScanAttribute(element, L"x", L"%f", x) && ScanAttribute(element, L"y", L"%f", y), "vertex") ||
            (element.HasAttribute(L"z") && !require(ScanAttribute(element, L"z", L"%f", z), "vertex")))
            return false;
        content.mPositions.insert(content.mPositions.end(), {x, y, z});
    } else if (section == L"animation" && name == L"world_center_object") {
        content.mCenter = true;
        // All four values are needed; one missing refuses the whole element.
        return require(ScanAttribute(element, L"xCenter", L"%f", data.mCenterX) &&
                           ScanAttribute(element, L"yCenter", L"%f", data.mCenterY) &&
                           ScanAttribute(element, L"sizeX", L"%f", data.mSizeX) &&
                           ScanAttribute(element, L"sizeY", L"%f", data.mSizeY),
                       "world_center_object");
    }
    // Tags matched by none of the branches are ignored.
    return true;
}

// Faces in ascending depth of frame 0 by the passes of a bubble sort; a pair is swapped when any corner of the
// first (tried in order) lies deeper than the same corner of the second. Marker triangles end first.
std::vector<int> DepthOrder(const XmlContent &content) {
    std::vector<int> order(size_t(content.mFaceCount));
    for (int i = 0; i < content.mFaceCount; ++i)
        order[size_t(i)] = i;
    // Corner c of face f is vertex f*3 + c in the XML list, and z is the third of its three
    // floats, taken from frame 0.
    auto z = [&content](int face, int corner) { return content.mPositions[size_t(face * 3 + corner) * 3 + 2]; };
    // faceCount - 1 passes over neighbouring pairs. The first corner found deeper decides: corners
    // z (1, 9, 9) against (2, 0, 0) fail at corner 0, then swap at corner 1.
    for (int pass = 0; pass + 1 < content.mFaceCount; ++pass)
        for (size_t g = 0; g + 1 < order.size(); ++g)
            for (int corner = 0; corner < 3; ++corner)
                if (z(order[g], corner) > z(order[g + 1], corner)) {
                    std::swap(order[g], order[g + 1]);
                    break;
                }
    return order;
}

void FindMarkers(VaoData &data) {
    // Reset first, so a second call does not add to earlier counts.
    data.mMarkerVertexCount = 0;
    data.mMarkerCount = 0;
    data.mMarkerVertices.clear();
    const std::vector<float> &frame0 = data.mFrames[0];
    for (int v = 0; v < data.mVertexCount; ++v) {
        const float y = frame0[size_t(v) * 3 + 1], z = frame0[size_t(v) * 3 + 2];
        // Written as a negation so that NaN depths are skipped too.
        if (!(z <= kMarkerDepth))
            continue;
        ++data.mMarkerVertexCount;
        bool known = false;
        for (int &kept : data.mMarkerVertices) {
            // Vertices whose depths give the same MarkerId belong to one marker.
            if (MarkerId(frame0[size_t(kept) * 3 + 2]) != MarkerId(z))
                continue;
            known = true;
            // For each marker, the vertex with the largest y in frame 0 is kept.
            if (y > frame0[size_t(kept) * 3 + 1])
                kept = v;
            break;
        }
        if (!known) {
            data.mMarkerVertices.push_back(v);
            ++data.mMarkerCount;
        }
    }
}

}  // namespace

bool VaoReader::ReadXml(const std::wstring &path, VaoData &data) {
    const std::string name = NarrowString(path);
    XMLParser parser;
    // A file that cannot be opened is shown in a box, and data is left untouched.
    if (!parser.OpenFile(path)) {
        KitMiscTools::messageBox("Error", ("Can't find vertex animation " + name + " file").c_str());
        return false;
    }
    XmlContent content;
    XMLElement element;
    std::string why;
    // The partly filled data is freed, so a caller never sees half a result.
    auto refuse = [&data, &name](const std::string &reason) {
        data.Free();
        return Refuse(name, reason);
    };
    while (parser.NextElement(element)) {
        // Only start tags carry the attributes read here.
        if (element.mType != XMLElement::kTypeStart)
            continue;
        if (!ReadXmlElement(element, content, data, why))
            return refuse(why);
        // Returns without freeing; the caller tells this case apart by mVersion.
        if (data.mVersion == L"2.0")
            return false;
    }
    if (parser.HasFailed())
        return refuse(NarrowString(parser.GetErrorText()));
    if (!content.mRoot || !content.mCenter)
        return refuse("no animation or no world_center_object element");
    // The INT_MAX / 3 bound keeps faceCount * 3 within an int for mVertexCount.
    if (content.mFrameCount <= 0 || content.mFaceCount <= 0 || content.mFaceCount > INT_MAX / 3)
        return refuse("no frames or no faces");
    const size_t vertices = size_t(content.mFaceCount) * 3;
    // Example: 2 faces and 3 frames need 6 vertices, 12 u v floats, 3 alphas and 3 * 6 * 3 = 54
    // position floats.
    if (content.mUv.size() != vertices * 2 || content.mAlpha.size() != size_t(content.mFrameCount) ||
        content.mPositions.size() != size_t(content.mFrameCount) * vertices * 3)
        return refuse("the coordinates, frames or vertices do not match the counts");
    // A missing texture name is reported but does not refuse the file.
    if (data.mTextureName.empty())
        KitMiscTools::messageBox("Error", ("Vertex animation " + name + " have not texture file").c_str());

    data.mFrameCount = content.mFrameCount;
    data.mFaceCount = content.mFaceCount;
    // Each face gets three vertices of its own; none are shared.
    data.mVertexCount = int(vertices);
    const std::vector<int> order = DepthOrder(content);
    data.mFaces.assign(size_t(data.mFaceCount), KitModel::Face{});
    data.mFrames.assign(size_t(data.mFrameCount), std::vector<float>(vertices * 3));
    // Output face n takes source face order[n]. Its vertices are renumbered 3n to 3n + 2, so their
    // positions in every frame are moved along with them.
    for (size_t n = 0; n < order.size(); ++n) {
        const size_t from = size_t(order[n]) * 3;
        KitModel::Face &face = data.mFaces[n];
        for (int corner = 0; corner < 3; ++corner) {
            face.vertex[corner] = int(n * 3) + corner;
            face.uv[corner * 2] = content.mUv[(from + corner) * 2];
            face.uv[corner * 2 + 1] = content.mUv[(from + corner) * 2 + 1];
        }
        for (int frame = 0; frame < data.mFrameCount; ++frame)
            std::memcpy(&data.mFrames[size_t(frame)][n * 9], &content.mPositions[(size_t(frame) * vertices + from) * 3],
                        9 * sizeof(float));
    }
    data.mAlpha = content.mAlpha;
    FindMarkers(data);
    return true;
}

bool VaoReader::ReadBinary(const std::wstring &path, VaoData &data) {
    const std::string name = NarrowString(path);
    unsigned char *bytes = nullptr;
    size_t size = 0;
    if (!KitResource::loadResource(name.c_str(), bytes, size)) {
        KitMiscTools::messageBox("Error", ("Cant open vertex animation: " + name + ".bin").c_str());
        return false;
    }
    std::unique_ptr<unsigned char[]> owned(bytes);
    return ReadBinaryData(bytes, size, name, data);
}

bool VaoReader::ReadBinaryData(const unsigned char *bytes, size_t size, const std::string &name, VaoData &data) {
    std::string tag;
    // A buffer shorter than the tag leaves tag empty, so it is read as untagged.
    if (size >= size_t(kTagSize))
        tag.assign(reinterpret_cast<const char *>(bytes), kTagSize);
    if (tag == "VERSION:2.0") {
        data.mVersion = L"2.0";
        return true;
    }
    const bool tagged = tag == "VERSION:1.1" || tag == "VERSION:1.2";
    // substr(8) drops "VERSION:" and keeps "1.1" or "1.2"; an untagged file gets an empty version.
    data.mVersion = tagged ? WidenString(tag.substr(8)) : L"";
    // An untagged file's header starts at byte 0.
    ByteCursor in(bytes + (tagged ? kTagSize : 0), size - (tagged ? kTagSize : 0));
    auto refuse = [&data, &name](const char *why) {
        data.Free();
        return Refuse(name, why);
    };

    char texture[kTextureNameSize];
    // Four ints, four floats and the 50-byte name make the 82 bytes of kHeaderSize.
    if (!in.Int(data.mFps) || !in.Int(data.mFaceCount) || !in.Int(data.mFrameCount) || !in.Int(data.mVertexCount) ||
        !in.Float(data.mCenterX) || !in.Float(data.mCenterY) || !in.Float(data.mSizeX) || !in.Float(data.mSizeY) ||
        !in.Copy(texture, sizeof texture))
        return refuse("shorter than its header");
    // strnlen stops at the end of the field, so a name filling all 50 bytes without a terminator
    // still ends there.
    data.mTextureName = WidenString(std::string(texture, strnlen(texture, sizeof texture)));
    // Zero faces are allowed; frames and vertices must be positive.
    if (data.mFaceCount < 0 || data.mFrameCount <= 0 || data.mVertexCount <= 0)
        return refuse("no frames, no vertices or a negative face count");

    if (!in.Fits(uint64_t(data.mFaceCount), kFaceSize))
        return refuse("fewer faces than its header counts");
    data.mFaces.resize(size_t(data.mFaceCount));
    // The Fits check above ensures that each of these copies succeeds.
    for (KitModel::Face &face : data.mFaces)
        in.Copy(&face, kFaceSize);

    const size_t values = size_t(data.mVertexCount) * 3;
    // 12 bytes per vertex per frame: three floats.
    if (!in.Fits(uint64_t(data.mFrameCount) * uint64_t(data.mVertexCount), 12))
        return refuse("fewer vertex positions than its header counts");
    data.mFrames.assign(size_t(data.mFrameCount), std::vector<float>(values));
    for (std::vector<float> &frame : data.mFrames)
        in.Floats(frame.data(), values);

    data.mMarkerCount = 0;
    data.mMarkerWPresent = false;
    if (!tagged) {
        // Untagged files carry no opacities, so every frame is opaque.
        data.mAlpha.assign(size_t(data.mFrameCount), 1.0f);
        return true;
    }
    data.mAlpha.resize(size_t(data.mFrameCount));
    int markers = 0;
    if (!in.Floats(data.mAlpha.data(), data.mAlpha.size()) || !in.Int(markers))
        return refuse("no frame opacities or no marker count");
    data.mMarkerWPresent = tag == "VERSION:1.2";
    // Version 1.1 records hold x y z, and 1.2 adds w. Both are stored in four-float slots, and
    // rows start zero-filled, so w stays 0 for 1.1.
    const size_t record = data.mMarkerWPresent ? 4 : 3;
    if (markers < 0 || !in.Fits(uint64_t(data.mFrameCount) * uint64_t(markers), record * 4))
        return refuse("fewer marker positions than its marker count");
    data.mMarkerCount = markers;
    data.mMarkers.assign(size_t(data.mFrameCount), std::vector<float>(size_t(markers) * 4));
    for (std::vector<float> &frame : data.mMarkers)
        for (int m = 0; m < markers; ++m)
            in.Floats(&frame[size_t(m) * 4], record);
    return true;
}

}  // namespace Vesk
