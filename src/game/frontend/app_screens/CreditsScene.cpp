/*
 * Builds the credits scene: it loads the credits resources, starts the roll music, adds the exit
 * button, the background patches, four portrait slots and the strip. Each kEntries row becomes
 * either a logo sprite or a TitleCloud, placed at the y that GetCreditY looks up in kCreditRows.
 * All of them are then attached to mStrip, which a single MoveWithSpeed call carries upward. Scene
 * timers drive the rest: the portrait cross-fade, the end after kRollSeconds, and the short leave
 * timer that SoonEnd arms. Every ending goes through Leave, which acts only once.
 */
#include "game/frontend/app_screens/CreditsScene.h"

#include <tuple>

#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/application/CorvamereApp.h"
#include "game/frontend/app_screens/MenuMusic.h"
#include "game/guidance/AttachInPlace.h"
#include "game/scenes/GameMouseLayers.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "objects/ShadowSceneWidget.h"
#include "objects/TextML.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Track numbers for the application's PlayMusic: 4 while the roll runs, 5 once a movie ends.
constexpr int kRollMusic = 4, kMovieMusic = 5;
constexpr float kPortraitSeconds = 5, kPortraitFade = 0.75f;
// Units per 10-ms tick: 60 units a second, 7680 in the 128 s of the roll.
constexpr float kRollSpeed = 0.6f;
// The strip's target. At 60 units a second it would take 200 s to get there, so the 128 s end
// timer always comes first.
constexpr float kRollEndY = -12000;
constexpr float kSoonEndSeconds = 0.3f;
// Four slots at 5 s each make one cycle 20 s long; slot 0 stays blank.
constexpr int kPortraitCount = 4;
// Read in Leave to pick where the application goes next, and reset to false there.
const wchar_t kRunInScene[] = L"IS_CREDITS_RUN_IN_SCENE";

// Strip positions by credit id, before the offset of 100, in the order of the roll.
struct CreditRow {
    int mId;
    float mValue;
};
// Id 69 lands at 1 + 100 = 101. The last row, id 80, lands at 7686 and, after the 7680 units of
// the roll, ends 6 units below the top of the screen.
const CreditRow kCreditRows[] = {
    {69, 1},    {50, 544},  {51, 806},  {52, 947},  {53, 1123}, {54, 1235}, {55, 1394}, {57, 1588}, {58, 1697},
    {59, 1947}, {60, 2065}, {61, 2181}, {62, 2625}, {83, 2737}, {63, 2884}, {85, 4409}, {56, 4521}, {65, 4724},
    {66, 4890}, {67, 5042}, {68, 5670}, {72, 5805}, {70, 5897}, {73, 5995}, {74, 6252}, {76, 6457}, {75, 6674},
    {77, 6784}, {78, 6857}, {86, 6982}, {84, 7104}, {82, 7214}, {81, 7323}, {79, 7433}, {80, 7586},
};
constexpr float kCreditOffset = 100;

// The roll's entries in the order they are made: a text (key) or a logo (image and size).
struct CreditEntry {
    int mId;
    const char *mLogo;  // null for a text
    const wchar_t *mKey;
    float mWidth, mHeight;
};
// Creation order differs from strip order: id 69 is made among the last entries yet stands first
// on the strip, because only the position table decides y.
const CreditEntry kEntries[] = {
    {50, "IMAGE_Credits_vesk_logo_f", nullptr, 210, 170},
    {51, "IMAGE_credits_logo_f", nullptr, 548, 466},
    {52, "IMAGE_Credits_collectorlogo_f", nullptr, 346, 38},
    {53, nullptr, L"TT_CREDITS_DIRECTOR", 0, 0},
    {54, nullptr, L"TT_CREDITS_PRODUCER", 0, 0},
    {55, nullptr, L"TT_CREDITS_SCREEN_WRITERS", 0, 0},
    {57, nullptr, L"TT_CREDITS_LEAD_GAME_DESIGNER", 0, 0},
    {58, nullptr, L"TT_CREDITS_GAME_DESIGN", 0, 0},
    {59, nullptr, L"TT_CREDITS_TECHTICAL_DIRECTOR", 0, 0},
    {60, nullptr, L"TT_CREDITS_LEAD_PROGRAMMER", 0, 0},
    {61, nullptr, L"TT_CREDITS_PROGRAMMERS", 0, 0},
    {62, nullptr, L"TT_CREDITS_ART_DIRECTOR", 0, 0},
    {83, nullptr, L"TT_CREDITS_LEAD_ARTIST", 0, 0},
    {63, nullptr, L"TT_CREDITS_ARTISTS", 0, 0},
    {85, nullptr, L"TT_CREDITS_LEAD_TECHNICAL_DESIGNER", 0, 0},
    {56, nullptr, L"TT_CREDITS_TECHNICAL_DESIGNER", 0, 0},
    {65, nullptr, L"TT_CREDITS_QA", 0, 0},
    {66, nullptr, L"TT_CREDITS_LEAD_ANIMATOR", 0, 0},
    {67, nullptr, L"TT_CREDITS_3D_TEAM", 0, 0},
    {68, nullptr, L"TT_CREDITS_THANKS", 0, 0},
    {69, nullptr, L"TT_CREDITS_SCIENARIST", 0, 0},
    {70, "IMAGE_Credits_musiclogo_f", nullptr, 172, 130},
    {72, nullptr, L"TT_CREDITS_MUSIC_AND_SOUND", 0, 0},
    {73, nullptr, L"TT_CREDITS_MUSIC_STUDIO_MUSIC", 0, 0},
    {74, nullptr, L"TT_CREDITS_MUSIC_STUDIO_SOUND", 0, 0},
    {75, "IMAGE_Credits_outside_studio_logo_f", nullptr, 252, 107.8f},
    {76, nullptr, L"TT_CREDITS_OUTSIDE_STUDIO", 0, 0},
    {77, nullptr, L"TT_CREDITS_ZEMBRIN_GAMES", 0, 0},
    {78, nullptr, L"TT_CREDITS_ZEMBRIN_GAMES_SENIOR_GAME_PRODUCER", 0, 0},
    {79, nullptr, L"TT_CREDITS_ZEMBRIN_GAMES_LEAD_GAME_PRODUCER", 0, 0},
    {80, nullptr, L"TT_CREDITS_ZEMBRIN_GAMES_PRODUCERS", 0, 0},
    {81, nullptr, L"TT_CREDITS_ZEMBRIN_GAMES_LEAD_NARRATIVE_DESIGNER", 0, 0},
    {82, nullptr, L"TT_CREDITS_ZEMBRIN_GAMES_NARRATIVE_DESIGNER", 0, 0},
    {86, nullptr, L"TT_CREDITS_ZEMBRIN_GAMES_SENIOR_GIIDE", 0, 0},
    {84, nullptr, L"TT_CREDITS_ZEMBRIN_GAMES_GUIDE", 0, 0},
};

// Each column is drawn white on layer 23, and its caller sets alignment, size and spacing.
TextML *MakeColumn(CreditsScene *scene, const std::wstring &font, float size, int alignment, float spacing) {
    auto *text = new TextML(scene);
    text->AddToScene(0);
    text->SetFont(font, size);
    text->SetAlignment(alignment);
    text->SetSpacing(spacing);
    text->SetColor(Color(255, 255, 255, 255));
    text->SetLayer(23);
    return text;
}

}  // namespace

CreditsScene::TitleCloud::TitleCloud(CreditsScene *scene, const std::wstring &key, int creditId)
    : BaseGameObj(scene), mCredits(scene), mCreditId(creditId) {
    AddToScene(0);
    Place(10, 640, 1, 1, 1);
    // Russian text gets its own font, and every other language shares the other one.
    const std::wstring font = scene->GetGame()->GetLanguage() == L"ru" ? L"FONT_COURIER" : L"FONT_GABRIOLA60";
    // The roles column is right-aligned and the names column left-aligned, so they meet in the
    // middle. Centred at 315 and 965 with width 630, they span x 0 to 630 and 650 to 1280.
    mRight = MakeColumn(scene, font, 33, ObjectDesc::kAlignLeft, 3);
    mLeft = MakeColumn(scene, font, 33, ObjectDesc::kAlignRight, 3);
    mHeading = MakeColumn(scene, font, 40, ObjectDesc::kAlignCenter, 4);
    // With an empty key the three texts stay empty and keep their default places.
    if (!key.empty())
        Layout(key);
}

CreditsScene::TitleCloud::~TitleCloud() = default;

void CreditsScene::TitleCloud::Layout(const std::wstring &key) {
    std::wstring heading, left, right;
    SplitText(mCredits->GetGame()->GetString(key), heading, left, right);
    // A body with no text leaves all three texts empty and unplaced, even when a heading was
    // found.
    if (left.empty() && right.empty())
        return;
    const float y = GetCreditY(mCreditId);
    mHeading->SetSize(800, 60);
    mHeading->SetPos(640, y);
    mHeading->SetText(heading);
    // The cloud moves to the credit's y before the texts are attached to it, so their offsets are
    // measured from that row.
    SetPos(GetX(), y);
    for (auto [column, text, x] : {std::tuple{mRight, right, 965.0f}, std::tuple{mLeft, left, 315.0f}}) {
        column->SetText(text);
        // Height 1 is only there to measure. The real height then sets the column's size, and its
        // top edge goes 28 units below the heading's centre. A column 100 high is centred at y +
        // 78.
        column->SetSize(630, 1);
        const float height = column->GetTextHeight();
        column->SetSize(630, height);
        column->SetPos(x, y + 28 + height / 2);
    }
    // The texts follow the cloud, and AttachStrip later attaches the cloud to the strip.
    for (TextML *text : {mLeft, mRight, mHeading})
        AttachInPlace(text, this, false, true, true, true);
}

void CreditsScene::TitleCloud::SplitText(const std::wstring &text, std::wstring &heading, std::wstring &left,
                                         std::wstring &right) {
    heading.clear();
    left.clear();
    right.clear();
    // For "Credits|Lead_Artist Anna_Lee" the heading is "Credits" and the body "Lead_Artist
    // Anna_Lee", which gives left "Lead Artist" and right "Anna Lee".
    const size_t bar = text.rfind(L'|');
    std::wstring body = text;
    if (bar != std::wstring::npos) {
        // With the bar at index 0 there is nothing before it to search, so the heading comes out
        // empty.
        const size_t before = bar == 0 ? std::wstring::npos : text.rfind(L'|', bar - 1);
        const size_t start = before == std::wstring::npos ? 0 : before + 1;
        // With no bar at all, the heading stays empty and the whole text is the body.
        heading = text.substr(start, bar - start);
        body = text.substr(bar + 1);
    }
    // A last line without its newline is still a line of the roll.
    if (!body.empty() && body.back() != L'\n')
        body += L'\n';
    std::wstring leftLine, rightLine;
    bool spaceSeen = false;
    for (wchar_t c : body) {
        if (c == L'\n') {
            left += leftLine + L'\n';
            right += rightLine + L'\n';
            leftLine.clear();
            rightLine.clear();
            spaceSeen = false;
        } else if (c == L' ') {
            // Every space is dropped, and only the first one switches to the right column, so "A B
            // C" gives left "A" and right "BC".
            spaceSeen = true;
        } else {
            (spaceSeen ? rightLine : leftLine) += c == L'_' ? L' ' : c;
        }
    }
}

CreditsScene::ExitBtn::ExitBtn(CreditsScene *scene)
    : AnimSprite(scene), mCredits(scene),
      mLight(scene->CreateSprite("IMAGE_credits_button-exit-light_f", 0, 646, 718, 150, 64, 7)) {
    scene->AddToRender(this, 0);
    SetImage(std::string("IMAGE_credits_button-exit-base_f"));
    Place(7, 646, 695, 210, 132);
    SetMouseListener(this);
    SetMouseBlocker(true);
    mLight->SetAlpha(0);
}

CreditsScene::ExitBtn::~ExitBtn() = default;

void CreditsScene::ExitBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != kLeftButton || clicks != 1)
        return;
    mLight->KillAllTimers();
    mLight->FadeTo(0, 0.2f, kInterpolateLinear);
    // Pressing dims the light but does not end the credits; ending waits for the release.
    mPressed = true;
}

void CreditsScene::ExitBtn::MouseUp(BaseGameObj *, float, float, int button, int clicks) {
    if (button != kLeftButton || clicks != 1)
        return;
    mPressed = false;
    mLight->KillAllTimers();
    mLight->FadeTo(0, 0.2f, kInterpolateLinear);
    // A release ends the credits 0.3 s later through the leave timer.
    mCredits->SoonEnd();
}

void CreditsScene::ExitBtn::MouseEnter(BaseGameObj *) {
    SetGlow(true);
    mLight->FadeTo(255, 0.1f, kInterpolateLinear);
}

void CreditsScene::ExitBtn::MouseLeave(BaseGameObj *) {
    SetGlow(false);
    mLight->FadeTo(0, 0.1f, kInterpolateLinear);
}

CreditsScene::CreditsScene(CorvamereApp *app) : XmlScene(app), mGame(app) {
    if (ResourceManager *resources = app->GetResourceManager())
        resources->LoadResources(L"credits");
    // Whatever music is playing fades out before the roll music starts.
    if (MusicManager *music = app->GetMusicManager())
        music->FadeOutAllStreams(0, kMusicFade);
    app->PlayMusic(kRollMusic, kMusicFade, true, false);
    SetCustomCursorShown(true);
    SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29);
    mExitButton = new ExitBtn(this);

    CreateSprite("IMAGE_Credits_background_jpg", 0, 640, 384, 1280, 768, 30);
    CreateSprite("IMAGE_CE-Credits_patch-portrait_f", 0, 229, 551, 298, 434, 15);
    CreateSprite("IMAGE_CE-Credits_patch-branches-vao_f", 0, 155, 200, 106, 388, 17);
    CreateSprite("IMAGE_CE-Credits_patch-textbox_f", 0, 737, 612, 822, 312, 19);
    CreateSprite("IMAGE_CE-Credits_zaplatka-nebo_f", 0, 640, 384, 1280, 768, 23);

    // An invisible parent at (640, 0): every text and logo attached to it moves with it, so the
    // roll is this one object moving.
    mStrip = new BaseGameObj(this);
    AddToRender(mStrip, 0);
    mStrip->Place(1, 640, 0, 1, 1);

    for (int slot = 0; slot < kPortraitCount; ++slot) {
        // Slot 0 has no picture: the cycle shows nothing for its 5 s.
        auto *portrait = new AnimSprite(this);
        AddToRender(portrait, 0);
        // Slots 1 to 3 load portrait images 1 to 3.
        if (slot > 0)
            portrait->SetImage(FormatString("IMAGE_CE-Credits_portrait-%d_f", slot));
        portrait->Place(10, 256, 476, 128, 214);
        // Every portrait starts transparent. Index 0 is current, so the first cycle fades the
        // blank slot out and portrait 1 in.
        portrait->SetAlpha(0);
        mPortraits.push_back(portrait);
    }
    SetTimer(kPortraitTimer, kPortraitSeconds);

    for (const CreditEntry &entry : kEntries) {
        if (entry.mLogo)
            AddLogo(entry.mLogo, entry.mWidth, entry.mHeight, entry.mId);
        else
            AddText(entry.mKey, entry.mId);
    }
    // Only the entries made by this point are attached; anything added later would not roll with
    // the strip.
    AttachStrip();
    // The roll timer fires on the next tick and is never set again, so MoveWithSpeed is called
    // only once.
    SetTimer(kRollTimer, 0);
    SetTimer(kEndTimer, kRollSeconds);
}

CreditsScene::~CreditsScene() {
    // Only the pointers are dropped here; the objects are owned by the scene.
    mPortraits.clear();
    mTexts.clear();
    mLogos.clear();
}

void CreditsScene::OnTimer(int id) {
    switch (id) {
    case kEndTimer:
    case kLeaveTimer:
        Leave();
        break;
    case kRollTimer:
        mStrip->MoveWithSpeed(kRollSpeed, true, 640, kRollEndY);
        break;
    case kPortraitTimer:
        // Advancing from index 3 wraps to 0, which fades portrait 3 out and the blank slot in.
        mPortraits[size_t(mPortraitIndex)]->FadeTo(0, kPortraitFade, kInterpolateLinear);
        mPortraitIndex = (mPortraitIndex + 1) % kPortraitCount;
        mPortraits[size_t(mPortraitIndex)]->FadeTo(255, kPortraitFade, kInterpolateLinear);
        // The timer is set again each time, so the cycle runs until the scene goes away.
        SetTimer(kPortraitTimer, kPortraitSeconds);
        break;
    case kSoonEndTimer:
        // This timer goes through SoonEnd as well, so it still leaves 0.3 s later instead of at
        // once.
        SoonEnd();
        break;
    default:
        break;
    }
}

void CreditsScene::OnMovieEnd(MovieObj *) {
    // After a movie, track 5 starts before the scene leaves.
    mGame->PlayMusic(kMovieMusic, kMusicFade, true, false);
    Leave();
}

void CreditsScene::AddText(const std::wstring &key, int creditId) {
    mTexts.push_back(new TitleCloud(this, key, creditId));
}

void CreditsScene::AddLogo(const std::string &imageId, float width, float height, int creditId) {
    // Logos are centred on x 640 at their credit's y, on the text layer 23.
    mLogos.push_back(CreateSprite(imageId, 0, 640, GetCreditY(creditId), width, height, 23));
}

float CreditsScene::GetCreditY(int creditId) {
    for (const CreditRow &row : kCreditRows)
        if (row.mId == creditId)
            return row.mValue + kCreditOffset;
    return kUnknownCreditY;
}

void CreditsScene::AttachStrip() {
    for (TitleCloud *text : mTexts)
        AttachInPlace(text, mStrip, false, true, true, true);
    for (AnimSprite *logo : mLogos)
        AttachInPlace(logo, mStrip, false, true, true, true);
}

void CreditsScene::SoonEnd() {
    // Killing and setting one id in the same tick would kill the new timer, the earlier one: the leave timer,
    // which acts as the end, takes its place.
    KillTimer(kEndTimer);
    SetTimer(kLeaveTimer, kSoonEndSeconds);
}

void CreditsScene::Leave() {
    // The end timer and a movie's end may both come: the screen leaves once.
    if (mLeaving)
        return;
    mLeaving = true;
    // Opened from a game scene, the credits go back to the saved scene; otherwise they go to the
    // main menu, with its fade-in set to pending.
    if (GetGameBool(kRunInScene, false)) {
        mGame->ContinueSavedScene();
    } else {
        mGame->SetAppState(CorvamereApp::kMainMenu);
        mGame->SetFadeInPending(true);
    }
    // From this point no mouse input reaches the scene while it fades to black.
    SetMouseLayer(kNoInputMouseLayer);
    new ShadowSceneWidget(ShadowSceneWidget::kToBlack, this, nullptr, 600, 100);
    // The flag is cleared, so the next opening from the menu returns to the menu.
    SetGameBool(kRunInScene, false);
}

}  // namespace Vesk
