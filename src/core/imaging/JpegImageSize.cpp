#include "core/imaging/JpegImageSize.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace vantrel {
namespace {

// The library reports a fatal error by calling error_exit, which must not return: it jumps back
// to the reader, which gives up on the file.
struct JumpingErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JumpingErrorManager*>(info->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The decompressor lives outside the function that sets the jump, so its state is well defined
// after a jump back; the function itself holds no C++ objects with destructors, which a jump skips.
struct HeaderReader {
    jpeg_decompress_struct info{};
    JumpingErrorManager errors{};
};

bool ReadHeader(HeaderReader& reader, std::FILE* file, ImageSize& size) {
    reader.info.err = jpeg_std_error(&reader.errors.base);
    reader.errors.base.error_exit = JumpBack;
    reader.errors.base.output_message = IgnoreMessage;
    if (setjmp(reader.errors.jump) != 0) {
        jpeg_destroy_decompress(&reader.info);
        return false;
    }
    jpeg_create_decompress(&reader.info);
    jpeg_stdio_src(&reader.info, file);
    jpeg_read_header(&reader.info, TRUE);
    size.width = static_cast<int>(reader.info.image_width);
    size.height = static_cast<int>(reader.info.image_height);
    jpeg_destroy_decompress(&reader.info);
    return true;
}

} // namespace

std::optional<ImageSize> ReadJpegImageSize(const std::filesystem::path& path) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    HeaderReader reader;
    ImageSize size;
    if (!file || !ReadHeader(reader, file.get(), size))
        return std::nullopt;
    return size;
}

} // namespace vantrel
