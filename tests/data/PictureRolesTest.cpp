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

// Which flat pictures carry their name in a corner: those the game writes its own text on, told by a word of the
// name or file; never a picture a player clicks, nor a scene's own art.
TEST(PictureRolesTest, TextGroundsAreWindowBacksPanelsAndPagesOutsideTheScenes) {
    struct Case {
        const char *name;
        const char *path;
        unsigned uses;
        bool ground;
    } cases[] = {
        // Windows' backs, whole words and ends of words, whatever mark follows.
        {"IMAGE_options_infoback_mm", "Res/images/dialogs/options_infoback_mm.png", PictureRoles::kShown, true},
        {"IMAGE_difficultylevel_difficulty-back_f", "Res/images/dialogs/difficultylevel_difficulty-back_f.png",
         PictureRoles::kShown, true},
        {"IMAGE_AchievementMenu_back-okno_f", "Res/images/achievements/back_okno_f.png", PictureRoles::kShown, true},
        {"IMAGE_Profile-Options_fon1_f", "Res/images/dialogs/profile-options_fon1_f.png", PictureRoles::kShown, true},
        {"IMAGE_options_profileenter", "Res/images/dialogs/options_profileenter.png", PictureRoles::kShown, true},
        // Backgrounds, panels, pages and the credits' text box.
        {"IMAGE_SGUIDE_background_f", "Res/images/guide/sguide_background_f.png", PictureRoles::kShown, true},
        {"IMAGE_GAME_SCENE_HIDDEN_PANEL", "Res/images/interface/game_scene_hidden_panel.png", PictureRoles::kShown,
         true},
        {"IMAGE_journal_leftlist", "Res/images/journal/journal_leftlist.png", PictureRoles::kShown, true},
        {"IMAGE_MareGames_game1-page1_f", "Res/images/ce-main/maregames_game1-page1_f.png", PictureRoles::kShown,
         true},
        {"IMAGE_CE-Credits_patch-textbox_f", "Res/images/credits/ce-credits_patch-textbox_f.png",
         PictureRoles::kShown, true},
        // By the file when the name says nothing.
        {"IMAGE_X", "Res/images/dialogs/options_confirmback.png", PictureRoles::kShown, true},
        // Buttons and pictures whose words only begin like a back.
        {"IMAGE_GameSceneGui_hint-backbutton_f", "Res/images/interface/hint-backbutton_f.png", PictureRoles::kShown,
         false},
        {"IMAGE_MusicMenu_backward-base_f", "Res/images/ce-main/musicmenu_backward-base_f.png", PictureRoles::kShown,
         false},
        {"IMAGE_options_checkbutton", "Res/images/dialogs/options_checkbutton.png", PictureRoles::kShown, false},
        {"IMAGE_Enter-Animal_name_buttom-active_f", "Res/images/dialogs/enter-animal_name_buttom-active_f.png",
         PictureRoles::kShown, false},
        // A scene's backgrounds and a picture a player clicks keep their name across the middle.
        {"CE-Alley_background_f", "Res/Scenes/CE-Alley/images/ce-alley_background_f.png", PictureRoles::kShown,
         false},
        {"IMAGE_PANEL", "Res/images/interface/panel.png", PictureRoles::kClicked, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureRoles::IsTextGround(c.name, c.path, c.uses), c.ground);
    }
}
