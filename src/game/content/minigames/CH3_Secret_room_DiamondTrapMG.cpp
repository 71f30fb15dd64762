/*
 * A mirror puzzle with coloured rays. Movable mirrors are taken, dragged and dropped on a
 * DiamondTrapLayout, and the DiamondTrapRays tracer turns the layout into ray segments, mirror
 * glows and draw layers. The flow runs Mirror::MouseDown to Board::Press, which takes a mirror;
 * the full-screen BigLisObj feeds mouse moves to Board::DragHeld; a release or a second press
 * calls Board::DropHeld, which snaps the mirror, retraces the rays, checks for a win and saves.
 * Before play, the mirror with id 3 must be put in with the held CH3-MIRROR item through the hot
 * spot. Winning blocks input and starts board timers that turn the beams off, slide the bolts and
 * leave the scene.
 */
#include "game/content/minigames/CH3_Secret_room_DiamondTrapMG.h"

#include <cmath>

#include "core/Interpolate.h"
#include "core/MTRand.h"
#include "core/Strings.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "media/SoundEffects.h"
#include "objects/SceneLightMap.h"
#include "objects/TextML.h"

namespace Vesk {

namespace {

using Layout = DiamondTrapLayout;
using Rays = DiamondTrapRays;

enum SceneTimer { kLeaveTimer = 0, kSparkleTimer = 1 };
// The Board's SetTimer takes the seconds first and the id second, the reverse of the scene's, so
// these ids are kept apart from SceneTimer's.
enum BoardTimer { kResetTimer = 2, kBeamsOffTimer = 3, kBoltsTimer = 4 };
// Ids of hint-system tasks marked done when the mirror is used and when the trap is won or
// skipped.
enum Task { kUseMirrorTask = 358, kWinTask = 359 };

const char kPrefix[] = "CH3-Secret-room-DiamondTrapMG_";
const char kBrokenMirror[] = "CH3-Secret-room-MG-DiamondTrapMG_broken-mirror_f";
const char kMagicLoop[] = "CH3-SecretRoom/magic_loop";
const char kPutMirror[] = "CH3-SecretRoom/put_mirror";
// The template of every mirror's glow; the red and green end lights are only kept hidden.
const char kGlowTemplate[] = "CH3-Secret-room-DiamondTrapMG_ray-blue-light-end1_lm2";
const char *const kHiddenEndLights[] = {"CH3-Secret-room-DiamondTrapMG_ray-blue-light-end1_lm2",
                                        "CH3-Secret-room-DiamondTrapMG_ray-red-light-end1_lm2"};
// Hidden at creation like the two above, and its flicker is also stopped.
const char kGreenEndLight[] = "CH3-Secret-room-DiamondTrapMG_ray-green-light-end1_lm2";
// By colour: red, green, blue.
const char *const kColourNames[] = {"red", "green", "blue"};
// Indexed by a ray's mColour in the same red, green, blue order as kColourNames and
// kEndLightImages, so the three arrays must stay aligned.
const char *const kRaySequences[] = {"RED_RAY_SEQ", "GREEN_RAY_SEQ", "BLUE_RAY_SEQ"};
const char *const kEndLightImages[] = {"IMAGE_CH3-Secret-room-DiamondTrapMG_ray-red-light-end1_lm",
                                       "IMAGE_CH3-Secret-room-DiamondTrapMG_ray-green-light-end1_lm",
                                       "IMAGE_CH3-Secret-room-DiamondTrapMG_ray-blue-light-end1_lm"};
// Only names used to build sparkle object names, so this order is free.
const char *const kSparkleColours[] = {"blue", "red", "green"};
// Each name gets kPrefix through Named, and each found object slides 100 px left over 1 s when the
// bolts timer fires.
const char *const kBolts[] = {"bolt-to-blue-1_f", "bolt-to-blue-2_f",  "bolt-to-red-1_f",  "bolt-to-red-2_f",
                              "bolt-to-red-3_f",  "bolt-to-green-1_f", "bolt-to-green-2_f"};

// The movable mirrors' pictures, by id.
const char *const kMirrorImages[Layout::kMovable] = {
    "IMAGE_CH3-Secret-room-DiamondTrapMG_mirror4_a", "IMAGE_CH3-Secret-room-DiamondTrapMG_mirror2_a",
    "IMAGE_CH3-Secret-room-DiamondTrapMG_mirror4_a", "IMAGE_CH3-Secret-room-DiamondTrapMG_mirror4_a",
    "IMAGE_CH3-Secret-room-DiamondTrapMG_mirror1_a", "IMAGE_CH3-Secret-room-DiamondTrapMG_mirror1_a",
    "IMAGE_CH3-Secret-room-DiamondTrapMG_mirror3_a", "IMAGE_CH3-Secret-room-DiamondTrapMG_mirror1_a",
};
// Hit polygons by kind, in half-size units.
const char *const kPolygons[] = {
    "-0.588, -0.442, 0.089, -0.874, 0.310, -0.781, 0.493, -0.064, 0.139, 0.329, -0.234, 0.467, -0.695, -0.157",
    "-0.259, -0.771, 0.278, -0.727, 0.765, -0.275, 0.240, 0.521, -0.209, 0.275, -0.474, -0.069",
    "-0.708, -0.187, -0.171, -0.442, 0.310, -0.172, 0.537, 0.201, 0.032, 0.668, -0.518, 0.334",
    "-0.259, -0.177, 0.177, -0.442, 0.752, -0.196, 0.714, 0.108, 0.019, 0.658, -0.499, 0.187",
};
constexpr float kMirrorWidth = 160, kMirrorHeight = 164.8f;
constexpr int kMirrorLayer = 11;
constexpr int kGlowLayer = 8, kPatchLayer = 9;
// Alpha of a mirror while it is held; Drop fades it back to 255.
constexpr int kHeldAlpha = 125;
// Time a dropped mirror slides to its snap point; input returns 0.2 s after that.
constexpr float kSnapSeconds = 0.1f;
constexpr float kRayFps = 10;
// The hot spot waits for the mirror below the mirrors, which stay movable meanwhile.
constexpr int kApplyLayer = 30;

// For example "bolt-to-red-1_f" becomes "CH3-Secret-room-DiamondTrapMG_bolt-to-red-1_f".
std::string Named(const char *part) { return kPrefix + std::string(part); }

// A copy of a template of the description: its picture or animation, size and placement; invisible and unnamed
// when the description lacks it.
AnimSprite *CopyOf(CH3_Secret_room_DiamondTrapMG *scene, const std::string &name) {
    // The copy is added to the render list even when the template is missing, so callers always
    // get a live object.
    auto *copy = new AnimSprite(scene);
    if (const AnimSprite *original = scene->GetAnimSprite(name)) {
        copy->Place(original->GetLayer(), original->GetX(), original->GetY(), original->GetWidth(),
                    original->GetHeight());
        if (!original->GetAnimationName().empty())
            copy->SetAnimation(original->GetAnimationName(), true);
        else
            copy->SetImage(original->GetImageId());
    }
    scene->AddToRender(copy, 0);
    return copy;
}

}  // namespace

CH3_Secret_room_DiamondTrapMG::CH3_Secret_room_DiamondTrapMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

// Adjusts the description's objects as they are made. The end lights start hidden, and each
// colour's light-1 and light-2 maps and ray sequences start at alpha 0, because they are only
// templates that Ray copies.
BaseGameObj *CH3_Secret_room_DiamondTrapMG::CreateObject(const std::string &id, const ObjectDesc &desc) {
    BaseGameObj *obj = MiniGameSceneBase::CreateObject(id, desc);
    if (!obj)
        return obj;
    for (const char *name : kHiddenEndLights)
        if (id == name)
            obj->SetVisible(false);
    if (id == kGreenEndLight) {
        if (auto *light = dynamic_cast<SceneLightMap *>(obj))
            light->StopFlicker();
        obj->SetVisible(false);
    }
    // For example "green" and 2 give "CH3-Secret-room-DiamondTrapMG_green-light-2_lm2".
    for (const char *colour : kColourNames)
        for (int n : {1, 2})
            if (id == FormatString("CH3-Secret-room-DiamondTrapMG_%s-light-%d_lm2", colour, n))
                obj->SetAlpha(0);
    for (const char *sequence : kRaySequences) {
        if (id != sequence)
            continue;
        // The sequence is set to loop and its own animation is restarted, so copies made from it
        // animate continuously.
        if (auto *sprite = dynamic_cast<AnimSprite *>(obj)) {
            sprite->SetLooped(true);
            sprite->SetAnimation(sprite->GetAnimationName(), true);
        }
        obj->SetAlpha(0);
    }
    return obj;
}

void CH3_Secret_room_DiamondTrapMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    GetRulesText()->SetTextId(L"TT_CH3_Secret_room_DiamondTrapMG_INFO");
    LoopSfx(kMagicLoop, 5.0f);
    // The board is built after the base Init because its mirrors copy the glow template from the
    // description, and before RefreshView, which reads mirror 3.
    mBoard = new Board(this);
    RefreshView(0);
    SetTimer(kSparkleTimer, 0);
    switch (GetGameState()) {
    case kPlaying:
        mBoard->Load();
        break;
    // A solved trap only shows its final layout: input stays blocked and the scene leaves after
    // 0.2 s.
    case kSolved:
        SetMouseLayer(1);
        mBoard->Load();
        SetTimer(kLeaveTimer, 0.2f);
        break;
    // The first visit saves the starting layout so a later Load finds it, and waits on the hot
    // spot for the mirror.
    case kNotStarted:
        mApplyObj = new ApplyObj(this, [this] { UseHeldItem(); });
        mApplyObj->SetLayer(kApplyLayer);
        mBoard->Save();
        mBoard->RebuildRays();
        break;
    default:
        break;
    }
}

void CH3_Secret_room_DiamondTrapMG::OnTimer(int id) {
    if (id == kLeaveTimer) {
        PressBackCatcher();
    } else if (id == kSparkleTimer) {
        // Picks one source from 1 to 6, e.g. Random() giving 13 yields 13 % 6 + 1 = 2. Source 2 of
        // each colour flashes in over 0.25 s and out over the next 0.25 s. The timer re-arms every
        // 0.5 s for as long as the scene runs.
        const int n = Random() % 6 + 1;
        for (const char *colour : kSparkleColours) {
            const std::string name = FormatString("CH3-Secret-room-DiamondTrapMG_light-%s-source%d_f", colour, n);
            ShowObject(name, 0.25f, 0);
            HideObject(name, 0.25f, 0.25f);
        }
        SetTimer(kSparkleTimer, 0.5f);
    }
}

void CH3_Secret_room_DiamondTrapMG::SkipGame() {
    // Ignored while input is blocked, as during a snap, a reset or after the win.
    if (GetMouseLayer() != 0)
        return;
    MiniGameSceneBase::SkipGame();
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kWinTask);
    // Win runs only if the tracer reports that it could solve the layout.
    mBoard->ForceSolve();
}

void CH3_Secret_room_DiamondTrapMG::ResetGame() {
    // Like a skip, a reset is ignored while input is blocked.
    if (GetMouseLayer() == 0)
        mBoard->Reset();
}

void CH3_Secret_room_DiamondTrapMG::RefreshView(float fadeTime) {
    if (BaseGameObj *broken = FindObject(kBrokenMirror))
        broken->SetSize(broken->GetWidth() * 0.8f, broken->GetHeight() * 0.8f);
    // Every sparkle source starts hidden; the sparkle timer shows them one at a time.
    for (const char *colour : kSparkleColours)
        for (int n = 1; n <= 6; ++n)
            HideObject(FormatString("CH3-Secret-room-DiamondTrapMG_light-%s-source%d_f", colour, n), 0, 0);
    Mirror *newMirror = mBoard->GetMirror(3);
    // Mirror 3 is shown only while the trap is played; in any other state it fades to alpha 0.
    if (GetGameState() == kPlaying) {
        HideObject(kBrokenMirror, fadeTime, 0);
        newMirror->FadeTo(255, fadeTime, kInterpolateLinear);
    } else {
        newMirror->FadeTo(0, fadeTime, kInterpolateLinear);
    }
}

void CH3_Secret_room_DiamondTrapMG::Win() {
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kWinTask);
    // Input is blocked from here on. The beams go off after 1 s, the bolts slide after 2 s and the
    // scene leaves after 3 s.
    SetMouseLayer(1);
    SetGameState(kSolved);
    mBoard->SetTimer(1, kBeamsOffTimer);
    mBoard->SetTimer(2, kBoltsTimer);
    SetTimer(kLeaveTimer, 3);
}

void CH3_Secret_room_DiamondTrapMG::UseHeldItem() {
    // The hot spot is nulled once the mirror is in, so later clicks do nothing here.
    if (!mApplyObj)
        return;
    if (mInventoryPanel->GetHeldItem() == L"CH3-MIRROR") {
        PlaySfx("CH3-SecretRoom/insert_mirror");
        if (HintObjSystem *tasks = GetHintObjSystem())
            tasks->SetDone(kUseMirrorTask);
        mInventoryPanel->RemoveHeldItem();
        // The state must be kPlaying before RefreshView, which fades mirror 3 in over 0.5 s only
        // in that state.
        SetGameState(kPlaying);
        RefreshView(0.5f);
        // Hovers are cleared.
        SetMouseLayer(1);
        SetMouseLayer(0);
        mApplyObj->Kill();
        mApplyObj = nullptr;
    } else if (IsHandEmpty()) {
        HoMsg::ShowRemark(L"BB_CH3_Secret_room_DiamondTrapMG_MIRROR_MUST_BE_USED_HERE", 0);
    } else {
        ShowWrongItemBubble();
    }
}

CH3_Secret_room_DiamondTrapMG::Mirror::Mirror(CH3_Secret_room_DiamondTrapMG *scene, Board *board, int id)
    : Sprite(scene), mGame(scene), mBoard(board), mId(id) {
    // Every mirror starts at its layout start point and blocks the mouse. Only movable ids get a
    // picture, a listener, a hit polygon by kind and a rays patch attached to them.
    const FPoint at = Layout::StartPosOf(id);
    Place(kMirrorLayer, at.mX, at.mY, kMirrorWidth, kMirrorHeight);
    SetMouseBlocker(true);
    scene->AddToRender(this, 0);
    const int kind = Layout::KindOf(id);
    if (Layout::IsMovable(id)) {
        // kMirrorImages has kMovable entries, so movable mirrors must hold the ids below kMovable.
        SetImage(WidenString(kMirrorImages[id]), 0);
        SetMouseListener(this);
        ParseHitPolygon(GetHitPolygon(), kPolygons[kind]);
        mPatch = new Sprite(scene);
        mPatch->Place(kPatchLayer, at.mX, at.mY, kMirrorWidth, kMirrorHeight);
        mPatch->SetImage(WidenString(FormatString("IMAGE_CH3-Secret-room-DiamondTrapMG_rays-patch-%d_f", kind)), 0);
        scene->AddToRender(mPatch, 0);
        mPatch->AttachTo(this, false, false, false, true, 0, 0);
    }
    // Every mirror gets a glow copied from the blue end-light template, starting invisible and
    // without flicker; ShowGlow swaps its picture by colour.
    mGlow = new SceneLightMap(scene);
    if (const AnimSprite *original = scene->GetAnimSprite(kGlowTemplate)) {
        mGlow->Place(original->GetLayer(), original->GetX(), original->GetY(), original->GetWidth(),
                     original->GetHeight());
        mGlow->SetImage(original->GetImageId());
    }
    mGlow->StopFlicker();
    mGlow->SetAlpha(0);
    mGlow->SetLayer(kGlowLayer);
    scene->AddToRender(mGlow, 0);
    // Glow offset by kind; kind 1, for example, gives (0.1, -0.1). Any kind outside 0 to 3 gets
    // (0, 0).
    const float offsets[][2] = {{0, -0.1f}, {0.1f, -0.1f}, {0, 0}, {0.1f, 0}};
    const bool reflector = kind >= 0 && kind <= 3;
    mGlow->AttachTo(this, false, false, false, true, reflector ? offsets[kind][0] : 0,
                    reflector ? offsets[kind][1] : 0);
}

void CH3_Secret_room_DiamondTrapMG::Mirror::MouseDown(BaseGameObj *, float x, float y, int button, int clicks) {
    // Only a single left click takes or drops a mirror.
    if (button != 0 || clicks != 1)
        return;
    // With an item in hand, the press is meant for the hot spot that waits for the mirror.
    if (mGame->GetApplyObj() && !mGame->IsHandEmpty()) {
        mGame->UseHeldItem();
        return;
    }
    mBoard->Press(this, x, y);
}

void CH3_Secret_room_DiamondTrapMG::Mirror::MouseUp(BaseGameObj *, float, float, int, int) {
    // Only the held mirror ends the layout's dragging; the drop itself happens in Board::DropHeld.
    if (mBoard->GetHeld() == this)
        mBoard->GetLayout().StopDragging();
}

void CH3_Secret_room_DiamondTrapMG::Mirror::MouseEnter(BaseGameObj *) { SetGlow(true); }

void CH3_Secret_room_DiamondTrapMG::Mirror::MouseLeave(BaseGameObj *) { SetGlow(false); }

void CH3_Secret_room_DiamondTrapMG::Mirror::Drag(float x, float y) {
    // The glow stays off while the mirror moves; the layout decides the position, and the mirror
    // is set to the layout's point for its id.
    HideGlow();
    DiamondTrapLayout &layout = mBoard->GetLayout();
    layout.Drag(x, y);
    SetPos(layout.GetPos(mId).mX, layout.GetPos(mId).mY);
}

void CH3_Secret_room_DiamondTrapMG::Mirror::Drop() {
    // Input is blocked until the mirror has settled: 0.3 s after a snap along an axis, or 0.2 s
    // when the layout reports no axis.
    mGame->SetMouseLayer(1);
    const Layout::Snap snap = mBoard->GetLayout().Drop();
    if (snap.mAxis != Layout::kNoAxis)
        MoveTo(kInterpolateLinear, kSnapSeconds, snap.mTo.mX, snap.mTo.mY);
    mGame->SetMouseLayerDelayed(0, snap.mAxis != Layout::kNoAxis ? kSnapSeconds + 0.2f : 0.2f);
    mBoard->RebuildRays();
    mBoard->CheckWin();
    mBoard->Save();
    SetGlow(false);
    // Turns mouse input back on for every movable mirror, which Press turned off for all but the
    // held one.
    mBoard->SetMovableMouse(true, nullptr);
    FadeTo(255, 0.25f, kInterpolateLinear);
}

void CH3_Secret_room_DiamondTrapMG::Mirror::ShowGlow(int colour) {
    // A colour outside red to blue keeps the glow's current picture but still shows it.
    if (colour >= Rays::kRed && colour <= Rays::kBlue)
        mGlow->SetImage(std::string(kEndLightImages[colour]));
    mGlow->SetAlpha(255);
}

void CH3_Secret_room_DiamondTrapMG::Mirror::HideGlow() { mGlow->SetAlpha(0); }

void CH3_Secret_room_DiamondTrapMG::Mirror::SetLayers(int glowLayer, int mirrorLayer, int patchLayer) {
    // The tracer gives each mirror its own layers so rays can pass between its glow, body and
    // patch.
    mGlow->SetLayer(glowLayer);
    SetLayer(mirrorLayer);
    if (mPatch)
        mPatch->SetLayer(patchLayer);
}

CH3_Secret_room_DiamondTrapMG::BigLisObj::BigLisObj(CH3_Secret_room_DiamondTrapMG *scene, Board *board)
    : BaseGameObj(scene), mBoard(board) {
    // Covers the whole 1280 x 768 screen, so a held mirror follows the mouse anywhere.
    Place(1, 640, 384, 1280, 768);
    SetMouseListener(this);
    scene->AddToRender(this, 0);
}

void CH3_Secret_room_DiamondTrapMG::BigLisObj::MouseMove(BaseGameObj *, float x, float y) { mBoard->DragHeld(x, y); }

void CH3_Secret_room_DiamondTrapMG::BigLisObj::MouseDrag(BaseGameObj *, float x, float y) { mBoard->DragHeld(x, y); }

void CH3_Secret_room_DiamondTrapMG::BigLisObj::MouseUp(BaseGameObj *, float, float, int, int) {
    // A release with nothing held is ignored; otherwise it drops the held mirror with the put
    // sound.
    if (!mBoard->GetHeld())
        return;
    PlaySfx(kPutMirror);
    mBoard->DropHeld();
}

// Each segment is drawn as three copies: two additive glows attached to a looping body at kRayFps.
// All three sit on the segment's midpoint and are clipped to a square 1.1 times its length. For
// example, (100,100) to (400,500) gives the centre (250,300), length 500 and a clip of 550.
CH3_Secret_room_DiamondTrapMG::Ray::Ray(CH3_Secret_room_DiamondTrapMG *scene, const Rays::Ray &segment) {
    const char *colour = kColourNames[segment.mColour];
    AnimSprite *glowA = CopyOf(scene, FormatString("CH3-Secret-room-DiamondTrapMG_%s-light-2_lm2", colour));
    AnimSprite *glowB = CopyOf(scene, FormatString("CH3-Secret-room-DiamondTrapMG_%s-light-1_lm2", colour));
    AnimSprite *body = CopyOf(scene, kRaySequences[segment.mColour]);
    body->SetLooped(true);
    body->SetFps(kRayFps);
    const float centreX = (segment.mStart.mX + segment.mEnd.mX) / 2;
    const float centreY = (segment.mStart.mY + segment.mEnd.mY) / 2;
    const float clip =
        1.1f * std::hypot(segment.mEnd.mX - segment.mStart.mX, segment.mEnd.mY - segment.mStart.mY);
    for (AnimSprite *part : {glowA, glowB, body}) {
        part->SetAlpha(255);
        part->SetPos(centreX, centreY);
        part->SetClipRect(centreX, centreY, clip, clip);
    }
    for (AnimSprite *glow : {glowA, glowB}) {
        glow->SetAdditive(true);
        glow->AttachTo(body, true, false, false, true, 0, 0);
    }
    body->SetRotation(segment.mAngle);
    // Each part is held through GameObjRef and checked for null before use, so Kill and SetLayer
    // skip parts that are gone.
    mGlowA = GameObjRef<AnimSprite>(glowA);
    mGlowB = GameObjRef<AnimSprite>(glowB);
    mBody = GameObjRef<AnimSprite>(body);
    SetLayer(segment.mLayer);
}

void CH3_Secret_room_DiamondTrapMG::Ray::Kill() {
    for (AnimSprite *part : {mGlowA.Get(), mGlowB.Get(), mBody.Get()})
        if (part)
            part->Kill();
}

void CH3_Secret_room_DiamondTrapMG::Ray::SetLayer(int layer) {
    for (AnimSprite *part : {mGlowA.Get(), mGlowB.Get(), mBody.Get()})
        if (part)
            part->SetLayer(layer);
}

// Reports layer 0 once the body is gone.
int CH3_Secret_room_DiamondTrapMG::Ray::GetLayer() const { return mBody.Get() ? mBody.Get()->GetLayer() : 0; }

CH3_Secret_room_DiamondTrapMG::Board::Board(CH3_Secret_room_DiamondTrapMG *scene) : BaseGameObj(scene), mGame(scene) {
    scene->AddToRender(this, 0);
    // One Mirror is made per id up to kMirrors, so mMirrors is indexed by id.
    new BigLisObj(scene, this);
    for (int id = 0; id < Layout::kMirrors; ++id)
        mMirrors.push_back(new Mirror(scene, this, id));
}

void CH3_Secret_room_DiamondTrapMG::Board::OnTimer(int id) {
    // Runs 0.25 s into a reset, while the mirrors are faded out. The layout resets, the mirrors
    // jump to it, and the layout is saved and traced again.
    if (id == kResetTimer) {
        mLayout.Reset();
        PlaceMirrors();
        Save();
        RebuildRays();
    } else if (id == kBeamsOffTimer) {
        ClearRays();
        for (Mirror *mirror : mMirrors)
            mirror->HideGlow();
        // The magic loop that Init started fades out over 5 s once the beams are off.
        FadeOutLoopingSfx(kMagicLoop, 5.0f);
    } else if (id == kBoltsTimer) {
        PlaySfx("CH3-SecretRoom/open_wood_jewel_box");
        for (const char *bolt : kBolts)
            if (BaseGameObj *obj = mGame->FindObject(Named(bolt)))
                obj->MoveTo(kInterpolateLinear, 1, obj->GetX() - 100, obj->GetY());
    }
}

void CH3_Secret_room_DiamondTrapMG::Board::Load() {
    mLayout.Load();
    PlaceMirrors();
    RebuildRays();
}

void CH3_Secret_room_DiamondTrapMG::Board::RebuildRays() {
    // Old sprites and traced rays are cleared first, so a rebuild never stacks rays. Then every
    // mirror's glow and layers are set from the new trace, and one Ray is built per segment.
    ClearRays();
    mRays.RebuildRays(mLayout);
    for (Mirror *mirror : mMirrors) {
        const int glow = mRays.GetGlow(mirror->GetId());
        if (glow == Rays::kGlowHidden)
            mirror->HideGlow();
        else
            mirror->ShowGlow(glow);
        const Rays::Layers &layers = mRays.GetLayers(mirror->GetId());
        mirror->SetLayers(layers.mGlow, layers.mMirror, layers.mPatch);
    }
    for (const Rays::Ray &segment : mRays.GetRays())
        mRaySprites.emplace_back(mGame, segment);
}

void CH3_Secret_room_DiamondTrapMG::Board::CheckWin() {
    // Only a played trap is won: a drop while the new mirror waits must not open it.
    if (mGame->GetGameState() == kPlaying && mRays.CheckWin())
        mGame->Win();
}

void CH3_Secret_room_DiamondTrapMG::Board::ForceSolve() {
    // Win runs only when the tracer reports a solution.
    if (mRays.ForceSolve())
        mGame->Win();
}

void CH3_Secret_room_DiamondTrapMG::Board::Reset() {
    // Input is blocked for 0.5 s. The held mirror is let go without Drop, so nothing snaps or
    // saves, and every movable mirror takes input again.
    mGame->SetMouseLayer(1);
    mGame->SetMouseLayerDelayed(0, 0.5f);
    mHeld = nullptr;
    SetMovableMouse(true, nullptr);
    for (int id = 0; id < Layout::kMovable; ++id) {
        Mirror *mirror = GetMirror(id);
        // Each movable mirror fades out over 0.25 s and back in after 0.25 s, covering the jump
        // done by the reset timer.
        mirror->FadeTo(0, 0.25f, kInterpolateLinear);
        mirror->HideGlow();
        mirror->FadeToDelayed(0.25f, 255, 0.25f, kInterpolateLinear);
    }
    ClearRays();
    SetTimer(0.25f, kResetTimer);
}

void CH3_Secret_room_DiamondTrapMG::Board::Press(Mirror *mirror, float x, float y) {
    // While a mirror is held, any press, even on another mirror, drops the held one.
    if (mHeld) {
        PlaySfx(kPutMirror);
        DropHeld();
        return;
    }
    // The layout may refuse the take; then nothing changes.
    if (!mLayout.Take(mirror->GetId(), x, y))
        return;
    PlaySfx("CH3-SecretRoom/take_mirror");
    mHeld = mirror;
    SetMovableMouse(false, mirror);
    mirror->SetAlpha(kHeldAlpha);
    // The rays are traced again with the mirror lifted, as the layout now records it.
    RebuildRays();
}

void CH3_Secret_room_DiamondTrapMG::Board::DragHeld(float x, float y) {
    if (mHeld)
        mHeld->Drag(x, y);
}

void CH3_Secret_room_DiamondTrapMG::Board::DropHeld() {
    Mirror *held = mHeld;
    // mHeld is cleared before Drop, so a second drop during it finds nothing held.
    mHeld = nullptr;
    if (held)
        held->Drop();
}

// With a null except, every movable mirror is switched.
void CH3_Secret_room_DiamondTrapMG::Board::SetMovableMouse(bool on, const Mirror *except) {
    for (int id = 0; id < Layout::kMovable; ++id)
        if (GetMirror(id) != except)
            GetMirror(id)->SetMouseEnabled(on);
}

void CH3_Secret_room_DiamondTrapMG::Board::ClearRays() {
    // Each ray kills its live parts before the list and the tracer's segments are cleared.
    for (Ray &ray : mRaySprites)
        ray.Kill();
    mRaySprites.clear();
    mRays.ClearRays();
}

void CH3_Secret_room_DiamondTrapMG::Board::PlaceMirrors() {
    // Only movable mirrors move; the others stay at their start points.
    for (int id = 0; id < Layout::kMovable; ++id)
        GetMirror(id)->SetPos(mLayout.GetPos(id).mX, mLayout.GetPos(id).mY);
}

}  // namespace Vesk
