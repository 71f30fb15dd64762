// Which placeholder pictures are made as overlays: by their use first (a picture a player clicks never is, a light
// map or particle sprite always is), then by their name's head word, a light-map mark or an overlay folder.
#include "datagen/PictureRoles.h"

#include <gtest/gtest.h>

using namespace Vesk;

TEST(PictureRolesTest, UseThenNameThenFolderDecide) {
    struct Case {
        const char *name;
        const char *path;
        unsigned uses;
        bool overlay;
    } cases[] = {
        // By name: the head word, past the marks and numbers.
        {"IMAGE_CH1-CLOUD_cloud0_f", "Res/images/clouds/ch1-cloud_cloud0_f.png", PictureRoles::kShown, true},
        {"IMAGE_CE_DRESDENTREASURYHO_AKON_SHADOW_F", "Res/Scenes/x/images/a.png", PictureRoles::kShown, true},
        {"IMAGE_CH1_FOUNTAIN_TREVI_CRISTALL_LIGHT_0", "Res/Scenes/x/images/a.png", PictureRoles::kShown, true},
        {"FountainCupShadow", "Res/Scenes/x/VAO/textures/fountaincupshadow.png", PictureRoles::kShown, true},
        {"IMAGE_MainMenu_play-light_lm2", "Res/images/menu/play-light_lm2.png", PictureRoles::kShown, true},
        {"IMAGE_MainMenu_light-01_sma1", "Res/images/menu/light-01_sma1.png", PictureRoles::kShown, true},
        // A group named after light is no light: the light box's button and its stone.
        {"IMAGE_LIGHT_BOX_patch_f", "Res/images/interface/light_box_patch_f.png", PictureRoles::kShown, false},
        {"IMAGE_LIGHT_BOX_lightstone_f", "Res/images/interface/light_box_lightstone_f.png", PictureRoles::kShown,
         false},
        {"IMAGE_CH1_VICTORIA_STREET_BG", "Res/Scenes/x/images/image_ch1_victoria_street_bg.png",
         PictureRoles::kShown, false},
        {"IMAGE_GameSceneGui_map_f", "Res/images/interface/map_f.png", PictureRoles::kShown, false},
        // By folder.
        {"IMAGE_PART5", "Res/images/particles/part5.png", PictureRoles::kShown, true},
        {"spark.png", "Res/Particles/textures/spark.png", PictureRoles::kShown, true},
        // By use, whatever the name.
        {"IMAGE_X_BLUE_F", "Res/Scenes/x/images/a.png", PictureRoles::kOverlaid, true},
        {"IMAGE_X_SHADOW_F", "Res/Scenes/x/images/clouds/a.png", PictureRoles::kClicked, false},
        {"IMAGE_X_SHADOW_F", "Res/Scenes/x/images/a.png", PictureRoles::kClicked | PictureRoles::kOverlaid, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureRoles::IsOverlay(c.name, c.path, c.uses), c.overlay);
    }
}
