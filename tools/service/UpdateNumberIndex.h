#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace vantrel::service {

// Finds the published game that carries an update number, by reading the published update files
// (gzip one-game documents named <id>.upd). Safe to use from several request threads.
//
// The files are read at start-up and read again when they change: a look-up first compares the
// folder's stamp (modification time, size, inode), which changes whenever a file is added, removed
// or renamed into place, as the publish script does; then only files whose own stamp changed are
// read. A file overwritten in place leaves the folder's stamp alone, so every file's stamp is also
// checked at least once every kFullCheckInterval. A stamp younger than kRacyWindow is not trusted,
// because file times advance in clock ticks and a second change within the same tick would
// otherwise go unseen.
class UpdateNumberIndex {
public:
    static constexpr std::chrono::milliseconds kRacyWindow{50};
    static constexpr std::chrono::seconds kFullCheckInterval{1};

    explicit UpdateNumberIndex(std::filesystem::path dataFolder);
    ~UpdateNumberIndex();
    UpdateNumberIndex(const UpdateNumberIndex&) = delete;
    UpdateNumberIndex& operator=(const UpdateNumberIndex&) = delete;

    // The id of the published game with that update number, empty when there is none. When several
    // games carry it, the one whose file name sorts first.
    std::string GameIdFor(std::uint16_t updateNumber);
    // How many published files hold a usable game.
    size_t GameCount();

private:
    struct Stamp {
        std::timespec modified{};
        std::uintmax_t size = 0;
        std::uintmax_t inode = 0;

        bool operator==(const Stamp& other) const;
        bool IsSettled(std::chrono::system_clock::time_point now) const;
    };
    struct Entry {
        Stamp stamp;
        std::string id;
        // Empty when the file holds no usable game.
        std::optional<std::uint16_t> updateNumber;
    };

    static std::optional<Stamp> StampOf(const std::filesystem::path& path, bool regularFile);
    void Refresh();
    // Whether every stamp seen could be trusted.
    bool CheckFiles(std::chrono::system_clock::time_point now);
    Entry ReadEntry(const std::filesystem::path& file, const Stamp& stamp) const;

    std::filesystem::path dataFolder_;
    // Where a file is decompressed for the document reader.
    std::filesystem::path scratchFolder_;
    std::mutex mutex_;
    // By file name, so that the first of several games with one number is well defined.
    std::map<std::string, Entry> entries_;
    // The folder's stamp when the files were last checked; empty when it cannot be trusted.
    std::optional<Stamp> folderStamp_;
    std::chrono::steady_clock::time_point nextFullCheck_;
};

} // namespace vantrel::service
