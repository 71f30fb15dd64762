/*
 * Builds the market-square hunt from a table: each row names a tool, a hot-spot, the object it
 * frees, and optional animation, particles, sound, waiting and cover pictures, and a factory turns
 * the row into its container. Init creates the containers in table order, links the corkscrew's
 * container to the wine's, then lets each lay out its pictures at once from its saved flags. The
 * scene itself keeps only the hacksaw's taken flag and its shadow. The hint asks the containers in
 * order, and the first one with a point to show decides.
 */
#include "game/hidden_object/CE_NoymarketSquareHO.h"

#include "game/hidden_object/CE_NoymarketSquareHO_BottleInteractiveContainer.h"
#include "game/hidden_object/CE_NoymarketSquareHO_GlassOfWineInteractiveContainer.h"
#include "game/hidden_object/CE_NoymarketSquareHO_HacksawInteractiveContainer.h"
#include "game/hidden_object/CE_NoymarketSquareHO_HankyInteractiveContainer.h"
#include "game/hidden_object/CE_NoymarketSquareHO_KeyInteractiveContainer.h"
#include "game/hidden_object/CE_NoymarketSquareHO_KnifeInteractiveContainer.h"
#include "game/hidden_object/CE_NoymarketSquareHO_MedallionInteractiveContainer.h"
#include "game/hidden_object/CE_NoymarketSquareHO_MedicineSymbolInteractiveContainer.h"
#include "game/hidden_object/CE_NoymarketSquareHO_MonkeyInteractiveContainer.h"
#include "game/hidden_object/CE_NoymarketSquareHO_PrincessInteractiveContainer.h"
#include "game/hidden_object/CE_NoymarketSquareHO_RibbonInteractiveContainer.h"
#include "game/hidden_object/CE_NoymarketSquareHO_RosesInteractiveContainer.h"
#include "game/hidden_object/CE_NoymarketSquareHO_RuddyMaskInteractiveContainer.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "objects/EmitterParticleEffect_ext.h"

namespace Vesk {

namespace {

// Put before every short name that ObjectName does not pass through unchanged, e.g. "key_o"
// becomes "CE-NoymarketSquare-HO_key_o".
const char kPrefix[] = "CE-NoymarketSquare-HO_";
// The full name of the solvent container's object: its "inv_" start keeps ObjectName from
// prefixing it, so OnObjectFound can compare it with GetObjectName directly.
const char kHacksaw[] = "inv_CE-HACKSAW_o";

using Container = CE_NoymarketSquareHO::DreamInteractiveContainer;
using Factory = Container *(*)(HidenSceneBase *, AnimSprite *, BaseGameObj *, BaseGameObj *, const std::wstring &,
                               const std::wstring &, const std::string &, const std::string &, VertexAnimObj *,
                               EmitterParticleEffect *, const std::string &);

// Turns each container class into a plain function of the one Factory type, so every row of
// kContainers can name its own subclass.
template <class Kind>
Container *Make(HidenSceneBase *scene, AnimSprite *tool, BaseGameObj *spot, BaseGameObj *hidden,
                const std::wstring &name, const std::wstring &remark, const std::string &waiting,
                const std::string &cover, VertexAnimObj *vao, EmitterParticleEffect *particles,
                const std::string &sound) {
    // The caller owns the returned container: CreateContainers stores it in containers, and the
    // destructor deletes it.
    return new Kind(scene, tool, spot, hidden, name, remark, waiting, cover, vao, particles, sound);
}

// One container; scene objects by their short names, sounds below "CE-NoymarketSquare/", "" for none.
struct ContainerEntry {
    // Builds the row's subclass; the monkey rows share one class and differ only in their data.
    Factory make;
    // Base of the container's two game flags, name + "Picked" and name + "Used", so every row
    // needs its own name; e.g. "feather" gives "featherPicked" and "featherUsed".
    const wchar_t *name;
    // Short names, each passed through ObjectName; "" leaves spot, hidden, vao and particles null
    // and sound empty. Hide and Show ignore an empty waiting or cover picture, and tool is looked
    // up in every case.
    const char *tool, *spot, *hidden, *vao, *particles, *sound, *waiting, *cover;
    // Key of the remark that a click on the spot shows while the tool is still unused.
    const wchar_t *remark;
};

// In the order of the hint's walk through the scene.
const ContainerEntry kContainers[] = {
    {&Make<CE_NoymarketSquareHO::KeyInteractiveContainer>, L"feather", "feather-a_a", "CATCHER_USE_FEATHER", "key_o",
     "SettFeatherFrog", "", "frog_feather", "", "", L"BB_CE_NOYMARKET_SQUARE_HO_USE_FEATHER"},
    {&Make<CE_NoymarketSquareHO::HacksawInteractiveContainer>, L"solvent", "solvent-a_a", "CATCHER_USE_SOLVENT",
     kHacksaw, "SettSolventWork", "SettSolventParticles", "spray_metal", "solvent_f", "rust_f",
     L"BB_CE_NOYMARKET_SQUARE_HO_USE_SOLVENT"},
    {&Make<CE_NoymarketSquareHO::GlassOfWineInteractiveContainer>, L"bottle", "bottle-of-wine-a_a",
     "CATCHER_USE_BOTTLE", "glass-of-wine_o", "SettWineBottle", "SettWineParticles", "pour_wine", "", "",
     L"BB_CE_NOYMARKET_SQUARE_HO_USE_BOTTLE"},
    {&Make<CE_NoymarketSquareHO::BottleInteractiveContainer>, L"corkCrew", "corkscrew-2a_a", "CATCHER_USE_CORKCREW",
     "bottle-of-wine-a_a", "SettCorkWork", "", "cork_use", "", "", L"BB_CE_NOYMARKET_SQUARE_HO_USE_CORKCREW"},
    {&Make<CE_NoymarketSquareHO::MedallionInteractiveContainer>, L"medallionPart", "part-medallion-a_a",
     "CATCHER_USE_MEDALLION_PART", "medallion-yin-yang_o", "", "", "insert_in_jan", "", "",
     L"BB_CE_NOYMARKET_SQUARE_HO_USE_MEDALLION_PART"},
    {&Make<CE_NoymarketSquareHO::PrincessInteractiveContainer>, L"boy", "boy-a_a", "CATCHER_USE_BOY", "princess_o", "",
     "", "insert_guitar_player", "", "", L"BB_CE_NOYMARKET_SQUARE_HO_USE_BOY"},
    {&Make<CE_NoymarketSquareHO::RibbonInteractiveContainer>, L"scissors", "scissors-a_a", "CATCHER_USE_SCISSORS",
     "ribbon_o", "SettScissorsWork", "", "use_scissors", "", "", L"BB_CE_NOYMARKET_SQUARE_HO_USE_SCISSORS"},
    {&Make<CE_NoymarketSquareHO::MedicineSymbolInteractiveContainer>, L"scroll", "scroll-a_a", "CATCHER_USE_SCROLL",
     "symbol-of-medicine_o", "", "", "paper_roll_insert", "", "", L"BB_CE_NOYMARKET_SQUARE_HO_USE_SCROLL"},
    {&Make<CE_NoymarketSquareHO::MonkeyInteractiveContainer>, L"monkey1", "monkey1-a_a", "CATCHER_USE_MONKEY",
     "3-monkeys_o", "", "", "insert_organic_1", "monkey1_f", "monkey-patch_f", L"BB_CE_NOYMARKET_SQUARE_HO_USE_MONKEY"},
    {&Make<CE_NoymarketSquareHO::MonkeyInteractiveContainer>, L"monkey2", "monkey2-a_a", "CATCHER_USE_MONKEY",
     "3-monkeys_o", "", "", "insert_organic_2", "monkey2_f", "monkey-2-patch_f",
     L"BB_CE_NOYMARKET_SQUARE_HO_USE_MONKEY"},
    {&Make<CE_NoymarketSquareHO::RosesInteractiveContainer>, L"rose", "rose-a_a", "CATCHER_USE_ROSE",
     "bouquet-of-roses_o", "", "", "put_rose", "rose_f", "roses-patch_f", L"BB_CE_NOYMARKET_SQUARE_HO_USE_ROSE"},
    {&Make<CE_NoymarketSquareHO::KnifeInteractiveContainer>, L"hummer", "hummer-a_a", "CATCHER_USE_HUMMER", "knife_o",
     "SettHammerWork", "", "knife_hammer", "", "", L"BB_CE_NOYMARKET_SQUARE_HO_USE_HUMMER"},
    {&Make<CE_NoymarketSquareHO::RuddyMaskInteractiveContainer>, L"brush", "brush-a_a", "CATCHER_USE_BRUSH",
     "ruddy-mask_o", "SettBrushWork", "", "paint_mask", "brush_f", "mask-patch_f",
     L"BB_CE_NOYMARKET_SQUARE_HO_USE_BRUSH"},
    {&Make<CE_NoymarketSquareHO::HankyInteractiveContainer>, L"needle", "needle-a_a", "CATCHER_USE_NEDDLE",
     "hanky-with-monogram_o", "SettNeedleWork", "", "sew", "needle_f", "hanky-patch_f",
     L"BB_CE_NOYMARKET_SQUARE_HO_USE_NEDDLE"},
};

// The containers of the corkscrew and of the wine it opens.
constexpr size_t kWineContainer = 2, kCorkscrewContainer = 3;

}  // namespace

// Set only in OnObjectFound when the hacksaw is found; UpdateHacksawShadow reads it.
bool CE_NoymarketSquareHO::GetPm_HackTaken() { return GetPmFlag("Pm_HackTaken"); }
void CE_NoymarketSquareHO::SetPm_HackTaken() { SetPmFlag("Pm_HackTaken"); }

// Names that carry their own form come back unchanged: "SettSolventWork" and "CATCHER_USE_SOLVENT"
// stay as they are, while "solvent_f" gets kPrefix.
std::string CE_NoymarketSquareHO::ObjectName(const std::string &shortName) {
    for (const char *bare : {"Sett", "CATCHER_", "inv_"})
        if (shortName.starts_with(bare))
            return shortName;
    return kPrefix + shortName;
}

CE_NoymarketSquareHO::CE_NoymarketSquareHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

// Each container was made with new by a Make factory and is owned by this list.
CE_NoymarketSquareHO::~CE_NoymarketSquareHO() {
    for (DreamInteractiveContainer *container : containers)
        delete container;
}

// The order matters: the containers look up scene objects, so they are built after the base Init,
// and UpdateContainers needs them built. Candle fires that are missing from the scene are skipped.
void CE_NoymarketSquareHO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    CreateContainers();
    UpdateContainers();
    for (const char *fire : {"SettCandleFire1", "SettCandleFire2"})
        if (EmitterParticleEffect_ext *particles = GetParticles(fire))
            particles->Start();
    // Fade 0 hides the shadow at once when the hacksaw was taken on an earlier visit.
    UpdateHacksawShadow(0);
}

// Only the hacksaw is tracked by the scene itself; any other found object returns here at once.
void CE_NoymarketSquareHO::OnObjectFound(HidenObj *object) {
    if (GetObjectName(object) != kHacksaw)
        return;
    SetPm_HackTaken();
    UpdateHacksawShadow(0);
}

// Containers are asked in creation order, which is the order of kContainers. A container whose two
// points are both (0,0) has nothing to show, so a real point at the origin would be skipped as
// well.
bool CE_NoymarketSquareHO::GetHintTarget(bool &hasTarget, FPoint &target) {
    for (DreamInteractiveContainer *container : containers) {
        FPoint source, place;
        container->GetHintPoints(source, place);
        const FPoint none(0, 0);
        if (source == none && place == none)
            continue;
        // A hint given here spoils the no-hint achievement as one given in any other hunt does.
        MarkHelped();
        // The source, a drag item or a freed object, gets the flying hint, and the place, a
        // hot-spot, goes back through target. E.g. an unused feather gives both, while a freed but
        // unfound key gives only the source and leaves hasTarget untouched.
        if (source != none)
            FlyHintTo(source.mX, source.mY);
        if (place != none) {
            hasTarget = true;
            target = place;
        }
        return true;
    }
    // No container has anything to show; hasTarget and target are left untouched.
    return false;
}

// One container is made per row, so their count and order match kContainers, and the index
// constants below rely on that.
void CE_NoymarketSquareHO::CreateContainers() {
    for (const ContainerEntry &entry : kContainers) {
        // An empty short name stands for no object and gives null, rather than a lookup of the
        // bare prefix.
        const auto lookUp = [this](const char *name) -> BaseGameObj * {
            return *name ? FindObject(ObjectName(name)) : nullptr;
        };
        containers.push_back(entry.make(
            this, GetAnimSprite(ObjectName(entry.tool)), lookUp(entry.spot), lookUp(entry.hidden), entry.name,
            entry.remark, entry.waiting, entry.cover, *entry.vao ? GetVertexAnim(ObjectName(entry.vao)) : nullptr,
            *entry.particles ? GetParticles(ObjectName(entry.particles)) : nullptr,
            *entry.sound ? std::string("CE-NoymarketSquare/") + entry.sound : std::string()));
        // Linking right after the corkscrew row is pushed relies on the wine row coming earlier in
        // the table; if the rows are reordered, kWineContainer and kCorkscrewContainer must change
        // with them. The bottle container refreshes the linked one once its cork is drawn.
        if (containers.size() == kCorkscrewContainer + 1)
            containers[kCorkscrewContainer]->SetLinked(containers[kWineContainer]);
    }
}

// Fade 0, so on entering the scene each container shows its saved state at once.
void CE_NoymarketSquareHO::UpdateContainers() {
    for (DreamInteractiveContainer *container : containers)
        container->UpdateState(0);
}

// Only hides: nothing here shows the shadow, so while the hacksaw is still there the shadow keeps
// the look the scene loaded it with.
void CE_NoymarketSquareHO::UpdateHacksawShadow(float fadeTime) {
    if (GetPm_HackTaken())
        HideObject("CE-NoymarketSquare-HO_hacksaw_s", fadeTime, 0);
}

}  // namespace Vesk
