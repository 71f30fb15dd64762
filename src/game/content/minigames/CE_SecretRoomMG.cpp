/*
 * Runs the secret-room puzzle as a chain of steps keyed by the game state. Complete weights used
 * on the hot area play the scales animation and open the board, a GraphBoard read from the scene's
 * graph.xml. Nodes dragged on the board redraw every Node and Edge sprite, and each release saves
 * the node and starts a win test. Once the board reports solved, the graph fades and the hammer is
 * freed; dropping the hammer breaks the glass through animation markers, and the pin click plays
 * the pin and rope animations before leaving. PlayStep and EndStep link each animation's end to
 * the next step, and Init rebuilds the stage from the state and the kHammerUsed flag on every
 * entry.
 */
#include "game/content/minigames/CE_SecretRoomMG.h"

#include <cmath>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/MotionCatcher.h"
#include "game/state/GameModes.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/TextML.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// Ids passed to the hint system's SetDone, one when the weights hang and one when the pin is
// pulled; GetHintTarget also compares the last hint id with kPinTask.
enum Task { kWeightsTask = 456, kPinTask = 457 };
constexpr int kReplaySlot = 3;
// Mouse layer set while an animation or fade must not be interrupted; SetMouseLayer(0) or
// SetMouseLayerDelayed(0, ...) gives input back.
constexpr int kBlockedLayer = 1;
// The hard-mode value in which the spoken remark for an empty hand on the mechanism is not shown.
constexpr int kSilentHintMode = 2;

const wchar_t kWeights[] = L"CE-WEIGHTS";
const char kCover[] = "CE-SecretRoomMG_cover_f";
const char kCoverShadow[] = "CE-SecretRoomMG_cover_s";
const char kScales[] = "CE-SecretRoomMG_scales_f";
const char kGlass[] = "CE-SecretRoomMG_glass_f";
const char kBrokenGlass[] = "CE-SecretRoomMG_glass-broken_f";
const char kGlassCatcher[] = "CATHCER_GLASS";
const char kPinCatcher[] = "CATHCER_PIN";
const char kScalesVao[] = "RopeMechScales_VAO";
const char kHammerVao[] = "RopeMechHammer_VAO";
const char kPinVao[] = "RopeMechPin_VAO";
const char kRopeVao[] = "RopeMechRope_VAO";
// Scene flag set when the hammer is dropped; Init and GetHintTarget read it with a default of
// false to tell whether the glass is already gone.
const wchar_t kHammerUsed[] = L"isHammerUsed";
// Marker ids added to the hammer animation in OnInteractiveDropped and handled in OnVaoMarkerOn:
// the first swaps the whole glass for the broken glass, the second hides the broken glass.
enum HammerMarker { kGlassBreaks = -210, kGlassGone = -220 };

const char kPointImage[] = "IMAGE_CE-SecretRoomMG_point_f";
const char kFinalPointImage[] = "IMAGE_CE-SecretRoomMG_point-final_f";
const char kRedLine[] = "IMAGE_CE-SecretRoomMG_line_red";
const char kGreenLine[] = "IMAGE_CE-SecretRoomMG_line_green";
constexpr float kNodeWidth = 74, kNodeHeight = 82;
constexpr int kNodeLayer = 11;
// Width of the full line bar; Edge::Update shows only as much of its middle as the two nodes are
// apart, so no line is drawn longer than this.
constexpr float kLineWidth = 1482, kLineHeight = 13;
constexpr int kLineLayer = 12;
constexpr double kPi = 3.141592653589793;

// Slot 3 is the replay slot: there the board starts from the file's layout and the scene leaves as
// soon as the graph is solved.
bool InReplay() { return GetCurrentSlot() == kReplaySlot; }

// The hint system may be absent; the task is then simply not marked.
void Done(HintObjSystem *tasks, int task) {
    if (tasks)
        tasks->SetDone(task);
}

}  // namespace

CE_SecretRoomMG::CE_SecretRoomMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, true) {}

void CE_SecretRoomMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CE_SecretRoomMG_info");
    const std::string graphPath = "Res/Scenes/" + GetSceneName() + "/graph.xml";
    // A failed load leaves the board with no nodes or edges, so the loops below create no sprites
    // and the scene still opens.
    if (!mBoard.LoadFile(WidenString(graphPath)))
        KitLog::write("%s: the graph \"%s\" cannot be read; the board stays empty", GetSceneName().c_str(),
                      graphPath.c_str());
    // One sprite per board node and edge, indexed the same way; Node and Edge look up their data
    // by that index on every Update.
    for (int node = 0; node < int(mBoard.GetNodes().size()); ++node)
        mNodes.push_back(new Node(this, node));
    for (int edge = 0; edge < int(mBoard.GetEdges().size()); ++edge)
        mEdges.push_back(new Edge(this, edge));
    mDragger = new DraggerObj(this);
    if (AnimSprite *hammer = GetAnimSprite("CE-SecretRoomMG_hamer_f")) {
        // The hammer is tied to the glass catcher and starts with mouse input off; FreeHammer
        // shows it once the graph is solved.
        mHammer = new DreamInteractiveObjExt(this, hammer, GetCatcher(kGlassCatcher), this);
        mHammer->SetShadow(FindObject("CE-SecretRoomMG_hamer_s"));
        mHammer->SetMouseEnabled(false);
    }
    HideObject("CE-SecretRoomMG_weights_f", 0, 0);
    // The broken glass shows only while the hammer strikes; the whole glass would be drawn under it.
    HideObject(kBrokenGlass, 0, 0);
    // Both catchers start off; FreeHammer enables the glass, and the end of the hammer step
    // enables the pin.
    DisableCatcher(kGlassCatcher);
    DisableCatcher(kPinCatcher);
    // Each state rebuilds what the player left: kPlaying and kSolvedOpen hide the cover and
    // scales, kSolvedOpen also restores the glass or hammer stage from kHammerUsed, and kSolved
    // blocks input and leaves after 0.2 s through the back catcher.
    switch (GetGameState()) {
    case kNotStarted:
        // The hot area's callback hands itself to UseItemOn, which kills it and nulls mApplyObj
        // once the weights hang.
        mApplyObj = new ApplyObj(this, [this] { UseItemOn(mApplyObj); });
        // The untouched layout goes through SaveGraph before it is first drawn, as after
        // ResetGame.
        SaveGraph();
        Redraw();
        break;
    case kPlaying:
        for (const char *name : {kCover, kCoverShadow, kScales})
            HideObject(name, 0, 0);
        // A replay starts from the file's layout.
        if (InReplay())
            SaveGraph();
        LoadGraph();
        break;
    case kSolvedOpen:
        for (const char *name : {kCover, kCoverShadow, kScales})
            HideObject(name, 0, 0);
        LoadGraph();
        // Zero seconds: the solved graph is gone at once and its nodes take no clicks.
        FadeOutGraph(0);
        // Hammer already used: the glass is gone, so only the pin catcher takes clicks.
        if (GetSceneBool(kHammerUsed, false)) {
            DisableCatcher(kGlassCatcher);
            EnableCatcher(kPinCatcher);
            if (mHammer)
                mHammer->Hide(0);
            HideObject(kBrokenGlass, 0, 0);
            HideObject(kGlass, 0, 0);
        } else {
            FreeHammer();
        }
        break;
    case kSolved:
        SetMouseLayer(kBlockedLayer);
        LoadGraph();
        SetTimer(kLeaveTimer, 0.2f);
        break;
    default:
        break;
    }
}

// kLeaveTimer comes from EndStep after the rope, from Init in kSolved, and from a finished replay.
void CE_SecretRoomMG::OnTimer(int id) {
    if (id == kLeaveTimer) {
        PressBackCatcher();
    } else if (id == kWinTestTimer && GetGameState() == kPlaying && mBoard.IsSolved()) {
        SetGameState(kSolvedOpen);
        FreeHammer();
        FadeOutGraph(0.25f);
        // A replay ends with the graph.
        if (InReplay()) {
            SetMouseLayer(kBlockedLayer);
            // Called directly rather than through SetTimer, so a replay leaves at once with input
            // blocked.
            OnTimer(kLeaveTimer);
        }
    }
}

void CE_SecretRoomMG::SkipGame() {
    MiniGameSceneBase::SkipGame();
    // Same end as a won board: the state first, then any carried node dropped so the dragger stops
    // taking the mouse, then the fade and the hammer.
    SetGameState(kSolvedOpen);
    SetMouseLayer(kBlockedLayer);
    // Input returns after 0.5 s, once the 0.25 s fade is over.
    SetMouseLayerDelayed(0, 0.5f);
    if (mDragger)
        mDragger->SetDragged(nullptr);
    FadeOutGraph(0.25f);
    FreeHammer();
}

void CE_SecretRoomMG::ResetGame() {
    SetMouseLayer(kBlockedLayer);
    // ResetNodes, then Redraw, then SaveGraph: both the drawing and the stored layout follow the
    // reset board while input is blocked for 0.51 s.
    SetMouseLayerDelayed(0, 0.51f);
    mBoard.ResetNodes();
    Redraw();
    SaveGraph();
}

void CE_SecretRoomMG::UseItemOn(ApplyObj *hotArea) {
    const std::wstring held = HeldItem();
    // Only the complete weights item counts; a partial one falls through to the wrong-item bubble.
    if (held == kWeights && mInventoryPanel->IsItemComplete(kWeights)) {
        PlaySfx("CE-SecretRoom/insert_weights");
        mInventoryPanel->RemoveHeldItem();
        // kPlaying is set before the animation, so node MouseDown is accepted as soon as EndStep
        // gives input back.
        SetGameState(kPlaying);
        if (hotArea)
            hotArea->Kill();
        mApplyObj = nullptr;
        SetMouseLayer(kBlockedLayer);
        HideObject(kScales, 0, 0);
        // The static scales picture is hidden and its animated copy plays; EndStep(kScalesVao)
        // then fades the cover and returns input after 0.5 s.
        PlayStep(kScalesVao);
        Done(GetHintObjSystem(), kWeightsTask);
    } else if (held == L"NOTHING") {
        if (GetHardMode() != kSilentHintMode)
            HoMsg::ShowRemark(L"CE_SECRET_ROOM_MG_INS_WEIGHT", 0);
    } else {
        ShowWrongItemBubble();
    }
}

void CE_SecretRoomMG::OnCatcherClick(const std::string &name, bool) {
    if (name != kGlassCatcher && name != kPinCatcher)
        return;
    // Either catcher needs an empty hand.
    if (!IsHandEmpty()) {
        ShowWrongItemBubble();
        return;
    }
    // Clicking the glass only comments; the glass breaks when the hammer is dropped.
    if (name == kGlassCatcher) {
        PlaySfx("CE-SecretRoom/click_glass");
        HoMsg::ShowMessage(L"CE_SecretRoomMG_glass_click", 0);
        return;
    }
    PlaySfx("CE-SecretRoom/niddle_eject");
    // kSolved is set before the animations, so re-entry through Init blocks input and leaves even
    // if the rope never finished.
    SetGameState(kSolved);
    SetSceneBool(L"isPinClicked", true);
    SetMouseLayer(kBlockedLayer);
    // Pin, then rope: EndStep chains kPinVao to kRopeVao and the rope's end to kLeaveTimer.
    PlayStep(kPinVao);
    Done(GetHintObjSystem(), kPinTask);
}

bool CE_SecretRoomMG::GetHintTarget(bool &hasTarget, FPoint &target) {
    // The base class fills the target first; only the position may be replaced below, and the base
    // return value is passed through unchanged.
    const bool answer = MiniGameSceneBase::GetHintTarget(hasTarget, target);
    const HintObjSystem *tasks = GetHintObjSystem();
    // Both solved-but-open states count.
    const bool solved = GetGameState() == kSolvedKeepOpen || GetGameState() == kSolvedOpen;
    // Before the pin the hammer must break the glass: the hint shows the hammer.
    if (tasks && tasks->GetLastHintId() == kPinTask && solved && !GetSceneBool(kHammerUsed, false))
        target = FPoint(240, 97);
    return answer;
}

void CE_SecretRoomMG::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // Every animation end goes to EndStep whatever its name; EndStep ignores names it does not
    // know.
    if (anim)
        EndStep(anim->GetName());
}

void CE_SecretRoomMG::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    // Only the hammer animation's markers matter.
    if (!anim || anim->GetName() != kHammerVao)
        return;
    if (id == kGlassBreaks) {
        ShowObject(kBrokenGlass, 0.25f, 0);
        HideObject(kGlass, 0.25f, 0);
    } else if (id == kGlassGone) {
        HideObject(kBrokenGlass, 0.25f, 0);
    }
}

void CE_SecretRoomMG::OnInteractiveDropped(DreamInteractiveObj *obj) {
    // Only the hammer is handled; other dropped objects are ignored.
    if (!obj || obj != mHammer)
        return;
    PlaySfx("CE-SecretRoom/break_glass");
    SetMouseLayer(kBlockedLayer);
    mHammer->Hide(0.25f);
    // The flag is set before the animation, so re-entry mid-strike restores the broken-glass stage
    // in Init.
    SetSceneBool(kHammerUsed, true);
    VertexAnimObj *strike = GetVertexAnim(kHammerVao);
    // Without the animation no markers fire, so the glass is hidden here and EndStep swaps the
    // catchers directly.
    if (!strike) {
        KitLog::write("%s: the animation \"%s\" cannot play; its step ends at once", GetSceneName().c_str(),
                      kHammerVao);
        HideObject(kGlass, 0, 0);
        EndStep(kHammerVao);
        return;
    }
    // Markers are added before each play; OnVaoMarkerOn maps them to the glass pictures.
    strike->AddMarker(kGlassBreaks);
    strike->AddMarker(kGlassGone);
    strike->PlayAnimation(0);
}

void CE_SecretRoomMG::LoadGraph() {
    mBoard.LoadNodes();
    Redraw();
}

// Called on each drag move; Board::SaveNode stores the position only on release in
// DraggerObj::MouseUp.
void CE_SecretRoomMG::MoveNode(Node *node, float x, float y) {
    mBoard.MoveNode(node->GetIndex(), FPoint(x, y));
    Redraw();
}

// Every sprite is refreshed from mBoard, not only those touching the moved node.
void CE_SecretRoomMG::Redraw() {
    for (Edge *edge : mEdges)
        edge->Update();
    for (Node *node : mNodes)
        node->Update();
}

// Zero seconds hides the graph at once, as Init does on re-entry after the board is solved.
void CE_SecretRoomMG::FadeOutGraph(float seconds) {
    for (Node *node : mNodes)
        node->FadeOut(seconds);
    for (Edge *edge : mEdges)
        edge->FadeTo(0, seconds, kInterpolateLinear);
}

void CE_SecretRoomMG::FreeHammer() {
    EnableCatcher(kGlassCatcher);
    if (mHammer)
        mHammer->Show(0);
}

// A negative PlayVao result means the animation could not start; the step then ends at once so the
// chain of steps goes on without it.
void CE_SecretRoomMG::PlayStep(const char *name) {
    if (PlayVao(name, 0) >= 0)
        return;
    KitLog::write("%s: the animation \"%s\" cannot play; its step ends at once", GetSceneName().c_str(), name);
    EndStep(name);
}

void CE_SecretRoomMG::EndStep(const std::string &name) {
    // After the scales: cover, animated scales and shadow fade over 0.5 s, and input returns when
    // they are gone.
    if (name == kScalesVao) {
        HideObject(kCover, 0.5f, 0);
        if (VertexAnimObj *scales = GetVertexAnim(kScalesVao))
            scales->FadeTo(0, 0.5f, kInterpolateLinear);
        HideObject(kCoverShadow, 0.5f, 0);
        SetMouseLayerDelayed(0, 0.5f);
    } else if (name == kHammerVao) {
        SetMouseLayer(0);
        DisableCatcher(kGlassCatcher);
        EnableCatcher(kPinCatcher);
    } else if (name == kPinVao) {
        PlayStep(kRopeVao);
    } else if (name == kRopeVao) {
        SetTimer(kLeaveTimer, 0.25f);
    }
}

CE_SecretRoomMG::Node::Node(CE_SecretRoomMG *scene, int index) : Sprite(scene), mGame(scene), mIndex(index) {
    scene->AddToRender(this, 0);
    SetMouseListener(this);
    SetMouseBlocker(true);
    // Placed off screen first; Update moves it to its node at once.
    Place(kNodeLayer, -1000, -1000, kNodeWidth, kNodeHeight);
    Update();
}

void CE_SecretRoomMG::Node::Update() {
    const FPoint pos = mGame->mBoard.GetNodes()[size_t(mIndex)].mPos;
    SetPos(pos.mX, pos.mY);
    // The final-point picture is shown when IsNodeFinal holds for this node.
    SetImage(WidenString(mGame->mBoard.IsNodeFinal(mIndex) ? kFinalPointImage : kPointImage), 0);
}

void CE_SecretRoomMG::Node::FadeOut(float seconds) {
    // Mouse input goes off first so a fading node cannot be picked.
    SetMouseEnabled(false);
    FadeTo(0, seconds, kInterpolateLinear);
}

void CE_SecretRoomMG::Node::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // The board takes no input before the weights hang, nor once it is solved.
    if (button != 0 || clicks != 1 || mGame->GetGameState() != kPlaying)
        return;
    PlaySfx("CE-SecretRoom/mg_rope");
    // The dragger takes the mouse from here until release; another button or a double click starts
    // nothing.
    mGame->mDragger->SetDragged(this);
}

void CE_SecretRoomMG::Node::MouseEnter(BaseGameObj *) {
    mGame->SetCursorByName(L"ANIM_CURSOR_WORK", 28, 29);
    SetGlow(true);
}

void CE_SecretRoomMG::Node::MouseLeave(BaseGameObj *) {
    mGame->SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29);
    SetGlow(false);
}

CE_SecretRoomMG::Edge::Edge(CE_SecretRoomMG *scene, int index) : Sprite(scene), mGame(scene), mIndex(index) {
    scene->AddToRender(this, 0);
    SetImage(WidenString(kRedLine), 0);
    // Starts red and off screen; Update sets the real position, length, angle and colour.
    Place(kLineLayer, -12000, -1000, kLineWidth, kLineHeight);
    Update();
}

void CE_SecretRoomMG::Edge::Update() {
    const Board &board = mGame->mBoard;
    const Board::Edge &edge = board.GetEdges()[size_t(mIndex)];
    const FPoint p1 = board.GetNodes()[size_t(edge.mNode1)].mPos, p2 = board.GetNodes()[size_t(edge.mNode2)].mPos;
    const float dx = p2.mX - p1.mX, dy = p2.mY - p1.mY;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The sprite's centre is the midpoint, so the rotated bar reaches from node to node.
    SetPos((p1.mX + p2.mX) / 2, (p1.mY + p2.mY) / 2);
    // Only the middle `length` pixels of the bar show; a longer line shows the whole bar.
    const float cut = length < kLineWidth ? (kLineWidth - length) / (2 * kLineWidth) : 0;
    SetUVRect(cut, 0, 1 - cut, 1);
    // acos yields 0 to 180 degrees, and zero length gives 0 without dividing by zero; for dx 300
    // and dy 400 the angle is acos(0.6) ≈ 53.13 degrees.
    const float degrees = length > 0 ? float(std::acos(dx / length) * 180 / kPi) : 0;
    // acos has no sign, so the sign comes from the nodes: negative when the first node has the
    // greater y.
    SetRotation(p1.mY > p2.mY ? -degrees : degrees);
    SetImage(WidenString(edge.mGreen ? kGreenLine : kRedLine), 0);
}

CE_SecretRoomMG::DraggerObj::DraggerObj(CE_SecretRoomMG *scene) : BaseGameObj(scene), mGame(scene) {
    scene->AddToRender(this, 0);
    // Covers the board area on layer 0 and stays mouse-disabled until a node is carried.
    Place(0, 640, 300, 1280, 645);
    SetMouseListener(this);
    SetMouseBlocker(true);
    SetMouseEnabled(false);
}

void CE_SecretRoomMG::DraggerObj::SetDragged(Node *node) {
    mDragged = node;
    // The mouse is taken only while a node is carried, so at rest clicks reach the nodes beneath.
    SetMouseEnabled(node != nullptr);
}

void CE_SecretRoomMG::DraggerObj::MouseDrag(BaseGameObj *, float x, float y) {
    // Drag moves before any node is carried do nothing.
    if (mDragged)
        mGame->MoveNode(mDragged, x, y);
}

void CE_SecretRoomMG::DraggerObj::MouseUp(BaseGameObj *, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1 || !mDragged)
        return;
    // The dropped position is saved, the carry ends, and the win test runs from OnTimer with no
    // delay.
    mGame->mBoard.SaveNode(mDragged->GetIndex());
    SetDragged(nullptr);
    mGame->SetTimer(kWinTestTimer, 0);
}

}  // namespace Vesk
