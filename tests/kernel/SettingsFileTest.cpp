/*
 * Checks how the kernel saves its settings to settings.ini and reads them back from good, absent
 * and damaged files. The fixture writes a valid file before it builds the kernel; a test then
 * replaces or removes that file and calls LoadSettings on the same kernel. The damaged files form
 * a table of texts with the values expected from each, run through one parameterised test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "KernelFixture.h"
#include "kernel/Kernel.h"

namespace {

class SettingsFileTest : public KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    WriteFile("settings.ini", SettingsText(0, 1, 640, 480, 32));
    m_Kernel = std::make_unique<Kernel>(&m_Module);
  }
  void TearDown() override {
    m_Kernel.reset();
    KernelFixture::TearDown();
  }

  std::unique_ptr<Kernel> m_Kernel;
};

TEST_F(SettingsFileTest, SaveWritesFiveKeysPaddedToTenCharactersThenTabAndValue) {
  m_Kernel->m_UseDirectX = 1;
  m_Kernel->m_Display = {false, 1024, 768, 16};
  m_Kernel->SaveSettings();
  EXPECT_EQ(ReadFile("settings.ini"),
            "DirectX   =\t1\nWindowed  =\t0\nWidth     =\t1024\nHeight    =\t768\n"
            "BitDepth  =\t16\n");
  // Cleared so that the values checked below can only have come from the file.
  m_Kernel->m_Display = {};
  ASSERT_TRUE(m_Kernel->LoadSettings());
  EXPECT_EQ(m_Kernel->m_Display.m_Width, 1024);
  EXPECT_FALSE(m_Kernel->m_Display.m_Windowed);
}

TEST_F(SettingsFileTest, MissingFileLoadsNothing) {
  std::remove("settings.ini");
  // 123 is in no file here, so finding it afterwards shows that a failed load leaves the settings
  // alone.
  m_Kernel->m_Display.m_Width = 123;
  EXPECT_FALSE(m_Kernel->LoadSettings());
  EXPECT_EQ(m_Kernel->m_Display.m_Width, 123);
}

// A directory under the settings file's name is no settings file: the dialog must still be asked.
TEST_F(SettingsFileTest, DirectoryNamedLikeTheFileLoadsNothing) {
  std::remove("settings.ini");
  // On Linux fopen can open a directory for reading and only the read fails, so a successful open
  // does not prove there is a file.
  ASSERT_EQ(mkdir("settings.ini", 0755), 0);
  m_Kernel->m_Display.m_Width = 123;
  EXPECT_FALSE(m_Kernel->LoadSettings());
  EXPECT_EQ(m_Kernel->m_Display.m_Width, 123);
  rmdir("settings.ini");
}

struct DamagedFile {
  const char* name;
  std::string text;
  int directX, windowed, width, height, bitDepth;
};

class DamagedSettingsTest : public SettingsFileTest,
                            public ::testing::WithParamInterface<DamagedFile> {};

// A file the program did not write never crashes it: missing lines and words read as 0, values
// are read the way atoi reads them, the rest of an over-long line is skipped.
TEST_P(DamagedSettingsTest, ReadsWhatItCanAndZeroForTheRest) {
  const DamagedFile& file = GetParam();
  WriteFile("settings.ini", file.text);
  ASSERT_TRUE(m_Kernel->LoadSettings());
  EXPECT_EQ(m_Kernel->m_UseDirectX, file.directX);
  EXPECT_EQ(m_Kernel->m_Display.m_Windowed, file.windowed == 1);
  EXPECT_EQ(m_Kernel->m_Display.m_Width, file.width);
  EXPECT_EQ(m_Kernel->m_Display.m_Height, file.height);
  EXPECT_EQ(m_Kernel->m_Display.m_BitDepth, file.bitDepth);
}

// Values go by position: line n holds setting n and its third word is the value. In MissingValues
// the blank third line therefore counts as the width, giving 0. In LongFirstWord the 300 letters
// fill the 255 characters kept of a line, so "= 5" is lost and DirectX reads 0. BinaryJunk passes
// its length, 8, because the string would otherwise end at the zero byte; the 7 behind that byte
// is not read.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsTest,
    ::testing::Values(
        DamagedFile{"Empty", "", 0, 0, 0, 0, 0},
        DamagedFile{"TwoLines", "DirectX = 1\nWindowed = 1\n", 1, 1, 0, 0, 0},
        DamagedFile{"MissingValues", "DirectX =\nWindowed\n\nHeight = 600\nBitDepth = 32", 0, 0, 0,
                    600, 32},
        DamagedFile{"KeysNotChecked", "a b 1\nc d 1\ne f 800\ng h 600\ni j 16\n", 1, 1, 800, 600,
                    16},
        DamagedFile{"AtoiRules", "D = -3x\nW = +1\nW = 12abc\nH = abc\nB = 99999999999999\n", -3, 1,
                    12, 0, 2147483647},
        DamagedFile{"LongLine",
                    "DirectX = 1 " + std::string(1000, 'x') + "\nWindowed = 1\nWidth = 800\n" +
                        "Height = 600\nBitDepth = 32\n",
                    1, 1, 800, 600, 32},
        DamagedFile{"LongFirstWord", std::string(300, 'k') + " = 5\nW = 1\nW = 2\nH = 3\nB = 4\n",
                    0, 1, 2, 3, 4},
        DamagedFile{"BinaryJunk", std::string("\x01\xff\0 = 7\n", 8) + "x y 1\n", 0, 1, 0, 0, 0}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return info.param.name; });

}  // namespace
