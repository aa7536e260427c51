// JPEG images through libjpeg. Errors inside the library return here instead of ending the
// program (the library's own handler calls exit), and a file that ends before its last scanline,
// or a scan whose data ends before its last block, gives no image rather than a half-grey one.
// The file is hostile until decoded: the picture size is checked as soon as the header is read,
// the library's own buffers are capped, and decoding stops at the first sign that the data ran
// out instead of filling a claimed picture with nothing (a few hundred bytes can claim 4096 x
// 4096 pixels in ten scans, each of which the library would otherwise walk to its end).

#include <sys/stat.h>

#include <algorithm>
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
#include "kernel/RegularFile.h"
#include "render/ImageFiles.h"

namespace {

// A progressive picture keeps every coefficient in memory while its scans arrive; this allows a
// few thousand pixels square and refuses the gigabytes a forged header can ask for.
constexpr long kMaxLibraryMemory = 96L * 1024 * 1024;
// Real progressive files have about ten scans; thousands of tiny ones each walk the whole picture.
constexpr int kMaxScans = 256;
// With Huffman coding, the first scan that carries a block spends at least one bit on it (its DC
// value in a progressive file, its DC value and end of block in a sequential one).
constexpr long kMaxBlocksPerFileByte = 8;

struct ErrorManager {
  jpeg_error_mgr library;
  std::jmp_buf escape;
};

[[noreturn]] void EscapeOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

// Warnings are not printed; the ones that matter end the decoding at once, as errors do: the file
// ended early, or a scan's data ended at a marker before all its blocks were decoded (an encoder
// never writes that; the library would decode the rest of the scan as nothing). Going on would
// cost more than the time: past the end the library answers every request for data with a fake
// end marker two bytes long, so skipping a marker segment that claims 64 KB the file does not
// have asks the file for more data thirty thousand times.
void EscapeOnTruncation(j_common_ptr info, int level) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  const int code = errors->library.msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
    std::longjmp(errors->escape, 1);
  }
}

// Called while the library reads a multi-scan file: scans too many to be a real picture are not
// worth decoding.
void AbandonEndlessScans(j_common_ptr common) {
  const auto* info = reinterpret_cast<j_decompress_ptr>(common);
  if (info->input_scan_number > kMaxScans) {
    std::longjmp(reinterpret_cast<ErrorManager*>(common->err)->escape, 1);
  }
}

// Everything touched between setjmp and a longjmp lives outside this frame's locals, so nothing
// the decoder changed is lost or left undefined when it jumps back.
struct Decoder {
  jpeg_decompress_struct info;
  ErrorManager errors;
  jpeg_progress_mgr progress;
  Image image;
};

// The first scanline is the top of the picture; images are kept bottom row first.
void PutBottomRowFirst(Image& image) {
  const std::size_t rowBytes = std::size_t{image.m_Width} * image.m_Components;
  auto top = image.m_Pixels.begin();
  auto bottom = image.m_Pixels.end() - static_cast<std::ptrdiff_t>(rowBytes);
  for (; top < bottom; top += rowBytes, bottom -= rowBytes) {
    std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(rowBytes), bottom);
  }
}

// A file of several scans has the library keep every block of the picture from the start; a few
// hundred bytes claiming thousands of pixels square would cost that buffer, tens of megabytes
// allocated and touched, before the first scan runs out. A Huffman-coded file too short to carry
// one bit per claimed block is refused before that, whatever its scans, so the picture itself
// can be allocated once at its full size. Arithmetic coding has no such floor: its buffer is left
// to the library's memory cap.
bool CanHoldItsBlocks(jpeg_decompress_struct& info, long fileBytes) {
  if (info.arith_code) return true;
  long blocks = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& component = info.comp_info[c];
    blocks += static_cast<long>(component.width_in_blocks) * component.height_in_blocks;
  }
  return blocks <= fileBytes * kMaxBlocksPerFileByte;
}

bool Decode(Decoder& decoder, long fileBytes) {
  jpeg_decompress_struct& info = decoder.info;
  jpeg_read_header(&info, TRUE);
  if (!IsAcceptableImageSize(info.image_width, info.image_height)) return false;
  if (!CanHoldItsBlocks(info, fileBytes)) return false;
  // Colour pictures come out as RGB, grey ones stay grey; CMYK has no RGB form in the library.
  if (info.jpeg_color_space == JCS_GRAYSCALE) {
    info.out_color_space = JCS_GRAYSCALE;
  } else if (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB) {
    info.out_color_space = JCS_RGB;
  } else {
    return false;
  }
  jpeg_start_decompress(&info);

  Image& image = decoder.image;
  image.m_Width = static_cast<std::uint16_t>(info.output_width);
  image.m_Height = static_cast<std::uint16_t>(info.output_height);
  image.m_Components = static_cast<std::uint16_t>(info.output_components);
  const std::size_t rowBytes = std::size_t{image.m_Width} * image.m_Components;
  // One allocation of the full picture, never a second copy while it grows; only the rows really
  // decoded are touched, so a short file never costs its claimed size.
  image.m_Pixels.reserve(rowBytes * image.m_Height);
  while (info.output_scanline < info.output_height) {
    image.m_Pixels.resize(image.m_Pixels.size() + rowBytes);
    JSAMPROW row = &image.m_Pixels[image.m_Pixels.size() - rowBytes];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  PutBottomRowFirst(image);
  return true;
}

long FileBytes(std::FILE* file) {
  struct stat status {};
  return fstat(fileno(file), &status) == 0 ? static_cast<long>(status.st_size) : 0;
}

}  // namespace

std::optional<Image> ReadJpeg(const std::string& fileName) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularFile(fileName.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    Kernel::Log("Unable to load %s JPEG File!", fileName.c_str());
    return std::nullopt;
  }

  auto decoder = std::make_unique<Decoder>();
  decoder->info.err = jpeg_std_error(&decoder->errors.library);
  decoder->errors.library.error_exit = EscapeOnError;
  decoder->errors.library.emit_message = EscapeOnTruncation;
  if (setjmp(decoder->errors.escape) != 0) {
    jpeg_destroy_decompress(&decoder->info);
    return std::nullopt;
  }
  jpeg_create_decompress(&decoder->info);
  decoder->info.mem->max_memory_to_use = kMaxLibraryMemory;
  decoder->progress.progress_monitor = AbandonEndlessScans;
  decoder->info.progress = &decoder->progress;
  jpeg_stdio_src(&decoder->info, file.get());
  const bool decoded = Decode(*decoder, FileBytes(file.get()));
  jpeg_destroy_decompress(&decoder->info);
  if (!decoded) return std::nullopt;
  return std::move(decoder->image);
}
