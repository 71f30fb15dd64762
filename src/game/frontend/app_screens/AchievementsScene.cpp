/*
 * Builds the achievements room: background, flickering window light, looping décor, the shared
 * hint box, the exit button, and one AchieveObj for each kTiles row. A tile cross-fades its
 * trophy, outline and light sprites, or a looping vertex animation. It does so by whether its
 * counter has reached its goal and whether the mouse is over it, and on hover it fills and moves
 * the one AchieveHint. Leaving goes from the exit button's release, through a scene timer, to
 * OnTimer.
 */
#include "game/frontend/app_screens/AchievementsScene.h"

#include "app/EngineAppBase.h"
#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/application/CorvamereApp.h"
#include "game/guidance/AttachInPlace.h"
#include "game/hud/Lily.h"
#include "game/scenes/GameMouseLayers.h"
#include "media/ResourceManager.h"
#include "media/SoundEffects.h"
#include "objects/SceneLightMap.h"
#include "objects/SceneServices.h"
#include "objects/ShadowSceneWidget.h"
#include "objects/TextML.h"
#include "objects/VertexAnimObj.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// This is the timer id that AchieveObj::OnTimer answers. MouseEnter calls that handler directly,
// so the hint appears at once.
constexpr int kShowHintTimer = 0;
constexpr float kHoverSeconds = 0.2f;
constexpr float kCentreX = 640, kCentreY = 384;
constexpr float kHintOffset = 150;
// These two tiles get a progress line in their hint. The collectibles tile counts
// Lily::GetTotalFound as read when the room opened; the notes tile counts its own achievement
// counter.
constexpr int kCollectiblesId = 8, kCollectiblesTotal = 25;
constexpr int kNotesId = 13, kNotesTotal = 42;

// Where a picture goes, and on which layer.
struct Placement {
    float mX, mY, mWidth, mHeight;
    int mLayer;
};

// One tile. mId is the counter that IsGot reads and mGoal is the count it must reach, so several
// rows may share an id with rising goals. mBase is the middle of three image names. mVao, when
// set, is a looping animation that takes the trophy's place.
struct TileRow {
    int mId;
    int mGoal;
    const wchar_t *mTextKey;
    const char *mBase;
    Placement mTrophy;  // a zero width: the outline again, and an animation in its place
    Placement mOutline;
    Placement mLight;
    const wchar_t *mVao;
};

// Each row's three pictures sit on consecutive layers in the order trophy, outline, light; for
// example, the clock uses 14, 13 and 12. Counter 2 has goals 1, 3, 5 and 10, so a count of 4
// lights the first two figures.
const TileRow kTiles[AchievementsScene::kTileCount] = {
    {0, 1, L"TT_ACHIEVE__COMPLETE_HIDEN_LESS_ONE_MINUTE", "clock", {1106, 289, 234, 188, 14}, {1056, 291, 138, 166, 13},
     {1058, 290, 136, 168, 12}, nullptr},
    {1, 1, L"TT_ACHIEVE__COMPLETE_MG_LESS_TWO_MINUTES", "medal", {518, 703, 140, 90, 17}, {518, 706, 134, 88, 16},
     {519, 704, 140, 92, 15}, nullptr},
    {2, 1, L"TT_ACHIEVE__COMPLETE_HIDEN_WITHOUT_HINT_1", "figure-1", {1132, 90, 100, 102, 9}, {1122, 90, 82, 102, 8},
     {1120, 91, 88, 110, 7}, nullptr},
    {2, 3, L"TT_ACHIEVE__COMPLETE_HIDEN_WITHOUT_HINT_3", "figure-2", {1075, 79, 84, 116, 9}, {1067, 79, 70, 116, 8},
     {1065, 79, 74, 126, 7}, nullptr},
    {2, 5, L"TT_ACHIEVE__COMPLETE_HIDEN_WITHOUT_HINT_5", "figure-3", {1016, 73, 94, 130, 9}, {1014, 73, 88, 130, 8},
     {1013, 72, 90, 132, 7}, nullptr},
    {2, 10, L"TT_ACHIEVE__COMPLETE_HIDEN_WITHOUT_HINT_10", "figure-4", {956, 67, 116, 134, 9}, {939, 66, 80, 132, 8},
     {938, 67, 82, 134, 7}, nullptr},
    {3, 1, L"TT_ACHIEVE__COMPLETE_MG_WITHOUT_SKIP_1", "bug-1", {354, 572, 160, 124, 12}, {344, 563, 102, 98, 11},
     {354, 571, 160, 126, 10}, nullptr},
    {3, 3, L"TT_ACHIEVE__COMPLETE_MG_WITHOUT_SKIP_3", "bug-2", {418, 526, 184, 164, 12}, {418, 512, 126, 120, 11},
     {418, 526, 184, 164, 10}, nullptr},
    {3, 5, L"TT_ACHIEVE__COMPLETE_MG_WITHOUT_SKIP_5", "bug-3", {274, 601, 106, 96, 12}, {273, 597, 70, 66, 11},
     {274, 602, 106, 94, 10}, nullptr},
    {3, 10, L"TT_ACHIEVE__COMPLETE_MG_WITHOUT_SKIP_10", "bug-4", {202, 594, 88, 76, 12}, {202, 594, 64, 64, 11},
     {202, 594, 88, 78, 10}, nullptr},
    {4, 1, L"TT_ACHIEVE__VISITED_ALL_LOCATIONS", "map", {915, 225, 188, 180, 22}, {916, 220, 182, 166, 21},
     {916, 220, 184, 166, 20}, nullptr},
    {5, 1, L"TT_ACHIEVE__COMPLETE_SE", "egg-small", {974, 306, 114, 134, 17}, {972, 310, 98, 122, 16},
     {972, 310, 98, 122, 15}, nullptr},
    {6, 1, L"TT_ACHIEVE__COMPLETE_GAME", "big-egg", {282, 485, 190, 346, 17}, {286, 433, 152, 202, 16},
     {286, 432, 152, 204, 15}, nullptr},
    {7, 1, L"TT_ACHIEVE__COLLECTED_ALL_ACHIEVEMENTS", "korona", {774, 240, 178, 166, 24}, {766, 235, 156, 154, 23},
     {765, 232, 164, 160, 22}, nullptr},
    {8, 1, L"TT_ACHIEVE__COLLECTED_ALL_HIDDEN_ITEMS", "maska", {529, 185, 146, 112, 22}, {539, 185, 124, 102, 21},
     {541, 184, 132, 110, 20}, nullptr},
    {9, 100, L"TT_ACHIEVE__100_INVENTORY_ITEMS", "shkatulka", {763, 97, 154, 138, 22}, {755, 94, 136, 132, 21},
     {754, 95, 138, 134, 20}, nullptr},
    {10, 200, L"TT_ACHIEVE__200_HO_ITEMS", "sunduk", {765, 638, 408, 260, 21}, {715, 638, 308, 258, 20},
     {717, 636, 326, 264, 19}, nullptr},
    {11, 5, L"TT_ACHIEVE__STOAT_5_TIMES_USED", "gornostai", {0, 0, 0, 0, 0}, {344, 301, 164, 250, 25},
     {343, 300, 162, 252, 24}, L"AchievementsStoat"},
    {12, 1, L"TT_ACHIEVE__COLLECTED_ALL_HIDDEN_ITEMS_WITHOUT_MISS", "yastreb", {0, 0, 0, 0, 0},
     {222, 77, 218, 154, 8}, {221, 76, 220, 150, 7}, L"AchievementsHawk"},
    {13, 42, L"TT_ACHIEVE__COLLECTED_ALL_NOTES", "docs", {523, 433, 162, 194, 26}, {527, 431, 154, 174, 25},
     {528, 431, 154, 174, 24}, nullptr},
    {14, 5, L"TT_ACHIEVE__COLLECTED_ALL_COLORS", "vitraj", {876, 511, 102, 160, 10}, {876, 511, 102, 160, 9},
     {878, 514, 108, 164, 8}, nullptr},
    {15, 1, L"TT_ACHIEVE__COMPLETE_GAME_WITHOUT_HINT", "butt-big", {617, 54, 178, 108, 17}, {617, 54, 176, 108, 16},
     {617, 58, 176, 116, 15}, nullptr},
};

struct HintPiece {
    const char *mImage;
    Placement mRect;
};

// The frame of the hint box, laid out around the box's centre at 674, 375. The box's constructor
// attaches each piece, so Show moves them together.
const HintPiece kHintPieces[] = {
    {"IMAGE_AchievementMenu_up-stick_f", {675, 288, 304, 64, 6}},
    {"IMAGE_AchievementMenu_down-stick_f", {674, 451, 304, 34, 6}},
    {"IMAGE_AchievementMenu_left-stick_f", {537, 373, 32, 180, 5}},
    {"IMAGE_AchievementMenu_right-stick_f", {812, 373, 32, 180, 5}},
    {"IMAGE_AchievementMenu_right-down-ugol_f", {815, 450, 52, 58, 4}},
    {"IMAGE_AchievementMenu_right-up-ugol_f", {815, 300, 52, 56, 4}},
    {"IMAGE_AchievementMenu_left-down-ugol_f", {535, 450, 52, 56, 4}},
    {"IMAGE_AchievementMenu_left-up-ugol_f", {535, 300, 52, 56, 4}},
};

AnimSprite *MakeSprite(VeskScene *scene, const std::string &imageId, const Placement &rect) {
    return scene->CreateSprite(imageId, 0, rect.mX, rect.mY, rect.mWidth, rect.mHeight, rect.mLayer);
}

// A looping vertex animation at the centre and size stored with it.
VertexAnimObj *PlayLooped(VeskScene *scene, const std::wstring &name, int renderLayer) {
    // Joins the render list on mouse layer 0. It gets its draw layer from SetLayer only after
    // ApplyWorldCenter has placed it.
    auto *vao = new VertexAnimObj(scene);
    scene->AddToRender(vao, 0);
    vao->SetLoop(true);
    vao->PlayAnimation(name, 0);
    vao->ApplyWorldCenter();
    vao->SetLayer(renderLayer);
    return vao;
}

// Without scene services the key itself is returned, so a tile's hint then shows the raw key.
std::wstring Localised(const std::wstring &key) { return gSceneServices ? gSceneServices->GetString(key) : key; }

}  // namespace

AchievementsScene::AchievementsScene(CorvamereApp *app)
    : XmlScene(app), mGame(app), mSlotAtOpen(GetCurrentSlot()) {
    if (ResourceManager *resources = app->GetResourceManager())
        resources->LoadResources(L"achieve");
    SetCustomCursorShown(true);
    SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29);
    // Read only once, so the collectibles hint shows this value for as long as the room stays
    // open.
    mLilyTotal = Lily::GetTotalFound();

    // The hint box must exist before any tile can be hovered, because AchieveObj::OnTimer reaches
    // it through the scene.
    mHint = new AchieveHint(this);
    mExitButton = new ExitBtn(this);
    CreateSprite("IMAGE_AchievementMenu_Background_jpg", 0, 640, 384, 1280, 768, 30);
    CreateSprite("IMAGE_AchievementMenu_zaplatka_f", 0, 239, 455, 478, 626, 20);
    auto *light = new SceneLightMap(this);
    light->SetImage(std::string("IMAGE_AchievementMenu_svet-okno_lm2"));
    light->Place(21, 523, 427, 1020, 682);
    light->SetFlicker(250, 20, 1.3f, 0.5f);
    AddToRender(light, 0);
    PlayLooped(this, L"AchievementsDecor", 20);
    AddTiles();
}

// Runs when the exit button's 0.3 s timer fires; any other id is ignored.
void AchievementsScene::OnTimer(int id) {
    if (id != kExitTimer)
        return;
    // The slot that was current on entry is put back before the main menu is requested.
    SetCurrentSlot(mSlotAtOpen);
    mGame->SetAppState(CorvamereApp::kMainMenu);
    mGame->SetFadeInPending(true);
    // No input during the fade to black.
    SetMouseLayer(kNoInputMouseLayer);
    new ShadowSceneWidget(ShadowSceneWidget::kToBlack, this, nullptr, 600, 100);
}

// For each row it makes outline, trophy and light sprites named from the row's base. For example,
// "clock" gives IMAGE_AchievementMenu_clock-none_f, IMAGE_AchievementMenu_clock_f and
// IMAGE_AchievementMenu_clock-svet_f. The tile pointer is not kept here, because the AchieveObj
// constructor has already pushed it onto mTiles.
void AchievementsScene::AddTiles() {
    const std::string prefix = "IMAGE_AchievementMenu_";
    for (const TileRow &row : kTiles) {
        auto *tile = new AchieveObj(this, row.mId, row.mGoal, row.mTextKey);
        AnimSprite *outline = MakeSprite(this, prefix + row.mBase + "-none_f", row.mOutline);
        // An animated row gets a second copy of the outline image, at the outline's place, as its
        // trophy. SetState always fades mTrophy to 0 for a tile with mVao.
        AnimSprite *trophy = row.mVao ? MakeSprite(this, prefix + row.mBase + "-none_f", row.mOutline)
                                      : MakeSprite(this, prefix + row.mBase + "_f", row.mTrophy);
        AnimSprite *light = MakeSprite(this, prefix + row.mBase + "-svet_f", row.mLight);
        tile->SetSprites(trophy, outline, light);
        if (row.mVao)
            tile->SetVao(NarrowString(row.mVao));
    }
    // Zero seconds, so every sprite jumps to its resting alpha, with the trophy shown only where
    // the goal is already met.
    for (AchieveObj *tile : mTiles)
        tile->SetState(false, 0);
}

AchievementsScene::AchieveObj::AchieveObj(AchievementsScene *scene, int id, int goal, const std::wstring &textKey)
    : BaseGameObj(scene), mAchievements(scene), mId(id), mGoal(goal),
      mHintText(Localised(textKey.empty() ? GetAchievementTextKey(id, 0) : textKey)) {
    scene->AddToRender(this, 0);
    SetMouseBlocker(true);
    SetMouseListener(this);
    scene->mTiles.push_back(this);
}

void AchievementsScene::AchieveObj::SetSprites(AnimSprite *trophy, AnimSprite *outline, AnimSprite *light) {
    mTrophy = trophy;
    mOutline = outline;
    mLight = light;
    // The tile takes the outline's layer, position and size, so its mouse area is the outline's
    // rectangle.
    Place(outline->GetLayer(), outline->GetX(), outline->GetY(), outline->GetWidth(), outline->GetHeight());
}

void AchievementsScene::AchieveObj::SetVao(const std::string &animationName) {
    mVao = PlayLooped(mScene, WidenString(animationName), mOutline->GetLayer());
    mVao->SetAlpha(0);
}

// Four cases, with got meaning IsGot. Not got and resting shows nothing; not got and hovered shows
// the outline; got and hovered shows the light; got and resting shows the trophy. seconds is the
// fade length: 0 on the first call and kHoverSeconds from the mouse.
void AchievementsScene::AchieveObj::SetState(bool hovered, float seconds) {
    const bool got = IsGot();
    const auto fade = [seconds](BaseGameObj *part, bool shown) {
        part->FadeTo(shown ? 255 : 0, seconds, kInterpolateLinear);
    };
    fade(mOutline, !got && hovered);
    fade(mLight, got && hovered);
    fade(mTrophy, got && !hovered && !mVao);
    if (!mVao)
        return;
    // With an animation, hovering stops it and fades it out. Leaving fades it in only when got,
    // then plays it again, so the animation of an unmet tile stays at alpha 0.
    if (hovered) {
        mVao->Stop();
        fade(mVao, false);
        return;
    }
    if (got)
        fade(mVao, true);
    mVao->PlayAnimation(0);
}

// For example, goal 3 on counter 2 counts as got from a count of 3 up.
bool AchievementsScene::AchieveObj::IsGot() const { return GetAchieveCount(mId) >= mGoal; }

// The two counted tiles add a progress line. For example, with mLilyTotal at 7 the hint is the
// text, a newline and " 7 / 25"; every other tile returns its localised text alone.
std::wstring AchievementsScene::AchieveObj::HintText() const {
    if (mId == kCollectiblesId)
        return mHintText + L"\n" + FormatWideString(L" %d / %d", mAchievements->mLilyTotal, kCollectiblesTotal);
    if (mId == kNotesId)
        return mHintText + L"\n" + FormatWideString(L" %d / %d", GetAchieveCount(kNotesId), kNotesTotal);
    return mHintText;
}

void AchievementsScene::AchieveObj::OnTimer(int id) {
    if (id != kShowHintTimer)
        return;
    mHintShown = true;
    // Toward the middle of the screen; the middle itself counts as the right or lower half.
    const float dx = GetX() < kCentreX ? kHintOffset : -kHintOffset;
    const float dy = GetY() < kCentreY ? kHintOffset : -kHintOffset;
    mAchievements->mHint->Show(HintText(), 0.3f, GetX() + dx, GetY() + dy);
}

void AchievementsScene::AchieveObj::MouseEnter(BaseGameObj *) {
    // Shows the hint at once through the timer handler, then fades in the hover state.
    OnTimer(kShowHintTimer);
    SetState(true, kHoverSeconds);
}

void AchievementsScene::AchieveObj::MouseLeave(BaseGameObj *) {
    if (mHintShown)
        mAchievements->mHint->Hide(kHoverSeconds);
    SetState(false, kHoverSeconds);
}

AchievementsScene::AchieveHint::AchieveHint(AchievementsScene *scene) : AnimSprite(scene) {
    scene->AddToRender(this, 0);
    SetImage(std::string("IMAGE_AchievementMenu_back-okno_f"));
    // The box sits on layer 7 and its text on layer 4, with the frame pieces on layers 4 to 6.
    Place(7, 674, 375, 304, 180);
    for (const HintPiece &piece : kHintPieces) {
        AnimSprite *sprite = MakeSprite(scene, piece.mImage, piece.mRect);
        AttachInPlace(sprite, this, false, false, false, true);
        mPieces.push_back(sprite);
    }
    mText = new TextML(scene);
    scene->AddToRender(mText, 0);
    mText->Place(4, 674, 375, 220, 10);
    mText->SetFont(L"FONT_GEORGIA18", 25);
    mText->SetSpacing(1.0f);
    mText->SetAlignment(Text::kCentre);
    mText->SetColor(Color(255, 255, 255, 255));
    AttachInPlace(mText, this, false, false, false, true);
    FadeAll(0, 0);
}

void AchievementsScene::AchieveHint::Show(const std::wstring &text, float seconds, float x, float y) {
    // The width is fixed at 220 before the text is set. The height is then set to the measured
    // text height, so the box fits the lines.
    mText->SetSize(220, mText->GetHeight());
    mText->SetText(text);
    mText->SetSize(220, mText->GetTextHeight());
    SetPos(x, y);
    FadeAll(255, seconds);
}

void AchievementsScene::AchieveHint::Hide(float seconds) { FadeAll(0, seconds); }

// The box, its text and every frame piece fade together to the same alpha.
void AchievementsScene::AchieveHint::FadeAll(unsigned char alpha, float seconds) {
    FadeTo(alpha, seconds, kInterpolateLinear);
    mText->FadeTo(alpha, seconds, kInterpolateLinear);
    for (AnimSprite *piece : mPieces)
        piece->FadeTo(alpha, seconds, kInterpolateLinear);
}

AchievementsScene::ExitBtn::ExitBtn(AchievementsScene *scene)
    : AnimSprite(scene),
      mPressedGlow(scene->CreateSprite("IMAGE_AchievementMenu_button-on_f", 0, 997, 721, 142, 62, 5)) {
    mPressedGlow->SetAlpha(0);
    scene->AddToRender(this, 0);
    SetImage(std::string("IMAGE_AchievementMenu_button_f"));
    Place(6, 997, 696, 208, 132);
    SetMouseBlocker(true);
    SetMouseListener(this);
}

// A left single click only lights the glow; leaving starts on the release.
void AchievementsScene::ExitBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != kLeftButton || clicks != 1)
        return;
    PlaySfx("misc/click");
    mPressedGlow->FadeTo(255, 0.2f, kInterpolateLinear);
}

void AchievementsScene::ExitBtn::MouseUp(BaseGameObj *, float, float, int button, int clicks) {
    if (button != kLeftButton || clicks != 1)
        return;
    // Mouse off, so a second release cannot start the exit timer again.
    SetMouseEnabled(false);
    mPressedGlow->FadeTo(0, 0.3f, kInterpolateLinear);
    mScene->SetTimer(kExitTimer, 0.3f);
}

void AchievementsScene::ExitBtn::MouseEnter(BaseGameObj *) {
    SetGlow(true);
    PlaySfx("misc/cursor");
}

void AchievementsScene::ExitBtn::MouseLeave(BaseGameObj *) { SetGlow(false); }

}  // namespace Vesk
