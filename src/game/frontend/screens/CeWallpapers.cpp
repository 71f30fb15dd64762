/*
 * Builds the wallpaper screen: nine painting thumbnails, each a WallpaperObj with three size
 * buttons, a hidden full-size preview and a huge click catcher. Clicking a thumbnail enables the
 * catcher and zooms the preview to the full 1280x768 screen. The next click, which lands on the
 * catcher, zooms the preview back and disables the catcher again. A size button copies the
 * matching jpg into the documents folder and opens a dialog with the outcome. The diamond twinkle
 * comes from CeConcept helpers, run by the screen's timer.
 */
#include "game/frontend/screens/CeWallpapers.h"

#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/frontend/screens/CopyFileToDocuments.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "kit/KitLog.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// The zoom in and out each take this many seconds of move, resize and fade.
constexpr float kZoomSeconds = 0.3f;
constexpr int kWallpaperTwinkleTimer = 0;
// Indexed by the size button's position in mSizeButtons, which follows the buttons table in the
// WallpaperObj constructor: 1024, 1280, 1980.
const wchar_t *const kSizes[] = {L"1024", L"1280", L"1980"};

struct PaintingRow {
    const char *mName;
    const char *mPreview;
    float mX, mY, mW, mH;
};

const PaintingRow kPaintings[] = {
    {"CH3-Borghese-gardens", "IMAGE_CH3-BorgheseGardens-1280", 642, 311, 190, 118},
    {"CH1-Fountain-Trevi", "IMAGE_CH1-Fountain-Trevi-1280", 947, 471, 190, 120},
    {"CH2-CastleRoof", "IMAGE_CH2-CastleRoof-1280", 642, 469, 190, 118},
    {"CH2-OuterSantAngelo", "IMAGE_CH2-OuterSantAngelo-1280", 330, 470, 198, 122},
    {"CH2-PublicSquare", "IMAGE_CH2-PublicSquare-1280", 946, 310, 190, 120},
    {"CH3-Coliseum-exterior", "IMAGE_CH3-Coliseum-exterior-1280", 333, 311, 190, 118},
    {"CH3-Villa-Borghese", "IMAGE_CH3-Villa-Borghese-1280", 946, 155, 188, 120},
    {"CE-DresdenMainSquare", "IMAGE_CE-DresdenMainSquare-1280", 635, 151, 200, 120},
    {"CE-Wharf", "IMAGE_CE-Wharf-1280", 333, 151, 188, 120},
};

// The child keeps its current screen position. Rotation is never inherited; the mirror and colour
// inheritance are chosen per call.
void AttachHere(BaseGameObj *child, BaseGameObj *parent, bool inheritMirror, bool inheritColor) {
    float x = 0, y = 0;
    parent->ScreenToLocal(child->GetX(), child->GetY(), x, y);
    child->AttachTo(parent, false, inheritMirror, inheritColor, true, x, y);
}

}  // namespace

CeWallpapers::CeWallpaperExitBtn::CeWallpaperExitBtn(CeWallpapers *owner)
    : ExitBtn(owner, "", "", "IMAGE_TSN-MenuWallpapers_exit-pressed_a") {}

// Timer 0 sets the scene's mouse layer to this button's and closes the owner; other timer ids are
// ignored.
void CeWallpapers::CeWallpaperExitBtn::OnTimer(int id) {
    if (id != 0)
        return;
    mScene->SetMouseLayer(GetMouseLayer());
    CloseDlg(mOwner);
}

CeWallpapers::WallpaperObj::WallpaperObj(VeskScene *scene, int mouseLayer, const std::string &thumbImage,
                                         const std::string &previewImage, const std::wstring &sceneName, float x,
                                         float y, float w, float h)
    : AnimSprite(scene), mSceneName(sceneName) {
    scene->AddToRender(this, mouseLayer);
    SetImage(thumbImage);
    SetSize(w, h);
    SetPos(x, y);
    SetMouseListener(this);
    SetMouseBlocker(true);
    // The size buttons sit 68 units below the thumbnail centre, at x offsets -54, 0 and +55.
    const struct {
        const char *mImage;
        float mW, mDx;
    } buttons[] = {{"IMAGE_TSN-MenuWallpapers_1024-1_f", 56, -54},
                   {"IMAGE_TSN-MenuWallpapers_1280-1_f", 54, 0},
                   {"IMAGE_TSN-MenuWallpapers_1980-1_f", 60, 55}};
    for (const auto &b : buttons) {
        auto *button = new AnimSprite(scene);
        scene->AddToRender(button, mouseLayer);
        button->SetInheritAlphaOnly(true);
        button->SetImage(std::string(b.mImage));
        button->SetSize(b.mW, 20);
        button->SetPos(x + b.mDx, y + 68);
        // All three buttons share this object as their listener, so MouseDown tells them apart by
        // sender.
        button->SetMouseListener(this);
        button->SetMouseBlocker(true);
        AttachHere(button, this, false, true);
        mSizeButtons.push_back(button);
    }
    // The preview starts exactly over the thumbnail at alpha 0, so the zoom grows out of the
    // thumbnail.
    mPreview = new AnimSprite(scene);
    scene->AddToRender(mPreview, mouseLayer);
    mPreview->SetImage(previewImage);
    mPreview->SetSize(w, h);
    mPreview->SetPos(x, y);
    AttachHere(mPreview, this, true, false);
    mPreview->SetAlpha(0);
    // When timer 0 fires, the preview and catcher are taken out of the render list and added again
    // on the mouse layer.
    SetTimer(0.01f, 0);
    mCatcher = new BaseGameObj(scene);
    scene->AddToRender(mCatcher, mouseLayer);
    // The catcher is 102400x76800, centred at (512, 384), so any click lands on it while it is
    // enabled. It stays disabled until a thumbnail is clicked.
    mCatcher->SetSize(102400, 76800);
    mCatcher->SetPos(512, 384);
    AttachHere(mCatcher, this, true, false);
    mCatcher->SetMouseListener(this);
    mCatcher->SetMouseBlocker(true);
    mCatcher->SetMouseEnabled(false);
}

// The catcher and the preview never glow; the thumbnail and its size buttons do.
void CeWallpapers::WallpaperObj::MouseEnter(BaseGameObj *sender) {
    if (sender != mCatcher && sender != mPreview)
        sender->SetGlow(true);
}

void CeWallpapers::WallpaperObj::MouseLeave(BaseGameObj *sender) {
    if (sender != mCatcher && sender != mPreview)
        sender->SetGlow(false);
}

// Three senders: the thumbnail zooms in, the catcher zooms back to the thumbnail's current box,
// and anything else is matched against the size buttons.
void CeWallpapers::WallpaperObj::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    if (button != kLeftButton || clicks != 1)
        return;
    if (sender == this) {
        mCatcher->SetMouseEnabled(true);
        mPreview->MoveTo(kInterpolateLinear, kZoomSeconds, 640, 384);
        mPreview->ResizeTo(kZoomSeconds, kInterpolateLinear, 1280, 768);
        mPreview->FadeTo(255, kZoomSeconds, kInterpolateLinear);
    } else if (sender == mCatcher) {
        mCatcher->SetMouseEnabled(false);
        mPreview->MoveTo(kInterpolateLinear, kZoomSeconds, GetX(), GetY());
        mPreview->ResizeTo(kZoomSeconds, kInterpolateLinear, GetWidth(), GetHeight());
        mPreview->FadeTo(0, kZoomSeconds, kInterpolateLinear);
    } else {
        // Save runs before the dialog is built, and its result chooses the message.
        for (size_t i = 0; i < mSizeButtons.size(); ++i)
            if (sender == mSizeButtons[i])
                new InfoDlg(mScene, 3, 0, this, L"wallpaper_caption_dlg",
                            Save(kSizes[i]) ? L"wallpaper_saved" : L"wallpaper_not_saved", L"TT_OK", false, false,
                            false);
    }
}

void CeWallpapers::WallpaperObj::OnTimer(int id) {
    if (id != 0)
        return;
    for (BaseGameObj *obj : {static_cast<BaseGameObj *>(mPreview), mCatcher}) {
        mScene->QueueRemoveFromRender(obj);
        mScene->AddToRender(obj, GetMouseLayer());
    }
}

// Example: "CE-Wharf" at "1280" copies "Res/images/ce-wallpapers/Wallpapers/CE-Wharf-1280.jpg" as
// "Tessarine_CE-Wharf-1280.jpg"; a failed copy is logged and returns false.
bool CeWallpapers::WallpaperObj::Save(const std::wstring &size) {
    const std::wstring name = mSceneName + L"-" + size;
    const std::wstring source = L"Res/images/ce-wallpapers/Wallpapers/" + name + L".jpg";
    if (CopyFileToDocuments(source, L"Tessarine_" + name + L".jpg"))
        return true;
    KitLog::write("CeWallpapers: the wallpaper \"%s\" was not saved", NarrowString(source).c_str());
    return false;
}

CeWallpapers::CeWallpapers(VeskScene *scene, int mouseLayer) : CeContentDlgBase(scene, mouseLayer) {
    AddImage("IMAGE_TSN-MenuWallpapers_background_f", 640, 384, 1280, 768);
    auto *exit = new CeWallpaperExitBtn(this);
    exit->PlaceOnOwner(642, 659, 174, 54);
    exit->SetLayer(18);
    // Each thumbnail is built at its screen position and then attached to the screen, inheriting
    // mirror and colour.
    for (const PaintingRow &row : kPaintings) {
        auto *painting =
            new WallpaperObj(scene, mouseLayer, std::string("IMAGE_TSN-MenuWallpapers_") + row.mName + "_f",
                             row.mPreview, WidenString(row.mName), row.mX, row.mY, row.mW, row.mH);
        AttachHere(painting, this, true, true);
        mWallpapers.push_back(painting);
    }
    CeConcept::AddDiamonds(this, "IMAGE_TSN-MenuWallpapers_light-diamond-", mDiamonds);
    // Timer id 0 drives the twinkle through OnTimer; the first tick comes after 1 s.
    SetTimer(1.0f, kWallpaperTwinkleTimer);
}

// Every timer id is handed to CeConcept::RunTwinkleClock together with this screen's diamonds.
void CeWallpapers::OnTimer(int id) { CeConcept::RunTwinkleClock(this, mDiamonds, id); }

}  // namespace Vesk
