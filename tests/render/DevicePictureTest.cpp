// The Direct3D stand-in's picture decoder refuses what the engine's own readers refuse: files
// too short for the picture their header claims.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/device/PictureDecoder.h"
#include "render/ImageFileWriters.h"
#include "render/ImageFiles.h"

namespace {

bool EngineReads(const Bytes& file) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("pellix-device-picture-" +
       std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  WriteBytes(path, file);
  const bool read = bool(LoadImage(path.string()));
  std::filesystem::remove(path);
  return read;
}

bool DeviceDecodes(const Bytes& file) {
  return bool(platform::DecodePicture(file.data(), file.size()));
}

// A small JPEG whose frame header claims 8192 x 8192 pixels.
Bytes JpegClaimingTheLargestSide() {
  Bytes jpeg = MakeJpeg(16, 16, 3, {200, 10, 10}, {10, 10, 200});
  const std::uint8_t startOfFrame[] = {0xFF, 0xC0};
  auto frame =
      std::search(jpeg.begin(), jpeg.end(), std::begin(startOfFrame), std::end(startOfFrame));
  if (frame == jpeg.end()) {
    ADD_FAILURE() << "no frame header";
    return jpeg;
  }
  frame[5] = frame[7] = 0x20;
  frame[6] = frame[8] = 0x00;
  return jpeg;
}

TEST(DevicePicture, RefusesWhatTheEngineReadersRefuseAndDecodesWhatTheyRead) {
  const Bytes rgb(48 * 3, 90);
  struct Case {
    const char* name;
    Bytes whole;
  };
  const Case cases[] = {
      {"tga2", MakeTga(2, 32, 8, 6, Bytes(8 * 6 * 4, 77))},
      {"tga10", MakeTga(10, 24, 8, 6, Bytes(8 * 6 * 4, 77))},
      {"bmp32", MakeBmp(32, 8, 6, false, rgb)},
      {"bmp8", MakeBmp(8, 8, 6, false, rgb)},
      {"jpeg", MakeJpeg(64, 64, 3, {200, 10, 10}, {10, 10, 200})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(EngineReads(c.whole));
    EXPECT_TRUE(DeviceDecodes(c.whole));
    for (std::size_t cut : {std::size_t{1}, std::size_t{20}, c.whole.size() / 3}) {
      const Bytes shorter(c.whole.begin(), c.whole.end() - static_cast<std::ptrdiff_t>(cut));
      SCOPED_TRACE(shorter.size());
      EXPECT_FALSE(EngineReads(shorter));
      EXPECT_FALSE(DeviceDecodes(shorter));
    }
  }
  // A PNM picture of 596 x 19 in 18 bytes made the picture library read past their end.
  const std::string pnm = "P6\n596\n19\n596\n1910";
  EXPECT_FALSE(DeviceDecodes(Bytes(pnm.begin(), pnm.end())));
  // Once a purple floor of a gigabyte in the stand-in.
  const Bytes claiming = JpegClaimingTheLargestSide();
  EXPECT_LT(claiming.size(), 1000u);
  EXPECT_FALSE(EngineReads(claiming));
  EXPECT_FALSE(DeviceDecodes(claiming));
}

}  // namespace
