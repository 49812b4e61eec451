#pragma once

#include <filesystem>

namespace vantrel {

// The files the program ships that belong in the data folder: "readme.txt" and the language
// files. They are copied in on a start that finds them missing; the user's own copies are never
// replaced.
class BundledAssets {
public:
    static void InstallInto(const std::filesystem::path& programFolder, const std::filesystem::path& assetsFolder);
    // The shipped assets: share/vantrel beside the installed program, or the source tree's assets
    // folder for a program run from its build folder.
    static std::filesystem::path Find(const std::filesystem::path& executableFolder,
                                      const std::filesystem::path& sourceAssets);
};

} // namespace vantrel
