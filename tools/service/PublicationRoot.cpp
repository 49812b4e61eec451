/*
 * Maps requested names to files inside one published folder. Open makes the folder path canonical
 * once. Resolve then checks the form of a name and resolves it with symbolic links followed. It
 * accepts the name only if the result stays inside the folder and is a regular file, and otherwise
 * returns one of the two refusals.
 */
#include "PublicationRoot.h"

#include <algorithm>
#include <system_error>

namespace vantrel::service {
namespace {

// Every requested name must begin with this prefix; it is stripped before the rest is joined to
// the folder.
constexpr std::string_view kPrefix = "xbox/";

// Names that could reach outside the folder or mean different files on other systems.
bool IsAcceptableRelativeName(std::string_view relative) {
    if (relative.empty() || relative.front() == '/')
        return false;
    if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos)
        return false;
    const std::filesystem::path path(relative);
    // Whole components are compared, so "a..b" passes while "a/../b" does not.
    return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

} // namespace

PublicationRoot::PublicationRoot(std::filesystem::path canonicalFolder)
    : folder_(std::move(canonicalFolder)) {}

std::expected<PublicationRoot, std::string> PublicationRoot::Open(const std::filesystem::path& folder) {
    std::error_code error;
    // The folder is kept in canonical form so that Contains can compare it component by component
    // with resolved paths.
    const std::filesystem::path canonical = std::filesystem::canonical(folder, error);
    if (error || !std::filesystem::is_directory(canonical, error))
        return std::unexpected("the publication folder " + folder.string() + " does not exist");
    return PublicationRoot(canonical);
}

std::expected<std::filesystem::path, PublicationRoot::Refusal> PublicationRoot::Resolve(std::string_view name) const {
    if (!name.starts_with(kPrefix))
        return std::unexpected(Refusal::InvalidFileName);
    const std::string_view relative = name.substr(kPrefix.size());
    if (!IsAcceptableRelativeName(relative))
        return std::unexpected(Refusal::InvalidFileName);

    // Symbolic links are followed first, so the containment check sees where the file really is.
    std::error_code error;
    // weakly_canonical also works for a missing file: the existing leading part is resolved and
    // the rest appended.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder_ / relative, error);
    if (error)
        return std::unexpected(Refusal::FileNotFound);
    if (!Contains(resolved))
        return std::unexpected(Refusal::InvalidFileName);
    // A folder, or a name that resolves inside the root but names no file, is reported as not
    // found.
    if (!std::filesystem::is_regular_file(resolved, error))
        return std::unexpected(Refusal::FileNotFound);
    return resolved;
}

bool PublicationRoot::Contains(const std::filesystem::path& canonicalPath) const {
    // Component-wise matching keeps /srv/pub2/f from counting as inside /srv/pub, as a plain
    // string prefix test would; a path shorter than the folder also fails.
    return std::mismatch(folder_.begin(), folder_.end(), canonicalPath.begin(), canonicalPath.end()).first ==
           folder_.end();
}

} // namespace vantrel::service
