// One "SceneContent" document of a scene folder (a scene's or a close-up's description, or a frame animation):
// its objects, placed on a grid where the source leaves their place out.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}

namespace Vesk {

class SceneDescription {
public:
    // What the generator needs of one object element.
    struct Object {
        std::string mType;  // the element's name
        std::string mId;
        std::string mImage;      // "image"; empty when absent
        std::string mAnimName;   // "animName"
        std::string mMovieName;  // "movieName"
        std::string mPtcName;    // "ptcName"
        bool mAdditive = false;  // "additiveMode" on: drawn adding light
        float mX = 0, mY = 0, mWidth = 0, mHeight = 0;
    };

    // Objects without "pos" are put on a grid of this pitch inside the design area, in file order.
    static constexpr int kDesignLeft = 128;  // the 1024 x 768 area in the middle of the 1280-wide scene
    static constexpr int kDesignWidth = 1024;
    static constexpr int kDesignHeight = 768;
    static constexpr int kGridPitch = 128;
    static constexpr int kDefaultSize = 96;

    SceneDescription();
    ~SceneDescription();

    // False, with the reason, when the text is not a "SceneContent" document.
    bool Read(const std::string &text, std::string &error);
    // Gives every object without "pos" the next grid point and every one without "size" the size `sizeOf`
    // tells for its "image" (when it returns true) or the default.
    void Fill(const std::function<bool(const std::string &image, int &width, int &height)> &sizeOf);
    const std::vector<Object> &GetObjects() const { return mObjects; }
    std::string GetText() const;

private:
    std::unique_ptr<tinyxml2::XMLDocument> mDocument;
    std::vector<Object> mObjects;
};

}  // namespace Vesk
