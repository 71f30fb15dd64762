// The full-screen chapter map over a game scene: the city with its districts, one stone per location the player
// has visited (the player's own as the hero marker, green where something can be done now, red elsewhere), the
// name and picture of the location under the mouse, travel by a click on a stone, and buttons to the journal and
// back to the scene. The story has one map, the bonus chapter another.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class ImagePredecoder;
class Text;

class Map : public AnimSprite, public ObjMouseListener {
public:
    class LocationBtn;
    class Zones;

    // Adds itself to the scene in the mouse layer, which the opener has made active, and everything it shows
    // once its pictures are decoded: at once without a window, else at the first update after (the frames go on
    // meanwhile, showing the scene as it was).
    Map(VeskScene *scene, int mouseLayer);
    ~Map() override;

    void Update(float clock) override;
    // Everything it shows is there.
    bool IsShown() const { return !mOpening; }

    // The game int "<location>_MAP_STATE": 1 once visited.
    static void SetLocationVisited(std::wstring location, bool visited);
    static bool IsLocationVisited(std::wstring location);
    // The last location scene loaded; "unknown_location" before any.
    static std::wstring GetCurrentLocation();
    static bool IsSecondMap();

    // To the forced target when one is set, else to the location, behind the scene's fade.
    void TravelTo(std::wstring location);
    void ShowLocationPicture(std::wstring location);
    void HideLocationPicture();

    // The journal and close buttons.
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    // Zones in creation order; a location button names its zone by index.
    const std::vector<Zones *> &GetZones() const { return mZones; }
    const std::vector<LocationBtn *> &GetLocations() const { return mLocations; }
    // Keys of the scenes with a task available when the map opened.
    const std::vector<std::wstring> &GetAvailableScenes() const { return mAvailableScenes; }
    bool IsAvailable(const std::wstring &location) const;
    AnimSprite *GetJournalButton() const { return mJournalBtn; }
    AnimSprite *GetCloseButton() const { return mCloseBtn; }
    AnimSprite *GetLocationPicture() const { return mLocationPicture; }
    AnimSprite *GetLegendPanel() const { return mLegendPanel; }
    Text *GetCaption() const { return mCaption; }

private:
    // The parts, from the pictures decoded meanwhile.
    void Show();
    void CreateClock();
    void CreateZonesAndLocations(bool bonusChapter);
    void CreateButtons();
    void CreateTexts(bool bonusChapter, bool interactive);
    // A sprite of the map's mouse layer, attached to the map where it stands; centre and size in scene units.
    AnimSprite *AddPart(const std::string &imageId, float x, float y, float width, float height);
    // A line of the map's font attached to the parent at the offset (parent's half-size units).
    Text *AddText(BaseGameObj *parent, float offsetX, float offsetY, const std::wstring &key, float width,
                  float fontSize, int alignment);
    // A legend line at its scene point, left-aligned, shrunk to its box width.
    void AddLegendLine(const std::wstring &key, float x, float y, float width);

    std::vector<Zones *> mZones;              // owned by the scene
    std::vector<LocationBtn *> mLocations;    // owned by the scene
    std::vector<std::wstring> mAvailableScenes;
    AnimSprite *mJournalBtn = nullptr;        // owned by the scene, as are the parts below
    AnimSprite *mCloseBtn = nullptr;
    AnimSprite *mLocationPicture = nullptr;
    AnimSprite *mLegendPanel = nullptr;
    Text *mCaption = nullptr;
    std::unique_ptr<ImagePredecoder> mOpening;  // the pictures it opens with, until it shows
    std::string mBackground;
    bool mBonusChapter = false;
    bool mInteractive = false;
    bool mWithZones = false;
};

}  // namespace Vesk
