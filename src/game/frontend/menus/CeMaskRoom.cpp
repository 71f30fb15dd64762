/*
 * Mask room built from three tables: the room pictures, three press-only buttons and 25 hidden
 * masks, all attached to the room. ShowPage adds up the lilies saved in slots 0 and 1. It then
 * shows those masks on the current page whose index is below that total. The arrow buttons call
 * Turn, which wraps the page and calls ShowPage again. The exit button closes the room through
 * CloseDlg. In a game scene, OnClosed also schedules mouse layer 0.
 */
#include "game/frontend/menus/CeMaskRoom.h"

#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "game/guidance/AttachInPlace.h"
#include "game/scene_bases/HoGameScene.h"
#include "media/SoundEffects.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// A few ticks after the fade: layer 1 stops updating once the game takes the mouse, and the room must be gone by
// then (its life end may round to the tick after the fade).
constexpr float kMaskRoomMouseBackSeconds = CeContentDlgBase::kFadeSeconds + 0.05f;

// A scene position and size in the 1280 x 768 design space.
struct Picture {
    const char *mImage;
    float mX, mY, mW, mH;
};

// Added in table order, from the back picture to the curtain.
const Picture kRoomPictures[] = {
    {"IMAGE_MaskRoom_back_f", 640, 384, 1280, 768},
    {"IMAGE_MaskRoom_windowlight01_lm2", 640, 366, 1280, 294},
    {"IMAGE_MaskRoom_bottom-head-04_f", 1005, 566, 152, 404},
    {"IMAGE_MaskRoom_bottom-head-03_f", 768, 566, 152, 404},
    {"IMAGE_MaskRoom_bottom-head-02_f", 509, 566, 150, 404},
    {"IMAGE_MaskRoom_bottom-head-01_f", 263, 566, 150, 404},
    {"IMAGE_MaskRoom_top-head-01_f", 393, 423, 148, 690},
    {"IMAGE_MaskRoom_top-head-02_f", 653, 423, 148, 690},
    {"IMAGE_MaskRoom_top-head-03_f", 895, 423, 148, 690},
    {"IMAGE_MaskRoom_curtain_f", 640, 384, 1280, 768},
};

// By CeMaskRoomBtn::Type.
const Picture kButtons[] = {
    {"IMAGE_MaskRoom_arrow-left_lm2", 407, 673, 114, 132},
    {"IMAGE_MaskRoom_arrow-right_lm2", 903, 673, 114, 132},
    {"IMAGE_MaskRoom_exit-light_lm2", 658, 675, 186, 76},
};

// Mask i shows once the lily total exceeds i. With 7 to a page, pages 0 to 2 hold 21 masks and
// page 3 holds the last 4 (indices 21 to 24).
const Picture kMaskPictures[CeMaskRoom::kMasks] = {
    {"IMAGE_MaskRoom_CH1-Victoria-Street_f", 269, 419, 172, 166},
    {"IMAGE_MaskRoom_CH1-Spain-Square_f", 522, 417, 224, 270},
    {"IMAGE_MaskRoom_CH1-Spanish-Stairway_f", 775, 461, 138, 206},
    {"IMAGE_MaskRoom_CH1-Fountain-Trevi_f", 1018, 420, 304, 278},
    {"IMAGE_MaskRoom_-CH1-Corsa-Street_f", 385, 139, 176, 124},
    {"IMAGE_MaskRoom_CH2-BrunoBedRoom_f", 645, 138, 194, 156},
    {"IMAGE_MaskRoom_CH2-BrunoHouse_f", 915, 126, 206, 244},
    {"IMAGE_MaskRoom_CH2-Pantheon_f", 901, 172, 170, 130},
    {"IMAGE_MaskRoom_CH2-PantheonExterior_f", 354, 143, 226, 180},
    {"IMAGE_MaskRoom_CH2-OuterSantAngelo_f", 647, 141, 286, 268},
    {"IMAGE_MaskRoom_CH2-Thermae_f", 990, 460, 206, 166},
    {"IMAGE_MaskRoom_CH2-InnerSantAngelo_f", 776, 442, 184, 142},
    {"IMAGE_MaskRoom_CH2-GuardsRoom_f", 514, 461, 156, 214},
    {"IMAGE_MaskRoom_CH2-ColonnaSquare_f", 260, 448, 164, 118},
    {"IMAGE_MaskRoom_CE-PavilionCellar_f", 648, 126, 282, 242},
    {"IMAGE_MaskRoom_CH3-Villa-Borghese-gallery_f", 905, 174, 168, 208},
    {"IMAGE_MaskRoom_CH3-SecretRoom_f", 383, 139, 260, 232},
    {"IMAGE_MaskRoom_CH3-Infirmary_f", 776, 463, 140, 220},
    {"IMAGE_MaskRoom_CH3-Coliseum_f", 988, 466, 212, 196},
    {"IMAGE_MaskRoom_CH3-Borghese-gardens_f", 518, 450, 224, 230},
    {"IMAGE_MaskRoom_CH2-PublicSquare_f", 264, 441, 168, 128},
    {"IMAGE_MaskRoom_CE-ExhibitionOrganizerEstate_f", 401, 134, 338, 268},
    {"IMAGE_MaskRoom_CE-DresdenMainSquare_f", 894, 191, 192, 382},
    {"IMAGE_MaskRoom_CE-SecretRoom_f", 770, 441, 210, 250},
    {"IMAGE_MaskRoom_CE-Alley_f", 522, 431, 230, 306},
};

// Switches the current save slot as a side effect, so the caller must restore it.
int LilyCount(int slot) {
    SetCurrentSlot(slot);
    return GetGameInt(L"lily_count", 0);
}

}  // namespace

CeMaskRoom::MaskObj::MaskObj(VeskScene *scene, int mouseLayer, const std::string &imageId, float x, float y,
                             float w, float h)
    : AnimSprite(scene) {
    scene->AddToRender(this, mouseLayer);
    SetImage(imageId);
    SetPos(x, y);
    SetSize(w, h);
    SetMouseListener(ObjMouseListener::Blocker());
    SetMouseBlocker(true);
    // Masks start hidden; only ShowPage makes them visible.
    SetVisible(false);
}

CeMaskRoom::CeMaskRoomBtn::CeMaskRoomBtn(CeMaskRoom *owner, const std::string &pressedImage, int type)
    : ExitBtn(owner, "", "", pressedImage), mType(type) {}

void CeMaskRoom::CeMaskRoomBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != kLeftButton || clicks != 1)
        return;
    mScene->SetMouseLayer(3);
    SetTimer(kPressSeconds, 0);
    ShowImage(mPressedImage);
    SetMouseEnabled(false);
    PlaySfx("misc/click");
    // The button sits at alpha 0 between presses, so the pressed light needs full alpha to be
    // seen.
    SetAlpha(255);
}

void CeMaskRoom::CeMaskRoomBtn::OnTimer(int id) {
    if (id != 0)
        return;
    mScene->SetMouseLayer(GetMouseLayer());
    auto *room = static_cast<CeMaskRoom *>(mOwner);
    // Exit closes the room. The other types turn the page: kRight by +1 and kLeft by -1.
    if (mType == kExit)
        CloseDlg(room);
    else
        room->Turn(mType == kRight ? 1 : -1);
    // The arrows stay usable, unlike ExitBtn, so the button is enabled again and hidden.
    SetMouseEnabled(true);
    SetAlpha(0);
}

CeMaskRoom::CeMaskRoom(VeskScene *scene, int mouseLayer) : CeContentDlgBase(scene, mouseLayer) {
    for (const Picture &p : kRoomPictures)
        AddImage(p.mImage, p.mX, p.mY, p.mW, p.mH);
    // Each button takes its pressed light and place from kButtons[type].
    for (int type : {CeMaskRoomBtn::kExit, CeMaskRoomBtn::kLeft, CeMaskRoomBtn::kRight}) {
        const Picture &p = kButtons[type];
        auto *button = new CeMaskRoomBtn(this, p.mImage, type);
        button->PlaceOnOwner(p.mX, p.mY, p.mW, p.mH);
        button->SetLayer(12);
    }
    // Masks get their own render entry on the room's mouse layer and are attached where they
    // stand.
    for (const Picture &p : kMaskPictures) {
        auto *mask = new MaskObj(scene, mouseLayer, p.mImage, p.mX, p.mY, p.mW, p.mH);
        mMasks.push_back(mask);
        AttachInPlace(mask, this, false, true, true, true);
    }
    // mCurrentPage starts at 0, so the room opens on the first page.
    ShowPage();
}

void CeMaskRoom::ShowPage() {
    const int slot = GetCurrentSlot();
    // Lilies from both slots count. The original slot is restored right after, because LilyCount
    // changes it.
    const int total = LilyCount(0) + LilyCount(1);
    SetCurrentSlot(slot);
    for (MaskObj *mask : mMasks)
        mask->SetVisible(false);
    // Example: total 10 on page 1 shows indices 7 to 9. Pages 2 and 3 show none. The i < kMasks
    // test caps any total above 25.
    for (int i = mCurrentPage * kPerPage; i < total && i < (mCurrentPage + 1) * kPerPage && i < kMasks; ++i)
        mMasks[size_t(i)]->SetVisible(true);
}

void CeMaskRoom::OnClosed() {
    // Only when the room is opened from a game scene; from the menus, the layer CloseDlg scheduled
    // is left as it is.
    if (dynamic_cast<HoGameScene *>(mScene))
        mScene->SetMouseLayerDelayed(0, kMaskRoomMouseBackSeconds);
}

void CeMaskRoom::Turn(int step) {
    // Adding kPages keeps the left side non-negative: page 0 with step -1 gives (0 - 1 + 4) % 4 =
    // 3.
    mCurrentPage = (mCurrentPage + step + kPages) % kPages;
    ShowPage();
}

}  // namespace Vesk
