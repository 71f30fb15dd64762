// The scenes that have classes of their own, registered in this order after the folder scan, and the names that
// each hidden-object scene's find panel takes first.
#include "game/scenes/SceneManager.h"

#include <map>

#include "game/content/bonus_chapter/CE_Alley.h"
#include "game/content/bonus_chapter/CE_BurnedPavilion.h"
#include "game/content/bonus_chapter/CE_DresdenMainSquare.h"
#include "game/content/bonus_chapter/CE_DresdenTreasury.h"
#include "game/content/bonus_chapter/CE_ExhibitionOrganizerEstate.h"
#include "game/content/bonus_chapter/CE_NoymarketSquare.h"
#include "game/content/bonus_chapter/CE_PavilionCellar.h"
#include "game/content/bonus_chapter/CE_SecretRoom.h"
#include "game/content/bonus_chapter/CE_Wharf.h"
#include "game/content/bonus_chapter/CE_port.h"
#include "game/content/chapter1/CH1_Circus.h"
#include "game/content/chapter1/CH1_Corsa_Street.h"
#include "game/content/chapter1/CH1_Fountain_Trevi.h"
#include "game/content/chapter1/CH1_Jewelry_Workshop.h"
#include "game/content/chapter1/CH1_Spain_Square.h"
#include "game/content/chapter1/CH1_Spanish_Stairway.h"
#include "game/content/chapter1/CH1_Victoria_Street.h"
#include "game/content/chapter2/CH2_Bakery.h"
#include "game/content/chapter2/CH2_BrunoBedroom.h"
#include "game/content/chapter2/CH2_BrunoHouse.h"
#include "game/content/chapter2/CH2_CastleRoof.h"
#include "game/content/chapter2/CH2_ColonnaSquare.h"
#include "game/content/chapter2/CH2_GuardsRoom.h"
#include "game/content/chapter2/CH2_InnerSantAngelo.h"
#include "game/content/chapter2/CH2_JewelerHouse.h"
#include "game/content/chapter2/CH2_LucretiaHouse.h"
#include "game/content/chapter2/CH2_OuterSantAngelo.h"
#include "game/content/chapter2/CH2_Pantheon.h"
#include "game/content/chapter2/CH2_PantheonExterior.h"
#include "game/content/chapter2/CH2_PublicSquare.h"
#include "game/content/chapter2/CH2_Thermae.h"
#include "game/content/chapter3/CH3_Borghese_gardens.h"
#include "game/content/chapter3/CH3_Coliseum.h"
#include "game/content/chapter3/CH3_Coliseum_exterior.h"
#include "game/content/chapter3/CH3_Dungeon.h"
#include "game/content/chapter3/CH3_Infirmary.h"
#include "game/content/chapter3/CH3_SecretRoom.h"
#include "game/content/chapter3/CH3_Villa_Borghese.h"
#include "game/content/chapter3/CH3_Villa_Borghese_gallery.h"
#include "game/content/minigames/CE_DresdenTreasury_boxMG.h"
#include "game/content/minigames/CE_ExhibitionOrganizerEstate_TrapJewellerMG.h"
#include "game/content/minigames/CE_PavilionCellar_HatchMG.h"
#include "game/content/minigames/CE_SecretRoomMG.h"
#include "game/content/minigames/CE_Wharf_CannonMG.h"
#include "game/content/minigames/CH1_Fountain_Trevi_FountainMG.h"
#include "game/content/minigames/CH1_Jewelry_Workshop_SecretDoorMG.h"
#include "game/content/minigames/CH1_Jewelry_Workshop_Table_JewelerMG.h"
#include "game/content/minigames/CH1_Spain_Square_ColonnaSquareEntranceMG.h"
#include "game/content/minigames/CH1_Spanish_Stairway_VillainPortraitMG.h"
#include "game/content/minigames/CH2_Bruno_House_PortraitsMG.h"
#include "game/content/minigames/CH2_CastleRoof_AngelMG.h"
#include "game/content/minigames/CH2_InnerSantAngelo_CommodeMG.h"
#include "game/content/minigames/CH2_JewelerHouse_ConfidantMG.h"
#include "game/content/minigames/CH2_PantheonExterior_EntryMG.h"
#include "game/content/minigames/CH2_Pantheon_MosaicMG.h"
#include "game/content/minigames/CH3_SecretRoomNecklaceMG.h"
#include "game/content/minigames/CH3_Secret_room_DiamondTrapMG.h"
#include "game/content/minigames/CH3_Villa_Borghese_HalberdsMG.h"
#include "game/hidden_object/CE_Alley_HOwardrobe.h"
#include "game/hidden_object/CE_BurnedPavilionHO.h"
#include "game/hidden_object/CE_DresdenTreasuryHO.h"
#include "game/hidden_object/CE_NoymarketSquareHO.h"
#include "game/hidden_object/CE_Port_PortHO.h"
#include "game/hidden_object/CH1_Circus_HO.h"
#include "game/hidden_object/CH1_Jewelry_WorkshopHO.h"
#include "game/hidden_object/CH1_Spain_SquareHO.h"
#include "game/hidden_object/CH1_Via_del_Corso_Manhole_HO.h"
#include "game/hidden_object/CH2_Bakery_BakeryHO.h"
#include "game/hidden_object/CH2_BrunoHouse_SecretaryHO.h"
#include "game/hidden_object/CH2_CastleRoof_DovecoteHO.h"
#include "game/hidden_object/CH2_GuardsRoom_ArmsStandHO.h"
#include "game/hidden_object/CH2_JewelerHouse_SofaHO.h"
#include "game/hidden_object/CH2_OuterSantAngelo_CoachHO.h"
#include "game/hidden_object/CH3_Borghese_gardensHO.h"
#include "game/hidden_object/CH3_Coliseum_exterior_HO.h"
#include "game/hidden_object/CH3_Villa_Borghese_gallery_Amphora_HO.h"
#include "game/hud/CorvamereBox.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scene_bases/SCENE_DEFAULT.h"

namespace Vesk {

namespace {

// One row per scene. RegisterAllScenes passes its fields unchanged to RegisterScene, in the order
// the rows appear in kSceneTable.
struct SceneEntry {
    // The name the scene is registered under, and the string CreateScene later gives to MakeScene.
    const char *mKey;
    // Rows in this table use only kLocation, kMiniGame and kHiddenObject.
    SceneType mType;
    const char *mParent;  // empty: no parent
    // Every row fills this with a lambda that has no captures, takes only the app, and returns the
    // new scene as XmlScene*.
    CreateSceneFn mFactory;
    // Thanks to this default, rows may leave out the fifth value. Rows marked kClouds register the
    // clouds group instead of the empty string.
    const wchar_t *mPictures = L"";  // the group of the pictures it shows beyond its folders'
};

// The sky clouds of the open streets and squares.
const wchar_t kClouds[] = L"clouds";

// Lets a row name its class once. The argument is called key here, but most rows pass the back or
// return scene in it rather than the row's own key. CorvamereBox is a case that passes its own
// key.
template <class T>
XmlScene *New(EngineAppBase *app, const char *key) {
    // The implicit conversion of T* to the return type requires T to derive from XmlScene.
    return new T(app, key);
}

// Looked up by the hidden-object rows through WithFindList. Each key used there appears in the map
// below, spelled exactly as that row's own key.
const std::vector<std::string> &FindListOf(const std::string &key) {
    // Built once, on the first call, and never changed. Each vector keeps the order written here.
    // 13 of the 18 lists start with an "inv_" name followed by names prefixed with the scene key.
    // Six lists hold a single name.
    static const std::map<std::string, std::vector<std::string>> kFindLists = {
        {"CH1-Jewelry-WorkshopHO",
         {
          "inv_CH1-RASP_o",
          "CH1-Jewelry-WorkshopHO_letter_o",
          "CH1-Jewelry-WorkshopHO_-earrings_o",
          "CH1-Jewelry-WorkshopHO_scissors_o",
          "CH1-Jewelry-WorkshopHO_pyramid_o",
          "CH1-Jewelry-WorkshopHO_ring1_1_o",
          "CH1-Jewelry-WorkshopHO_eagle_o",
          "CH1-Jewelry-WorkshopHO_feather_o",
          "CH1-Jewelry-WorkshopHO_horseshoe_o",
          "CH1-Jewelry-WorkshopHO_butterfly_o",
          "CH1-Jewelry-WorkshopHO_corkscrew_o",
          "CH1-Jewelry-WorkshopHO_price-list_o",
          "CH1-Jewelry-WorkshopHO_ring2_1_o"}},
        {"CH1-Circus-HO",
         {
          "inv_CH1-MALLET_o",
          "CH1-Circus-HO_card-all_o",
          "CH1-Circus-HO_dragon_o",
          "CH1-Circus-HO_bull_o",
          "CH1-Circus-HO_scrambled-eggs_o",
          "CH1-Circus-HO_mask_o",
          "CH1-Circus-HO_diadem_o",
          "CH1-Circus-HO_ring_o",
          "CH1-Circus-HO_lemon_o",
          "CH1-Circus-HO_flowers-all_o",
          "CH1-Circus-HO_totem_o",
          "CH1-Circus-HO_rubbit_o"}},
        {"CH1-Spain-SquareHO",
         {
          "CH1-Spain-SquareHO_coin1_1_o"}},
        {"CH2-OuterSantAngelo-CoachHO",
         {
          "inv_CH2-LION-SYMBOL_o",
          "CH2-OuterSantAngelo-CoachHO_rabbit_o",
          "CH2-OuterSantAngelo-CoachHO_star_o",
          "CH2-OuterSantAngelo-CoachHO_elephant_o",
          "CH2-OuterSantAngelo-CoachHO_hammer_o",
          "CH2-OuterSantAngelo-CoachHO_duck_o",
          "CH2-OuterSantAngelo-CoachHO_chessman_o",
          "CH2-OuterSantAngelo-CoachHO_mushroom_o",
          "CH2-OuterSantAngelo-CoachHO_leave_o",
          "CH2-OuterSantAngelo-CoachHO_owl_o",
          "CH2-OuterSantAngelo-CoachHO_spin_o",
          "CH2-OuterSantAngelo-CoachHO_tablet-01_1",
          "CH2-OuterSantAngelo-CoachHO_tablet-02_1",
          "CH2-OuterSantAngelo-CoachHO_tablet-03_1",
          "CH2-OuterSantAngelo-CoachHO_tablet-04_1"}},
        {"CH2-BrunoHouse-SecretaryHO",
         {
          "inv_CH2-HORN-WITH-POWDER_o",
          "CH2-BrunoHouse-SecretaryHO_glasses_o",
          "CH2-BrunoHouse-SecretaryHO_lion_o",
          "CH2-BrunoHouse-SecretaryHO_turtle_o",
          "CH2-BrunoHouse-SecretaryHO_spoon_o",
          "CH2-BrunoHouse-SecretaryHO_earring_o",
          "CH2-BrunoHouse-SecretaryHO_knife_o",
          "CH2-BrunoHouse-SecretaryHO_lizard_o",
          "CH2-BrunoHouse-SecretaryHO_garlic_o",
          "CH2-BrunoHouse-SecretaryHO_horse_o",
          "CH2-BrunoHouse-SecretaryHO_crystal_o",
          "CH2-BrunoHouse-SecretaryHO_bird-01_1",
          "CH2-BrunoHouse-SecretaryHO_bird-02_1",
          "CH2-BrunoHouse-SecretaryHO_bird-03_1"}},
        {"CH2-Bakery-BakeryHO",
         {
          "inv_CH2-GLUE-POWDER_o",
          "CH2-Bakery-BakeryHO_sailfish_o",
          "CH2-Bakery-BakeryHO_pin_o",
          "CH2-Bakery-BakeryHO_fork_o",
          "CH2-Bakery-BakeryHO_giraffe_o",
          "CH2-Bakery-BakeryHO_bell_o",
          "CH2-Bakery-BakeryHO_battledore_o",
          "CH2-Bakery-BakeryHO_mirror_o",
          "CH2-Bakery-BakeryHO_butterfly_o",
          "CH2-Bakery-BakeryHO_corkscrew_o",
          "CH2-Bakery-BakeryHO_mill_o",
          "CH2-Bakery-BakeryHO_crew-cut_o"}},
        {"CH2-CastleRoof-DovecoteHO",
         {
          "CH2-CastleRoof-DovecoteHO_ball1_1_o"}},
        {"CH2-JewelerHouse-SofaHO",
         {
          "inv_CH2-TUBE-PART_o"}},
        {"CH2-GuardsRoom-ArmsStandHO",
         {
          "inv_CH2-HORN_o",
          "CH2-GuardsRoom-ArmsStandHO_nut-heart_o",
          "CH2-GuardsRoom-ArmsStandHO_owl_o",
          "CH2-GuardsRoom-ArmsStandHO_neck_o",
          "CH2-GuardsRoom-ArmsStandHO_pears_o",
          "CH2-GuardsRoom-ArmsStandHO_zembrin_o",
          "CH2-GuardsRoom-ArmsStandHO_brooch_o",
          "CH2-GuardsRoom-ArmsStandHO_earrings_o",
          "CH2-GuardsRoom-ArmsStandHO_glasses_o",
          "CH2-GuardsRoom-ArmsStandHO_leaves_o",
          "CH2-GuardsRoom-ArmsStandHO_kiwi_o",
          "CH2-GuardsRoom-ArmsStandHO_tube_o"}},
        {"CH1-Via-del-Corso-Manhole-HO",
         {
          "inv_CH1-TUSK_o",
          "CH1-Via-del-Corso-Manhole-HO_car_o",
          "CH1-Via-del-Corso-Manhole-HO_feather_o",
          "CH1-Via-del-Corso-Manhole-HO_fish_o",
          "CH1-Via-del-Corso-Manhole-HO_bag-of-coins_o",
          "CH1-Via-del-Corso-Manhole-HO_kettle_o",
          "CH1-Via-del-Corso-Manhole-HO_bellows_o",
          "CH1-Via-del-Corso-Manhole-HO_butterfly_o",
          "CH1-Via-del-Corso-Manhole-HO_ring_o",
          "CH1-Via-del-Corso-Manhole-HO_pinecone_o",
          "CH1-Via-del-Corso-Manhole-HO_paperweight_o",
          "CH1-Via-del-Corso-Manhole-HO_crown_o"}},
        {"CH3-Borghese-gardensHO",
         {
          "CH3-Borghese-gardensHO_heart-1_1"}},
        {"CH3-Villa-Borghese-gallery-Amphora-HO",
         {
          "inv_CH3-BANDAGE_o",
          "CH3-Villa-Borghese-gallery-Amphora-HO_shell_o",
          "CH3-Villa-Borghese-gallery-Amphora-HO_eggplant_o",
          "CH3-Villa-Borghese-gallery-Amphora-HO_butterfly_o",
          "CH3-Villa-Borghese-gallery-Amphora-HO_perfume_o",
          "CH3-Villa-Borghese-gallery-Amphora-HO_sun_o",
          "CH3-Villa-Borghese-gallery-Amphora-HO_pinecone_o",
          "CH3-Villa-Borghese-gallery-Amphora-HO_bell_o",
          "CH3-Villa-Borghese-gallery-Amphora-HO_lily_o",
          "CH3-Villa-Borghese-gallery-Amphora-HO_compass_o",
          "CH3-Villa-Borghese-gallery-Amphora-HO_pearl-beads_o",
          "CH3-Villa-Borghese-gallery-Amphora-HO_heart_o"}},
        {"CE-Port-PortHO",
         {
          "CE-Port-PortHO_tool-1_1"}},
        {"CE-DresdenTreasuryHO",
         {
          "inv_CE-PENSIL_o",
          "CE-DresdenTreasuryHO_golden-akorn_o",
          "CE-DresdenTreasuryHO_cameo_o",
          "CE-DresdenTreasuryHO_face_o",
          "CE-DresdenTreasuryHO_ring_o",
          "CE-DresdenTreasuryHO_pegasus_o",
          "CE-DresdenTreasuryHO_oficer_o",
          "CE-DresdenTreasuryHO_egg_o",
          "CE-DresdenTreasuryHO_key_o",
          "CE-DresdenTreasuryHO_star_o",
          "CE-DresdenTreasuryHO_africa_o",
          "CE-DresdenTreasuryHO_rainbow_o"}},
        {"CE-Alley-HOwardrobe",
         {
          "CE-Alley-HOwardrobe_small-tube1_1_o"}},
        {"CH3-Coliseum-exterior-HO",
         {
          "inv_CH3-SECRET-BOX-OPENER_o",
          "CH3-Coliseum-exterior-HO_orange_o",
          "CH3-Coliseum-exterior-HO_ballerina_o",
          "CH3-Coliseum-exterior-HO_gem_o",
          "CH3-Coliseum-exterior-HO_butterfly_o",
          "CH3-Coliseum-exterior-HO_bottle_o",
          "CH3-Coliseum-exterior-HO_egg_o",
          "CH3-Coliseum-exterior-HO_slingshot_o",
          "CH3-Coliseum-exterior-HO_acorn_o",
          "CH3-Coliseum-exterior-HO_yarn-ball_o",
          "CH3-Coliseum-exterior-HO_boat_o",
          "CH3-Coliseum-exterior-HO_shoe-1_1",
          "CH3-Coliseum-exterior-HO_shoe-2_1"}},
        {"CE-BurnedPavilion-HO",
         {
          "inv_CE-ROPE_o",
          "CE-BurnedPavilion-HO_candy_o",
          "CE-BurnedPavilion-HO_frog_o",
          "CE-BurnedPavilion-HO_fish_o",
          "CE-BurnedPavilion-HO_pepper_o",
          "CE-BurnedPavilion-HO_tassel_o",
          "CE-BurnedPavilion-HO_ravel_o",
          "CE-BurnedPavilion-HO_butterfly_o",
          "CE-BurnedPavilion-HO_ring_o",
          "CE-BurnedPavilion-HO_bow_o",
          "CE-BurnedPavilion-HO_cherry_o",
          "CE-BurnedPavilion-HO_carrot_o"}},
        {"CE-NoymarketSquare-HO",
         {
          "inv_CE-HACKSAW_o",
          "CE-NoymarketSquare-HO_medallion-yin-yang_o",
          "CE-NoymarketSquare-HO_key_o",
          "CE-NoymarketSquare-HO_symbol-of-medicine_o",
          "CE-NoymarketSquare-HO_ribbon_o",
          "CE-NoymarketSquare-HO_glass-of-wine_o",
          "CE-NoymarketSquare-HO_bouquet-of-roses_o",
          "CE-NoymarketSquare-HO_hanky-with-monogram_o",
          "CE-NoymarketSquare-HO_ruddy-mask_o",
          "CE-NoymarketSquare-HO_knife_o",
          "CE-NoymarketSquare-HO_3-monkeys_o",
          "CE-NoymarketSquare-HO_princess_o"}},
    };
    // at() throws std::out_of_range for a key missing from the map. A new hidden-object row must
    // therefore add its list here under exactly the string it passes to WithFindList.
    return kFindLists.at(key);
}

// Lets a hidden-object factory stay one expression: it builds the scene, attaches its list, and
// returns the scene as an XmlScene*, which requires HidenSceneBase to derive from XmlScene.
XmlScene *WithFindList(HidenSceneBase *scene, const std::string &key) {
    // This runs after the scene's constructor has finished, so the constructor itself cannot see
    // the find list.
    scene->SetFindList(FindListOf(key));
    return scene;
}

// Factories pass the back scene (locations, hidden-object scenes) or the scene to return to (mini-games); it
// agrees with the parent except where the table says otherwise.
const SceneEntry kSceneTable[] = {
    {"SCENE_DEFAULT", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return SCENE_DEFAULT::Create(app); }},
    {"CH1-Jewelry-Workshop", SceneManager::kLocation, "CH1-Jewelry-Workshop",
     [](EngineAppBase *app) -> XmlScene * { return New<CH1_Jewelry_Workshop>(app, "CH1-Victoria-Street"); }},
    {"CH1-Spain-Square", SceneManager::kLocation, "CH1-Victoria-Street",
     [](EngineAppBase *app) -> XmlScene * { return New<CH1_Spain_Square>(app, "CH1-Victoria-Street"); }, kClouds},
    {"CorvamereBox", SceneManager::kMiniGame, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CorvamereBox>(app, "CorvamereBox"); }},
    {"CH1-Jewelry-Workshop-Table-JewelerMG", SceneManager::kMiniGame, "CH1-Jewelry-Workshop",
     [](EngineAppBase *app) -> XmlScene * {
         // The workshop row above lists itself as its own parent but passes CH1-Victoria-Street as
         // its back scene. This mini-game, like the three after it, returns to the same scene it
         // names as its parent.
         return New<CH1_Jewelry_Workshop_Table_JewelerMG>(app, "CH1-Jewelry-Workshop");
     }},
    {"CH1-Spain-Square-ColonnaSquareEntranceMG", SceneManager::kMiniGame, "CH1-Spain-Square",
     [](EngineAppBase *app) -> XmlScene * {
         // The CorvamereBox row above has no parent and passes its own key where other mini-games
         // pass a return scene.
         return New<CH1_Spain_Square_ColonnaSquareEntranceMG>(app, "CH1-Spain-Square");
     }},
    {"CH1-Fountain-Trevi-FountainMG", SceneManager::kMiniGame, "CH1-Fountain-Trevi",
     [](EngineAppBase *app) -> XmlScene * {
         // Its parent, CH1-Fountain-Trevi, has its own row further down. Registration follows
         // table order, so a parent can be registered after its child.
         return New<CH1_Fountain_Trevi_FountainMG>(app, "CH1-Fountain-Trevi");
     }},
    {"CH1-Jewelry-Workshop-SecretDoorMG", SceneManager::kMiniGame, "CH1-Jewelry-Workshop",
     [](EngineAppBase *app) -> XmlScene * {
         // This is the second mini-game with CH1-Jewelry-Workshop as both parent and return scene.
         return New<CH1_Jewelry_Workshop_SecretDoorMG>(app, "CH1-Jewelry-Workshop");
     }},
    {"CH1-Jewelry-WorkshopHO", SceneManager::kHiddenObject, "CH1-Jewelry-Workshop",
     [](EngineAppBase *app) -> XmlScene * {
         // This is the first hidden-object row. The scene is built with its back scene, then
         // WithFindList attaches the list stored under the row's own key.
         return WithFindList(new CH1_Jewelry_WorkshopHO(app, "CH1-Jewelry-Workshop"), "CH1-Jewelry-WorkshopHO");
     }},
    {"CH1-Circus-HO", SceneManager::kHiddenObject, "CH1-Circus",
     [](EngineAppBase *app) -> XmlScene * {
         // CH1-Circus is both parent and back scene here. The CH1-Circus location row below has an
         // empty parent and passes CH1-Spain-Square as its own back scene.
         return WithFindList(new CH1_Circus_HO(app, "CH1-Circus"), "CH1-Circus-HO");
     }},
    {"CH1-Spanish-Stairway-VillainPortraitMG", SceneManager::kMiniGame, "CH1-Spanish-Stairway",
     [](EngineAppBase *app) -> XmlScene * {
         // It returns to CH1-Spanish-Stairway, the same scene it is registered under as parent.
         return New<CH1_Spanish_Stairway_VillainPortraitMG>(app, "CH1-Spanish-Stairway");
     }},
    {"CH1-Spain-SquareHO", SceneManager::kHiddenObject, "CH1-Spain-Square",
     [](EngineAppBase *app) -> XmlScene * {
         // The find list for this key holds a single name.
         return WithFindList(new CH1_Spain_SquareHO(app, "CH1-Spain-Square"), "CH1-Spain-SquareHO");
     }},
    {"CH1-Via-del-Corso-Manhole-HO", SceneManager::kHiddenObject, "CH1-Corsa-Street",
     [](EngineAppBase *app) -> XmlScene * {
         // Parent and back scene are CH1-Corsa-Street, a location row just below. The row key and
         // the find-list key use the Via-del-Corso name instead.
         return WithFindList(new CH1_Via_del_Corso_Manhole_HO(app, "CH1-Corsa-Street"), "CH1-Via-del-Corso-Manhole-HO");
     }},
    {"CH1-Victoria-Street", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH1_Victoria_Street>(app, ""); }, kClouds},
    {"CH1-Circus", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH1_Circus>(app, "CH1-Spain-Square"); }},
    {"CH1-Corsa-Street", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH1_Corsa_Street>(app, "CH1-Fountain-Trevi"); }, kClouds},
    {"CH1-Spanish-Stairway", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH1_Spanish_Stairway>(app, "CH1-Spain-Square"); }, kClouds},
    {"CH1-Fountain-Trevi", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH1_Fountain_Trevi>(app, "CH1-Spanish-Stairway"); }, kClouds},
    {"CH2-BrunoHouse", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_BrunoHouse>(app, "CH1-Fountain-Trevi"); }},
    {"CH2-PantheonExterior-EntryMG", SceneManager::kMiniGame, "CH2-PantheonExterior",
     [](EngineAppBase *app) -> XmlScene * {
         // The location rows just above have empty parents, so for them only the factory argument
         // names a back scene; CH1-Victoria-Street even passes an empty string there. This
         // mini-game's parent, CH2-PantheonExterior, is registered further down.
         return New<CH2_PantheonExterior_EntryMG>(app, "CH2-PantheonExterior");
     }},
    {"CH2-InnerSantAngelo-CommodeMG", SceneManager::kMiniGame, "CH2-InnerSantAngelo",
     [](EngineAppBase *app) -> XmlScene * {
         // It returns to CH2-InnerSantAngelo, which is also its registered parent.
         return New<CH2_InnerSantAngelo_CommodeMG>(app, "CH2-InnerSantAngelo");
     }},
    {"CH2-Bruno-House-PortraitsMG", SceneManager::kMiniGame, "CH2-BrunoHouse",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_Bruno_House_PortraitsMG>(app, "CH2-BrunoHouse"); }},
    {"CH2-Pantheon-MosaicMG", SceneManager::kMiniGame, "CH2-Pantheon",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_Pantheon_MosaicMG>(app, "CH2-Pantheon"); }},
    {"CH2-CastleRoof-AngelMG", SceneManager::kMiniGame, "CH2-CastleRoof",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_CastleRoof_AngelMG>(app, "CH2-CastleRoof"); }},
    {"CH2-JewelerHouse-ConfidantMG", SceneManager::kMiniGame, "CH2-JewelerHouse",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_JewelerHouse_ConfidantMG>(app, "CH2-JewelerHouse"); }},
    {"CH2-OuterSantAngelo-CoachHO", SceneManager::kHiddenObject, "CH2-OuterSantAngelo",
     [](EngineAppBase *app) -> XmlScene * {
         // The scene is built into a local first and then given its list. The result is the same
         // as the one-expression rows.
         auto *scene = new CH2_OuterSantAngelo_CoachHO(app, "CH2-OuterSantAngelo");
         // This list has fifteen names, the most of any key in FindListOf.
         return WithFindList(scene, "CH2-OuterSantAngelo-CoachHO");
     }},
    {"CH2-BrunoHouse-SecretaryHO", SceneManager::kHiddenObject, "CH2-BrunoHouse",
     [](EngineAppBase *app) -> XmlScene * {
         // CH2-BrunoHouse is both parent and back scene, as it is for the portraits mini-game
         // above.
         return WithFindList(new CH2_BrunoHouse_SecretaryHO(app, "CH2-BrunoHouse"), "CH2-BrunoHouse-SecretaryHO");
     }},
    {"CH2-Bakery-BakeryHO", SceneManager::kHiddenObject, "CH2-Bakery",
     [](EngineAppBase *app) -> XmlScene * {
         // Parent and back scene are both CH2-Bakery, whose location row comes later in the table.
         return WithFindList(new CH2_Bakery_BakeryHO(app, "CH2-Bakery"), "CH2-Bakery-BakeryHO");
     }},
    {"CH2-CastleRoof-DovecoteHO", SceneManager::kHiddenObject, "",
     [](EngineAppBase *app) -> XmlScene * {
         // This row is registered with an empty parent, yet its factory passes CH2-CastleRoof as
         // the back scene. From here on, most hidden-object rows leave the parent empty this way.
         return WithFindList(new CH2_CastleRoof_DovecoteHO(app, "CH2-CastleRoof"), "CH2-CastleRoof-DovecoteHO");
     }},
    {"CH2-GuardsRoom-ArmsStandHO", SceneManager::kHiddenObject, "",
     [](EngineAppBase *app) -> XmlScene * {
         // The back scene, CH2-GuardsRoom, is the location row right after these hidden-object
         // rows.
         return WithFindList(new CH2_GuardsRoom_ArmsStandHO(app, "CH2-GuardsRoom"), "CH2-GuardsRoom-ArmsStandHO");
     }},
    {"CH2-JewelerHouse-SofaHO", SceneManager::kHiddenObject, "",
     [](EngineAppBase *app) -> XmlScene * {
         // Its find list is a single "inv_" name.
         return WithFindList(new CH2_JewelerHouse_SofaHO(app, "CH2-JewelerHouse"), "CH2-JewelerHouse-SofaHO");
     }},
    {"CH2-GuardsRoom", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_GuardsRoom>(app, "CH2-InnerSantAngelo"); }},
    {"CH2-OuterSantAngelo", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_OuterSantAngelo>(app, "CH2-PublicSquare"); }, kClouds},
    {"CH2-ColonnaSquare", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_ColonnaSquare>(app, "CH1-Spain-Square"); }},
    {"CH2-Pantheon", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_Pantheon>(app, "CH2-PantheonExterior"); }},
    {"CH2-PublicSquare", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_PublicSquare>(app, "CH1-Spanish-Stairway"); }, kClouds},
    {"CH2-InnerSantAngelo", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_InnerSantAngelo>(app, "CH2-OuterSantAngelo"); }},
    {"CH2-Bakery", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_Bakery>(app, "CH1-Corsa-Street"); }},
    {"CH2-BrunoBedroom", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_BrunoBedroom>(app, "CH2-BrunoHouse"); }},
    {"CH2-PantheonExterior", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_PantheonExterior>(app, "CH1-Corsa-Street"); }, kClouds},
    {"CH2-Thermae", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_Thermae>(app, "CH2-ColonnaSquare"); }},
    {"CH2-JewelerHouse", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_JewelerHouse>(app, "CH2-PublicSquare"); }},
    {"CH2-CastleRoof", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_CastleRoof>(app, "CH2-GuardsRoom"); }, kClouds},
    {"CH2-LucretiaHouse", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH2_LucretiaHouse>(app, "CH2-ColonnaSquare"); }},
    {"CH3-Infirmary", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH3_Infirmary>(app, "CH2-OuterSantAngelo"); }},
    {"CH3-Villa-Borghese-gallery-TrapsHalberdsMG", SceneManager::kMiniGame, "CH3-Villa-Borghese",
     [](EngineAppBase *app) -> XmlScene * {
         // The factory argument CH3-Villa-Borghese-gallery differs from the registered parent
         // CH3-Villa-Borghese. The row key also differs from the class name. This is one of the
         // rows where a set parent and the passed scene disagree.
         return New<CH3_Villa_Borghese_HalberdsMG>(app, "CH3-Villa-Borghese-gallery");
     }},
    {"CH3-Secret-room-necklaceMG", SceneManager::kMiniGame, "CH3-SecretRoom",
     [](EngineAppBase *app) -> XmlScene * { return New<CH3_SecretRoomNecklaceMG>(app, "CH3-SecretRoom"); }},
    {"CH3-Secret-room-DiamondTrapMG", SceneManager::kMiniGame, "CH3-SecretRoom",
     [](EngineAppBase *app) -> XmlScene * { return New<CH3_Secret_room_DiamondTrapMG>(app, "CH3-SecretRoom"); }},
    {"CH3-Borghese-gardensHO", SceneManager::kHiddenObject, "",
     [](EngineAppBase *app) -> XmlScene * {
         // It is registered without a parent and goes back to CH3-Borghese-gardens. Its find list
         // holds one name.
         return WithFindList(new CH3_Borghese_gardensHO(app, "CH3-Borghese-gardens"), "CH3-Borghese-gardensHO");
     }},
    {"CH3-Villa-Borghese-gallery-Amphora-HO", SceneManager::kHiddenObject, "CH3-Villa-Borghese-gallery",
     [](EngineAppBase *app) -> XmlScene * {
         // This is the only hidden-object row from here on that registers a parent, and it matches
         // the back scene given here.
         auto *scene = new CH3_Villa_Borghese_gallery_Amphora_HO(app, "CH3-Villa-Borghese-gallery");
         // The find-list key repeats the row key, as it does in every hidden-object row.
         return WithFindList(scene, "CH3-Villa-Borghese-gallery-Amphora-HO");
     }},
    {"CH3-Borghese-gardens", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH3_Borghese_gardens>(app, "CH3-Villa-Borghese"); }},
    {"CH3-Coliseum", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH3_Coliseum>(app, "CH3-Coliseum-exterior"); }},
    {"CH3-SecretRoom", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH3_SecretRoom>(app, "CH1-Jewelry-Workshop"); }},
    {"CH3-Coliseum-exterior", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH3_Coliseum_exterior>(app, "CH3-SecretRoom"); }},
    {"CH3-Dungeon", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH3_Dungeon>(app, "CH2-InnerSantAngelo"); }},
    {"CH3-Villa-Borghese", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH3_Villa_Borghese>(app, "CH2-PublicSquare"); }},
    {"CH3-Villa-Borghese-gallery", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CH3_Villa_Borghese_gallery>(app, "CH3-Villa-Borghese"); }},
    {"CH3-Coliseum-exterior-HO", SceneManager::kHiddenObject, "",
     [](EngineAppBase *app) -> XmlScene * {
         // It goes back to CH3-Coliseum-exterior, whose location row appears above.
         return WithFindList(new CH3_Coliseum_exterior_HO(app, "CH3-Coliseum-exterior"), "CH3-Coliseum-exterior-HO");
     }},
    {"CE-Port-PortHO", SceneManager::kHiddenObject, "",
     [](EngineAppBase *app) -> XmlScene * {
         // It goes back to CE-Port, whose row further down is keyed CE-Port but built from the
         // class CE_port.
         return WithFindList(new CE_Port_PortHO(app, "CE-Port"), "CE-Port-PortHO");
     }},
    {"CE-NoymarketSquare-HO", SceneManager::kHiddenObject, "",
     [](EngineAppBase *app) -> XmlScene * {
         // Its back scene, CE-NoymarketSquare, is also the back scene passed by several CE
         // location rows below.
         return WithFindList(new CE_NoymarketSquareHO(app, "CE-NoymarketSquare"), "CE-NoymarketSquare-HO");
     }},
    {"CE-BurnedPavilion-HO", SceneManager::kHiddenObject, "",
     [](EngineAppBase *app) -> XmlScene * {
         // The leading :: names the class from the global namespace, not from Vesk.
         return WithFindList(new ::CE_BurnedPavilionHO(app, "CE-BurnedPavilion"), "CE-BurnedPavilion-HO");
     }},
    {"CE-DresdenTreasuryHO", SceneManager::kHiddenObject, "",
     [](EngineAppBase *app) -> XmlScene * {
         // It goes back to CE-DresdenTreasury. The treasury's box mini-game below also returns
         // there.
         return WithFindList(new CE_DresdenTreasuryHO(app, "CE-DresdenTreasury"), "CE-DresdenTreasuryHO");
     }},
    {"CE-Alley-HOwardrobe", SceneManager::kHiddenObject, "",
     [](EngineAppBase *app) -> XmlScene * {
         // It goes back to CE-Alley, whose row is near the end of the table. Its list holds one
         // name.
         return WithFindList(new CE_Alley_HOwardrobe(app, "CE-Alley"), "CE-Alley-HOwardrobe");
     }},
    {"CE-NoymarketSquare-HO", SceneManager::kHiddenObject, "",
     [](EngineAppBase *app) -> XmlScene * {
         return WithFindList(new CE_NoymarketSquareHO(app, "CE-NoymarketSquare"), "CE-NoymarketSquare-HO");
     }},
    {"CE-DresdenTreasury-boxMG", SceneManager::kMiniGame, "CE-DresdenTreasury",
     [](EngineAppBase *app) -> XmlScene * { return New<CE_DresdenTreasury_boxMG>(app, "CE-DresdenTreasury"); }},
    {"CE-Wharf-CannonMG", SceneManager::kMiniGame, "CE-Wharf",
     [](EngineAppBase *app) -> XmlScene * { return New<CE_Wharf_CannonMG>(app, "CE-Wharf"); }},
    {"CE-PavilionCellar-HatchMG", SceneManager::kMiniGame, "CE-PavilionCellar",
     [](EngineAppBase *app) -> XmlScene * { return New<CE_PavilionCellar_HatchMG>(app, "CE-PavilionCellar"); }},
    {"CE-ExhibitionOrganizerEstate-TrapJewellerMG", SceneManager::kMiniGame, "CE-ExhibitionOrganizerEstate",
     [](EngineAppBase *app) -> XmlScene * {
         // It returns to CE-ExhibitionOrganizerEstate, its parent, registered in the last row.
         return New<CE_ExhibitionOrganizerEstate_TrapJewellerMG>(app, "CE-ExhibitionOrganizerEstate");
     }},
    {"CE-SecretRoomMG", SceneManager::kMiniGame, "CE-SecretRoom",
     [](EngineAppBase *app) -> XmlScene * { return New<CE_SecretRoomMG>(app, "CE-SecretRoom"); }},
    {"CE-NoymarketSquare", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CE_NoymarketSquare>(app, "CE-PavilionCellar"); }},
    {"CE-BurnedPavilion", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CE_BurnedPavilion>(app, "CE-DresdenMainSquare"); }},
    {"CE-PavilionCellar", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CE_PavilionCellar>(app, "SCENE_NONE"); }},
    {"CE-Port", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CE_port>(app, "CE-NoymarketSquare"); }},
    {"CE-DresdenTreasury", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CE_DresdenTreasury>(app, "CE-NoymarketSquare"); }},
    {"CE-DresdenMainSquare", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CE_DresdenMainSquare>(app, "SCENE_NONE"); }, kClouds},
    {"CE-SecretRoom", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CE_SecretRoom>(app, "CE-BurnedPavilion"); }},
    {"CE-Wharf", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CE_Wharf>(app, "CE-SecretRoom"); }, kClouds},
    {"CE-Alley", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * { return New<CE_Alley>(app, "CE-Port"); }},
    {"CE-ExhibitionOrganizerEstate", SceneManager::kLocation, "",
     [](EngineAppBase *app) -> XmlScene * {
         // Like the treasury and port rows, it passes CE-NoymarketSquare. The cellar and
         // main-square rows above pass the string SCENE_NONE instead of a scene key.
         return New<CE_ExhibitionOrganizerEstate>(app, "CE-NoymarketSquare");
     }},
};

}  // namespace

// Registers every row of kSceneTable, one RegisterScene call each, with no filtering.
void SceneManager::RegisterAllScenes() {
    // Rows that omit the fifth value pass the empty-string default of mPictures.
    for (const SceneEntry &entry : kSceneTable)
        RegisterScene(entry.mKey, entry.mFactory, entry.mType, entry.mParent, entry.mPictures);
}

// Calls SCENE_DEFAULT::Create directly, the same call the SCENE_DEFAULT row's factory makes,
// without going through the registry.
XmlScene *SceneManager::CreateDefaultScene(EngineAppBase *app) { return SCENE_DEFAULT::Create(app); }

// static_cast does no run-time check, so any key used here must belong to a factory whose scene
// really is an HoGameScene.
HoGameScene *SceneManager::CreateScene(const std::string &key) { return static_cast<HoGameScene *>(MakeScene(key)); }

}  // namespace Vesk
