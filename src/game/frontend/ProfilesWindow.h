// The player list of the main menu. For now only what the name dialog asks of it: whether a name is taken and
// the creation of a player.
#pragma once

#include <string>
#include <vector>

#include "objects/AnimSprite.h"

namespace Vesk {

class ProfileWindowListener;

class ProfilesWindow : public AnimSprite {
public:
    // Joins the scene on mouse layer 2 and reads the players' names. The listener is not used yet.
    ProfilesWindow(VeskScene *scene, ProfileWindowListener *listener);

    // Letter case ignored.
    bool NameExists(const std::wstring &name) const;
    // Creates the player and makes it current; a failure is shown in a message box. The list is read again.
    void AddProfile(const std::wstring &name);

private:
    void ReadUserNames();

    std::vector<std::wstring> mUserNames;  // in user-id order
};

}  // namespace Vesk
