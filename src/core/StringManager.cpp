/*
 * Loads an XML string table into mTexts and answers lookups from it. LoadFile takes the language
 * from the root "Stringlist", the key from each "Text" element's id and the value from the text
 * that follows. The first text for a key wins, and mKeyOrder records keys in first-seen order.
 * GetString hands every result, found or not, to the optional listener.
 */
#include "core/StringManager.h"

#include "core/StringManagerListener.h"
#include "core/Strings.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"

namespace Vesk {

StringManager::StringManager(const std::wstring &path, const std::wstring &language)
    : mFilePath(path), mLanguage(language) {
    LoadFile(path, true);
}

void StringManager::LoadFile(const std::wstring &path, bool reportDuplicates) {
    XMLParser parser;
    if (!parser.OpenFile(path)) {
        KitLog::write("StringManager: cannot open string table \"%s\"", NarrowString(path).c_str());
        return;
    }
    std::wstring key;
    XMLElement element;
    while (parser.NextElement(element)) {
        bool start = element.mType == XMLElement::kTypeStart;
        if (start && element.mSection.empty() && element.GetName() == L"Stringlist") {
            mFileLanguage = element.GetAttribute(L"lang");
            // A language passed to the constructor wins; otherwise the file's "lang" attribute
            // becomes the language.
            if (mLanguage.empty())
                mLanguage = mFileLanguage;
        } else if (start && element.mSection == L"Stringlist" && element.GetName() == L"Text") {
            // The key persists across elements, so each text is stored under the most recent Text
            // id.
            key = element.GetAttribute(L"id");
        } else if (element.mType == XMLElement::kTypeText && element.mSection == L"Stringlist/Text") {
            // emplace refuses an existing key, so a duplicate keeps the first text and its place
            // in mKeyOrder. A later LoadFile call with reportDuplicates false merges a second file
            // this way without message boxes.
            if (mTexts.emplace(key, element.mValue).second)
                mKeyOrder.push_back(key);
            else if (reportDuplicates)
                KitMiscTools::messageBox(std::wstring(L"String Manager Error"), L"string doubling:" + key);
        }
    }
    // The texts read before the damage stay in the table.
    if (parser.HasFailed())
        KitLog::write("StringManager: %s on line %d of \"%s\"", NarrowString(parser.GetErrorText()).c_str(),
                    parser.GetCurrentLineNum(), NarrowString(path).c_str());
}

std::wstring StringManager::GetString(const std::wstring &key) const {
    return GetString(key, mLanguage);
}

// The lookup uses the single table mTexts; the language argument is not read.
std::wstring StringManager::GetString(const std::wstring &key, const std::wstring & /*language*/) const {
    std::wstring text;
    auto found = mTexts.find(key);
    // A missing key shows a message box and leaves the text empty, and the listener, when set,
    // still receives that empty text.
    if (found == mTexts.end())
        KitMiscTools::messageBox(NarrowString(key).c_str(), "no string!!!");
    else
        text = found->second;
    return mListener ? mListener->TransformString(key, text) : text;
}

}  // namespace Vesk
