#pragma once

#include <cstdint>
#include <string>

class PhysicsWorld;

// A fingerprint of a world's state: the bit patterns of every body's position and rotation, in
// body order. Two runs give the same hash only if they end bit for bit alike, so a pinned hash
// catches any change to the results, including one that shifts every run the same way.
std::uint64_t HashWorldState(const PhysicsWorld& world);

// The hash as sixteen hexadecimal digits.
std::string FormatWorldHash(std::uint64_t hash);
