// Colonna square "CH2-ColonnaSquare": Lucretia leaves her door and her pendant opens it later; the bargainer's
// symbol opens the grocery with its pretzel and axe; the stilts reach the balcony, where the half pendant completes
// Lucretia's; the whole alpha-and-omega lifts the obelisk's cover off a showcase key part; at the statue the glue
// is made in a jar (in _Statue). Every visit rebuilds the square from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_ColonnaSquare : public KeySceneBase {
public:
    CH2_ColonnaSquare(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCatcherHover(const std::string &name, bool over) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;

    // Each brings one area, in the square and in its close-up while that is the open one, in line with the flags;
    // fades in seconds.
    void UpdateStatueCU(float fade);
    void UpdateLucretiaDoorCU(float fade);
    void UpdateGroceryCU(float fade);
    void UpdateBalconyCU(float fade);
    void UpdateGreekObeliskCU(float fade);

private:
    // The statue's share of the handlers; false for a name that is not the statue's.
    bool OnStatueCatcherClick(const std::string &name, const std::wstring &held);
    bool OnStatueVaoEnd(const std::string &name);
    void OnStatueMarker(const std::string &name);
    void OpenJar();
    void SetDown(bool plate);
    void Pour(bool plate);
    void CloseJar();
    void TakeGlue();
    void OnJarOpened();
    void OnPoured();
    void OnJarClosed();
    void OnGlueShaken();

    void LucretiaLeaves();
    void UseStilts();
    void UsePendant();
    void UseSymbol();
    void UseAlphaOmega();
    void TakeFromGrocery(bool pretzel);
    void TakeFromBalcony(bool mosaic);
    void UseHalfPendant();
    void TakeKeyPart();
    void OnLockOpened();
    void OnCoverUp();

    // A scene flag, read with default false; set to true, never cleared.
    static bool Flag(const wchar_t *key);
    static void SetFlag(const wchar_t *key);
};

}  // namespace Vesk
