/*
 * Chooses the data folder from the environment and the executable's location, then creates it and
 * returns it made absolute. The environment comes in as a function, so the choice can be exercised
 * without the process environment; the one-argument Resolve supplies getenv.
 */
#include "core/app/ProgramFolder.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace vantrel {
namespace {

// A variable that is set but empty counts as unset, so an empty VANTREL_HOME falls through to the
// next choice.
std::optional<std::string> NonEmpty(const ProgramFolder::EnvironmentLookup& environment, std::string_view name) {
    auto value = environment(name);
    if (value && value->empty())
        return std::nullopt;
    return value;
}

bool IsPortableInstall(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || ::access(folder.c_str(), W_OK) != 0)
        return false;
    return std::filesystem::exists(folder / "Vantrel.ini", error) ||
           std::filesystem::exists(folder / "Vantrel.xml", error);
}

std::filesystem::path UserDataFolder(const ProgramFolder::EnvironmentLookup& environment) {
    if (auto xdg = NonEmpty(environment, "XDG_DATA_HOME"))
        return std::filesystem::path(*xdg) / "Vantrel";
    // Without HOME the path is relative to the current folder; Resolve's call to absolute anchors
    // it there.
    const auto home = NonEmpty(environment, "HOME");
    return std::filesystem::path(home.value_or(".")) / ".local" / "share" / "Vantrel";
}

} // namespace

std::filesystem::path ProgramFolder::Resolve(const std::filesystem::path& executableFolder,
                                             const EnvironmentLookup& environment) {
    std::filesystem::path folder;
    if (auto home = NonEmpty(environment, "VANTREL_HOME"))
        folder = *home;
    else if (IsPortableInstall(executableFolder))
        folder = executableFolder;
    else
        folder = UserDataFolder(environment);
    // Creation errors are ignored; absolute with an error_code returns an empty path when it
    // fails.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::absolute(folder, error);
}

std::filesystem::path ProgramFolder::Resolve(const std::filesystem::path& executableFolder) {
    return Resolve(executableFolder, [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

std::filesystem::path ProgramFolder::ExecutableFolder() {
    std::error_code error;
    // Reads the Linux /proc link; on failure the empty path makes IsPortableInstall answer false.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

} // namespace vantrel
