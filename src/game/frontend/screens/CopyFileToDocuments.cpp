#include "game/frontend/screens/CopyFileToDocuments.h"

#include "core/Folders.h"
#include "core/Strings.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"

namespace Vesk {

bool CopyFileToDocuments(const std::wstring &sourcePath, const std::wstring &fileName) {
    const std::wstring folder = GetDocumentsFolder();
    // A name is only a name: no folder of its own, nothing above the documents folder.
    if (folder.empty() || fileName.empty() || fileName.find_first_of(L"/\\") != std::wstring::npos ||
        fileName == L"." || fileName == L"..") {
        KitLog::write("Vesk:CopyFileToDocuments :Error: cannot save \"%s\" as \"%s\"", NarrowString(sourcePath).c_str(),
                      NarrowString(fileName).c_str());
        return false;
    }
    return KitMiscTools::copyFile(NarrowString(sourcePath), NarrowString(folder + fileName));
}

}  // namespace Vesk
