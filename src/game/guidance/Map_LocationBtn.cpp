/*
 * Each location on the map gets one LocationBtn: a sprite attached to the map, with a stone and an
 * additive light attached to it and a name window shown above it. An unvisited button stays hidden
 * and takes no mouse input, while a visited one enables its zone. Hovering lights the zone, fades
 * in the name window, light and stone, switches a non-current button to its green or red
 * on-images, and asks the map for the location picture; leaving undoes these. A left click on any
 * location but the current one travels there. The name window is re-added and its text created on
 * a timer.
 */
#include "game/guidance/Map_LocationBtn.h"

#include "core/Interpolate.h"
#include "game/frontend/widgets/DialogFactory.h"
#include "game/guidance/AttachInPlace.h"
#include "game/guidance/Map_Zones.h"
#include "game/state/GameModes.h"
#include "objects/Text.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// The only timer this button sets, fired once after kPlaceNameDelay.
constexpr int kPlaceNameTimer = 0;
constexpr float kPlaceNameDelay = 0.1f;
constexpr float kHoverSeconds = 0.2f;
// The name window is 254 wide; its left edge is kept at x 142 or more, and it sits 60 above the
// button's centre.
constexpr float kNameWindowHalfWidth = 127;
constexpr float kNameWindowMinLeft = 142;  // the map's frame ends there
constexpr float kNameWindowRise = 60;

// An own-alpha sprite of the button's mouse layer, attached to the parent at the offset.
AnimSprite *AddAttachedSprite(VeskScene *scene, int mouseLayer, BaseGameObj *parent, float width, float height,
                              float offsetX, float offsetY) {
    auto *sprite = new AnimSprite(scene);
    scene->AddToRender(sprite, mouseLayer);
    sprite->SetSize(width, height);
    sprite->AttachTo(parent, false, false, false, true, offsetX, offsetY);
    return sprite;
}

}  // namespace

// mCurrent marks the location the player is in, which shows the hero marker and ignores clicks.
Map::LocationBtn::LocationBtn(Map *map, const std::wstring &location, int zone, float x, float y)
    : AnimSprite(map->GetScene()), mMap(map), mLocation(location), mCurrent(GetCurrentLocation() == location),
      mZone(zone) {
    const int mouseLayer = map->GetMouseLayer();
    mScene->AddToRender(this, mouseLayer);
    // Green only in interactive mode, for a location other than the current one that had an
    // available task when the map opened.
    mGreen = !mCurrent && IsInteractiveModeEnabled() && map->IsAvailable(location);
    SetImage(mCurrent ? std::string("IMAGE_CH1-MAP_texture-hero_f") : OffImage());
    Place(0, x, y, 46, 70);
    SetMouseListener(this);
    SetMouseBlocker(true);
    AttachAtScenePos(this, map, x, y, false);
    // A visited button enables its zone's mouse input; zone must be a valid index into the map's
    // zones.
    if (IsLocationVisited(location)) {
        map->GetZones()[size_t(zone)]->SetMouseEnabled(true);
    } else {
        SetMouseEnabled(false);
        SetVisible(false);
    }

    // The stone is 50 by 80, slightly raised; the light is 68 by 96 and drawn additively.
    mStone = AddAttachedSprite(mScene, mouseLayer, this, 50, 80, 0, -0.05f);
    mLight = AddAttachedSprite(mScene, mouseLayer, this, 68, 96, 0, 0);
    mLight->SetAdditive(true);
    mNameWindow = new AnimSprite(mScene);
    mScene->AddToRender(mNameWindow, mouseLayer);
    mNameWindow->SetSize(254, 56);
    mNameWindow->SetImage(std::string("IMAGE_CH1-MAP_window-for-locations-name_f"));
    // Transparent until the mouse enters the button.
    mNameWindow->SetAlpha(0);
    SetTimer(kPlaceNameDelay, kPlaceNameTimer);
}

void Map::LocationBtn::OnTimer(int id) {
    if (id != kPlaceNameTimer)
        return;
    // Above the buttons made after this one.
    mScene->QueueRemoveFromRender(mNameWindow);
    mScene->AddToRender(mNameWindow, mMap->GetMouseLayer());
    // For example, Victoria Street at 217, 215: its left edge 90 is below 142, so the window moves
    // to x 269, y 155.
    PlaceNameWindow();
    AttachInPlace(mNameWindow, mMap, false, false, false, true);

    mNameText = new Text(mScene);
    mScene->AddToRender(mNameText, mMap->GetMouseLayer());
    mNameText->SetSize(200, 40);
    // The text shows MAP_LOC_NAME_ followed by the location key.
    mNameText->SetTextId(L"MAP_LOC_NAME_" + mLocation);
    mNameText->SetFont(GetDialogFontName(), 24);
    mNameText->SetAlignment(Text::kCentre);
    mNameText->SetColorRGBA(59, 20, 15, 255);
    mNameText->SetInheritAlphaOnly(true);
    // The same caption offset as the map's buttons: raised half a unit except in the jp and ru
    // layouts.
    mNameText->AttachTo(mNameWindow, 0, IsAsianOrRussianLayout() ? 0.0f : -0.5f, false, true, true);
    mNameText->SetFitToWidth(true);
}

void Map::LocationBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button == 0 && clicks == 1 && !mCurrent)
        mMap->TravelTo(mLocation);
}

void Map::LocationBtn::MouseEnter(BaseGameObj *) {
    // The zone index is used unchecked, as in the constructor.
    mMap->GetZones()[size_t(mZone)]->Show();
    for (AnimSprite *part : {mNameWindow, mLight, mStone})
        part->FadeTo(255, kHoverSeconds, kInterpolateLinear);
    // The current location keeps its hero image and gets no stone animation or light image.
    if (!mCurrent) {
        SetImage(std::string("IMAGE_CH1-MAP_texture-ring-on_f"));
        mStone->SetAnimation(std::string(mGreen ? "ANIM_CH1-MAP_STONE_GREEN_ON" : "ANIM_CH1-MAP_STONE_RED_ON"), true);
        mLight->SetImage(
            std::string(mGreen ? "IMAGE_CH1-MAP_texture-ligh-green_lm2" : "IMAGE_CH1-MAP_texture-ligh-red_lm2"));
    }
    mMap->ShowLocationPicture(mLocation);
}

void Map::LocationBtn::MouseLeave(BaseGameObj *) {
    mMap->GetZones()[size_t(mZone)]->Hide();
    for (AnimSprite *part : {mNameWindow, mLight, mStone})
        part->FadeTo(0, kHoverSeconds, kInterpolateLinear);
    if (!mCurrent)
        SetImage(OffImage());
    mMap->HideLocationPicture();
}

// Moves the window right only as far as needed to keep its left edge at kNameWindowMinLeft.
void Map::LocationBtn::PlaceNameWindow() {
    float x = GetX();
    const float left = x - kNameWindowHalfWidth;
    if (left < kNameWindowMinLeft)
        x += kNameWindowMinLeft - left;
    mNameWindow->SetPos(x, GetY() - kNameWindowRise);
}

// The resting image is picked by mGreen, and MouseLeave restores it.
std::string Map::LocationBtn::OffImage() const {
    return mGreen ? "IMAGE_CH1-MAP_texture-stone-green-off_f" : "IMAGE_CH1-MAP_texture-stone-red-off_f";
}

}  // namespace Vesk
