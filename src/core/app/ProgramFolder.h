#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Finds the data folder that plays the part of the program folder: $VANTREL_HOME when set; else
// the executable's folder when it is writable and already holds "Vantrel.ini" or "Vantrel.xml"
// (a portable install); else $XDG_DATA_HOME/Vantrel, by default ~/.local/share/Vantrel. The
// chosen folder is created when missing.
class ProgramFolder {
public:
    using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

    static std::filesystem::path Resolve(const std::filesystem::path& executableFolder,
                                         const EnvironmentLookup& environment);
    // The same with the process environment.
    static std::filesystem::path Resolve(const std::filesystem::path& executableFolder);
    // The folder of the running executable.
    static std::filesystem::path ExecutableFolder();
};

} // namespace vantrel
