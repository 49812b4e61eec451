#include "core/imaging/JpegCodec.h"

#include "core/support/FileIo.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace vantrel {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return; the default one ends
// the process. Ours keeps the message and jumps back to the call that started the work. Everything
// that outlives the jump lives in the caller's state, outside the frame that set the jump, and no
// C++ object with a destructor lies between the two.
struct ErrorTrap {
    // First, so that libjpeg's pointer to the manager is a pointer to the trap.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Warnings about damaged data would go to the standard error stream; the picture decoded so far is
// kept instead, as libjpeg intends.
void IgnoreMessage(j_common_ptr) {}

jpeg_error_mgr* InstallTrap(ErrorTrap& trap) {
    jpeg_error_mgr* manager = jpeg_std_error(&trap.manager);
    manager->error_exit = JumpBack;
    manager->output_message = IgnoreMessage;
    trap.message[0] = '\0';
    return manager;
}

struct EncodeState {
    jpeg_compress_struct info{};
    ErrorTrap trap{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool RunEncode(EncodeState& state, const RgbImage& image, int quality) {
    state.info.err = InstallTrap(state.trap);
    if (setjmp(state.trap.jump)) {
        jpeg_destroy_compress(&state.info);
        return false;
    }
    jpeg_create_compress(&state.info);
    jpeg_mem_dest(&state.info, &state.buffer, &state.size);
    state.info.image_width = static_cast<JDIMENSION>(image.width);
    state.info.image_height = static_cast<JDIMENSION>(image.height);
    state.info.input_components = 3;
    state.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&state.info);
    jpeg_set_quality(&state.info, quality, TRUE);
    jpeg_start_compress(&state.info, TRUE);
    while (state.info.next_scanline < state.info.image_height) {
        // libjpeg's row type is not const, but compressing only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(image.At(0, static_cast<int>(state.info.next_scanline)));
        jpeg_write_scanlines(&state.info, &row, 1);
    }
    jpeg_finish_compress(&state.info);
    jpeg_destroy_compress(&state.info);
    return true;
}

struct DecodeState {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    RgbImage image;
    bool tooLarge = false;
};

bool RunDecode(DecodeState& state, std::string_view bytes) {
    state.info.err = InstallTrap(state.trap);
    if (setjmp(state.trap.jump)) {
        jpeg_destroy_decompress(&state.info);
        return false;
    }
    jpeg_create_decompress(&state.info);
    jpeg_mem_src(&state.info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&state.info, TRUE);
    state.info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&state.info);
    if (static_cast<long>(state.info.output_width) * static_cast<long>(state.info.output_height) >
        JpegCodec::kMaxPixels) {
        state.tooLarge = true;
        jpeg_destroy_decompress(&state.info);
        return false;
    }
    jpeg_start_decompress(&state.info);
    state.image = RgbImage(static_cast<int>(state.info.output_width), static_cast<int>(state.info.output_height));
    while (state.info.output_scanline < state.info.output_height) {
        JSAMPROW row = state.image.At(0, static_cast<int>(state.info.output_scanline));
        jpeg_read_scanlines(&state.info, &row, 1);
    }
    jpeg_finish_decompress(&state.info);
    jpeg_destroy_decompress(&state.info);
    return true;
}

} // namespace

std::expected<std::string, Error> JpegCodec::Encode(const RgbImage& image, int quality) {
    if (image.Empty())
        return std::unexpected(MakeError(ErrorCode::BadFormat, "an empty picture cannot be encoded"));
    EncodeState state;
    const bool encoded = RunEncode(state, image, quality);
    std::string bytes;
    if (encoded)
        bytes.assign(reinterpret_cast<const char*>(state.buffer), state.size);
    // libjpeg-turbo takes the output buffer with malloc and leaves it to the caller.
    std::free(state.buffer);
    if (!encoded)
        return std::unexpected(MakeError(ErrorCode::WriteFailed, std::string("JPEG encoding: ") + state.trap.message));
    return bytes;
}

std::expected<RgbImage, Error> JpegCodec::Decode(std::string_view bytes) {
    DecodeState state;
    if (!RunDecode(state, bytes)) {
        std::string reason = state.tooLarge ? "the picture is too large" : state.trap.message;
        return std::unexpected(
            MakeError(state.tooLarge ? ErrorCode::TooLarge : ErrorCode::BadFormat, "JPEG decoding: " + reason));
    }
    return std::move(state.image);
}

std::expected<void, Error> JpegCodec::Save(const std::filesystem::path& path, const RgbImage& image, int quality) {
    auto bytes = Encode(image, quality);
    if (!bytes)
        return std::unexpected(bytes.error());
    return WriteFileAtomically(path, *bytes);
}

std::expected<RgbImage, Error> JpegCodec::Load(const std::filesystem::path& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    auto image = Decode(*bytes);
    if (!image)
        return std::unexpected(MakeError(image.error().code, path.string() + ": " + image.error().message));
    return image;
}

} // namespace vantrel
