// level: the level loader and the swept-sphere trace on the generated level. Loads it (no
// renderer, so no texture files), then a copy grown past 10 MB with repeated lightmaps, then
// times traces of the walker's sphere between random points of the hall.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "bench/SplitMix64.h"
#include "bench/Workload.h"
#include "demo/builders/SquashWorld.h"
#include "kernel/ByteReader.h"
#include "level/BspMap.h"

namespace {

constexpr int kDefaultTraces = 100000;
constexpr int kLoads = 5;
constexpr std::size_t kGrownBytes = 10u * 1024 * 1024;
constexpr float kWalkerRadius = 20.0f;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double TimeLoad(const char* path) {
  const auto start = std::chrono::steady_clock::now();
  BspMap map;
  map.Load(path);
  return MillisecondsSince(start);
}

// The level with its lightmap lump repeated at the end of the file until the file passes 10 MB.
std::vector<std::uint8_t> GrownLevel(std::vector<std::uint8_t> bytes) {
  ByteReader header(bytes);
  std::int32_t offset = 0, length = 0;
  header.Seek(8 + kLumpLightmaps * 8);
  header.ReadS32(offset);
  header.ReadS32(length);
  const std::vector<std::uint8_t> lightmaps(bytes.begin() + offset,
                                            bytes.begin() + offset + length);
  const auto newOffset = std::int32_t(bytes.size());
  std::size_t newLength = 0;
  while (bytes.size() < kGrownBytes) {
    bytes.insert(bytes.end(), lightmaps.begin(), lightmaps.end());
    newLength += lightmaps.size();
  }
  const std::int32_t table[2] = {newOffset, std::int32_t(newLength)};
  std::memcpy(&bytes[8 + kLumpLightmaps * 8], table, sizeof table);
  return bytes;
}

int RunLevel(const BenchOptions& options) {
  const int traces = options.CountOr(kDefaultTraces);
  const char* path = FindGeneratedLevel();
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) {
    std::fprintf(stderr, "pellix-bench level: %s not found (run in the build or run directory)\n",
                 path);
    return 2;
  }
  double loadMs = 0;
  for (int i = 0; i < kLoads; ++i) loadMs += TimeLoad(path) / kLoads;

  const std::vector<std::uint8_t> grown = GrownLevel(bytes);
  const std::string grownPath =
      (std::filesystem::temp_directory_path() / "pellix-bench-level-10mb.bsp").string();
  std::ofstream(grownPath, std::ios::binary)
      .write(reinterpret_cast<const char*>(grown.data()), std::streamsize(grown.size()));
  const double grownMs = TimeLoad(grownPath.c_str());
  std::filesystem::remove(grownPath);

  BspMap map;
  map.Load(path);
  // The hall: x and z 256 to 896, height 0 to 256; the sphere may start anywhere in it.
  SplitMix64 random(12345);
  auto point = [&random] {
    return Vector3(float(random.Range(256, 896)), float(random.Range(0, 256)),
                   float(random.Range(256, 896)));
  };
  int hits = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < traces; ++i)
    hits += map.Trace(point(), point(), kWalkerRadius).m_Fraction < 1;
  const double traceUs = MillisecondsSince(start) * 1000.0 / traces;
  std::printf(
      "{\"engine\":\"pellix\",\"workload\":\"level\",\"load_ms\":%.3f,\"grown_bytes\":%zu,"
      "\"grown_load_ms\":%.3f,\"traces\":%d,\"trace_us\":%.3f,\"trace_hits\":%d}\n",
      loadMs, grown.size(), grownMs, traces, traceUs, hits);
  return 0;
}

const WorkloadRegistration kLevel("level",
                                  "[--n TRACES]  load the generated level and a 10 MB copy, "
                                  "time sphere traces in its hall",
                                  RunLevel);

}  // namespace
