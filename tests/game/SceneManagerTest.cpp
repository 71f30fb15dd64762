// The scene registry over the scene folders and the fixed table, the scenes it creates by key, and switching with
// the leave fade and the tick countdown.
#include "game/scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <typeinfo>

#include "SceneDataFixture.h"
#include "game/content/bonus_chapter/CE_PavilionCellar.h"
#include "game/content/minigames/CH3_Villa_Borghese_HalberdsMG.h"
#include "game/hidden_object/CH2_JewelerHouse_SofaHO.h"
#include "game/scene_bases/SCENE_DEFAULT.h"
#include "media/HeldDecoder.h"
#include "media/SoundEffects.h"
#include "media/SoundTestFixture.h"
#include "objects/AnimSprite.h"
#include "player/GameState.h"

namespace SceneManagerTests {

using namespace SceneData;
using Vesk::SceneManager;

namespace {

// Helpers that write scene folders into the test program's tree, then check what a created or
// switched-to scene shows.
class SceneManagerTest : public SceneDataTest {
protected:
    // A folder per key, each showing one picture named after it.
    void WriteScenes(const std::vector<std::string> &keys) {
        // Each folder's only object is named "<key>_bg", so Shows can tell whose description a
        // scene was built from.
        for (const std::string &key : keys)
            WriteScene(key, "<Image id=\"" + key + "_bg\" image=\"IMAGE_BG\"/>", {"IMAGE_BG"});
    }
    // A scene showing `count` pictures of its own, "IMAGE_P0" (1 x 1 pixels) to "IMAGE_P<count - 1>".
    void WritePicturesScene(const std::string &key, int count) {
        // The manifest is built alongside the objects, so every IMAGE_P<n> the scene names is
        // defined in its own group and points at the PNG written beside it.
        std::string objects, manifest = "<ResourceManifest><Resources id=\"scene\">";
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            objects += "<Image id=\"p" + n + "\" image=\"IMAGE_P" + n + "\"/>";
            manifest += "<Image id=\"IMAGE_P" + n + "\" path=\"p" + n + ".png\"/>";
            // Picture n is (n + 1) pixels square, so IMAGE_P2 is 3 x 3; ExpectPicturesShown tells
            // the pictures apart by width, and the colour does not matter.
            ASSERT_TRUE(MediaFixtures::writePng(Folder(key) + "p" + n + ".png", i + 1, i + 1,
                                                [](int, int) { return 0xFF406080u; }));
        }
        WriteScene(key, objects);
        TestFiles::writeFile(Folder(key) + "resources.xml", manifest + "</Resources></ResourceManifest>\n");
    }
    // Every picture of such a scene is loaded, each at its own size.
    void ExpectPicturesShown(int count) {
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            // A null here means the switch did not load that picture.
            Vesk::EngineImage *image = Res().GetImageIfLoaded(L"IMAGE_P" + std::to_wstring(i)).Get();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->GetWidth(), i + 1);
        }
    }

    // The object that shows whose description a scene was loaded from.
    bool Shows(Vesk::HoGameScene *scene, const std::string &key) {
        // For a key without a folder, the scene is built from SCENE_DEFAULT and carries
        // "SCENE_DEFAULT_bg" instead.
        for (Vesk::BaseGameObj *obj : scene->GetCreatedObjects())
            if (obj->GetName() == key + "_bg")
                return true;
        return false;
    }
};

// Takes the mouse away from its Init for 2 s, as the first visit of a location does, and tries the same while it
// is built.
class BlockingScene : public Vesk::HoGameScene {
public:
    // Init reads this layer back as mLayerWhenBuilt, and the test expects 0 there rather than 2.
    explicit BlockingScene(Vesk::EngineAppBase *app) : HoGameScene(app, "SCENE_NONE") { SetMouseLayer(2); }
    static Vesk::XmlScene *Create(Vesk::EngineAppBase *app) { return new BlockingScene(app); }

    void Init() override {
        // Read before the base Init runs, so it catches what the constructor's SetMouseLayer left.
        mLayerWhenBuilt = GetMouseLayer();
        HoGameScene::Init();
        SetMouseLayer(1);
        // The test finds layer 1 still in place 191 ticks after the switch and 0 after 211, which
        // brackets the two-second delay.
        SetMouseLayerDelayed(0, 2.0f);
    }
    // Stays -1 if Init never runs.
    int mLayerWhenBuilt = -1;
};

}  // namespace

// A folder without a table row, and a key with neither, both get type 0 and are their own parent.
TEST_F(SceneManagerTest, TypesAndParentsComeFromTheTableAndFoldersFromTheScan) {
    WriteScenes({"CH1-Circus", "CH3-Dungeon", "Extra-Room", "SCENE_DEFAULT"});
    // Two spellings of the version-control folder and a loose file under Res/Scenes; none may
    // reach the scene list or the folder list.
    std::filesystem::create_directories(Folder(".svn"));
    std::filesystem::create_directories(Folder(".Svn"));
    TestFiles::writeFile(mDriver.Game().ProgramFolder() + "Res/Scenes/notes.txt", "not a scene");
    // Cleared so the path lookups see the folders and the file written just above.
    KitResource::clearPathCache();
    SceneManager &manager = MakeManager();

    struct Case {
        const char *key;
        int type;
        const wchar_t *parent;
    };
    // A key's parent is either another key, as for CH1-Circus-HO and CH1-Spain-Square, or the key
    // itself.
    const Case cases[] = {
        {"CorvamereBox", 1, L"CorvamereBox"},
        {"CE-NoymarketSquare-HO", 2, L"CE-NoymarketSquare-HO"},
        {"CH3-Dungeon", 0, L"CH3-Dungeon"},
        {"Extra-Room", 0, L"Extra-Room"},  // a folder without a row
        {"Never-Registered", 0, L"Never-Registered"},
        {"CH1-Spain-Square", 0, L"CH1-Victoria-Street"},
        {"CH1-Jewelry-Workshop", 0, L"CH1-Jewelry-Workshop"},
        {"CH2-CastleRoof-DovecoteHO", 2, L"CH2-CastleRoof-DovecoteHO"},
        {"CH1-Circus", 0, L"CH1-Circus"},
        {"CH1-Circus-HO", 2, L"CH1-Circus"},
        {"CH3-Villa-Borghese-gallery-TrapsHalberdsMG", 1, L"CH3-Villa-Borghese"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(manager.GetSceneType(c.key), c.type);
        EXPECT_EQ(manager.GetParentScene(c.key), c.parent);
    }
    // Only folders have factories, and the scene list is their keys in order.
    EXPECT_EQ(manager.GetSceneList(),
              (std::vector<std::wstring>{L"CH1-Circus", L"CH3-Dungeon", L"Extra-Room", L"SCENE_DEFAULT"}));
    std::vector<std::wstring> folders;
    // Folder paths are relative to the program folder and come in the same order as the keys.
    SceneManager::ListSceneFolders(folders);
    EXPECT_EQ(folders, (std::vector<std::wstring>{L"Res/Scenes/CH1-Circus", L"Res/Scenes/CH3-Dungeon",
                                                  L"Res/Scenes/Extra-Room", L"Res/Scenes/SCENE_DEFAULT"}));
    // Making the manager sets it as both the instance and the latest one.
    EXPECT_EQ(SceneManager::GetInstance(), &manager);
    EXPECT_EQ(SceneManager::GetLatest(), &manager);
}

// The class comes from the registration, and the name and description come from the key's folder;
// a key without a folder falls back to SCENE_DEFAULT in every respect.
TEST_F(SceneManagerTest, AKeyIsCreatedWithItsClassItsFixedKeyAndItsOwnDescription) {
    WriteScenes({"CH3-Villa-Borghese-gallery-TrapsHalberdsMG", "CE-PavilionCellar", "CH2-JewelerHouse-SofaHO",
                 "Extra-Room", "SCENE_DEFAULT"});
    SceneManager &manager = MakeManager();
    struct Case {
        const char *key;
        const std::type_info &type;
        const char *name;  // the name it is made, named and loaded as
        const char *back;
    };
    // The back scene does not follow the folder: the halberds mini-game returns to its gallery,
    // and the cellar returns to SCENE_NONE.
    const Case cases[] = {
        {"CH3-Villa-Borghese-gallery-TrapsHalberdsMG", typeid(Vesk::CH3_Villa_Borghese_HalberdsMG),
         "CH3-Villa-Borghese-gallery-TrapsHalberdsMG", "CH3-Villa-Borghese-gallery"},
        {"CE-PavilionCellar", typeid(Vesk::CE_PavilionCellar), "CE-PavilionCellar", "SCENE_NONE"},
        {"CH2-JewelerHouse-SofaHO", typeid(Vesk::CH2_JewelerHouse_SofaHO), "CH2-JewelerHouse-SofaHO",
         "CH2-JewelerHouse"},
        {"Extra-Room", typeid(Vesk::SCENE_DEFAULT), "Extra-Room", "SCENE_DEFAULT"},
        {"No-Such-Scene", typeid(Vesk::SCENE_DEFAULT), "SCENE_DEFAULT", "SCENE_DEFAULT"},
        {"CH1-Circus", typeid(Vesk::SCENE_DEFAULT), "SCENE_DEFAULT", "SCENE_DEFAULT"},  // a row without a folder
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // CreateScene passes ownership to the caller; the scene is built but never switched to.
        std::unique_ptr<Vesk::HoGameScene> scene(manager.CreateScene(c.key));
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(typeid(*scene), c.type);
        EXPECT_EQ(scene->GetSceneName(), c.name);
        EXPECT_EQ(scene->GetBackScene(), c.back);
        EXPECT_TRUE(Shows(scene.get(), c.name));
        // Every scene is sized to the whole application window.
        EXPECT_EQ(scene->GetRect().mWidth, App().GetWidth());
        EXPECT_EQ(scene->GetRect().mHeight, App().GetHeight());
        // Only hidden-object bases have a find list, and each such scene here is expected to hold
        // the one item.
        if (auto *ho = dynamic_cast<Vesk::HidenSceneBase *>(scene.get())) {
            EXPECT_EQ(ho->GetFindList(), std::vector<std::string>{"inv_CH2-TUBE-PART_o"});
        }
        // Released before the next case builds its scene, so no two cases' resources are loaded at
        // once.
        scene->ReleaseSceneResources();
    }
    // A failed creation would show up as a logged MessageBox.
    EXPECT_FALSE(Logged("MessageBox"));
}

TEST_F(SceneManagerTest, ASwitchFadesTheSceneOutAndTheNextOneReplacesItWhenItCloses) {
    WriteScenes({"CH1-Circus", "CH2-Thermae"});
    CountingManager &manager = MakeManager();
    // SetNextScene only queues the key; nothing is current until the first tick.
    manager.SetNextScene("CH1-Circus", 0);
    EXPECT_EQ(manager.GetCurrentScene(), nullptr);
    Ticks(1);
    Vesk::HoGameScene *circus = Current();
    ASSERT_NE(circus, nullptr);
    EXPECT_EQ(circus->GetSceneName(), "CH1-Circus");
    // A scene started through SetNextScene leaves CURENT_SCENE unset, while the ChangeScene switch
    // below records its key.
    EXPECT_EQ(Vesk::GetGameString(L"CURENT_SCENE", L"none"), L"none");  // this road records nothing
    Vesk::BaseGameObj *fader = circus->GetBlackFader();
    EXPECT_TRUE(fader->IsMouseEnabled());  // nothing below it takes a click while the scene opens
    Ticks(40);
    EXPECT_EQ(fader->GetAlpha(), 0);
    EXPECT_FALSE(fader->IsMouseEnabled());

    // A 0.35 s switch counts 34 ticks and keeps the key pending until they run out.
    SceneManager::ChangeScene("CH2-Thermae", 0.35f);
    EXPECT_EQ(manager.GetCountdown(), 34);
    EXPECT_EQ(manager.GetPendingScene(), "CH2-Thermae");
    // Layer 4's size before the switch; the first countdown tick adds exactly one entry to it.
    const size_t hud = circus->GetMouseLayerList(4).size();
    Ticks(1);
    EXPECT_EQ(circus->GetMouseLayerList(4).size(), hud + 1);  // the blocker over the whole scene
    Ticks(32);
    EXPECT_EQ(fader->GetAlpha(), 255);  // black after 0.3 s
    EXPECT_TRUE(mServices.mClosed.empty());
    EXPECT_EQ(Current(), circus);
    // The 34th tick sets the closing flag; the scene, updated after the manager, closes in the same tick.
    Ticks(1);
    EXPECT_EQ(mServices.mClosed, std::vector<std::string>{"CH1-Circus"});
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetSceneName(), "CH2-Thermae");
    EXPECT_EQ(Vesk::GetGameString(L"CURENT_SCENE", L""), L"CH2-Thermae");
    // -1 means no switch is pending.
    EXPECT_EQ(manager.GetCountdown(), -1);
}

TEST_F(SceneManagerTest, AMouseLayerSetByInitHoldsInTheSceneSwitchedTo) {
    WriteScenes({"CH1-Circus", "Blocking-Room"});
    CountingManager &manager = MakeManager();
    // Registered at run time as a location, with BlockingScene's factory.
    manager.RegisterScene("Blocking-Room", &BlockingScene::Create, SceneManager::kLocation, "");
    manager.SetNextScene("CH1-Circus", 0);
    Ticks(1);
    SceneManager::ChangeScene("Blocking-Room", 0);
    Ticks(1);
    auto *room = dynamic_cast<BlockingScene *>(Current());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->mLayerWhenBuilt, 0);  // a scene being built is not yet active
    EXPECT_EQ(room->GetMouseLayer(), 1);
    // 1 + 190 ticks still falls inside the two-second delay.
    Ticks(190);
    EXPECT_EQ(room->GetMouseLayer(), 1);
    Ticks(20);
    EXPECT_EQ(room->GetMouseLayer(), 0);
}

TEST_F(SceneManagerTest, ASecondRequestReplacesTheKeyAndRestartsTheCountdown) {
    WriteScenes({"CH1-Circus", "CH3-Dungeon", "CH2-Thermae"});
    CountingManager &manager = MakeManager();
    manager.SetNextScene("CH1-Circus", 0);
    Ticks(1);
    // Half of this 100-tick countdown has run when the second request arrives.
    SceneManager::ChangeScene("CH3-Dungeon", 1.0f);
    Ticks(50);
    SceneManager::ChangeScene("CH2-Thermae", 0.1f);
    // The new key starts a countdown of its own, 10 ticks for 0.1 s, and does not reuse what was
    // left of the first.
    EXPECT_EQ(manager.GetCountdown(), 10);
    Ticks(9);
    // Nine ticks in, nothing has closed; the dungeon request was replaced, not queued.
    EXPECT_TRUE(mServices.mClosed.empty());
    Ticks(1);
    EXPECT_EQ(Current()->GetSceneName(), "CH2-Thermae");
    // Only the circus closed; CH3-Dungeon was never built.
    EXPECT_EQ(mServices.mClosed, std::vector<std::string>{"CH1-Circus"});
}

TEST_F(SceneManagerTest, AnEmptyPendingKeyStartsTheDefaultSceneAndRecordsNothing) {
    WriteScenes({"SCENE_DEFAULT"});
    SceneManager &manager = MakeManager();
    // Set beforehand, so the clearing to an empty string can be seen.
    Vesk::SetGameString(L"CURENT_SCENE", L"CH1-Circus");
    manager.StartFirstScene();
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetSceneName(), "SCENE_DEFAULT");
    EXPECT_TRUE(Shows(Current(), "SCENE_DEFAULT"));
    EXPECT_EQ(Vesk::GetGameString(L"CURENT_SCENE", L"none"), L"");
    // The first scene also takes focus.
    EXPECT_EQ(App().GetWidgetManager()->GetFocusWidget(), Current());
}

TEST_F(SceneManagerTest, ReleasingTheSceneFadesItOutAndForgetsIt) {
    WriteScenes({"CH1-Circus"});
    CountingManager &manager = MakeManager();
    // With no current scene, the release must do nothing.
    SceneManager::ReleaseCurrentScene(1);  // nothing to release
    manager.SetNextScene("CH1-Circus", 0);
    Ticks(1);
    Vesk::HoGameScene *circus = Current();
    // The services report the same state that the release is given.
    mServices.mAppState = 1;
    SceneManager::ReleaseCurrentScene(1);
    // The manager forgets the scene at once, while the scene itself stays alive to fade and sits
    // on mouse layer 3.
    EXPECT_EQ(manager.GetCurrentScene(), nullptr);
    EXPECT_EQ(circus->GetMouseLayer(), 3);
    // After 60 ticks the 100 ms hold and 600 ms fade, 70 ticks in all, are not yet over.
    Ticks(60);
    EXPECT_TRUE(mServices.mClosed.empty());
    Ticks(20);  // 100 ms hold and 600 ms fade, then the scene closes on its next update
    EXPECT_EQ(mServices.mClosed, std::vector<std::string>{"CH1-Circus"});
    EXPECT_EQ(manager.GetCurrentScene(), nullptr);
}

TEST_F(SceneManagerTest, ReleasingTheSceneDropsASwitchStillPending) {
    WriteScenes({"CH1-Circus", "CH2-Thermae"});
    CountingManager &manager = MakeManager();
    manager.SetNextScene("CH1-Circus", 0);
    Ticks(1);
    SceneManager::ChangeScene("CH2-Thermae", 0.5f);
    Ticks(10);
    mServices.mAppState = 4;
    SceneManager::ReleaseCurrentScene(4);
    // A release during the countdown drops the pending switch, so the thermae is never built.
    EXPECT_EQ(manager.GetCountdown(), -1);
    Ticks(100);
    EXPECT_EQ(mServices.mClosed, std::vector<std::string>{"CH1-Circus"});
    // The circus is closed after the fade, and nothing replaces it.
    EXPECT_EQ(manager.GetCurrentScene(), nullptr);  // no game scene beside the screen the state asked for
}

TEST_F(SceneManagerTest, ASwitchAskedWhileAReleasedSceneFadesOutWaitsUntilItIsGone) {
    WriteScenes({"CH1-Circus", "CH2-Thermae"});
    CountingManager &manager = MakeManager();
    manager.SetNextScene("CH1-Circus", 0);
    Ticks(1);
    mServices.mAppState = 1;
    SceneManager::ReleaseCurrentScene(1);
    // Asked by the fading scene itself, as a teleport's delayed switch is: its resources are still loaded.
    SceneManager::ChangeScene("CH2-Thermae", 0);
    // Ten ticks in, the switch is still waiting for the fading scene.
    Ticks(10);
    EXPECT_EQ(manager.GetCurrentScene(), nullptr);
    // Once the circus has closed, the waiting switch builds the thermae.
    Ticks(80);
    EXPECT_EQ(mServices.mClosed, std::vector<std::string>{"CH1-Circus"});
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetSceneName(), "CH2-Thermae");
    // The bare descriptions lack what the scenes' own code names; what matters is that no scene's resources were
    // loaded beside another's.
    EXPECT_FALSE(Logged("is already exist"));
    // Together with the line above, this checks that the two scenes' resources were never loaded
    // side by side.
    EXPECT_FALSE(Logged("Resource already defined"));
}

TEST_F(SceneManagerTest, ASceneThatGoesAwayIsNoLongerCurrentAndASwitchStartsAfresh) {
    WriteScenes({"CH1-Circus", "CH2-Thermae"});
    CountingManager &manager = MakeManager();
    manager.SetNextScene("CH1-Circus", 0);
    Ticks(1);
    // Closed and deleted while a screen of the front end is asked for, without the manager's release.
    mServices.mAppState = 4;
    // Closed directly, without ReleaseCurrentScene; the manager must notice this and stop pointing
    // at the scene.
    Current()->SetClosing();
    Ticks(2);
    ASSERT_EQ(mServices.mClosed, std::vector<std::string>{"CH1-Circus"});
    EXPECT_EQ(manager.GetCurrentScene(), nullptr);
    mServices.mAppState = 0;
    SceneManager::ChangeScene("CH2-Thermae", 0);
    Ticks(1);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetSceneName(), "CH2-Thermae");
    // The new scene must be a registered widget, not only the manager's pointer.
    EXPECT_TRUE(App().GetWidgetManager()->HasWidget(Current()));
}

TEST_F(SceneManagerTest, OnlyTheMiniGameWinAndTheLatchSoundOnIntoTheNextScene) {
    WriteScenes({"CH1-Circus"});
    const std::string folder = mDriver.Game().ProgramFolder();
    // Sounds are listed by name; one entry carries its .ogg extension, while the others are found
    // as .wav files.
    TestFiles::writeFile(folder + "res/resdb/sounds.ini",
                         "misc/minigame_win\nch3_ardenneforest/insert_metal_latch.ogg\nmisc/door\n");
    // Two seconds long, so all three sounds are still playing when the scene is built.
    const std::string sound = SoundTest::Wav(2 * SoundTest::kRate);
    for (const char *file : {"misc/minigame_win.wav", "ch3_ardenneforest/insert_metal_latch.ogg", "misc/door.wav"}) {
        std::filesystem::create_directories(std::filesystem::path(folder + "Res/Sounds/Sfx/" + file).parent_path());
        TestFiles::writeFile(folder + "Res/Sounds/Sfx/" + file, sound);
    }
    // Cleared so the sound files just written are found when the table loads.
    KitResource::clearPathCache();
    Vesk::LoadSfxTable();
    const char *names[] = {"misc/minigame_win", "ch3_ardenneforest/insert_metal_latch.ogg", "misc/door"};
    for (const char *name : names)
        Vesk::PlaySfx(name);
    SceneManager &manager = MakeManager();
    // Building the scene is enough to stop the sounds; it is deleted without being shown.
    delete manager.CreateScene("CH1-Circus");
    const bool playing[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(Vesk::IsSfxPlaying(names[i]), playing[i]);
    }
    EXPECT_FALSE(Logged("MessageBox"));
}

// The next scene's pictures must be decoded during the fade and never on the test thread.
TEST_F(SceneManagerTest, TheNextScenesPicturesDecodeOffTheFrameAndItsFirstFrameOnlyDraws) {
    WriteScenes({"CH1-Circus"});
    const int kPictures = 6;
    WritePicturesScene("CH2-Thermae", kPictures);
    CountingManager &manager = MakeManager();
    manager.SetNextScene("CH1-Circus", 0);
    Ticks(1);
    // The switch's frames, the decoder held until the last tick before the scene goes.
    auto Switch = [&](const std::string &to, HeldDecoder *held) {
        // Checks that after 32 ticks and one drawn frame the old scene is still current and fully
        // black; the following tick switches.
        const std::string from = Current()->GetSceneName();
        SceneManager::ChangeScene(to, 0.35f);
        auto fade = [&] {
            Ticks(32);
            mDriver.Game().RunFrames(1);  // one drawn too
            EXPECT_EQ(Current()->GetSceneName(), from);
            EXPECT_EQ(Current()->GetBlackFader()->GetAlpha(), 255);
        };
        // With a held decoder the fade runs through RunFadeDecodingAhead; the plain switch back to
        // the circus runs without one.
        if (held)
            RunFadeDecodingAhead(*held, fade);
        else
            fade();
        // This is the countdown's last tick, on which the new scene replaces the old one.
        Ticks(1);
        ASSERT_EQ(Current()->GetSceneName(), to);
        Ticks(40);  // fully shown
    };
    // One worker gives the same frames as many, only later.
    for (unsigned workers : {1u, 0u}) {
        SCOPED_TRACE(workers);
        // The two rounds use 1 and 0 workers; the windowed flag stays false here.
        PredecoderSettings settings(workers, false);
        {
            // Scoped so the held decoder is gone before the switch back to the circus.
            HeldDecoder held;
            Switch("CH2-Thermae", &held);
            ExpectPicturesShown(kPictures);
            // Each of the six pictures was decoded exactly once, none on this thread, and the hold
            // never timed out.
            EXPECT_EQ(held.Decoded(), kPictures);
            EXPECT_FALSE(held.AskedOn(std::this_thread::get_id()));
            EXPECT_FALSE(held.TimedOut());
        }
        Switch("CH1-Circus", nullptr);
    }
}

TEST_F(SceneManagerTest, PicturesDecodedAheadOfASwitchAreTakenOverByTheSwitchToTheirScene) {
    WriteScenes({"CH1-Circus"});
    const int kPictures = 4;
    WritePicturesScene("CH2-Thermae", kPictures);
    CountingManager &manager = MakeManager();
    PredecoderSettings settings(0, false);
    HeldDecoder held;
    // Released at once, so the decoding may start straight away.
    held.Release();
    // As the front end asks while its screen fades, and once more.
    manager.DecodeAhead("CH2-Thermae");
    // Asking twice must not decode twice, so the count stays at four.
    manager.DecodeAhead("CH2-Thermae");
    // Polls every 1 ms, for at most about 5 s, while the decodes run in the background.
    for (int waited = 0; waited < 5000 && held.Decoded() < kPictures; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(held.Decoded(), kPictures);
    manager.SetNextScene("CH2-Thermae", 0);
    Ticks(1);
    ASSERT_EQ(Current()->GetSceneName(), "CH2-Thermae");
    ExpectPicturesShown(kPictures);
    // The switch takes over the decoded pictures rather than decoding them again.
    EXPECT_EQ(held.Decoded(), kPictures);  // none of them again
    EXPECT_FALSE(held.AskedOn(std::this_thread::get_id()));
}

TEST_F(SceneManagerTest, TheInterfacesPicturesDecodeAheadWithTheFirstScenesOwnAndLaterScenesFindThemLoaded) {
    // A picture of the interface group that no scene's manifest holds, as the HUD's are.
    const std::string folder = mDriver.Game().ProgramFolder();
    // Sized 5 x 3, so its width shows that this picture is the one loaded.
    ASSERT_TRUE(MediaFixtures::writePng(folder + "hud.png", 5, 3, [](int, int) { return 0xFF102030u; }));
    TestFiles::writeFile(folder + "hud_resources.xml", "<ResourceManifest><Resources id=\"hud\">"
                                                       "<Image id=\"IMAGE_HUD_TEST\" path=\"" + folder + "hud.png\"/>"
                                                       "</Resources></ResourceManifest>\n");
    // Parsed into the resource table up front, outside any scene's manifest.
    ASSERT_TRUE(Res().ParseResourcesFile(Vesk::WidenString(folder + "hud_resources.xml")));
    WriteScenes({"CH1-Circus"});
    // This scene names the interface picture but lists no resources of its own.
    WriteScene("CH2-Thermae", "<Image id=\"hud\" image=\"IMAGE_HUD_TEST\"/>");
    CountingManager &manager = MakeManager();
    PredecoderSettings settings(0, false);
    {
        HeldDecoder held;
        // Queued before the release, so no decode can finish before the tick.
        manager.SetNextScene("CH2-Thermae", 0);
        held.Release();
        Ticks(1);
        ASSERT_EQ(Current()->GetSceneName(), "CH2-Thermae");
        Vesk::EngineImage *hud = Res().GetImageIfLoaded(L"IMAGE_HUD_TEST").Get();
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->GetWidth(), 5);
        EXPECT_GE(held.Decoded(), 1);
        EXPECT_FALSE(held.AskedOn(std::this_thread::get_id()));
    }
    // Loaded already, it is not decoded again for the next scene.
    HeldDecoder held;
    held.Release();
    SceneManager::ChangeScene("CH1-Circus", 0);
    Ticks(3);
    ASSERT_EQ(Current()->GetSceneName(), "CH1-Circus");
    // Only IMAGE_BG is decoded; the interface picture, already loaded, is skipped.
    EXPECT_EQ(held.Decoded(), 1);  // the circus's own picture
}

// In windowed mode the countdown stops at its last tick while pictures remain undecoded, and the
// old scene stays black.
TEST_F(SceneManagerTest, WithAWindowTheVeilStaysWhileThePicturesStillDecode) {
    WriteScenes({"CH1-Circus"});
    const int kPictures = 3;
    WritePicturesScene("CH2-Thermae", kPictures);
    CountingManager &manager = MakeManager();
    manager.SetNextScene("CH1-Circus", 0);
    Ticks(1);
    Vesk::HoGameScene *circus = Current();
    PredecoderSettings windowed(0, true);
    HeldDecoder held;
    // Gives 10 ticks, yet 60 ticks later the countdown still waits at 1.
    SceneManager::ChangeScene("CH2-Thermae", 0.1f);
    Ticks(60);
    EXPECT_EQ(Current(), circus);
    EXPECT_EQ(circus->GetBlackFader()->GetAlpha(), 255);
    EXPECT_EQ(manager.GetCountdown(), 1);
    EXPECT_TRUE(mServices.mClosed.empty());
    held.Release();
    // After the release, the loop gives the switch up to 2000 ticks to complete.
    for (int tick = 0; tick < 2000 && Current() == circus; ++tick)
        Ticks(1);
    ASSERT_EQ(Current()->GetSceneName(), "CH2-Thermae");
    ExpectPicturesShown(kPictures);
    EXPECT_FALSE(held.AskedOn(std::this_thread::get_id()));
}

}  // namespace SceneManagerTests
