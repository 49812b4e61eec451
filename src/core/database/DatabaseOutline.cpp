#include "core/database/DatabaseOutline.h"

#include <algorithm>
#include <cstring>

namespace vantrel {
namespace {

// Small enough that a block just read is still in the cache when it is scanned.
constexpr std::size_t kBlockBytes = std::size_t{256} << 10;
// Room for the declarations and the root's start tag at the head, and its end tag at the tail.
constexpr std::size_t kEndBytes = std::size_t{64} << 10;

} // namespace

std::optional<DatabaseOutline> DatabaseOutline::Read(const ReadOnlyFile& file) {
    DatabaseOutline outline;
    outline.size_ = file.Size();
    std::string block;
    // Each block starts where the line scan still needs to look, a byte or so before the previous
    // one ended when a line's start straddles them.
    for (std::size_t at = 0; at < outline.size_; at = outline.lines_.KeepFrom()) {
        if (!file.ReadAt(at, std::min(kBlockBytes, outline.size_ - at), block))
            return std::nullopt;
        if (at == 0)
            outline.head_ = block.substr(0, outline.size_ <= 2 * kEndBytes ? outline.size_ : kEndBytes);
        if (!outline.zeroByte_)
            if (const void* zero = std::memchr(block.data(), '\0', block.size()))
                outline.zeroByte_ = at + static_cast<std::size_t>(static_cast<const char*>(zero) - block.data());
        outline.lines_.Scan(block, at);
        if (at + block.size() == outline.size_)
            break;
    }
    if (outline.head_.size() < outline.size_) {
        outline.tailOffset_ = outline.size_ - kEndBytes;
        if (!file.ReadAt(outline.tailOffset_, kEndBytes, outline.tail_))
            return std::nullopt;
    }
    return outline;
}

std::optional<DatabasePieces::Content> DatabaseOutline::FindContent() const {
    if (tail_.empty())
        return DatabasePieces::FindContent(head_);
    // The head and the tail joined stand for the file: a content that begins within the head and ends
    // within the tail is the file's.
    const auto content = DatabasePieces::FindContent(head_ + tail_);
    if (!content || content->begin > head_.size() || content->end < head_.size())
        return std::nullopt;
    return DatabasePieces::Content{content->begin, content->end - head_.size() + tailOffset_};
}

std::string DatabaseOutline::Outline(const DatabasePieces::Content& content) const {
    if (tail_.empty())
        return head_.substr(0, content.begin) + head_.substr(content.end);
    return head_.substr(0, content.begin) + tail_.substr(content.end - tailOffset_);
}

} // namespace vantrel
