/*
 * Reads and writes the entry editor's front and back box-art thumbnails as JPEG files named after
 * the game id. SaveThumbnails decides for each side whether a write is needed. SaveSide then
 * encodes the picture once, writes it, and hands the same bytes to CopyForDistribution, which
 * places them under kUpdXboxRecent. Paths come from MediaPaths::GameFile, so an id it refuses
 * yields no path and a bad-id message. A failed write clears the panel's changed flag and a
 * successful one sets it.
 */
#include "core/workbench/BoxArtThumbnails.h"

#include "core/imaging/JpegCodec.h"
#include "core/imaging/LanczosResampler.h"
#include "core/support/FileIo.h"

#include <system_error>

namespace vantrel {
namespace {

constexpr std::string_view kJpegExtension = ".jpg";

std::string_view ThumbnailFolder(BoxArtSide side) {
    return side == BoxArtSide::Front ? MediaPaths::kThumbnailsFront : MediaPaths::kThumbnailsBack;
}

std::string DistributionFolder(BoxArtSide side) {
    // The distribution path puts the thumbnail folder's name under kUpdXboxRecent, so both places
    // use the same relative layout.
    return std::string(MediaPaths::kUpdXboxRecent) + "/" + std::string(ThumbnailFolder(side));
}

std::string SideName(BoxArtSide side) {
    return side == BoxArtSide::Front ? "front" : "back";
}

std::string NotWritableMessage(BoxArtSide side, const std::filesystem::path& folder) {
    return "Sorry, your " + SideName(side) +
           "-side box art could not be saved because the following path is not writable:\r\n" + folder.string();
}

std::string BadIdMessage(BoxArtSide side, std::string_view id) {
    return "Sorry, your " + SideName(side) +
           "-side box art could not be saved because the game id is not valid: " + std::string(id);
}

bool Exists(const std::optional<std::filesystem::path>& file) {
    // The error_code overload keeps a filesystem failure from throwing; such a failure counts as
    // no file, as does an absent path.
    std::error_code error;
    return file && std::filesystem::exists(*file, error);
}

} // namespace

BoxArtThumbnails::BoxArtThumbnails(MediaPaths paths)
    : paths_(std::move(paths)) {}

RgbImage BoxArtThumbnails::TakePicture(const RgbImage& image) {
    // An image already at 100 by 140 is returned as it is, with no resample.
    if (image.width == kWidth && image.height == kHeight)
        return image;
    return LanczosResampler::Resize(image, kWidth, kHeight);
}

std::optional<std::filesystem::path> BoxArtThumbnails::ThumbnailFile(BoxArtSide side, std::string_view id) const {
    return paths_.GameFile(ThumbnailFolder(side), id, kJpegExtension);
}

std::optional<std::filesystem::path> BoxArtThumbnails::DistributionCopy(BoxArtSide side, std::string_view id) const {
    return paths_.GameFile(DistributionFolder(side), id, kJpegExtension);
}

RgbImage BoxArtThumbnails::LoadThumbnail(BoxArtSide side, std::string_view id) const {
    const auto file = ThumbnailFile(side, id);
    if (!Exists(file))
        return {};
    // A file that exists but fails to decode gives the same empty image as a missing file.
    auto picture = JpegCodec::Load(*file);
    return picture ? std::move(*picture) : RgbImage{};
}

// A side is in order when it shows no picture or its picture is stored.
bool BoxArtThumbnails::InOrder(BoxArtSide side, std::string_view id, const BoxArtPanel& panel) const {
    return panel.picture.Empty() || Exists(ThumbnailFile(side, id));
}

bool BoxArtThumbnails::HasChanges(std::string_view id, const BoxArtPanel& front, const BoxArtPanel& back) const {
    return !InOrder(BoxArtSide::Front, id, front) || !InOrder(BoxArtSide::Back, id, back) || front.changed ||
           back.changed;
}

std::vector<std::string> BoxArtThumbnails::SaveThumbnails(std::string_view id, BoxArtPanel& front,
                                                          BoxArtPanel& back) const {
    std::vector<std::string> messages;
    for (const auto& [side, panel] : {std::pair<BoxArtSide, BoxArtPanel*>{BoxArtSide::Front, &front},
                                      std::pair<BoxArtSide, BoxArtPanel*>{BoxArtSide::Back, &back}}) {
        // Whether the side needs writing is decided before anything is written.
        const bool toWrite = (!InOrder(side, id, *panel) || panel->changed) && !panel->picture.Empty();
        if (!toWrite)
            continue;
        if (auto message = SaveSide(side, id, *panel))
            messages.push_back(std::move(*message));
    }
    return messages;
}

std::optional<std::string> BoxArtThumbnails::SaveSide(BoxArtSide side, std::string_view id, BoxArtPanel& panel) const {
    const auto file = ThumbnailFile(side, id);
    if (!file) {
        panel.changed = false;
        return BadIdMessage(side, id);
    }
    const std::filesystem::path folder = paths_.SubFolder(ThumbnailFolder(side));
    const auto refused = [&] {
        panel.changed = false;
        return NotWritableMessage(side, folder);
    };
    std::error_code error;
    // create_directories reports no error when the folder already exists, so only a real failure
    // leads to refused.
    std::filesystem::create_directories(folder, error);
    if (error)
        return refused();
    // A folder that exists but refuses the file counts as one that could not be made; the old
    // thumbnail, if any, stays whole.
    const auto bytes = JpegCodec::Encode(panel.picture, JpegCodec::kThumbnailQuality);
    if (!bytes || !WriteFileAtomically(*file, *bytes))
        return refused();
    // changed is set after a successful write, so a later HasChanges still reports this side.
    panel.changed = true;
    // The copy runs only after the thumbnail itself is written, and its result is ignored.
    CopyForDistribution(side, id, *bytes);
    return std::nullopt;
}

// The copy is the thumbnail's own bytes written atomically, as copying the file would leave them.
void BoxArtThumbnails::CopyForDistribution(BoxArtSide side, std::string_view id, const std::string& bytes) const {
    const auto copy = DistributionCopy(side, id);
    std::error_code error;
    std::filesystem::create_directories(copy->parent_path(), error);
    if (!error)
        (void)WriteFileAtomically(*copy, bytes);
}

} // namespace vantrel
