// Vertex animations that tests write for themselves: compiled ".vao" files in every form, built field by field,
// and XML sources for the compiler.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kit/KitModel.h"
#include "support/TestFiles.h"

namespace VaoFixtures {

// The fields of a ".vao" file; Bytes() lays them out as the format has them.
struct VaoFile {
    std::string mTag;  // "", "VERSION:1.1", "VERSION:1.2" or "VERSION:2.0"
    int mFps = 25;
    float mCenterX = 400, mCenterY = 300, mSizeX = 200, mSizeY = 100;
    std::string mTexture = "door.png";
    std::vector<KitModel::Face> mFaces;
    std::vector<std::vector<float>> mFrames;   // x y z per vertex
    std::vector<float> mAlpha;                 // tagged only
    std::vector<std::vector<float>> mMarkers;  // tagged only: per frame, 3 or 4 floats per marker
    int mMarkerCount = 0;

    std::string Bytes() const {
        std::string out = mTag;
        if (mTag == "VERSION:2.0")
            return out;
        const int vertices = mFrames.empty() ? 0 : int(mFrames[0].size() / 3);
        for (int value : {mFps, int(mFaces.size()), int(mFrames.size()), vertices})
            Put(out, &value, 4);
        for (float value : {mCenterX, mCenterY, mSizeX, mSizeY})
            Put(out, &value, 4);
        char name[50] = {};
        std::memcpy(name, mTexture.data(), std::min(mTexture.size(), sizeof name));
        Put(out, name, sizeof name);
        for (const KitModel::Face &face : mFaces)
            Put(out, &face, sizeof face);
        for (const std::vector<float> &frame : mFrames)
            Put(out, frame.data(), frame.size() * 4);
        if (mTag.empty())
            return out;
        Put(out, mAlpha.data(), mAlpha.size() * 4);
        Put(out, &mMarkerCount, 4);
        for (const std::vector<float> &frame : mMarkers)
            Put(out, frame.data(), frame.size() * 4);
        return out;
    }

    static void Put(std::string &out, const void *data, size_t size) {
        out.append(static_cast<const char *>(data), size);
    }
};

// A square of two faces around the origin (side 2 x half, model y up, both faces counter-clockwise on the
// screen), in `frames` frames that move it right by 10 a frame and fade it by 0.1 a frame.
inline VaoFile Square(const std::string &tag, int frames, float half = 1) {
    VaoFile file;
    file.mTag = tag;
    file.mFaces = {{{0, 3, 2}, 0, 0, {0, 0, 0, 1, 1, 1}}, {{0, 2, 1}, 0, 0, {0, 0, 1, 1, 1, 0}}};
    for (int f = 0; f < frames; ++f) {
        const float dx = 10.0f * float(f);
        file.mFrames.push_back({-half + dx, half, 0, half + dx, half, 0, half + dx, -half, 0, -half + dx, -half, 0});
        file.mAlpha.push_back(1.0f - 0.1f * float(f));
    }
    return file;
}

// Marker tracks: per track, the marker id (as z) and position in every frame.
struct Track {
    std::vector<float> mIds;  // one per frame
    float mX = 0, mY = 0;     // the same in every frame; x grows by the frame number
};

inline void AddTracks(VaoFile &file, const std::vector<Track> &tracks, bool withW) {
    file.mMarkerCount = int(tracks.size());
    file.mMarkers.assign(file.mFrames.size(), {});
    for (size_t f = 0; f < file.mFrames.size(); ++f)
        for (const Track &track : tracks) {
            file.mMarkers[f].insert(file.mMarkers[f].end(), {track.mX + float(f), track.mY, track.mIds[f]});
            if (withW)
                file.mMarkers[f].push_back(float(f) * 5);  // rotation, degrees
        }
}

inline bool Write(const std::string &path, const VaoFile &file) {
    return TestFiles::writeFile(path, file.Bytes());
}

}  // namespace VaoFixtures

namespace VaoFixtures {

// One triangle of an XML source: its corners (x, y, z) in every frame.
struct XmlFace {
    std::vector<std::vector<float>> mFrames;  // per frame, 9 floats
};

// The XML form: a version attribute when `version` is not empty.
inline std::string Xml(const std::string &version, const std::vector<XmlFace> &faces, int frames) {
    std::string xml = "<animation" + (version.empty() ? std::string() : " version=\"" + version + "\"") +
                      " frames_count=\"" + std::to_string(frames) + "\" fps=\"20\" numFaces=\"" +
                      std::to_string(faces.size()) + "\" texture_name=\"door.png\">\n<texture_coords>\n";
    for (size_t v = 0; v < faces.size() * 3; ++v)
        xml += "<coord u=\"" + std::to_string(0.1 * double(v)) + "\" v=\"0.5\"/>\n";
    xml += "</texture_coords>\n";
    for (int f = 0; f < frames; ++f) {
        xml += "<frame alpha=\"" + std::to_string(1.0 - 0.25 * f) + "\">\n";
        for (const XmlFace &face : faces)
            for (int corner = 0; corner < 3; ++corner) {
                const float *p = &face.mFrames[size_t(f)][size_t(corner) * 3];
                xml += "<vertex x=\"" + std::to_string(p[0]) + "\" y=\"" + std::to_string(p[1]) + "\" z=\"" +
                       std::to_string(p[2]) + "\"/>\n";
            }
        xml += "</frame>\n";
    }
    return xml + "<world_center_object xCenter=\"512\" yCenter=\"384\" sizeX=\"300\" sizeY=\"200\"/>\n</animation>\n";
}

}  // namespace VaoFixtures
