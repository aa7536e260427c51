// JPEG images through libjpeg. Errors inside the library return here instead of ending the
// program (the library's own handler calls exit), and a file that ends before its last scanline
// gives no image rather than a half-grey one.

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <memory>

// libjpeg's headers expect size_t and FILE to be declared before them.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "kernel/Kernel.h"
#include "render/ImageFiles.h"

namespace {

struct ErrorManager {
  jpeg_error_mgr library;
  std::jmp_buf escape;
  bool truncated = false;
};

[[noreturn]] void EscapeOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

// Warnings are not printed; the one that matters, premature end of data, marks the file bad.
void NoteWarning(j_common_ptr info, int level) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  if (level < 0 && errors->library.msg_code == JWRN_JPEG_EOF) errors->truncated = true;
}

// Everything touched between setjmp and a longjmp lives outside this frame's locals, so nothing
// the decoder changed is lost or left undefined when it jumps back.
struct Decoder {
  jpeg_decompress_struct info;
  ErrorManager errors;
  Image image;
};

bool Decode(Decoder& decoder) {
  jpeg_decompress_struct& info = decoder.info;
  jpeg_read_header(&info, TRUE);
  // Colour pictures come out as RGB, grey ones stay grey; CMYK has no RGB form in the library.
  if (info.jpeg_color_space == JCS_GRAYSCALE) {
    info.out_color_space = JCS_GRAYSCALE;
  } else if (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB) {
    info.out_color_space = JCS_RGB;
  } else {
    return false;
  }
  jpeg_start_decompress(&info);
  if (!IsAcceptableImageSize(info.output_width, info.output_height)) return false;

  Image& image = decoder.image;
  image.m_Width = static_cast<std::uint16_t>(info.output_width);
  image.m_Height = static_cast<std::uint16_t>(info.output_height);
  image.m_Components = static_cast<std::uint16_t>(info.output_components);
  const std::size_t rowBytes = std::size_t{image.m_Width} * image.m_Components;
  image.m_Pixels.resize(rowBytes * image.m_Height);
  // The first scanline is the top of the picture; images are kept bottom row first.
  while (info.output_scanline < info.output_height && !decoder.errors.truncated) {
    JSAMPROW row = &image.m_Pixels[(image.m_Height - 1 - info.output_scanline) * rowBytes];
    jpeg_read_scanlines(&info, &row, 1);
  }
  if (decoder.errors.truncated) return false;
  jpeg_finish_decompress(&info);
  return !decoder.errors.truncated;
}

}  // namespace

std::optional<Image> ReadJpeg(const std::string& fileName) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    Kernel::Log("Unable to load %s JPEG File!", fileName.c_str());
    return std::nullopt;
  }

  auto decoder = std::make_unique<Decoder>();
  decoder->info.err = jpeg_std_error(&decoder->errors.library);
  decoder->errors.library.error_exit = EscapeOnError;
  decoder->errors.library.emit_message = NoteWarning;
  if (setjmp(decoder->errors.escape) != 0) {
    jpeg_destroy_decompress(&decoder->info);
    return std::nullopt;
  }
  jpeg_create_decompress(&decoder->info);
  jpeg_stdio_src(&decoder->info, file.get());
  const bool decoded = Decode(*decoder);
  jpeg_destroy_decompress(&decoder->info);
  if (!decoded) return std::nullopt;
  return std::move(decoder->image);
}
