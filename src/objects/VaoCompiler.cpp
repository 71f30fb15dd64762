/*
 * Compiles a vertex-animation XML into a ".vao" file. VaoReader fills a VaoData, and ByteWriter
 * serialises it into one byte buffer, written to the file with a single fwrite. The data goes
 * header first, then faces, then every frame's vertex positions. Version 1.1 puts a tag in front,
 * drops the marker vertices and appends the per-frame alpha and the marker tracks.
 */
#include "objects/VaoCompiler.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Paths.h"
#include "core/Strings.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"
#include "objects/VaoData.h"
#include "objects/VaoReader.h"

namespace Vesk {

namespace {

// Little-endian, as the reader takes it.
class ByteWriter {
public:
    void Bytes(const void *data, size_t size) {
        const unsigned char *bytes = static_cast<const unsigned char *>(data);
        mBytes.insert(mBytes.end(), bytes, bytes + size);
    }
    void Int(int value) {
        // The value is cast to unsigned first, so the shifts are defined for negative values; the
        // low byte comes first.
        const uint32_t bits = uint32_t(value);
        const unsigned char b[4] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
        Bytes(b, 4);
    }
    void Float(float value) {
        int bits;
        // The float's bit pattern is written as an int.
        std::memcpy(&bits, &value, 4);
        Int(bits);
    }
    const std::vector<unsigned char> &Get() const { return mBytes; }

private:
    std::vector<unsigned char> mBytes;
};

void WriteHeader(ByteWriter &out, const VaoData &data, int faceCount, int vertexCount) {
    out.Int(data.mFps);
    out.Int(faceCount);
    out.Int(data.mFrameCount);
    out.Int(vertexCount);
    out.Float(data.mCenterX);
    out.Float(data.mCenterY);
    out.Float(data.mSizeX);
    out.Float(data.mSizeY);
    // The field is zero-filled and the name is cut to one byte short, so a zero always ends it.
    char texture[VaoReader::kTextureNameSize] = {};
    const std::string name = NarrowString(data.mTextureName);
    std::memcpy(texture, name.data(), std::min(name.size(), sizeof texture - 1));
    out.Bytes(texture, sizeof texture);
}

// Faces from `firstFace` on with their indices moved down by `skipped` vertices, then every frame's vertices
// from `skipped` on.
void WriteMesh(ByteWriter &out, const VaoData &data, int firstFace, int skipped) {
    for (size_t i = size_t(firstFace); i < data.mFaces.size(); ++i) {
        KitModel::Face face = data.mFaces[i];
        // The first `skipped` vertices are dropped, so the remaining indices move down by that
        // many.
        for (int &vertex : face.vertex)
            vertex -= skipped;
        out.Bytes(&face, sizeof face);
    }
    for (const std::vector<float> &frame : data.mFrames)
        for (size_t v = size_t(skipped) * 3; v < frame.size(); ++v)
            out.Float(frame[v]);
}

// The "1.1" form: false, after the box, when the marker vertices do not make whole triangles.
bool WriteTagged(ByteWriter &out, const VaoData &data, const std::string &name) {
    out.Bytes("VERSION:1.1", VaoReader::kTagSize);
    const int m = data.mMarkerVertexCount;
    // For example, 10 faces, 30 vertices and 6 marker vertices give 8 faces and 24 vertices, which
    // is 3 x 8. With 5 marker vertices the result is 9 faces and 25 vertices, and the check fails.
    const int faces = data.mFaceCount - m / 3, vertices = data.mVertexCount - m;
    if (vertices != 3 * faces) {
        const std::string text = "Error in file: " + name + ".xml at export VAO\n\rMay be skewed faces on Z coord";
        KitMiscTools::messageBox("Error", text.c_str());
        return false;
    }
    WriteHeader(out, data, faces, vertices);
    WriteMesh(out, data, m / 3, m);
    for (float alpha : data.mAlpha)
        out.Float(alpha);
    out.Int(data.mMarkerCount);
    // The track is frame by frame, with x y z for each marker's vertex.
    for (const std::vector<float> &frame : data.mFrames)
        for (int vertex : data.mMarkerVertices)
            for (int axis = 0; axis < 3; ++axis)
                out.Float(frame[size_t(vertex) * 3 + axis]);
    return true;
}

}  // namespace

void VaoCompiler::Compile(const std::wstring &name) {
    const std::string narrowName = NarrowString(name);
    VaoData data;
    // Writing goes on when the read succeeds, or for version 2.0 even when it fails; 2.0 leaves
    // the buffer empty, so its file is created empty.
    if (!VaoReader::ReadXml(name + L".xml", data) && data.mVersion != L"2.0")
        return;
    // Lower-cased; the folders are found whatever their case on disk.
    const std::string folder = NarrowString(GetFileDir(name, true));
    // Both the folder and the file name are lower-cased, and the folder is resolved through
    // KitResource.
    const std::string path = KitResource::resolvePath(ToLower(folder)) + ToLower(GetFileName(narrowName)) + ".vao";
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) {
        KitMiscTools::messageBox("Error", ("Cant open filename to parse: " + narrowName + ".xml").c_str());
        return;
    }
    ByteWriter out;
    if (data.mVersion == L"1.1") {
        WriteTagged(out, data, narrowName);
    } else if (data.mVersion != L"2.0") {
        WriteHeader(out, data, data.mFaceCount, data.mVertexCount);
        WriteMesh(out, data, 0, 0);
    }
    // An empty buffer counts as written. fwrite with count 1 returns 1 only after a full write.
    // The file is closed in every case, and a failed close is reported too.
    const bool written = out.Get().empty() || std::fwrite(out.Get().data(), out.Get().size(), 1, file) == 1;
    if (std::fclose(file) != 0 || !written)
        KitMiscTools::messageBox("Error", ("Cant save compiled bin file: " + narrowName + ".vao").c_str());
}

}  // namespace Vesk
