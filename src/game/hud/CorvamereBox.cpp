/*
 * Runs the crafting box minigame. Drawings and materials go from the held inventory item into the
 * box, parts are filled, and a crystal is set in the socket. Create then checks these against a
 * fixed recipe table and completes the piece. CreateObject builds Part, Assembly, Cristall and
 * Material objects by name; Init sets them all up, then loads them. Ownership is kept in saved
 * game values keyed by name. GetBoxState reduces everything to one of three states, which
 * UpdateBoxState applies to input and game state and UpdateTutorial to the next tutorial step.
 */
#include "game/hud/CorvamereBox.h"

#include "core/Strings.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialReCover.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/CorvamereBox_ApplyObj.h"
#include "game/hud/CorvamereBox_Assembly.h"
#include "game/hud/CorvamereBox_Cristall.h"
#include "game/hud/CorvamereBox_FailCross.h"
#include "game/hud/CorvamereBox_InfoCristall.h"
#include "game/hud/CorvamereBox_Material.h"
#include "game/hud/CorvamereBox_Part.h"
#include "game/hud/CorvamereBox_TutorialListener.h"
#include "game/hud/CorvamereBox_UniversalDragger.h"
#include "game/hud/HintPanelBtn.h"
#include "game/hud/MgToolButton.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/state/Tutorial.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/Sprite.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// A material the box knows: its tint, and the inventory item that supplies it.
struct MaterialRow {
    const char *name;
    Color color;
    const char *sourceItem;  // "" for the materials that come with the box
};

// GetMaterialColor takes the first row with a matching name. Rows whose source item is empty are
// left out of GetMaterialItems.
const MaterialRow kMaterials[] = {
    {"Pb", Color(121, 121, 123, 200), ""},
    {"Ag", Color(173, 218, 245, 200), "CH1-SILVER-COIN"},
    {"Au", Color(252, 169, 25, 200), "CH1-BROKEN-GOLDEN-CHAIN"},
    {"Malachite", Color(3, 147, 94, 200), ""},
    {"CaCO3", Color(200, 200, 200, 200), "CH3-PIECE-OF-MARBLE"},
    {"Saphire", Color(252, 250, 73, 200), "CH1-YELLOW-SAPPHIRE"},
    {"Cu", Color(218, 119, 53, 200), "CH2-COPPER-INGOT"},
    {"Cristall", Color(255, 255, 255, 200), "CH2-CRYSTAL"},
    {"Emerald", Color(54, 210, 113, 200), "CH2-EMERALD"},
};

// One craftable piece: the drawing that brings its blueprint into the box, the materials it needs,
// the crystal colour the socket must hold, and the item it gives.
struct Recipe {
    const char *blueprint;
    const char *drawingItem;
    std::vector<std::string> materials;  // in the recipe's order
    const char *crystal;
    const char *resultItem;
};

// The table is a function-local static, built once on first use. For example, CROSS needs Pb and
// Malachite plus a BLUE crystal, and yields CH1-MALTESE-CROSS.
const std::vector<Recipe> &Recipes() {
    static const std::vector<Recipe> recipes = {
        {"ANGEL", "CH1-ANGEL-STATUE-DRAWING", {"Ag", "Au"}, "YELLOW", "CH1-GOLDEN-ANGEL"},
        {"CROSS", "CH1-MALTESE-CROSS-DRAWING", {"Pb", "Malachite"}, "BLUE", "CH1-MALTESE-CROSS"},
        {"GRAPE", "CH3-GRAPE-DRAWING", {"Au", "Malachite", "CaCO3"}, "ORANGE", "CH3-GRAPE-SYMBOL"},
        {"PINEAPPLE", "CE-JEWELRY-PINEAPPLE-BLUEPRINT", {"Saphire", "Au", "Emerald"}, "AZURE",
         "CE-JEWELRY-PINEAPPLE"},
        {"EMBLEM", "CE-DRESDEN-EMBLEM-BLUEPRINT", {"Malachite", "Au"}, "VIOLET", "CE-DRESDEN-EMBLEM"},
        {"SQUIRREL", "CH2-SQUIRREL-PENDANT-DRAWING", {"Emerald", "Cristall", "Ag"}, "AZURE", "CH2-SQUIRREL-PENDANT"},
        {"TRUMPET", "CH2-TRUMPET-DRAWING", {"Ag", "Cu"}, "VIOLET", "CH2-TRUMPET"},
        {"DIADEM", "CH2-TIARA-DRAWING", {"Au", "Ag", "Saphire"}, "YELLOW", "CH2-JUPITER-DIADEM"},
        {"CANNON", "CE-CANNON-SIGHT-BLUEPRINT", {"Pb", "Cu", "Cristall"}, "YELLOW", "CE-CANNON-SIGHT"},
    };
    return recipes;
}

// Linear search by blueprint name. An unknown name gives null, which callers treat as no crystal
// colour and no material check.
const Recipe *FindRecipe(const std::string &blueprint) {
    for (const Recipe &recipe : Recipes())
        if (blueprint == recipe.blueprint)
            return &recipe;
    return nullptr;
}

// The leave timer and the create tool share id 0, but they arrive through different callbacks,
// OnTimer and the tool handlers.
constexpr int kLeaveTimer = 0;
constexpr int kCreateTool = 0;
// Durations in seconds: part fills, the create lock, and the create button's fade and press.
constexpr float kFillSeconds = 0.25f;
constexpr float kCreateSeconds = 1.0f;
constexpr float kButtonFadeSeconds = 0.15f;
constexpr float kButtonPressSeconds = 0.75f;

// The sound of a material going into the box; null for none.
const char *InsertSound(const std::string &material) {
    // Any other material, for example Saphire, Emerald or Cristall, gets the sapphire sound; CaCO3
    // gets none.
    if (material == "Ag")
        return "CorvamereBox/insert_silver_coin";
    if (material == "Au")
        return "CorvamereBox/insert_gold_chain";
    if (material == "Cu")
        return "CorvamereBox/insert_slitok";
    if (material == "CaCO3")
        return nullptr;
    return "CorvamereBox/insert_saphire";
}

// The saved bar holds the item with all its parts.
bool SavedInventoryHoldsComplete(const std::wstring &item) {
    // Walks the saved bar slot by slot. A slot counts only when its item's saved part count
    // reaches ItemPartsCount; an item with 3 parts needs a count of at least 3.
    const int count = GetGameInt(L"INVENTORY_ITEMS_COUNT", 0);
    for (int i = 0; i < count; ++i) {
        if (GetGameString(WidenString(FormatString("INVENTORY_POS_%d", i)), L"NOTHING") == item &&
            GetGameInt(L"INVENTORY_ITEM_COUNTQQ_" + item, 0) >= ItemPartsCount(item))
            return true;
    }
    return false;
}

}  // namespace

CorvamereBox::CorvamereBox(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, true), mTutorialListener(new TutorialListener(this)) {
    // The flag is set as soon as the box is constructed, before Init runs.
    SetGameBool(L"isCorvamereBox", true);
}

CorvamereBox::~CorvamereBox() = default;

void CorvamereBox::OnTimer(int id) {
    // Leaves only through an existing, enabled back catcher; OnInventoryItemCompleted also comes
    // this way.
    if (id == kLeaveTimer && mBackCatcher && !mBackCatcher->IsDisabled())
        PressBackCatcher();
}

// The name fragments are tested in this order with find, so an id containing two of them takes the
// first match. Only the exact button_create_up becomes a tool button.
BaseGameObj *CorvamereBox::CreateObject(const std::string &id, const ObjectDesc &desc) {
    if (id.find("BORDER_") != std::string::npos)
        return new Part(this, id, desc);
    if (id.find("OBJECT_") != std::string::npos)
        return new Assembly(this, id, desc);
    if (id.find("CRISTALL_M_") != std::string::npos)
        return new Cristall(this, id, desc);
    if (id.find("MATERIAL_M_") != std::string::npos)
        return new Material(this, id, desc);
    if (id.find("CRISTALL_EMPTY_") != std::string::npos)
        return new InfoCristall(this, desc);
    if (id == "button_create_up") {
        auto *button = new MgToolButton(this, this, id, desc);
        button->SetToolId();
        return button;
    }
    return HoGameScene::CreateObject(id, desc);
}

void CorvamereBox::Init() {
    // The back scene is read from the saved exit location, falling back to SCENE_DEFAULT, and is
    // set before the base Init.
    SetBackScene(NarrowString(GetGameString(L"CVB_CORVAMEREBOX_EXIT_LOCATION", L"SCENE_DEFAULT")));
    if (mCorvamereBoxBtn)
        mCorvamereBoxBtn->SetOpen();
    MiniGameSceneBase::Init();
    GetRulesText()->SetTextId(L"CORVAMERE_BOX_ABOUT");
    PlaySfx("CorvamereBox/open_wood_jewel_box");

    // The blocker is created with its mouse off; UpdateBoxState switches it on only while a
    // finished piece waits.
    mDragger = new UniversalDragger(this);
    mApplyObj = new ApplyObj(this);
    mApplyObj->SetMouseEnabled(false);
    mInputBlocker = new BaseGameObj(this);
    AddToRender(mInputBlocker, 0);
    mInputBlocker->Place(6, 640, 384, 1280, 768);
    mInputBlocker->SetMouseEnabled(false);

    HideObject("button_create_up_lm", 0, 0);
    HideObject("button_create_down", 0, 0);

    // Every SetUp runs before any Load, and the assemblies receive their crystal colours in
    // between, so each Load already knows the colour it needs.
    for (Part *part : mParts)
        part->SetUp();
    for (Assembly *assembly : mAssemblies)
        assembly->SetUp();
    for (Cristall *crystal : mCrystals)
        crystal->SetUp();
    for (Material *material : mMaterials)
        material->SetUp();
    for (Assembly *assembly : mAssemblies)
        assembly->SetCrystalColor(GetCrystalColor(assembly->GetBlueprint()));

    for (Part *part : mParts)
        part->Load();
    for (Assembly *assembly : mAssemblies)
        assembly->Load();
    for (Cristall *crystal : mCrystals)
        crystal->Load();
    for (Material *material : mMaterials)
        material->Load();

    // The bonus chapter has no box tutorial; the exit step shows on the first visit only.
    if (GetCurrentSlot() != 0) {
        // The loop relies on the step ids running consecutively from kExitStep to
        // kAfterCreationStep.
        for (int step = TutorialListener::kExitStep; step <= TutorialListener::kAfterCreationStep; ++step)
            Tutorial::DisableStep(step);
    } else if (GetGameBool(L"cvb_first_iteration", false)) {
        Tutorial::DisableStep(TutorialListener::kExitStep);
    } else {
        SetGameBool(L"cvb_first_iteration", true);
        for (int step = TutorialListener::kExitStep; step <= TutorialListener::kAfterCreationStep; ++step)
            Tutorial::EnableStep(step);
    }

    UpdateBoxState();
    // A tutorial cover lifts its target out of its render layer, which needs every object in place.
    FlushPendingObjects();
    UpdateTutorial();
}

void CorvamereBox::SkipGame() {
    // After the base skip, the material, crystal and after-creation steps are switched off.
    MiniGameSceneBase::SkipGame();
    for (int step : {TutorialListener::kMaterialStep, TutorialListener::kCrystalStep,
                     TutorialListener::kAfterCreationStep})
        Tutorial::DisableStep(step);
    if (GetBoxState() != kReady)
        return;
    // kReady requires a current assembly, so this pointer is not null. Filling its parts correctly
    // and choosing its crystal makes Create succeed.
    Assembly *assembly = GetCurrentAssembly();
    assembly->FillAllCorrect(kFillSeconds);
    if (Cristall *crystal = FindCrystal(assembly->GetCrystalColor()))
        crystal->Choose();
    Create();
}

void CorvamereBox::ResetGame() {
    // Clears every part, not only the parts of the current blueprint.
    for (Part *part : mParts)
        part->Fill("", kFillSeconds);
}

bool CorvamereBox::GetHintTarget(bool &hasTarget, FPoint &target) {
    // Once any assembly is saved as complete, the base hint is bypassed and hasTarget is false.
    if (!IsAnyAssemblyComplete())
        return MiniGameSceneBase::GetHintTarget(hasTarget, target);
    // Where the finished piece lies.
    if (HintPanelBtn *button = GetGameButton())
        button->FlyHintTo(492.24f, 205.0f);
    hasTarget = false;
    return true;
}

// A completed inventory item closes the box through the leave timer handler.
void CorvamereBox::OnInventoryItemCompleted(std::wstring) { OnTimer(kLeaveTimer); }

void CorvamereBox::OnToolClick(int toolId, MgToolButton *) {
    if (toolId != kCreateTool)
        return;
    // The glow goes off. The up image fades out and comes back after kButtonPressSeconds, while
    // the down image does the reverse. Create runs without waiting for this.
    if (BaseGameObj *glow = FindObject("button_create_up_lm"))
        glow->FadeTo(0, kButtonFadeSeconds, 0);
    if (BaseGameObj *up = FindObject("button_create_up")) {
        up->FadeTo(0, kButtonFadeSeconds, 0);
        up->FadeToDelayed(kButtonPressSeconds, 255, kButtonFadeSeconds, 0);
    }
    if (BaseGameObj *down = FindObject("button_create_down")) {
        down->FadeTo(255, kButtonFadeSeconds, 0);
        down->FadeToDelayed(kButtonPressSeconds, 0, kButtonFadeSeconds, 0);
    }
    Create();
}

void CorvamereBox::OnToolHoverIn(int toolId, MgToolButton *) {
    if (toolId != kCreateTool)
        return;
    if (BaseGameObj *glow = FindObject("button_create_up_lm"))
        glow->FadeTo(255, kButtonFadeSeconds, 0);
}

void CorvamereBox::OnToolHoverOut(int toolId, MgToolButton *) {
    if (toolId != kCreateTool)
        return;
    if (BaseGameObj *glow = FindObject("button_create_up_lm"))
        glow->FadeTo(0, kButtonFadeSeconds, 0);
}

// For example, cvb_MATERIAL_%s with Au gives L"cvb_MATERIAL_Au".
std::wstring CorvamereBox::SavedKey(const char *format, const std::string &name) {
    return WidenString(FormatString(format, name.c_str()));
}

Color CorvamereBox::GetMaterialColor(std::string material) {
    for (const MaterialRow &row : kMaterials)
        if (material == row.name)
            return row.color;
    // An unknown material gets a fully transparent black.
    return Color(0, 0, 0, 0);
}

std::string CorvamereBox::GetCrystalColor(std::string blueprint) {
    const Recipe *recipe = FindRecipe(blueprint);
    return recipe ? recipe->crystal : "";
}

void CorvamereBox::GetBlueprints(std::vector<std::string> &out) {
    out.clear();
    for (const Recipe &recipe : Recipes())
        out.push_back(recipe.blueprint);
}

// Only materials with a source item are listed, so Pb and Malachite are absent; the map is keyed
// by material name.
void CorvamereBox::GetMaterialItems(std::map<std::string, std::string> &out) {
    out.clear();
    for (const MaterialRow &row : kMaterials)
        if (*row.sourceItem)
            out[row.name] = row.sourceItem;
}

void CorvamereBox::GetBlueprintDrawings(std::map<std::string, std::string> &out) {
    out.clear();
    for (const Recipe &recipe : Recipes())
        out[recipe.blueprint] = recipe.drawingItem;
}

bool CorvamereBox::HasBlueprint(std::string blueprint) {
    return GetGameBool(SavedKey("cvb_BLUEPRINT_%s", blueprint), false);
}

void CorvamereBox::GiveBlueprint(std::string blueprint) { SetGameBool(SavedKey("cvb_BLUEPRINT_%s", blueprint), true); }

bool CorvamereBox::IsAssemblyComplete(std::string blueprint) {
    return GetGameBool(SavedKey("cvb_ASSEMBLY_COMPLATE_%s", blueprint), false);
}

bool CorvamereBox::HasMaterial(std::string material) { return GetGameBool(SavedKey("cvb_MATERIAL_%s", material), false); }

void CorvamereBox::GiveMaterial(std::string material) { SetGameBool(SavedKey("cvb_MATERIAL_%s", material), true); }

// 0 means not won; GiveCrystal stores 1.
int CorvamereBox::GetStoredCrystalState(std::string colour) { return GetGameInt(SavedKey("cvb_CRISTALL_%s", colour), 0); }

void CorvamereBox::GiveCrystal(const std::string &colour) { SetGameInt(SavedKey("cvb_CRISTALL_%s", colour), 1); }

// Needs the drawing, every recipe material and a non-zero stored crystal. For example, ANGEL needs
// cvb_BLUEPRINT_ANGEL, cvb_MATERIAL_Ag, cvb_MATERIAL_Au and cvb_CRISTALL_YELLOW. Without a recipe
// the material check is skipped.
bool CorvamereBox::CanAssemble(std::string blueprint) {
    const Recipe *recipe = FindRecipe(blueprint);
    if (!HasBlueprint(blueprint))
        return false;
    if (recipe)
        for (const std::string &material : recipe->materials)
            if (!HasMaterial(material))
                return false;
    return GetStoredCrystalState(GetCrystalColor(blueprint)) != 0;
}

bool CorvamereBox::IsAnyAssemblyComplete() {
    for (const Recipe &recipe : Recipes())
        if (IsAssemblyComplete(recipe.blueprint))
            return true;
    return false;
}

// True when any drawing or material source item is complete in the inventory, or when any recipe
// can be made or is already made. With a panel the live panel is read; with null, the saved bar is
// read.
bool CorvamereBox::IsAssemblyPossible(InventoryPanel *panel) {
    std::map<std::string, std::string> drawings, sources;
    GetBlueprintDrawings(drawings);
    GetMaterialItems(sources);
    std::vector<std::wstring> watched;
    for (const auto *table : {&drawings, &sources})
        for (const auto &[name, item] : *table)
            if (!item.empty())
                watched.push_back(WidenString(item));
    for (const std::wstring &item : watched)
        if (panel ? panel->IsItemComplete(item) : SavedInventoryHoldsComplete(item))
            return true;
    for (const Recipe &recipe : Recipes())
        if (CanAssemble(recipe.blueprint) || IsAssemblyComplete(recipe.blueprint))
            return true;
    return false;
}

// No item is given without both a recipe and a live inventory panel.
void CorvamereBox::GiveResultItem(const std::string &blueprint) {
    const Recipe *recipe = FindRecipe(blueprint);
    if (recipe && mInventoryPanel)
        mInventoryPanel->AddItem(WidenString(recipe->resultItem), 0, 0, 0, 0, false);
}

CorvamereBox::Assembly *CorvamereBox::FindAssembly(std::string blueprint) {
    // A missing name is logged once, with the scene prefix added, for example OBJECT_ANGEL.
    return FindPiece(mAssemblies, blueprint, "OBJECT_", [](Assembly *a) -> const std::string & { return a->GetBlueprint(); });
}

CorvamereBox::Material *CorvamereBox::FindMaterial(std::string material) {
    return FindPiece(mMaterials, material, "MATERIAL_M_", [](Material *m) -> const std::string & { return m->GetMaterialName(); });
}

CorvamereBox::Cristall *CorvamereBox::FindCrystal(std::string colour) {
    return FindPiece(mCrystals, colour, "CRISTALL_M_", [](Cristall *c) -> const std::string & { return c->GetColour(); });
}

std::string CorvamereBox::GetCurrentBlueprint() {
    Assembly *assembly = GetCurrentAssembly();
    return assembly ? assembly->GetBlueprint() : std::string();
}

CorvamereBox::Assembly *CorvamereBox::GetCurrentAssembly() {
    // The first assembly holding a blueprint is the current one.
    for (Assembly *assembly : mAssemblies)
        if (assembly->HasBlueprint())
            return assembly;
    return nullptr;
}

bool CorvamereBox::HasMaterialObject(std::string material) {
    Material *piece = FindMaterial(material);
    return piece && piece->IsHeld();
}

bool CorvamereBox::IsCrystalAvailable(std::string colour) {
    Cristall *crystal = FindCrystal(colour);
    return crystal && crystal->GetState() != Cristall::kNotWon;
}

// Hit test for a dragged material. Only parts of the current blueprint that do not already hold
// this material qualify. The first such part under the point is outlined and every other part's
// outline is hidden, so at most one part is highlighted.
CorvamereBox::Part *CorvamereBox::FindPartAt(float x, float y, std::string material) {
    const std::string current = GetCurrentBlueprint();
    if (current.empty())
        return nullptr;
    Part *found = nullptr;
    for (Part *part : mParts) {
        if (!found && part->GetBlueprint() == current && part->GetMaterial() != material && part->ContainsPoint(x, y)) {
            found = part;
            part->ShowOutline(kHighlightSeconds);
        } else {
            part->HideOutline(kHighlightSeconds);
        }
    }
    return found;
}

void CorvamereBox::ClearPartHighlights() {
    for (Part *part : mParts)
        part->HideOutline(kHighlightSeconds);
}

// A complete assembly anywhere gives kPieceWaits. Otherwise the first assembly with a blueprint
// needs each of its materials held and its crystal won to give kReady. Anything missing, or no
// blueprint at all, gives kNothingToMake.
int CorvamereBox::GetBoxState() {
    Assembly *current = nullptr;
    for (Assembly *assembly : mAssemblies) {
        if (assembly->IsComplete())
            return kPieceWaits;
        if (!current && assembly->HasBlueprint())
            current = assembly;
    }
    if (!current)
        return kNothingToMake;
    std::vector<std::string> materials;
    current->GetRequiredMaterials(materials);
    for (const std::string &material : materials)
        if (!HasMaterialObject(material))
            return kNothingToMake;
    return IsCrystalAvailable(current->GetCrystalColor()) ? kReady : kNothingToMake;
}

void CorvamereBox::UpdateBoxState() {
    const int state = GetBoxState();
    // The apply target takes clicks only in kNothingToMake.
    mApplyObj->SetMouseEnabled(state == kNothingToMake);
    if (state == kNothingToMake)
        mApplyObj->SetMouseBlocker(true);
    if (state == kReady) {
        // ResetRecharge runs only on the change into kPlaying, not on every update while the box
        // stays ready.
        const bool wasPlaying = GetGameState() == kPlaying;
        SetGameState(kPlaying);
        // The new skip button starts empty.
        if (!wasPlaying && GetGameButton())
            GetGameButton()->ResetRecharge();
    } else {
        SetGameState(kNotStarted);
    }
    // While a finished piece waits, the blocker swallows clicks on the box.
    const bool block = state == kPieceWaits;
    mInputBlocker->SetMouseEnabled(block);
    if (block) {
        mInputBlocker->SetMouseBlocker(true);
        mInputBlocker->SetMouseListener(ObjMouseListener::Blocker());
    }
}

void CorvamereBox::UpdateTutorial() {
    using Tutorial::IsStepDisabled;
    // When nothing can be made, only the exit step may trigger. Otherwise the first enabled step
    // among material, crystal and after-creation triggers; the last waits until CROSS is complete.
    if (GetBoxState() == kNothingToMake) {
        if (!IsStepDisabled(TutorialListener::kExitStep))
            Tutorial::Trigger(TutorialListener::kExitStep, "");
        return;
    }
    if (!IsStepDisabled(TutorialListener::kMaterialStep)) {
        Tutorial::Trigger(TutorialListener::kMaterialStep, "");
    } else if (!IsStepDisabled(TutorialListener::kCrystalStep) && NeedsCrystalHint()) {
        Tutorial::Trigger(TutorialListener::kCrystalStep, "");
    } else if (!IsStepDisabled(TutorialListener::kAfterCreationStep)) {
        Assembly *cross = FindAssembly("CROSS");
        if (cross && cross->IsComplete())
            Tutorial::Trigger(TutorialListener::kAfterCreationStep, "");
    }
}

// The hint is wanted only once every part is right. A right crystal already in the socket switches
// the step off for good.
bool CorvamereBox::NeedsCrystalHint() {
    Assembly *assembly = GetCurrentAssembly();
    if (!assembly || !assembly->AreAllPartsRight())
        return false;
    Cristall *inSocket = FirstCrystalInSocket();
    if (inSocket && assembly->IsCrystalRight(inSocket->GetColour())) {
        Tutorial::DisableStep(TutorialListener::kCrystalStep);
        return false;
    }
    return true;
}

// The held item is matched against the material sources first, taking only the first match, then
// against the drawings. A match leaves the hand and the box state is recomputed. An unmatched real
// item gets the wrong-item bubble, and an empty hand gets a remark naming what is missing.
void CorvamereBox::ApplyHeldItem() {
    const std::string held = NarrowString(mInventoryPanel->GetHeldItem());
    bool matched = false;
    std::map<std::string, std::string> table;
    GetMaterialItems(table);
    for (const auto &[material, item] : table) {
        if (item != held)
            continue;
        if (const char *sound = InsertSound(material))
            PlaySfx(sound);
        if (Material *piece = FindMaterial(material))
            piece->Give(kFillSeconds);
        else
            GiveMaterial(material);  // kept, though the box cannot show it
        matched = true;
        break;
    }
    // The same map is reused; GetBlueprintDrawings clears it first.
    GetBlueprintDrawings(table);
    for (const auto &[blueprint, item] : table) {
        if (item != held)
            continue;
        if (Assembly *assembly = FindAssembly(blueprint))
            assembly->AddBlueprint(kFillSeconds);
        else
            GiveBlueprint(blueprint);
        PlaySfx("CorvamereBox/insert_paper_wood");
        matched = true;
    }
    if (matched) {
        mInventoryPanel->RemoveHeldItem();
        UpdateBoxState();
    } else if (held != NarrowString(kNoItem)) {
        ShowWrongItemBubble();
    } else {
        HoMsg::ShowRemark(EmptyHandRemark(), 0);
    }
    UpdateTutorial();
}

void CorvamereBox::Create() {
    Cristall *crystal = FirstCrystalInSocket();
    Assembly *assembly = GetCurrentAssembly();
    // The socket is checked before the blueprint, so an empty socket is reported even when there
    // is no drawing.
    if (!crystal) {
        HoMsg::ShowMessage(L"CORVAMERE_BOX_NEED_INS_CRISTALL_IN_HOLE", 0);
        return;
    }
    // The crystal stays in the socket after a piece is taken; without a drawing there is nothing to make.
    if (!assembly) {
        HoMsg::ShowMessage(L"CORVAMERE_BOX_IS_NEED_BLUEPRINT", 0);
        return;
    }
    // Input is locked and released after kCreateSeconds, whichever branch follows.
    SetMouseLayer(1);
    SetMouseLayerDelayed(0, kCreateSeconds);
    if (assembly->AreAllPartsRight() && assembly->IsCrystalRight(crystal->GetColour())) {
        PlaySfx("CorvamereBox/push_create");
        assembly->Complete(kCreateSeconds);
        for (Part *part : mParts)
            part->Fill("", kCreateSeconds);
        crystal->PlayLights(kCreateSeconds);
        if (EmitterParticleEffect_ext *particles = GetParticles("CreationParticles"))
            particles->Start();
        UpdateBoxState();
        return;
    }
    // On failure every part is cleared and two cross images are laid over the box.
    PlaySfx("CorvamereBox/push_create_mistake");
    HoMsg::ShowMessage(L"CORVAMERE_BOX_I_MAKE_MISTAKE", 0);
    ResetGame();
    auto *first = new FailCross(this, 0, 0.25f, 1.0f, 0.25f);
    first->SetImage(L"IMAGE_GUI-CRAFTBOX-SE_crossed1_f", 0);
    first->Place(19, 505, 199, 400, 276);
    auto *second = new FailCross(this, 0.25f, 0.25f, 0.75f, 0.25f);
    second->SetImage(L"IMAGE_GUI-CRAFTBOX-SE_crossed2_f", 0);
    second->Place(20, 486, 203, 384, 290);
}

void CorvamereBox::DressPiece(Sprite *piece, const ObjectDesc &desc) {
    piece->Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
    piece->SetImage(WidenString(desc.mResource), 0);
}

void CorvamereBox::SetPieceCursor(const std::wstring &id) { SetCursorByName(id, 28, 29, 64, 64); }

void CorvamereBox::ReportMissingPiece(const std::string &name) {
    // The set keeps each missing name logged only once per box instance.
    if (mReportedMissing.insert(name).second)
        KitLog::write("CorvamereBox: scene has no object \"%s\"", name.c_str());
}

// Returns the first crystal in the kInSocket state, in list order, or null when the socket is
// empty.
CorvamereBox::Cristall *CorvamereBox::FirstCrystalInSocket() const {
    for (Cristall *crystal : mCrystals)
        if (crystal->GetState() == Cristall::kInSocket)
            return crystal;
    return nullptr;
}

// Names what is lacking in this order: a drawing, then any material not held, otherwise the
// crystal.
std::wstring CorvamereBox::EmptyHandRemark() {
    Assembly *assembly = GetCurrentAssembly();
    if (!assembly)
        return L"CORVAMERE_BOX_IS_NEED_BLUEPRINT";
    std::vector<std::string> materials;
    assembly->GetRequiredMaterials(materials);
    for (const std::string &material : materials)
        if (!HasMaterialObject(material))
            return L"CORVAMERE_BOX_IS_NEED_MATERIALS";
    return L"CORVAMERE_BOX_IS_NEED_CRISTALL";
}

template <class T, class NameOf>
T *CorvamereBox::FindPiece(const std::vector<T *> &pieces, const std::string &name, const char *prefix,
                           NameOf nameOf) {
    // Compares each piece's name as nameOf returns it. An empty name gives null without a report.
    for (T *piece : pieces)
        if (nameOf(piece) == name)
            return piece;
    if (!name.empty())
        ReportMissingPiece(prefix + name);
    return nullptr;
}

}  // namespace Vesk
