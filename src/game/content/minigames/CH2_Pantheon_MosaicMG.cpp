/*
 * Runs the floor mosaic on top of PicturePlacingScene, which holds the pieces, their placing and
 * their save. This scene supplies the piece index rule, the hover and sound reactions, the handing
 * in of the brought parts and the win sequence. Winning runs a timer chain: StartWin sets
 * kSolvedOpen and the sink timer, the sink hides the pieces and backcloth, the slide moves the
 * cover apart, and the reward timer enables the cornucopia. The state becomes kSolvedOpen before
 * the animation plays, so a reload during it shows the opened mosaic.
 */
#include "game/content/minigames/CH2_Pantheon_MosaicMG.h"

#include <algorithm>
#include <cctype>

#include "core/Interpolate.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "media/SoundEffects.h"
#include "objects/TextML.h"

namespace Vesk {

namespace {

// Ids not listed here are passed on to PicturePlacingScene::OnTimer.
enum Timer { kOrderTimer = 3, kSinkTimer = 4, kSlideTimer = 5, kRewardTimer = 6 };
enum Task { kPartsTask = 356, kCornucopiaTask = 357 };

constexpr int kBroughtPieces = 5;  // pieces 0 to 4 are the parts the player brings
constexpr float kCoverSpeed = 1;   // scene units per tick
const char kBackcloth[] = "CH2-Pantheon-MosaicMG_puzzle-backcloth_f";
const char kCornucopia[] = "inv_CH2-CORNUCOPIA_o";
const wchar_t kParts[] = L"CH1-MOSAIC-PART";
const char kSetSound[] = "CH2-Pantheon/set_correct_part_of_mosaic";

// The cover's parts and where each slides: right of x 1053, or left of x 209 or 208.
struct CoverPart {
    const char *mName;
    bool mRight;
    float mEdge;
};
// Right parts end with their left side kCoverGap past the edge, and left parts end with their
// right side kCoverGap before it. For a right part 200 wide, x = 1053 + 5 + 100 = 1158.
const CoverPart kCoverParts[] = {
    {"CH2-Pantheon-MosaicMG_programm-nimation-puzzle-01_f", true, 1053},
    {"CH2-Pantheon-MosaicMG_programm-nimation-puzzle-02_f", false, 209},
    {"CH2-Pantheon-MosaicMG_programm-nimation-puzzle-03_f", true, 1053},
    {"CH2-Pantheon-MosaicMG_programm-nimation-puzzle-04_f", false, 208},
};
constexpr float kCoverGap = 5;

}  // namespace

CH2_Pantheon_MosaicMG::CH2_Pantheon_MosaicMG(EngineAppBase *app, const std::string &parentScene)
    : PicturePlacingScene(app, parentScene, PicturePlacingBoard::Mosaic(), kOrderTimer, kCornucopiaTask) {}

void CH2_Pantheon_MosaicMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CH2_Pantheon_MosaicMG_info");
    CreateBigObj(640, 310, 1280, 620);
    ShowBoard();
    EnableCornucopia(false);
    const GameState state = GetGameState();
    switch (state) {
    case kNotStarted:
        // Before the parts are brought, the first kBroughtPieces pieces are invisible and the
        // apply object waits for them.
        for (int index = 0; index < kBroughtPieces; ++index)
            if (Picture *piece = FindPicture(index))
                piece->SetAlpha(0);
        CreateApplyObj();
        SavePictures();
        break;
    case kPlaying:
        LoadPictures();
        break;
    case kSolved:
        SetMouseLayer(1);
        LoadPictures();
        SetTimer(kLeaveTimer, 0.2f);
        break;
    default:
        break;
    }
    // Both solved states show the opened floor at once: pieces take no mouse and are invisible,
    // and the backcloth and cover are hidden with no fade.
    if (state == kSolved || state == kSolvedOpen) {
        for (Picture *piece : GetPictures()) {
            piece->SetMouseEnabled(false);
            piece->SetAlpha(0);
        }
        HideObject(kBackcloth, 0, 0);
        for (const CoverPart &part : kCoverParts)
            HideObject(part.mName, 0, 0);
    }
    // Only kSolvedOpen makes the cornucopia clickable; kSolved leaves the scene instead.
    if (state == kSolvedOpen)
        EnableCornucopia(true);
}

void CH2_Pantheon_MosaicMG::OnTimer(int id) {
    if (id == kSinkTimer) {
        PlaySfx("CH2-Pantheon/win_mg_stone");
        // Pieces stop taking the mouse before they fade over 0.25 s.
        for (Picture *piece : GetPictures()) {
            piece->SetMouseEnabled(false);
            piece->FadeTo(0, 0.25f, kInterpolateLinear);
        }
        HideObject(kBackcloth, 0.25f, 0);
        SetTimer(kSlideTimer, 0.5f);
    } else if (id == kSlideTimer) {
        // The largest value MoveWithSpeed returns for any part, less 2, becomes the delay of the
        // reward timer.
        float longest = 0;
        for (const CoverPart &part : kCoverParts) {
            BaseGameObj *obj = FindObject(part.mName);
            // A part the description lacks is skipped.
            if (!obj)
                continue;
            const float half = obj->GetWidth() / 2;
            const float x = part.mRight ? part.mEdge + kCoverGap + half : part.mEdge - half - kCoverGap;
            longest = std::max(longest, obj->MoveWithSpeed(kCoverSpeed, true, x, obj->GetY()));
        }
        SetTimer(kRewardTimer, longest - 2);
    } else if (id == kRewardTimer) {
        SetMouseLayer(0);
        EnableCornucopia(true);
    } else {
        PicturePlacingScene::OnTimer(id);
    }
}

int CH2_Pantheon_MosaicMG::PictureIndex(const std::string &name) {
    // Names shorter than four characters are rejected before indexing from the end.
    if (name.find("mosaic-") == std::string::npos || name.size() < 4)
        return kNotAPicture;
    // For a name ending "mosaic-07_f", the last four characters are "07_f", giving 0 * 10 + 7 - 1
    // = 6.
    const char tens = name[name.size() - 4], ones = name[name.size() - 3];
    if (!std::isdigit(static_cast<unsigned char>(tens)) || !std::isdigit(static_cast<unsigned char>(ones)))
        return -1;
    return (tens - '0') * 10 + (ones - '0') - 1;
}

int CH2_Pantheon_MosaicMG::PictureIndexOf(const std::string &name) const { return PictureIndex(name); }

void CH2_Pantheon_MosaicMG::OnPictureHover(Picture *picture, bool over) {
    SetCursorByName(over ? L"ANIM_CURSOR_WORK" : L"ANIM_CURSOR_ARROW", 29, 28);
    picture->SetGlow(over);
}

void CH2_Pantheon_MosaicMG::OnTaken(Picture *picture) { picture->SetGlow(false); }

void CH2_Pantheon_MosaicMG::OnSetByTake(Picture *) { PlaySfx(kSetSound); }

// Plays the same sound as a piece set by being taken; a placement that completes the board starts
// the win.
void CH2_Pantheon_MosaicMG::OnPlaced(Picture *, bool solved) {
    PlaySfx(kSetSound);
    if (solved)
        StartWin();
}

void CH2_Pantheon_MosaicMG::OnLoose(Picture *) { PlaySfx("CH2-Pantheon/insert_mosaic_part"); }

void CH2_Pantheon_MosaicMG::StartWin() {
    SetMouseLayer(1);
    SetGameState(kSolvedOpen);
    SetTimer(kSinkTimer, 0.5f);
}

void CH2_Pantheon_MosaicMG::UseHeldItem() {
    const std::wstring item = mInventoryPanel->GetHeldItem();
    // The parts are accepted only as the complete item; a partial set gets the wrong-item bubble.
    if (item == kParts && mInventoryPanel->IsItemComplete(kParts)) {
        for (int index = 0; index < kBroughtPieces; ++index)
            if (Picture *piece = FindPicture(index))
                piece->FadeTo(255, 0.25f, kInterpolateLinear);
        if (HintObjSystem *tasks = GetHintObjSystem())
            tasks->SetDone(kPartsTask);
        mInventoryPanel->RemoveHeldItem();
        // Once the brought pieces fade in, play begins and the apply object is removed.
        SetGameState(kPlaying);
        KillApplyObj();
        PlaySfx("CH2-Pantheon/set_part_mosaic");
    } else if (IsHandEmpty()) {
        HoMsg::ShowRemark(L"BB_CH2_Pantheon_MosaicMG_MOSAIC_PART_MUST_BE_USED_HERE", 0);
    } else {
        ShowWrongItemBubble();
    }
}

void CH2_Pantheon_MosaicMG::EnableCornucopia(bool on) {
    // A cornucopia the description lacks is ignored.
    if (BaseGameObj *cornucopia = FindObject(kCornucopia))
        cornucopia->SetMouseEnabled(on);
}

}  // namespace Vesk
