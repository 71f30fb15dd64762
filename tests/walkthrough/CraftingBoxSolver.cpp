// The crafting box played as a player makes a piece: each part of the drawing in the box painted with the
// material it needs, the recipe's crystal set into the socket and the piece made; the player then takes it.
#include "WalkthroughRunner.h"

#include "game/hud/CorvamereBox.h"
#include "game/hud/CorvamereBox_Assembly.h"
#include "game/hud/CorvamereBox_Cristall.h"
#include "game/hud/CorvamereBox_Material.h"
#include "game/hud/CorvamereBox_Part.h"
#include "game/hud/CorvamereBox_UniversalDragger.h"

using namespace Vesk;

namespace {

// Where a carried material is let go to go home: beside the drawing.
constexpr float kAwayX = 150, kAwayY = 400;

bool ClickNamed(WalkthroughRunner &runner, CorvamereBox &box, const std::string &name, std::string &error) {
    BaseGameObj *obj = box.FindObject(name);
    if (!obj) {
        error = "the box has no \"" + name + "\"";
        return false;
    }
    runner.ClickObject(obj);
    return true;
}

}  // namespace

bool SolveCraftingBox(WalkthroughRunner &runner, std::string &error) {
    auto *box = dynamic_cast<CorvamereBox *>(runner.Scene());
    if (!box) {
        error = "the crafting box is not open";
        return false;
    }
    const std::string blueprint = box->GetCurrentBlueprint();
    CorvamereBox::Assembly *assembly = box->FindAssembly(blueprint);
    if (!assembly) {
        error = "no drawing in the box";
        return false;
    }
    for (CorvamereBox::Part *part : assembly->GetParts()) {
        const std::string &material = part->GetRequiredMaterial();
        if (!ClickNamed(runner, *box, "MATERIAL_M_" + material, error))
            return false;
        runner.ClickAt(part->GetX(), part->GetY(), true);
        runner.ClickAt(kAwayX, kAwayY, true);
        if (part->GetMaterial() != material) {
            error = "part " + std::to_string(part->GetNumber()) + " of " + blueprint + " did not take " + material;
            return false;
        }
        runner.RunUntil([&] { return !box->FindMaterial(material)->IsBusy(); }, 2);
    }
    const std::string colour = CorvamereBox::GetCrystalColor(blueprint);
    if (!ClickNamed(runner, *box, "CRISTALL_M_" + colour, error))
        return false;
    if (CorvamereBox::GetStoredCrystalState(colour) != CorvamereBox::Cristall::kInSocket) {
        error = "the " + colour + " crystal is not in the socket";
        return false;
    }
    if (!ClickNamed(runner, *box, "button_create_up", error))
        return false;
    return runner.RunUntil([&] { return box->GetBoxState() == CorvamereBox::kPieceWaits; }, 3) ||
           (error = "create made no " + blueprint, false);
}
