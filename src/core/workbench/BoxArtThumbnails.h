#pragma once

#include "core/database/MediaPaths.h"
#include "core/imaging/RgbImage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

enum class BoxArtSide { Front, Back };

// One box-art panel of the entry editor: the picture it shows (empty when it shows none) and
// whether the picture was put in or written since the panel was last cleared.
struct BoxArtPanel {
    RgbImage picture;
    bool changed = false;
};

// The rules of the entry editor's box-art thumbnails: bringing a picture to thumbnail size, which
// stored thumbnail a game shows, and the save step that writes the thumbnails and their copies in
// the folder updates are distributed from. Files are named after the game id and are only ever
// built from a well-formed one (32 hexadecimal digits); every file is replaced atomically.
class BoxArtThumbnails {
public:
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 140;
    static constexpr std::string_view kSaveQuestion = "Save your changes to the box art?";
    static constexpr std::string_view kSaveCaption = "Vantrel - Save Box Art Confirmation";

    explicit BoxArtThumbnails(MediaPaths paths);

    // The picture at thumbnail size: a 100 by 140 picture unchanged, any other resampled with the
    // Lanczos filter so that the whole picture fills the thumbnail, aspect ratio not kept. Empty
    // for an empty picture.
    static RgbImage TakePicture(const RgbImage& image);

    // media/xbox/thumbnails/<side>/<id>.jpg; none for an id that is not 32 hexadecimal digits.
    std::optional<std::filesystem::path> ThumbnailFile(BoxArtSide side, std::string_view id) const;
    // media/xbox/upd_xbox_recent/thumbnails/<side>/<id>.jpg, likewise.
    std::optional<std::filesystem::path> DistributionCopy(BoxArtSide side, std::string_view id) const;

    // The stored thumbnail of the side at its own size; empty when there is none or it cannot be
    // decoded, so that the panel shows "No Picture".
    RgbImage LoadThumbnail(BoxArtSide side, std::string_view id) const;

    // Whether the save step asks kSaveQuestion: a side was changed, or shows a picture that is not
    // stored yet.
    bool HasChanges(std::string_view id, const BoxArtPanel& front, const BoxArtPanel& back) const;

    // The save step after a Yes: writes each side that has changes and a picture, as a JPEG at
    // quality 80, and copies it into the distribution folder. A side that cannot be written gets
    // its message, in order, and its changed flag cleared; the other side is still written. A
    // failed copy is not reported.
    std::vector<std::string> SaveThumbnails(std::string_view id, BoxArtPanel& front, BoxArtPanel& back) const;

private:
    bool InOrder(BoxArtSide side, std::string_view id, const BoxArtPanel& panel) const;
    // The message when the side could not be written.
    std::optional<std::string> SaveSide(BoxArtSide side, std::string_view id, BoxArtPanel& panel) const;
    void CopyForDistribution(BoxArtSide side, std::string_view id, const std::string& bytes) const;

    MediaPaths paths_;
};

} // namespace vantrel
