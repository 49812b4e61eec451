/*
 * Copies the shipped readme and every ".lng" language file from an assets folder into the data
 * folder, each only when its target is absent, and chooses which assets folder to use. Every
 * file-system error is absorbed through an error_code, so a missing or unreadable source just
 * skips that file.
 */
#include "core/app/BundledAssets.h"

#include <system_error>

namespace vantrel {
namespace {

void CopyWhenMissing(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error) || std::filesystem::exists(target, error))
        return;
    std::filesystem::create_directories(target.parent_path(), error);
    std::filesystem::copy_file(source, target, error);
}

} // namespace

void BundledAssets::InstallInto(const std::filesystem::path& programFolder, const std::filesystem::path& assetsFolder) {
    CopyWhenMissing(assetsFolder / "readme.txt", programFolder / "readme.txt");
    std::error_code error;
    // A failed open or step ends the loop quietly; the extension test is exact, so a ".LNG" file
    // is not copied.
    for (std::filesystem::directory_iterator it(assetsFolder / "languages", error), end; !error && it != end;
         it.increment(error))
        if (it->path().extension() == ".lng")
            CopyWhenMissing(it->path(), programFolder / "languages" / it->path().filename());
}

std::filesystem::path BundledAssets::Find(const std::filesystem::path& executableFolder,
                                          const std::filesystem::path& sourceAssets) {
    std::error_code error;
    const std::filesystem::path installed = executableFolder / ".." / "share" / "vantrel";
    if (std::filesystem::is_directory(installed, error))
        return installed;
    return sourceAssets;
}

} // namespace vantrel
