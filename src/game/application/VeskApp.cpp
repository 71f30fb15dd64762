/*
 * Runs the shared layer of the application: ExtraUpdate drives a background loader over sounds and
 * resource groups, LoadStrings reads the manifest and builds the string and sound tables, and the
 * music methods keep the kit's global music level for muting while the music volume goes to each
 * stream. ExtraUpdate keeps its progress between calls in mGroupIndex, mStartGroup and
 * mGroupsAllowed and ends by calling OnBackgroundLoadDone.
 */
#include "game/application/VeskApp.h"

#include <algorithm>

#include "app/Widget.h"
#include "app/WidgetManager.h"
#include "core/StringManager.h"
#include "core/Strings.h"
#include "core/XMLParser.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "kit/KitSound.h"
#include "kit/PreEndSymbols.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "media/SoundEffects.h"

namespace Vesk {

VeskApp::VeskApp() = default;

VeskApp::~VeskApp() = default;

// The middle branch returns on every path, so mFirstUpdatePending clears only on the call that
// finishes loading. With two groups and no sounds, calls load group 0 and then group 1 one
// resource at a time, and the call after mGroupIndex reaches 2 takes the last branch.
void VeskApp::ExtraUpdate() {
    if (mLoadAllAtOnce) {
        mExtraUpdate = false;
        while (PreloadNextSfx()) {
        }
        OnBackgroundLoadDone();
    } else if (mGroupIndex < int(mBackgroundGroups.size()) || !mBackgroundPending.empty()) {
        // Past the last group with sounds still pending, group loading is switched off, so the
        // lines below never index beyond mBackgroundGroups.
        if (mGroupIndex >= int(mBackgroundGroups.size()))
            mGroupsAllowed = false;
        if (PreloadNextSfx()) {
            ++mLoaderSteps;
            return;
        }
        if (!mGroupsAllowed)
            return;
        if (mStartGroup) {
            mResourceManager->StartLoadResources(mBackgroundGroups[size_t(mGroupIndex)]);
            mStartGroup = false;
        }
        if (mResourceManager->LoadNextResource()) {
            ++mLoaderSteps;
            return;
        }
        // A group counts as loaded only when no error text is set, but the index advances either
        // way, so a failed group is not retried.
        if (mResourceManager->GetErrorText().empty())
            mResourceManager->mLoadedGroups.insert(mBackgroundGroups[size_t(mGroupIndex)]);
        ++mGroupIndex;
        mStartGroup = true;
        return;
    } else {
        mExtraUpdate = false;
        mGroupsAllowed = true;
        OnBackgroundLoadDone();
    }
    mFirstUpdatePending = false;
}

void VeskApp::ApplyWindowed(bool windowed) {
    // The base is skipped only when windowed mode is asked for while already windowed.
    if (!windowed || !mWindowed)
        EngineAppBase::ApplyWindowed(windowed);
    if (!mWidgetManager)
        return;
    const Widget::WidgetList children = mWidgetManager->GetWidgets();
    for (Widget *child : children)
        child->ScreenResized(mWidth, mHeight);
}

void VeskApp::SetGlobalMusicVolume(int volume, bool /*restore*/) {
    if (mMusicManager)
        ApplyMusicLevel();
    mMusicVolume = volume;
    if (mMusicManager)
        mMusicManager->SetAllStreamsVolume(volume);
}

void VeskApp::InitSettings() {
    if (!mLanguage.empty())
        mDefaultsPath = L"Res/resdb/Local/" + mLanguage + L"/default.xml";
    EngineAppBase::InitSettings();
}

bool VeskApp::LoadStrings(const std::wstring &path, bool useGivenPath) {
    const std::wstring manifest = useGivenPath ? path : kManifestPath;
    const bool read = mResourceManager->ParseResourcesFile(manifest);
    if (!read)
        KitMiscTools::messageBox(L"Resourse.xml Error!!!", mResourceManager->GetErrorText());
    // With mLanguage "de" this is "res/resdb/local/de/strings.xml"; the table is built even when
    // the manifest failed.
    std::wstring strings =
        mLanguage.empty() ? L"res/resdb/strings.xml" : L"res/resdb/local/" + mLanguage + L"/strings.xml";
    if (mPrefixFlag)
        strings = mPathPrefix + strings;
    mStringManager = std::make_unique<StringManager>(strings, mLanguage);
    LoadSfxTable();
    return read;
}

void VeskApp::PlayMusic(int stream, float fade, bool loop, bool atSoundVolume) {
    if (!mMusicManager || !KitSound::isOutputAvailable())
        return;
    mMusicManager->SetStreamVolume(stream, atSoundVolume ? mSfxVolume : mMusicVolume);
    mMusicManager->PlayStream(stream, loop, fade);
}

void VeskApp::LoadPreEndSymbols() {
    XMLParser parser;
    if (!parser.OpenFile(std::wstring(kPreEndSymbolsPath))) {
        KitLog::write("Vesk:VeskApp::LoadPreEndSymbols :Warning: cannot read \"%s\"; lines break without it",
                      NarrowString(kPreEndSymbolsPath).c_str());
        return;
    }
    std::wstring text;
    XMLElement element;
    while (parser.NextElement(element))
        if (element.mType == XMLElement::kTypeText && element.mSection == L"PreEnd")
            text = element.mValue;
    if (text.empty())
        return;
    // Each 16-bit unit is one entry.
    std::u32string symbols;
    for (wchar_t unit : text)
        symbols += char32_t(unit);
    PreEndSymbols::set(symbols);
}

void VeskApp::ApplyMusicLevel() {
    const int level = IsMuted() ? 0 : 100;
    // The sound volume is clamped, so 130 becomes 100 and -5 becomes 0.
    KitSound::setGlobalVolumes(level, IsMuted() ? 0 : std::clamp(mSfxVolume, 0, 100));
}

}  // namespace Vesk
