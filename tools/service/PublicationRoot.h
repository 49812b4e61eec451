#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::service {

// The published files: updates.vtl, data/<id>.upd and thumbnails/{front,back}/<id>.jpg below one
// folder. Downloads name them as "xbox/" followed by the path inside the folder; nothing outside
// the folder is ever served, whatever the name or a symbolic link says.
class PublicationRoot {
public:
    enum class Refusal { InvalidFileName, FileNotFound };

    // The folder must exist.
    static std::expected<PublicationRoot, std::string> Open(const std::filesystem::path& folder);

    // The file a download names, or why it is refused.
    std::expected<std::filesystem::path, Refusal> Resolve(std::string_view name) const;

    std::filesystem::path DataFolder() const { return folder_ / "data"; }

private:
    explicit PublicationRoot(std::filesystem::path canonicalFolder);

    bool Contains(const std::filesystem::path& canonicalPath) const;

    std::filesystem::path folder_;
};

} // namespace vantrel::service
