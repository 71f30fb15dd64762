// The workshop's corpse, table, lamp and secret-door close-ups: the silver rose, the magnifier repaired and taken,
// the cross drawing, the protractor that frees the sapphire, the star ring that puts the burner out, and the knife
// and confidant that open the way to the door puzzle.
#include <algorithm>

#include "core/Interpolate.h"
#include "game/content/chapter2/CH2_Frame.h"
#include "game/content/chapter1/CH1_Jewelry_Workshop.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// The close-up names again, as strings that suffixes can be appended to.
const std::string kCorpse = "CH1-Jewelry-Workshop-CorpseCU";
const std::string kTable = "CH1-Jewelry-Workshop-TableCU";
const std::string kLamp = "CH1-JewelryWorkshop-LampCU";
const std::string kDoor = "CH1-Jewelry-Workshop-secret-room-doorCU";
// What a catcher does with the item in hand.
struct ItemRule {
    const char *mCatcher;
    // A rule with no item refuses every held item with the wrong-item remark.
    const wchar_t *mItem;           // null: the catcher takes only the empty hand
    const wchar_t *mEmptyHandKey;   // null: the empty hand acts
    const char *mEmptyHandSound;    // null: none
    bool mAnyItemIsItemOnItem;      // any held item gets the item-on-item remark
};

const ItemRule kRules[] = {
    {"CATCHER_CLICK_TAKE_FLOWER", nullptr, nullptr, nullptr, false},
    {"CATCHER_CLICK_BROKE_LUPA", nullptr, nullptr, nullptr, false},
    {"CATCHER_CLICK_USE_LINSE", L"CH1-MAGNIFYING-GLASS", L"BB_CH1_JEWELRY_WORKSHOP_CORPSE_CU_USE_LINSE", nullptr, false},
    {"CATCHER_CLICK_TAKE_LUPA", nullptr, nullptr, nullptr, false},
    {"CATCHER_CLICK_TAKE_CROSS_DRAWING", nullptr, nullptr, nullptr, false},
    {"CATCHER_CLICK_USE_PROTRACTOR", L"CH2-PROTRACTOR", L"BB_CH1_JEWELRY_WORKSHOP_USE_PROTRACTOR", nullptr, false},
    {"CATCHER_CLICK_TAKE_SAPHYR", nullptr, nullptr, nullptr, true},
    {"CATCHER_CLICK_USE_LAMP_RING", L"CH1-STAR-RING", L"BB_CH1_JEWELRY_WORKSHOP_LAMP_CU_USE_STAR_RING", nullptr, false},
    {"CATCHER_CLICK_CLICK_ON_RING", nullptr, nullptr, nullptr, false},
    {"CATCHER_CLICK_TAKE_GEAR", nullptr, nullptr, nullptr, false},
    {"CATCHER_CLICK_USE_KNIFE", L"CH2-ANTIQUE-KNIFE", L"BB_CH1_JEWELRY_WORKSHOP_SECRET_ROOM_CU_USE_KNIFE", "CH1-Jewelry-Workshop/cloth_04", false},
    {"CATCHER_CLICK_USE_CONFIDANT", L"CH2-CONFIDANT", L"BB_CH1_JEWELRY_WORKSHOP_USE_CONFIDANT", nullptr, false},
    {"CATCHER_PORTRAIT", nullptr, nullptr, nullptr, false},
};

}  // namespace

// The desk handler goes first, and a click it handles ends here. A catcher with no rule, or a
// click with no close-up open, is ignored. After that, the checks run in order. A held item on the
// sapphire gets the item-on-item remark. A held item that is not the rule's item gets the
// wrong-item remark. An empty hand on an item catcher gets its remark, plus a sound for the knife.
// For example, an empty click on CATCHER_CLICK_USE_KNIFE plays cloth_04 and shows the remark.
// Holding CH2-ANTIQUE-KNIFE runs the action below, and holding anything else gets the wrong-item
// remark.
void CH1_Jewelry_Workshop::OnCloseUpCatcherClick(const std::string &name, bool) {
    if (OnDesktopCatcherClick(name))
        return;
    const ItemRule *rule = std::find_if(std::begin(kRules), std::end(kRules),
                                        [&](const ItemRule &one) { return name == one.mCatcher; });
    CloseUpLoaderBase *closeUp = GetCurrentCloseUp();
    if (rule == std::end(kRules) || !closeUp)
        return;
    const std::wstring held = mInventoryPanel->GetHeldItem();
    // The inventory reports an empty hand as the item name "NOTHING".
    const bool empty = held == L"NOTHING";
    if (!empty && rule->mAnyItemIsItemOnItem) {
        ShowItemOnItemBubble();
        return;
    }
    if (!empty && (!rule->mItem || held != rule->mItem)) {
        ShowWrongItemBubble();
        return;
    }
    if (empty && rule->mEmptyHandKey) {
        if (rule->mEmptyHandSound)
            PlaySfx(rule->mEmptyHandSound);
        HoMsg::ShowRemark(rule->mEmptyHandKey, 0);
        return;
    }

    if (name == "CATCHER_CLICK_TAKE_FLOWER") {
        mInventoryPanel->AddItem(L"CH1-SILVER-ROSE", 0, 0, 0, 0, false);
        SetSceneBool(L"isRoseTaked", true);
        SetTaskDone(16);
        // The corpse close-up refresh sees the flag just set, so it removes the rose and closes.
        UpdateCorpseCU(0.5f);
        UpdateWorkshop(0.5f);
    } else if (name == "CATCHER_CLICK_BROKE_LUPA") {
        PlaySfx("CH1-Jewelry-Workshop/glass_remove");
        // The flag is not set here. The shards animation's end calls OnGlassShardsEnd, which sets
        // isLupaBroked and gives back the mouse.
        SetMouseLayer(1);
        if (VertexAnimObj *shards = closeUp->GetVertexAnim("GlassSrards_VAO"))
            shards->SetClipRect(624, 271, 438, 392);
        closeUp->PlayVao("GlassSrards_VAO", 0);
    } else if (name == "CATCHER_CLICK_USE_LINSE") {
        PlaySfx("CH1-Jewelry-Workshop/insert_magn_glass");
        SetSceneBool(L"isLinseUsed", true);
        SetTaskDone(18);
        mInventoryPanel->RemoveHeldItem();
        UpdateTableCU(0.5f);
        UpdateWorkshop(0.5f);
    } else if (name == "CATCHER_CLICK_TAKE_LUPA") {
        mInventoryPanel->AddItem(L"CH1-MAGNIFIER", 0, 0, 0, 0, false);
        SetSceneBool(L"isLupaTaked", true);
        SetTaskDone(19);
        UpdateTableCU(0.5f);
        UpdateWorkshop(0.5f);
    } else if (name == "CATCHER_CLICK_TAKE_CROSS_DRAWING") {
        mInventoryPanel->AddItem(L"CH1-MALTESE-CROSS-DRAWING", 0, 0, 0, 0, false);
        SetSceneBool(L"isCrossDrawingTaked", true);
        UpdateTableCU(0.5f);
        UpdateWorkshop(0.5f);
    } else if (name == "CATCHER_CLICK_USE_PROTRACTOR") {
        PlaySfx("CH1-Jewelry-Workshop/insert_protractor");
        SetMouseLayer(1);
        mInventoryPanel->HideHeldItem(0);
        closeUp->ShowVaoFirstFrame("JewelryTableProtractorWork_VAO", 0.5f);
        closeUp->ShowVaoFirstFrame("JewelryTableProtractorWork1_VAO", 1.5f);
        SetTimer(kProtractorTimer, 1.0f);
    } else if (name == "CATCHER_CLICK_TAKE_SAPHYR") {
        SetSceneBool(L"isSaphyrTaked", true);
        SetTaskDone(34);
        mInventoryPanel->AddItem(L"CH1-YELLOW-SAPPHIRE", 0, 0, 0, 0, false);
        UpdateTableCU(0.5f);
    } else if (name == "CATCHER_CLICK_USE_LAMP_RING") {
        PlaySfx("CH1-Jewelry-Workshop/insert_ring");
        SetSceneBool(L"isRingUsed", true);
        SetTaskDone(26);
        mInventoryPanel->RemoveHeldItem();
        UpdateLampCU(0.5f);
    } else if (name == "CATCHER_CLICK_CLICK_ON_RING") {
        PlaySfx("CH1-Jewelry-Workshop/move_ring");
        // Clicking the ring stops the burner loop the same way closing the lamp close-up does.
        FadeOutLoopingSfx("CH1-Jewelry-Workshop/cerosin_burner_loop", 5.0f);
        SetSceneBool(L"isRingClicked", true);
        SetTaskDone(27);
        UpdateLampCU(0.5f);
    } else if (name == "CATCHER_CLICK_TAKE_GEAR") {
        mInventoryPanel->AddItem(L"CH1-GEAR", 0, 0, 0, 0, false);
        SetSceneBool(L"isgearTaked", true);
        SetTaskDone(28);
        UpdateLampCU(0.5f);
    } else if (name == "CATCHER_CLICK_USE_KNIFE") {
        PlaySfx("CH1-Jewelry-Workshop/use_knife");
        SetMouseLayer(1);
        mInventoryPanel->HideHeldItem(0);
        closeUp->PlayVao("SecretRoomKnife_VAO", 0);
    } else if (name == "CATCHER_CLICK_USE_CONFIDANT") {
        PlaySfx("CH1-Jewelry-Workshop/insert_wood_jewel");
        SetMouseLayer(1);
        SetTaskDone(32);
        SetSceneBool(L"isConfidentUsed", true);
        mInventoryPanel->RemoveHeldItem();
        closeUp->ShowObject(kDoor + "_plank_f", 0.5f);
        ShowObject("CH1-Jewelry-Workshop_plank_f", 0.5f, 0);
        SetTimer(kPlankSlideTimer, 1.0f);
        SetTimer(kSecretDoorMgTimer, 3.0f);
    } else if (name == "CATCHER_PORTRAIT") {
        HoMsg::ShowMessage(L"BB_CH1_JEWELRY_WORKSHOP_PORTRAIT", 0);
    }
}

void CH1_Jewelry_Workshop::UpdateCorpseCU(float fadeTime) {
    CloseUpLoaderBase *corpse = OpenCloseUpNamed(kCorpse);
    // If the close-up lookup fails or the rose is still there, nothing changes. After the rose is
    // taken, the refresh removes the rose and closes the close-up.
    if (!corpse || !GetSceneBool(L"isRoseTaked", false))
        return;
    corpse->DisableCatcher("CATCHER_CLICK_TAKE_FLOWER");
    corpse->HideObject(kCorpse + "_CH1-SILVER-ROSE_o", fadeTime);
    corpse->Close();
}

// Every flag-driven catcher and object is reset first, then the flags are applied in story order:
// glass broken, lens inserted, magnifier taken, drawing taken, protractor used and sapphire taken.
// A later flag overrides the catchers an earlier one enabled.
void CH1_Jewelry_Workshop::UpdateTableCU(float fadeTime) {
    CloseUpLoaderBase *table = OpenCloseUpNamed(kTable);
    if (!table)
        return;
    table->DisableCatcher("CATCHER_CLICK_USE_LINSE");
    table->DisableCatcher("CATCHER_CLICK_TAKE_LUPA");
    table->DisableCatcher("CATCHER_CLICK_TAKE_SAPHYR");
    table->HideObject(kTable + "_shadow-appear-till-vao_f", 0);
    table->HideObject(kTable + "_CH1-MAGNIFIER_o", 0);
    table->HideObject(kTable + "_lens_f", 0);
    if (GetSceneBool(L"isLupaBroked", false)) {
        table->DisableCatcher("CATCHER_CLICK_BROKE_LUPA");
        table->EnableCatcher("CATCHER_CLICK_USE_LINSE");
        table->HideObject("GlassSrards_VAO", 0);
    }
    if (GetSceneBool(L"isLinseUsed", false)) {
        table->DisableCatcher("CATCHER_CLICK_USE_LINSE");
        table->EnableCatcher("CATCHER_CLICK_TAKE_LUPA");
        // The lens fades only the first time it is shown.
        table->ShowObject(kTable + "_lens_f", GetSceneBool(L"isFirstLenseShowing", true) ? fadeTime : 0);
        SetSceneBool(L"isFirstLenseShowing", false);
    }
    if (GetSceneBool(L"isLupaTaked", false)) {
        table->DisableCatcher("CATCHER_CLICK_TAKE_LUPA");
        table->HideObject(kTable + "_MAGNIFIER-without-lens_f", fadeTime);
        table->HideObject(kTable + "_lens_f", fadeTime);
        table->HideObject(kTable + "_CH1-MAGNIFIER_o", fadeTime);
    }
    // Taken once: the drawing stays in the inventory and off the table.
    if (GetSceneBool(L"isCrossDrawingTaked", false)) {
        table->DisableCatcher("CATCHER_CLICK_TAKE_CROSS_DRAWING");
        table->HideObject(kTable + "_CH1-MALTESE-CROSS-DRAWING_o", fadeTime);
    }
    if (GetSceneBool(L"isProtractorUsed", false)) {
        table->DisableCatcher("CATCHER_CLICK_USE_PROTRACTOR");
        table->EnableCatcher("CATCHER_CLICK_TAKE_SAPHYR");
        table->ShowObject(kTable + "_shadow-appear-till-vao_f", 0);
        table->HideObject("JewelryTableProtractorWork_VAO", 0);
        table->HideObject(kTable + "_plashka_f", 0);
        // The protractor's second animation stays on its last frame, standing for the finished
        // work.
        table->ShowVaoLastFrame("JewelryTableProtractorWork1_VAO", 0);
    }
    if (GetSceneBool(L"isSaphyrTaked", false)) {
        table->DisableCatcher("CATCHER_CLICK_TAKE_SAPHYR");
        table->HideObject(kTable + "_CH1-YELLOW-SAPPHIRE_o", fadeTime);
        // Once the sapphire is taken, nothing is left to do in the table close-up, so it closes.
        table->Close();
    }
}

void CH1_Jewelry_Workshop::UpdateLampCU(float fadeTime) {
    CloseUpLoaderBase *lamp = OpenCloseUpNamed(kLamp);
    if (!lamp)
        return;
    lamp->HideObject(kLamp + "_ring-1position_f", 0);
    lamp->HideObject(kLamp + "_ring-2position_f", 0);
    lamp->DisableCatcher("CATCHER_CLICK_CLICK_ON_RING");
    lamp->DisableCatcher("CATCHER_CLICK_TAKE_GEAR");
    // Each step turns on only the next catcher: ring used, then ring clicked, then gear taken,
    // which closes the close-up.
    if (GetSceneBool(L"isRingUsed", false)) {
        lamp->ShowObject(kLamp + "_ring-1position_f", GetSceneBool(L"isRingFirstShow", true) ? fadeTime : 0);
        lamp->DisableCatcher("CATCHER_CLICK_USE_LAMP_RING");
        lamp->EnableCatcher("CATCHER_CLICK_CLICK_ON_RING");
        SetSceneBool(L"isRingFirstShow", false);
    }
    if (GetSceneBool(L"isRingClicked", false)) {
        // The ring changes with a fade only on the first refresh after the click. Every later
        // refresh uses 0 s.
        const float ringFade = GetSceneBool(L"isFirstRingClicked", true) ? fadeTime : 0;
        lamp->HideObject(kLamp + "_ring-1position_f", ringFade);
        lamp->ShowObject(kLamp + "_ring-2position_f", ringFade);
        lamp->HideObject(kLamp + "_light-patch_f", fadeTime);
        SetSceneBool(L"isFirstRingClicked", false);
        if (EmitterParticleEffect_ext *fire = lamp->GetParticles("LIMP_FIRE_PTC"))
            fire->Stop(ringFade == 0);
        lamp->DisableCatcher("CATCHER_CLICK_CLICK_ON_RING");
        lamp->EnableCatcher("CATCHER_CLICK_TAKE_GEAR");
    }
    if (GetSceneBool(L"isgearTaked", false))
        lamp->Close();
}

void CH1_Jewelry_Workshop::UpdateSecretRoomDoorCU(float fadeTime) {
    CloseUpLoaderBase *door = OpenCloseUpNamed(kDoor);
    if (!door)
        return;
    // The confidant's catcher and the plank stay off until the knife has been used.
    door->DisableCatcher("CATCHER_CLICK_USE_CONFIDANT");
    door->HideObject(kDoor + "_plank_f", 0);
    if (GetSceneBool(L"isKnifeUsed", false)) {
        door->DisableCatcher("CATCHER_CLICK_USE_KNIFE");
        door->EnableCatcher("CATCHER_CLICK_USE_CONFIDANT");
        door->HideObject("SecretRoomKnife_VAO", fadeTime);
        door->HideObject(kDoor + "_rag-close_f", fadeTime);
    }
}

void CH1_Jewelry_Workshop::OnGlassShardsEnd() {
    SetSceneBool(L"isLupaBroked", true);
    SetTaskDone(15);
    SetMouseLayer(0);
    // Both refreshes use 0 s, because the shards animation has already shown the change.
    UpdateTableCU(0);
    UpdateWorkshop(0);
}

void CH1_Jewelry_Workshop::OnProtractorWorkEnd() {
    if (CloseUpLoaderBase *closeUp = OpenCloseUpNamed(kTable)) {
        closeUp->HideObject("JewelryTableProtractorWork_VAO", 0);
        closeUp->PlayVao("JewelryTableProtractorWork1_VAO", 0);
    }
}

void CH1_Jewelry_Workshop::OnProtractorWork1End() {
    SetSceneBool(L"isProtractorUsed", true);
    SetTaskDone(33);
    mInventoryPanel->ShowHeldItem(0.25f);
    // The item is shown again before it is removed from the hand.
    mInventoryPanel->RemoveHeldItem();
    UpdateTableCU(0);
    SetMouseLayer(0);
}

void CH1_Jewelry_Workshop::OnSecretRoomKnifeEnd() {
    SetSceneBool(L"isKnifeUsed", true);
    SetTaskDone(31);
    mInventoryPanel->ShowHeldItem(0.25f);
    // The knife is handed to CH2_Frame::UseAntiqueKnife with the inventory, instead of being
    // removed here.
    CH2_Frame::UseAntiqueKnife(*mInventoryPanel);
    UpdateSecretRoomDoorCU(0.5f);
    UpdateWorkshop(0.5f);
    SetMouseLayer(0);
}

void CH1_Jewelry_Workshop::SlidePlankAway() {
    if (CloseUpLoaderBase *door = OpenCloseUpNamed(kDoor)) {
        // The plank and the cover each rise 250 units over 1.5 s. They are clipped to the close-up
        // frame, with its centre and size passed as the rectangle.
        const FPoint centre = door->GetFrameCenter(), size = door->GetFrameSize();
        for (const char *suffix : {"_plank_f", "_cover_f"}) {
            if (BaseGameObj *obj = door->FindObject(kDoor + suffix)) {
                obj->MoveTo(kInterpolateLinear, 1.5f, obj->GetX(), obj->GetY() - 250);
                obj->SetClipRect(centre.mX, centre.mY, size.mX, size.mY);
            }
        }
    }
    // The room's copies fade out over the same 1.5 s as the slide.
    HideObject("CH1-Jewelry-Workshop_plank_f", 1.5f, 0);
    HideObject("CH1-Jewelry-Workshop_cover_f", 1.5f, 0);
}

void CH1_Jewelry_Workshop::StartProtractorWork() {
    CloseUpLoaderBase *closeUp = OpenCloseUpNamed(kTable);
    if (!closeUp)
        return;
    closeUp->ShowObject(kTable + "_shadow-appear-till-vao_f", 0.5f);
    closeUp->PlayVao("JewelryTableProtractorWork_VAO", 0);
    // The plate is hidden as the protractor animation starts. The animation's end continues the
    // chain in OnProtractorWorkEnd.
    closeUp->HideObject(kTable + "_plashka_f", 0);
}

}  // namespace Vesk
