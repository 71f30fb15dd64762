// What a placeholder picture is for, told by how the data uses it: an overlay drawn over the scene (a light map,
// an additive picture, a particle sprite, clouds, shadows, glows) is made soft and translucent with a small label,
// so that the scene under it shows; every other picture, and always one a player clicks, is made flat and labelled.
// A flat picture the game writes its own text on (a window's back, a panel, a page) has its name small in a
// corner, so that the text reads over it as it will over the real art.
#pragma once

#include <string>

namespace Vesk {

class PictureRoles {
public:
    // How a description or manifest uses a picture; a picture may be used several ways.
    enum Use : unsigned {
        kShown = 0,
        kOverlaid = 1,  // a light map, an additive picture, a light-map animation, a particle sprite
        kClicked = 2,   // a pick-up
    };

    // The rule: clicked pictures never are overlays; overlaid ones always are; the rest are when their name's head
    // word or a folder of their path names an overlay, or the name carries a light-map mark ("_lm", "_lm2", "_sma").
    static bool IsOverlay(const std::string &name, const std::string &path, unsigned uses);
    // Text is written on it when a word of its name or file names a back, a background, a panel, a page ("fon")
    // or a text box, or ends a longer word in "back" ("infoback"), "list" ("leftlist") or "enter" ("profileenter");
    // never on a picture a player clicks, nor on one below a scene's folder, whose backgrounds are the scene's art.
    static bool IsTextGround(const std::string &name, const std::string &path, unsigned uses);
};

}  // namespace Vesk
