/*
 * Picks a decoder from a file's first four bytes. LoadImage reads them, closes the file and passes
 * on only its name, so the chosen reader opens it again from the start.
 */
#include "render/ImageFiles.h"

#include <cstdio>

#include "kernel/RegularFile.h"

ImageKind DetectImageKind(const unsigned char* b, std::size_t count) {
  if (count >= 2 && b[0] == 0x42 && b[1] == 0x4D) return ImageKind::Bmp;
  if (count >= 2 && b[0] == 10 && b[1] == 5) return ImageKind::Pcx;
  if (count >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageKind::Jpeg;
  // TGA has no signature, so header fields stand in: no ID text, no colour map, true-colour type 2
  // or run-length type 10.
  if (count >= 4 && b[0] == 0 && b[1] == 0 && (b[2] == 2 || b[2] == 10) && b[3] == 0) {
    return ImageKind::Tga;
  }
  return ImageKind::None;
}

std::optional<Image> LoadImage(const std::string& fileName) {
  unsigned char head[4] = {};
  std::size_t count = 0;
  if (std::FILE* file = OpenRegularFile(fileName.c_str(), "rb")) {
    count = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
  }
  // A file that can't be opened leaves count at 0, which fails every length test and gives no
  // image.
  switch (DetectImageKind(head, count)) {
    case ImageKind::Bmp:
      return ReadBmp(fileName);
    case ImageKind::Pcx:
      return ReadPcx(fileName);
    case ImageKind::Jpeg:
      return ReadJpeg(fileName);
    case ImageKind::Tga:
      return ReadTga(fileName);
    case ImageKind::None:
      break;
  }
  return std::nullopt;
}
