/*
 * Keeps a copy of the player names from the user store, read at construction and after each
 * AddProfile, and answers name checks from that copy.
 */
#include "game/frontend/ProfilesWindow.h"

#include "core/Strings.h"
#include "objects/ErrorBox.h"
#include "objects/VeskScene.h"
#include "player/Users.h"

namespace Vesk {

ProfilesWindow::ProfilesWindow(VeskScene *scene, ProfileWindowListener *) : AnimSprite(scene) {
    scene->AddToRender(this, 2);
    ReadUserNames();
}

bool ProfilesWindow::NameExists(const std::wstring &name) const {
    // Both sides are upper-cased, so "kit" matches "Kit" or "KIT".
    const std::wstring upper = ToUpper(name);
    for (const std::wstring &existing : mUserNames)
        if (ToUpper(existing) == upper)
            return true;
    return false;
}

void ProfilesWindow::AddProfile(const std::wstring &name) {
    if (!AddUser(name))
        ShowSceneMessage(L"error", L"while add new user profile file");
    // Read again even after a failure, so the copy matches the store.
    ReadUserNames();
}

void ProfilesWindow::ReadUserNames() {
    mUserNames.clear();
    GetUserNames(mUserNames);
}

}  // namespace Vesk
