#pragma once

// Zip archives built by the tests, sound or damaged on purpose.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using ZipMembers = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// Writes the members, in order, as a zip archive; the test fails when it cannot.
void WriteZip(const std::string& path, const ZipMembers& members);
std::vector<std::uint8_t> Bytes(const std::string& text);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
// Sets every member's uncompressed size, in its local and its central header, to `size`.
void ClaimSize(std::vector<std::uint8_t>& archive, std::uint32_t size);
