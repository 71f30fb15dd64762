/*
 * Builds the full-screen chapter map, creating its parts only once their pictures are decoded. The
 * constructor gathers the scenes with available tasks, picks the background and zone tables for
 * the story or bonus chapter, and starts an ImagePredecoder. Show runs when that predecoder is
 * ready, from the constructor or a later Update, and creates the clock, zones, location buttons,
 * legend, buttons, texts and picture slot, each a sprite or Text in the map's mouse layer attached
 * to the map. Location buttons call back into TravelTo and the picture methods, and MouseDown
 * handles the close and journal buttons. Visited state, current location and the second-map flag
 * live in game variables.
 */
#include "game/guidance/Map.h"

#include <algorithm>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/frontend/widgets/DialogFactory.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HudListener.h"
#include "game/guidance/Journal.h"
#include "game/guidance/Map_LocationBtn.h"
#include "game/guidance/Map_Zones.h"
#include "game/guidance/SetSceneActive.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/XmlScene.h"
#include "game/state/GameModes.h"
#include "game/state/LanguageCode.h"
#include "media/ImagePredecoder.h"
#include "media/ResourceManager.h"
#include "media/SoundEffects.h"
#include "objects/Text.h"
#include "objects/VertexAnimObj.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// A district highlight: its image, its centre and size in scene units, and its hit outline as a
// comma-separated list of numbers between -1 and 1, relative to the zone's half-size.
struct ZoneEntry {
    const char *image;
    float x, y, width, height;
    const char *polygon;  // half-size units of the zone
};

// A location button: the location's scene key, an index into the same chapter's zone table, and
// the button's centre in scene units.
struct LocationEntry {
    const wchar_t *key;
    int zone;
    float x, y;
};

// The story chapter's districts; their positions 0 to 8 are the zone indices in kMainLocations.
const ZoneEntry kMainZones[] = {
    {"IMAGE_CH1-MAP_zone-1-colour_z", 318, 290, 258, 192,
     "-0.997, -0.285, -0.624, -0.866, -0.378, -1.000, -0.280, -0.760, -0.118, -0.829, 0.029, -0.702, 0.206, -0.364, "
     "0.604, -0.317, 1.000, -0.016, 0.678, 0.449, 0.432, 0.897, 0.128, 0.950, -0.354, 0.765, -0.594, 0.438, -0.742, "
     "0.058"},
    {"IMAGE_CH1-MAP_zone-2-colour_z", 452, 374, 166, 132,
     "-0.977, -0.267, -0.501, -0.706, 0.162, -0.963, 0.908, -0.919, 0.992, -0.217, 0.717, 0.563, 0.275, 0.973, "
     "-0.481, 0.870, -0.653, 0.647, -0.972, 0.168"},
    {"IMAGE_CH1-MAP_zone-3-colour_z", 721, 260, 260, 210,
     "-0.610, -0.260, -0.456, -0.835, 0.114, -0.997, 0.327, -0.275, 0.997, -0.255, 0.912, 0.722, 0.545, 0.766, "
     "-0.045, 0.619, -0.456, 0.864, -0.972, 1.000, -0.967, -0.059"},
    {"IMAGE_CH1-MAP_zone-4-colour_z", 775, 117, 230, 152,
     "-0.746, -0.666, -0.388, -0.993, 0.412, -0.969, 1.000, -0.285, 0.162, 0.297, -0.697, 0.975, -0.982, -0.107"},
    {"IMAGE_CH1-MAP_zone-5-colour_z", 561, 191, 334, 300,
     "-0.414, -0.992, 1.000, -1.000, 0.551, -0.025, 0.612, 0.427, 0.232, 0.796, -0.138, 0.992, -0.568, 0.800, "
     "-1.000, 0.486, -0.402, -0.319"},
    {"IMAGE_CH1-MAP_zone-6-colour_z", 372, 164, 256, 216,
     "-0.627, -0.796, 0.010, -1.000, 0.839, -0.805, 0.969, -0.128, 0.357, 0.776, -0.150, 0.977, -1.000, 0.516, "
     "-0.875, -0.108"},
    {"IMAGE_CH1-MAP_zone-7-colour_z", 584, 478, 296, 314,
     "-0.417, -0.953, 0.150, -1.000, 0.827, -0.869, 0.938, -0.201, 1.000, 0.270, 0.892, 0.688, 0.436, 0.565, 0.020, "
     "0.972, -0.365, 0.992, -0.729, 0.697, -1.000, -0.103, -0.723, -0.447"},
    {"IMAGE_CH1-MAP_zone-8-colour_z", 323, 504, 392, 320,
     "-0.827, -0.609, -0.336, -1.000, 0.090, -0.859, 0.757, -0.462, 1.000, 0.260, 0.050, 0.982, -1.000, 0.796, "
     "-0.992, -0.231"},
    {"IMAGE_CH1-MAP_zone-9-colour_z", 927, 545, 422, 352,
     "-0.998, -0.373, -0.604, -0.624, 0.323, -1.000, 1.000, -0.874, 1.000, -0.521, 0.737, -0.128, 0.056, 0.250, "
     "-0.195, 1.000, -0.471, 0.805"},
};

// Buttons are created in this order, and each one lights the district at its zone index while the
// mouse is over it.
const LocationEntry kMainLocations[] = {
    {L"CH1-Jewelry-Workshop", 0, 263, 203},
    {L"CH1-Victoria-Street", 0, 217, 215},
    {L"CH1-Circus", 0, 392, 269},
    {L"CH3-SecretRoom", 0, 308, 218},
    {L"CH1-Spain-Square", 0, 333, 317},
    {L"CH1-Spanish-Stairway", 1, 443, 353},
    {L"CH1-Corsa-Street", 2, 705, 208},
    {L"CH1-Fountain-Trevi", 2, 690, 304},
    {L"CH2-Pantheon", 3, 768, 84},
    {L"CH2-PantheonExterior", 3, 686, 134},
    {L"CH2-Bakery", 2, 739, 166},
    {L"CH2-BrunoBedroom", 2, 648, 248},
    {L"CH2-BrunoHouse", 2, 629, 292},
    {L"CH2-ColonnaSquare", 4, 468, 222},
    {L"CH2-LucretiaHouse", 4, 548, 202},
    {L"CH2-Thermae", 4, 588, 91},
    {L"CH3-Coliseum", 5, 375, 100},
    {L"CH3-Coliseum-exterior", 5, 333, 159},
    {L"CH2-PublicSquare", 6, 574, 440},
    {L"CH2-JewelerHouse", 6, 652, 492},
    {L"CH3-Villa-Borghese", 7, 269, 610},
    {L"CH3-Villa-Borghese-gallery", 7, 339, 527},
    {L"CH3-Borghese-gardens", 7, 236, 540},
    {L"CH2-CastleRoof", 8, 925, 411},
    {L"CH2-GuardsRoom", 8, 830, 423},
    {L"CH2-InnerSantAngelo", 8, 909, 471},
    {L"CH2-OuterSantAngelo", 8, 762, 481},
    {L"CH3-Dungeon", 8, 999, 436},
};

// The bonus chapter's districts, indices 0 to 4 for kBonusLocations.
const ZoneEntry kBonusZones[] = {
    {"IMAGE_MAP_CE_zone-1-colour_z", 357, 175, 360, 268,
     "-0.609, -0.675, 0.049, -0.960, 1.000, -1.000, 0.913, -0.491, 0.938, -0.011, 0.805, -0.285, 0.648, 0.121, "
     "0.663, 0.544, 0.555, 0.702, 0.427, 0.528, 0.177, 0.654, 0.172, 0.976, 0.108, 0.918, 0.069, 0.612, -0.354, "
     "0.269, -0.398, 0.137, -0.525, 0.259, -0.756, 0.623, -0.913, 0.438, -0.943, -0.005"},
    {"IMAGE_MAP_CE_zone-2-colour_z", 498, 270, 232, 278,
     "-0.956, -0.059, -0.588, -0.187, -0.331, -0.083, -0.213, -0.177, -0.169, -0.653, 0.007, -0.977, 0.206, -0.722, "
     "0.625, -0.535, 0.831, -0.579, 0.956, -0.133, 0.934, 0.138, 0.581, 0.265, 0.419, 0.196, 0.015, 0.373, 0.169, "
     "0.511, 0.162, 0.653, -0.081, 0.663, -0.265, 0.962, -0.485, 0.776, -0.552, 0.471, -0.978, 0.260"},
    {"IMAGE_MAP_CE_zone-3-colour_z", 345, 452, 448, 528,
     "-0.977, -0.643, -0.564, -0.732, -0.297, -0.992, 0.080, -0.761, 0.137, -0.599, 0.398, -0.442, 0.449, -0.290, "
     "0.550, -0.206, 0.629, -0.358, 0.962, -0.324, 0.955, 0.039, 0.803, 0.133, 0.716, 0.280, 0.622, 0.403, 0.449, "
     "0.368, 0.369, 0.457, 0.217, 0.442, -0.137, 0.471, -0.304, 0.786, -0.550, 0.962, -0.912, 0.918"},
    {"IMAGE_MAP_CE_zone-4-colour_z", 784, 427, 612, 340,
     "-0.933, -0.651, -0.604, -0.983, -0.570, -0.707, -0.496, -0.785, -0.398, -0.721, -0.236, -0.530, -0.108, "
     "-0.594, 0.020, -0.566, 0.025, -0.375, 0.373, -0.177, 0.412, -0.474, 0.506, -0.544, 0.545, -0.205, 0.653, "
     "0.078, 0.712, 0.382, 0.800, 0.382, 0.845, 0.608, 0.570, 0.750, 0.363, 0.679, 0.123, 0.587, 0.059, 0.785, "
     "-0.093, 0.834, -0.275, 0.693, -0.393, 0.834, -0.599, 0.700, -0.756, 0.021, -0.737, -0.276, -0.854, -0.339"},
    {"IMAGE_MAP_CE_zone-5-colour_z", 775, 233, 528, 350,
     "-0.967, -0.824, -0.476, -0.853, -0.354, -0.735, -0.295, -0.984, -0.074, -0.853, 0.029, -0.599, 0.049, -0.338, "
     "0.162, -0.379, 0.216, -0.539, 0.368, -0.599, 0.540, -0.433, 0.653, -0.225, 0.796, -0.148, 0.972, 0.338, "
     "0.913, 0.605, 0.697, 0.871, 0.417, 0.996, 0.231, 0.895, 0.049, 0.747, 0.049, 0.628, -0.083, 0.527, -0.196, "
     "0.593, -0.349, 0.569, -0.403, 0.421, -0.506, 0.492, -0.545, 0.373, -0.648, 0.421, -0.638, -0.036, -0.707, "
     "-0.249, -0.805, -0.178, -0.987, -0.362"},
};

// The bonus chapter's buttons, zone indices into kBonusZones.
const LocationEntry kBonusLocations[] = {
    {L"CE-DresdenMainSquare", 0, 306, 142},
    {L"CE-BurnedPavilion", 0, 423, 268},
    {L"CE-PavilionCellar", 1, 514, 271},
    {L"CE-SecretRoom", 1, 471, 341},
    {L"CE-Wharf", 2, 415, 420},
    {L"CE-NoymarketSquare", 3, 672, 416},
    {L"CE-ExhibitionOrganizerEstate", 3, 738, 489},
    {L"CE-DresdenTreasury", 3, 897, 473},
    {L"CE-Alley", 4, 703, 261},
    {L"CE-Port", 4, 820, 321},
};

// The colour of the legend lines.
const Color kInkColor(59, 20, 15, 255);
constexpr float kPictureFadeSeconds = 0.2f;
constexpr float kCloseSeconds = 0.3f;
// Passed to SceneManager::ChangeScene by TravelTo.
constexpr float kTravelDelay = 0.35f;
// On close, the scene takes mouse layer kClosingMouseLayer at once and layer 0 after this delay.
constexpr float kSceneInputDelay = 0.4f;
constexpr int kClosingMouseLayer = 3;

const char kLegendInteractive[] = "IMAGE_CH1-MAP_interactive-map_f";
const char kLegendPlain[] = "IMAGE_CH1-MAP_nointeractive-map_f";
const char kClockPatch2[] = "IMAGE_CH1-MAP_patch-oclock2_f", kClockPatch1[] = "IMAGE_CH1-MAP_patch-oclock1_f";
const char kJournalButton[] = "IMAGE_CH1-MAP_button2_f", kCloseButton[] = "IMAGE_CH1-MAP_button1_f";
// The parts every map shows, and the pictures its location buttons may show at first.
const char *const kFixedParts[] = {kClockPatch2, kClockPatch1, kJournalButton, kCloseButton};
const char *const kButtonPictures[] = {"IMAGE_CH1-MAP_texture-hero_f", "IMAGE_CH1-MAP_texture-stone-green-off_f",
                                       "IMAGE_CH1-MAP_texture-stone-red-off_f",
                                       "IMAGE_CH1-MAP_window-for-locations-name_f"};

// The files of the pictures the map opens with: the background, the legend, the fixed parts and, with the zones,
// theirs and the location buttons'.
std::vector<std::wstring> OpeningPictures(VeskScene *scene, const std::string &background, bool interactive,
                                          const ZoneEntry *zones, size_t zoneCount) {
    // With no app or resource manager, the list is empty.
    ResourceManager *resources = scene->GetApp() ? scene->GetApp()->GetResourceManager() : nullptr;
    if (!resources)
        return {};
    // Order: background, the legend for the mode, the four fixed parts, then each zone image and,
    // only when there are zones, the four button pictures. For example, the story map with zones
    // yields 2 + 4 + 9 + 4 = 19 ids, and the second map without zones yields 6.
    std::vector<std::wstring> ids = {WidenString(background),
                                     WidenString(interactive ? kLegendInteractive : kLegendPlain)};
    for (const char *part : kFixedParts)
        ids.push_back(WidenString(part));
    for (size_t i = 0; i < zoneCount; ++i)
        ids.push_back(WidenString(zones[i].image));
    if (zoneCount)
        for (const char *picture : kButtonPictures)
            ids.push_back(WidenString(picture));
    return resources->PicturesOfImages(ids);
}

// The layouts of "jp" and "ru" set their lines lower.
float LegendY(float y) { return IsAsianOrRussianLayout() ? y + 10 : y; }

}  // namespace

// PlaySfx and the game bool come first, before any picture is decoded.
Map::Map(VeskScene *scene, int mouseLayer) : AnimSprite(scene) {
    PlaySfx("map/open_map.ogg");
    SetGameBool(L"ISmAP", true);

    // Locations, puzzles and hidden-object scenes count the scenes with work to do.
    auto *xml = dynamic_cast<XmlScene *>(scene);
    HintObjSystem *tasks = xml ? xml->GetHintObjSystem() : nullptr;
    // Availability is filled only in an XmlScene with a hint system and a play kind of 0 or more.
    // Otherwise mAvailableScenes stays empty and no stone turns green.
    if (tasks && xml->GetPlayKind() >= 0)
        tasks->GetSceneAvailability(mAvailableScenes, GetCurrentLocation(),
                                    dynamic_cast<InventoryPanel *>(xml->GetScenePanel()));

    scene->AddToRender(this, mouseLayer);
    // Centred at 640, 384 with size 1280 by 768, covering the whole screen.
    Place(0, 640, 384, 1280, 768);

    // A slot other than 0 means the bonus chapter.
    mBonusChapter = GetCurrentSlot() != 0;
    mInteractive = IsInteractiveModeEnabled();
    // The bonus chapter always has zones. The story has them only on the first map, and the second
    // map picks its background-2 variant by interactive mode.
    mWithZones = mBonusChapter || !IsSecondMap();
    mBackground = "IMAGE_CH1-MAP_background_f";
    if (mBonusChapter)
        mBackground = "IMAGE_MAP_CE_background_f";
    else if (!mWithZones)
        mBackground = mInteractive ? "IMAGE_MAP_background-2_f2" : "IMAGE_MAP_background-2_f";
    // Table and count agree: a null table with 0 zones when there are no zones.
    const ZoneEntry *zoneTable = !mWithZones ? nullptr : mBonusChapter ? kBonusZones : kMainZones;
    const size_t zoneCount = !mWithZones ? 0 : mBonusChapter ? std::size(kBonusZones) : std::size(kMainZones);
    // Decoded on the other cores while the frames go on.
    mOpening = std::make_unique<ImagePredecoder>(
        OpeningPictures(scene, mBackground, mInteractive, zoneTable, zoneCount), ImagePredecoder::kAhead);
    // If everything is decoded already, Show runs here; otherwise Update calls it later.
    if (mOpening->Ready())
        Show();
}

Map::~Map() = default;

// Show resets mOpening, so this check runs Show only once.
void Map::Update(float clock) {
    if (mOpening && mOpening->Ready())
        Show();
    AnimSprite::Update(clock);
}

// Install comes before any part sets its image. Zones are created before the buttons' texts, and
// the picture slot is added last.
void Map::Show() {
    mOpening->Install();
    CreateClock();
    if (mWithZones)
        CreateZonesAndLocations(mBonusChapter);
    SetImage(mBackground);
    // The legend panel is taller and placed lower in interactive mode: 186 high at y 132, against
    // 140 high at y 109.
    mLegendPanel = mInteractive ? AddPart(kLegendInteractive, 1017, 132, 258, 186)
                                : AddPart(kLegendPlain, 1017, 109, 258, 140);

    SetMouseBlocker(true);
    CreateButtons();
    CreateTexts(mBonusChapter, mInteractive);

    // The slot starts with no image (AddPart skips an empty id) and transparent until
    // ShowLocationPicture.
    mLocationPicture = mBonusChapter ? AddPart("", 1030, 642, 220, 226) : AddPart("", 1029, 641, 214, 218);
    mLocationPicture->SetAlpha(0);
    // What was decoded and not shown goes with it.
    mOpening.reset();
}

// Stored as 1 when visited, 0 otherwise.
void Map::SetLocationVisited(std::wstring location, bool visited) {
    SetGameInt(location + L"_MAP_STATE", visited ? 1 : 0);
}

// Any value other than 1, including a missing one (which reads as 0), counts as not visited.
bool Map::IsLocationVisited(std::wstring location) { return GetGameInt(location + L"_MAP_STATE", 0) == 1; }

std::wstring Map::GetCurrentLocation() {
    return GetGameString(L"CURRENT_KEY_SCENE_LOCATION_NAME", L"unknown_location");
}

bool Map::IsSecondMap() { return GetGameInt(L"IS_MAP_SECOND", 0) != 0; }

// The black fader is removed and added again at the map's mouse layer before the change. The scene
// changes after kTravelDelay seconds.
void Map::TravelTo(std::wstring location) {
    XmlScene::StopAmbience();
    // The scene-change fade must cover the map.
    if (auto *xml = dynamic_cast<XmlScene *>(mScene); xml && xml->GetBlackFader()) {
        mScene->QueueRemoveFromRender(xml->GetBlackFader());
        mScene->AddToRender(xml->GetBlackFader(), GetMouseLayer());
    }
    // A non-empty forced target overrides the clicked location.
    const std::wstring forced = GetGameString(L"Map__SetForcedNextTeleport", L"");
    SceneManager::ChangeScene(NarrowString(forced.empty() ? location : forced), kTravelDelay);
}

void Map::ShowLocationPicture(std::wstring location) {
    // For example, CH2-Bakery shows the image IMAGE-MAP-CH2-Bakery-picture_f.
    mLocationPicture->SetImage(L"IMAGE-MAP-" + location + L"-picture_f");
    mLocationPicture->FadeTo(255, kPictureFadeSeconds, kInterpolateLinear);
}

void Map::HideLocationPicture() { mLocationPicture->FadeTo(0, kPictureFadeSeconds, kInterpolateLinear); }

// Only single left clicks count, and the close sound plays for either button.
void Map::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1)
        return;
    PlaySfx("map/close_map.ogg");
    if (sender == mCloseBtn) {
        // The fade and the life end last the same kCloseSeconds, so the map ends when it has
        // faded.
        FadeTo(0, kCloseSeconds, kInterpolateLinear);
        SetLifeEnd(GetTime() + kCloseSeconds);
        // A second press while the map fades would open the journal over a scene about to take the mouse back.
        mCloseBtn->SetMouseEnabled(false);
        mJournalBtn->SetMouseEnabled(false);
        mScene->SetMouseLayer(kClosingMouseLayer);
        mScene->SetMouseLayerDelayed(0, kSceneInputDelay);
        // The scene becomes active again, and a HUD scene is told the journal closed.
        SetSceneActive(mScene, true);
        if (auto *hud = dynamic_cast<HudListener *>(mScene))
            hud->OnJournalClosed();
    } else if (sender == mJournalBtn) {
        // The map stays until the journal shows, its buttons done with.
        mCloseBtn->SetMouseEnabled(false);
        mJournalBtn->SetMouseEnabled(false);
        // The journal opens at the map's mouse layer with this map passed to it.
        new Journal(mScene, GetMouseLayer(), 0, this);
    }
}

// The hovered sender glows, and a cursor sound plays.
void Map::MouseEnter(BaseGameObj *sender) {
    sender->SetGlow(true);
    PlaySfx("misc/cursor");
}

void Map::MouseLeave(BaseGameObj *sender) { sender->SetGlow(false); }

// A linear search over the keys gathered when the map opened.
bool Map::IsAvailable(const std::wstring &location) const {
    return std::find(mAvailableScenes.begin(), mAvailableScenes.end(), location) != mAvailableScenes.end();
}

// Each of the three hands is a vertex animation placed at its own world centre and attached to the
// map at that scene point. The two patch parts follow at fixed points.
void Map::CreateClock() {
    for (const wchar_t *hand : {L"SecondArrow", L"HourArrow", L"MinuteArrow"}) {
        auto *clockHand = new VertexAnimObj(mScene);
        mScene->AddToRender(clockHand, GetMouseLayer());
        clockHand->PlayAnimation(hand, 0);
        clockHand->ApplyWorldCenter();
        AttachAtScenePos(clockHand, this, clockHand->GetX(), clockHand->GetY(), false);
    }
    AddPart(kClockPatch2, 74, 136, 18, 18);
    AddPart(kClockPatch1, 97, 97, 24, 22);
}

void Map::CreateZonesAndLocations(bool bonusChapter) {
    // Works for both chapters' tables. All zones are created before any button, because each
    // LocationBtn looks up its zone by index in mZones while it is being built.
    const auto build = [this](const auto &zones, const auto &locations) {
        for (const ZoneEntry &zone : zones) {
            auto *highlight = new Zones(this, zone.image, zone.x, zone.y, zone.width, zone.height);
            mZones.push_back(highlight);
            // The outline string is parsed into the highlight's hit polygon, so the zone reacts to
            // the outline and not to its rectangle.
            ParseHitPolygon(highlight->GetHitPolygon(), zone.polygon);
        }
        for (const LocationEntry &location : locations)
            mLocations.push_back(new LocationBtn(this, location.key, location.zone, location.x, location.y));
    };
    if (bonusChapter)
        build(kBonusZones, kBonusLocations);
    else
        build(kMainZones, kMainLocations);
}

void Map::CreateButtons() {
    // Captions sit half a button higher, except in the layouts of "jp" and "ru".
    const float captionOffset = IsAsianOrRussianLayout() ? 0.0f : -0.5f;
    // Both buttons are 138 by 52 at y 725, with x 318 for the journal and 560 for close.
    mJournalBtn = AddPart(kJournalButton, 318, 725, 138, 52);
    mCloseBtn = AddPart(kCloseButton, 560, 725, 138, 52);
    // Both report to MouseDown, and each blocks clicks from reaching the map under it.
    for (AnimSprite *button : {mJournalBtn, mCloseBtn}) {
        button->SetMouseListener(this);
        button->SetMouseBlocker(true);
    }
    AddText(mJournalBtn, 0, captionOffset, L"TT_JOURNAL", 138, 30, Text::kCentre);
    AddText(mCloseBtn, 0, captionOffset, L"TT_EXIT", 138, 30, Text::kCentre);
}

// Caption font size is 42, or 33 for jp and 25 for ru.
void Map::CreateTexts(bool bonusChapter, bool interactive) {
    float captionSize = 42;
    if (gLanguageCode == L"jp")
        captionSize = 33;
    else if (gLanguageCode == L"ru")
        captionSize = 25;
    float x = 0, y = 0;
    // The caption's scene point, x 643 and y 12 (24.5 in the jp and ru layouts), is turned into
    // map-local offsets.
    ScreenToLocal(643, IsAsianOrRussianLayout() ? 24.5f : 12.0f, x, y);
    mCaption = AddText(this, x, y, bonusChapter ? L"TT_MAP_CAPTION_CE" : L"TT_MAP_CAPTION", 62, captionSize,
                       Text::kCentre);

    AddLegendLine(L"TT_MAP_LEGEND1", 983, LegendY(77), 70);
    if (interactive) {
        AddLegendLine(L"TT_MAP_LEGEND2", 1035, LegendY(118), 176);
        AddLegendLine(L"TT_MAP_LEGEND3", 1030, LegendY(164), 168);
    } else {
        AddLegendLine(L"TT_MAP_LEGEND3", 1030, LegendY(128), 176);
    }
}

// The image is optional; an empty id leaves the part blank for a later SetImage.
AnimSprite *Map::AddPart(const std::string &imageId, float x, float y, float width, float height) {
    auto *part = new AnimSprite(mScene);
    mScene->AddToRender(part, GetMouseLayer());
    part->Place(0, x, y, width, height);
    if (!imageId.empty())
        part->SetImage(imageId);
    AttachAtScenePos(part, this, x, y, false);
    return part;
}

Text *Map::AddText(BaseGameObj *parent, float offsetX, float offsetY, const std::wstring &key, float width,
                   float fontSize, int alignment) {
    auto *text = new Text(mScene);
    mScene->AddToRender(text, GetMouseLayer());
    text->SetSize(width, 2);
    text->SetFont(GetDialogFontName(), fontSize);
    text->SetAlignment(alignment);
    text->SetTextId(key);
    text->SetInheritAlphaOnly(true);
    text->AttachTo(parent, offsetX, offsetY, false, true, true);
    return text;
}

// The scene point becomes a map-local offset, and the line uses size 22 in the ink colour, shrunk
// to fit its width.
void Map::AddLegendLine(const std::wstring &key, float x, float y, float width) {
    float offsetX = 0, offsetY = 0;
    ScreenToLocal(x, y, offsetX, offsetY);
    Text *line = AddText(this, offsetX, offsetY, key, width, 22, Text::kLeft);
    line->SetColor(kInkColor);
    line->SetFitToWidth(true);
}

}  // namespace Vesk
