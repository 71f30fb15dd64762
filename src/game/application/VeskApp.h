// What every game of this kind adds to the application base: the language and its string table, the resource
// manifest, the line-breaking symbols, a background loader for the spare part of each frame, music at the music
// or the sound volume, and muting through the kit's music level while each stream keeps the music volume.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/EngineAppBase.h"
#include "game/state/LanguageCode.h"

namespace Vesk {

class StringManager;
class VeskScene;

class VeskApp : public EngineAppBase {
public:
    static constexpr const wchar_t *kManifestPath = L"res/resdb/resources.xml";
    static constexpr const wchar_t *kPreEndSymbolsPath = L"Res/resdb/preEndSymbols.xml";

    VeskApp();
    ~VeskApp() override;

    // Loads at most one sound or one resource a call, sounds first, while there is something to load.
    void ExtraUpdate() override;
    // Full screen always switches; windowed only from full screen. Every screen hears the size either way.
    void ApplyWindowed(bool windowed) override;
    // The kit's music level is 100 (0 while muted); the volume is given to every playing stream.
    void SetGlobalMusicVolume(int volume, bool restore) override;
    // The defaults of the language's folder.
    void InitSettings() override;

    // The manifest (the given one, or the game's) and the language's string table, then the sound table.
    // False when the manifest could not be read: a box says why and the game goes on with what was read.
    virtual bool LoadStrings(const std::wstring &path, bool useGivenPath);
    // A scene has closed; the game decides what follows.
    virtual void OnSceneClosed(VeskScene *) {}
    virtual bool QueryWindowed() { return IsWindowed(); }
    // Only with sound output: the stream at the sound or the music volume, fading in at `fade` volume units a
    // tick (0: at once).
    virtual void PlayMusic(int stream, float fade, bool loop, bool atSoundVolume);
    // The logo splashes have been shown.
    virtual void AfterFirstLoad() {}
    virtual void OnBackgroundLoadDone() {}

    // "Res/resdb/preEndSymbols.xml": the characters of its "PreEnd" text become the line-breaking table.
    void LoadPreEndSymbols();
    std::wstring GetLanguage() const { return mLanguage; }
    StringManager *GetStringManager() const { return mStringManager.get(); }

protected:
    // Puts the kit's music level back to 100 (0 while muted) after the base has set it from the music volume.
    void ApplyMusicLevel();

    bool mFirstUpdatePending = true;
    bool mLoadAllAtOnce = false;  // the loader then loads every remaining sound in one call
    int mGroupIndex = 0;
    bool mStartGroup = false;
    std::wstring mPathPrefix;  // before the string table's path while mPrefixFlag is set
    bool mPrefixFlag = false;
    std::vector<std::wstring> mBackgroundGroups;  // resource groups the loader loads in turn
    std::vector<std::wstring> mBackgroundPending;  // while not empty the loader keeps running
    bool mGroupsAllowed = true;
    int mLoaderSteps = 0;  // calls that loaded something
    std::wstring mLanguage;
    std::unique_ptr<StringManager> mStringManager;
};

}  // namespace Vesk
