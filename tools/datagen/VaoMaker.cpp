/*
 * Builds the XML form of a placeholder vertex animation as text, runs the game's compiler on a
 * saved form, and reads back the texture a form names. QuadSource and TextureOf work on strings
 * only; Compile works on files.
 */
#include "VaoMaker.h"

#include <tinyxml2.h>

#include <cmath>
#include <filesystem>

#include "core/Strings.h"
#include "objects/VaoCompiler.h"

namespace Vesk {

std::string VaoMaker::QuadSource(const std::string &textureName, float centerX, float centerY, float width,
                                 float height) {
    // Corners in the mesh's own frame (y up), counter-clockwise as seen, with the texture's top on top.
    const float corners[6][2] = {{-1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    std::string out = FormatString("<animation version=\"1.1\" frames_count=\"%d\" fps=\"%d\" numFaces=\"2\" "
                                   "texture_name=\"%s\">\n  <texture_coords>\n",
                                   kFrames, kFramesPerSecond, textureName.c_str());
    for (const auto &corner : corners)
        out += FormatString("    <coord u=\"%g\" v=\"%g\" />\n", (corner[0] + 1) / 2, (1 - corner[1]) / 2);
    out += "  </texture_coords>\n";
    for (int frame = 0; frame < kFrames; ++frame) {
        // The quad swells and shrinks by 4 percent over the loop: scale is 1.04 at frame 2 and
        // 0.96 at frame 6.
        const float scale = 1.0f + 0.04f * float(std::sin(2 * M_PI * frame / kFrames));
        out += "  <frame alpha=\"1\">\n";
        for (const auto &corner : corners)
            out += FormatString("    <vertex x=\"%g\" y=\"%g\" z=\"0\" />\n", corner[0] * width / 2 * scale,
                                corner[1] * height / 2 * scale);
        out += "  </frame>\n";
    }
    // Vertices stay centred on the origin; the place in the scene comes only from this element.
    out += FormatString("  <world_center_object xCenter=\"%g\" yCenter=\"%g\" sizeX=\"%g\" sizeY=\"%g\" />\n"
                        "</animation>\n",
                        centerX, centerY, width, height);
    return out;
}

bool VaoMaker::Compile(const std::string &folder, const std::string &name) {
    const std::filesystem::path target = std::filesystem::path(folder) / (ToLower(name) + ".vao");
    std::error_code error;
    // Removed first, so finding the file afterwards shows that this compile wrote it.
    std::filesystem::remove(target, error);
    // folder and name are joined with no separator, unlike target, so folder is expected to end
    // with one.
    VaoCompiler::Compile(WidenString(folder + name));
    return std::filesystem::exists(target, error) && std::filesystem::file_size(target, error) > 0;
}

std::string VaoMaker::TextureOf(const std::string &source) {
    tinyxml2::XMLDocument document;
    if (document.Parse(source.data(), source.size()) != tinyxml2::XML_SUCCESS)
        return std::string();
    const tinyxml2::XMLElement *root = document.FirstChildElement("animation");
    const char *texture = root ? root->Attribute("texture_name") : nullptr;
    return texture ? texture : std::string();
}

}  // namespace Vesk
