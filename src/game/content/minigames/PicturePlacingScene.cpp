/*
 * This scene connects a PicturePlacingBoard to one Picture sprite per piece and keeps the sprites
 * in step with the board. A press on a Picture takes that piece, or drops the held one, and the
 * invisible BigObj passes every mouse move to MoveHeld. After each board change the sprites are
 * set from the board's positions, tilts and placed flags, and the board is saved. Skip and reset
 * change the board at once and then glide the sprites, with timers finishing the work once the
 * longest glide is over. A load places the sprites at once and restacks them on the order timer.
 */
#include "game/content/minigames/PicturePlacingScene.h"

#include <algorithm>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/HintObjSystem.h"
#include "game/scenes/ObjectDesc.h"
#include "kit/KitLog.h"

namespace Vesk {

PicturePlacingScene::PicturePlacingScene(EngineAppBase *app, const std::string &parentScene,
                                         const PicturePlacingBoard::Layout &layout, int orderTimer, int takenTask)
    : MiniGameSceneBase(app, parentScene, true), mBoard(layout), mOrderTimer(orderTimer), mTakenTask(takenTask) {}

// Names that PictureIndexOf does not map, and indices the board's AddPiece refuses, become
// ordinary objects through the base class. So the layout lookup below only runs for an index the
// board accepted.
BaseGameObj *PicturePlacingScene::CreateObject(const std::string &id, const ObjectDesc &desc) {
    const int index = PictureIndexOf(id);
    if (index == kNotAPicture)
        return MiniGameSceneBase::CreateObject(id, desc);
    if (!mBoard.AddPiece(index, desc.mX, desc.mY, desc.mWidth, desc.mHeight)) {
        KitLog::write("PicturePlacingScene: \"%s\" is no piece of the board; shown as a still picture", id.c_str());
        return MiniGameSceneBase::CreateObject(id, desc);
    }
    auto *picture = new Picture(this, index, desc, mBoard.GetLayout().mPieces[size_t(index)].mPolygon);
    mPictures.push_back(picture);
    return picture;
}

void PicturePlacingScene::OnTimer(int id) {
    if (id == kTakenTimer) {
        if (HintObjSystem *tasks = GetHintObjSystem())
            tasks->SetDone(mTakenTask);
        SetGameState(kSolved);
        SavePictures();
        SetTimer(kLeaveTimer, 1.5f);
    } else if (id == kLeaveTimer) {
        PressBackCatcher();
    } else if (id == kSkipTimer) {
        StartWin();
    } else if (id == kResetTimer) {
        SetMouseLayer(0);
        SavePictures();
    } else if (id == mOrderTimer) {
        for (int index : mBoard.GetOrder())
            if (Picture *picture = FindPicture(index))
                BringToFront(picture);
    }
}

// This only runs while the game is playing, so a second skip, or a skip after the win, does
// nothing.
void PicturePlacingScene::SkipGame() {
    if (GetGameState() != kPlaying)
        return;
    MiniGameSceneBase::SkipGame();
    SetGameState(kSolvedOpen);
    SetMouseLayer(1);
    // The held piece returns to its home layer before the board's Skip, because Skip clears the
    // held piece and GetHeld would then find nothing.
    if (Picture *held = GetHeld())
        held->SetLayer(held->GetHomeLayer());
    mBoard.Skip();
    // Every piece glides to its target with the mouse off, and StartWin waits for the longest
    // glide.
    SetTimer(kSkipTimer, GlideAll(false));
    SavePictures();
}

void PicturePlacingScene::ResetGame() {
    if (GetGameState() != kPlaying)
        return;
    SetMouseLayer(1);
    mBoard.Reset();
    // The held piece stays held on the board but glides to its start with the others; the reset
    // timer then saves and sets mouse layer 0.
    SetTimer(kResetTimer, GlideAll(true));
}

// A zero-second timer runs the close-down from OnTimer rather than inside the take callback.
void PicturePlacingScene::OnItemTaken(PickUpObject *, std::wstring) { SetTimer(kTakenTimer, 0); }

PicturePlacingScene::Picture *PicturePlacingScene::FindPicture(int index) const {
    for (Picture *picture : mPictures)
        if (picture->GetIndex() == index)
            return picture;
    return nullptr;
}

void PicturePlacingScene::BringToFront(Picture *picture) { RaiseToTopOfLayer(picture, picture->GetHomeLayer()); }

void PicturePlacingScene::CreateBigObj(float x, float y, float width, float height) {
    mBigObj = new BigObj(this, x, y, width, height);
}

void PicturePlacingScene::CreateApplyObj() {
    mApplyObj = new ApplyObj(this, [this] { UseHeldItem(); });
}

// The pointer is cleared so that GetApplyObj reports null once the item is in; a second call does
// nothing.
void PicturePlacingScene::KillApplyObj() {
    if (mApplyObj)
        mApplyObj->Kill();
    mApplyObj = nullptr;
}

void PicturePlacingScene::LoadPictures() {
    mBoard.Load();
    ShowBoard();
    // The stacking order is applied 0.03 seconds later by the order timer branch of OnTimer.
    SetTimer(mOrderTimer, 0.03f);
}

void PicturePlacingScene::ShowBoard() {
    for (Picture *picture : mPictures) {
        const int index = picture->GetIndex();
        const FPoint pos = mBoard.GetPos(index);
        picture->SetPos(pos.mX, pos.mY);
        picture->SetRotation(mBoard.GetAngle(index));
        // Placed pieces lose the mouse so they can never be taken again.
        picture->SetMouseEnabled(!mBoard.IsPlaced(index));
    }
}

void PicturePlacingScene::RaiseToTopOfLayer(BaseGameObj *obj, int layer) {
    obj->SetLayer(0);
    obj->SetLayer(layer);
    if (VeskScene *scene = obj->GetScene())
        scene->MoveObjectToTop(obj);
}

void PicturePlacingScene::OnPicturePressed(Picture *picture) {
    // Whatever piece the press hit, a held piece is the one let go.
    if (GetHeld())
        Drop();
    else
        Take(picture);
}

// The sprite follows the board's position, not the raw point, so a point past the bounds leaves
// the piece's upright box at the edge.
void PicturePlacingScene::MoveHeld(float x, float y) {
    Picture *held = GetHeld();
    if (!held)
        return;
    mBoard.MoveHeld(x, y);
    const FPoint pos = mBoard.GetPos(held->GetIndex());
    held->SetPos(pos.mX, pos.mY);
}

void PicturePlacingScene::Take(Picture *picture) {
    const std::vector<int> set = mBoard.Take(picture->GetIndex());
    // If the board refused the take, for example for a placed piece, no sprite changes.
    if (mBoard.GetHeld() != picture->GetIndex())
        return;
    picture->SetLayer(kHeldLayer);
    picture->SetRotation(0);
    OnTaken(picture);
    // Pieces the take snapped go straight to their targets and lose the mouse. The board is saved
    // once for each of them, so a take that sets none saves nothing here.
    for (int index : set) {
        Picture *other = FindPicture(index);
        const FPoint target = mBoard.GetTarget(index);
        other->SetPos(target.mX, target.mY);
        other->SetMouseEnabled(false);
        OnSetByTake(other);
        SavePictures();
    }
}

// This is only reached from OnPicturePressed when a piece is held, so the picture is never null.
void PicturePlacingScene::Drop() {
    Picture *picture = GetHeld();
    picture->SetLayer(picture->GetHomeLayer());
    const PicturePlacingBoard::Drop result = mBoard.DropHeld();
    // The board puts the dropped piece on top of its order, and raising the sprite matches that.
    BringToFront(picture);
    const int index = picture->GetIndex();
    const FPoint pos = mBoard.GetPos(index);
    picture->SetPos(pos.mX, pos.mY);
    picture->SetRotation(mBoard.GetAngle(index));
    if (result == PicturePlacingBoard::Drop::kLoose) {
        OnLoose(picture);
    } else {
        picture->SetMouseEnabled(false);
        SetCursorByName(L"ANIM_CURSOR_ARROW", 29, 28);
        OnPlaced(picture, result == PicturePlacingBoard::Drop::kSolved);
    }
    // Saving comes after OnLoose or OnPlaced, so anything those hooks change is saved too.
    SavePictures();
}

float PicturePlacingScene::GlideAll(bool mouse) {
    float longest = 0;
    for (Picture *picture : mPictures) {
        const int index = picture->GetIndex();
        const FPoint pos = mBoard.GetPos(index);
        // The turn uses the same seconds as the move, linearly, so both end together; with no
        // pictures the result is 0.
        const float seconds = picture->MoveWithSpeed(kGlideSpeed, true, pos.mX, pos.mY);
        picture->RotateTo(mBoard.GetAngle(index), seconds, kInterpolateLinear);
        picture->SetMouseEnabled(mouse);
        longest = std::max(longest, seconds);
    }
    return longest;
}

PicturePlacingScene::Picture::Picture(PicturePlacingScene *owner, int index, const ObjectDesc &desc,
                                      const char *polygon)
    : Sprite(owner), mOwner(owner), mIndex(index), mHomeLayer(desc.mLayer) {
    Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
    SetImage(WidenString(desc.mResource), 0);
    // The hit polygon comes from the layout's string for this index, so clicks follow the piece's
    // shape rather than its box.
    ParseHitPolygon(GetHitPolygon(), polygon);
    SetMouseListener(this);
    SetMouseBlocker(true);
}

void PicturePlacingScene::Picture::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a single press of button 0 counts; double clicks and other buttons are ignored.
    if (button == 0 && clicks == 1)
        mOwner->OnPicturePressed(this);
}

void PicturePlacingScene::Picture::MouseEnter(BaseGameObj *) { mOwner->OnPictureHover(this, true); }

void PicturePlacingScene::Picture::MouseLeave(BaseGameObj *) { mOwner->OnPictureHover(this, false); }

void PicturePlacingScene::Picture::OnTimer(int id) { mOwner->OnPictureTimer(this, id); }

PicturePlacingScene::BigObj::BigObj(PicturePlacingScene *owner, float x, float y, float width, float height)
    : BaseGameObj(owner), mOwner(owner) {
    // Drawn on layer 0, under the pictures, so presses reach the pieces while moves elsewhere
    // reach this area.
    owner->AddToRender(this, 0);
    Place(0, x, y, width, height);
    SetMouseListener(this);
}

// A move without a button is handled like a drag, so the held piece follows the mouse freely.
void PicturePlacingScene::BigObj::MouseMove(BaseGameObj *sender, float x, float y) { MouseDrag(sender, x, y); }

void PicturePlacingScene::BigObj::MouseDrag(BaseGameObj *, float x, float y) { mOwner->MoveHeld(x, y); }

}  // namespace Vesk
