#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace vantrel::fuzz {

// A folder of its own for one fuzzing process, for the readers that take a path rather than bytes:
// made below the system's temporary folder ($TMPDIR) on first use and removed with its files when
// the process ends normally. A process stopped by a fault leaves it behind ("vantrel-fuzz-*"), which
// is why scripts/fuzz points $TMPDIR into a folder of its own that it removes afterwards.
class FuzzScratch {
public:
    static const std::filesystem::path& Folder();

    // Writes the bytes to the file of that path below the folder, creating its folders and
    // replacing any file there; throws when the file system refuses, which is no finding of the
    // reader under test but a broken machine.
    static std::filesystem::path Write(std::string_view relative, std::string_view bytes);

    // Removes everything below the folder, so that an input never sees files left by the last.
    static void Clear();
};

// The fuzzer's input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace vantrel::fuzz
