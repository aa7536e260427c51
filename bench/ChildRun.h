#pragma once

#include <string>
#include <vector>

// Workloads that gather other workloads' figures run this program again, one run per line, so
// that every run starts from a fresh process.

// This program's own path.
std::string SelfPath();
// Runs this program with these arguments and returns its standard output, or "" when it failed.
std::string RunChild(const std::string& self, const std::vector<std::string>& arguments);
// The number after "key": in a result line; negative when absent.
double ReadField(const std::string& line, const std::string& key);
// The text in quotes after "key": in a result line; empty when absent.
std::string ReadText(const std::string& line, const std::string& key);
// The median of the values; -1 for none.
double MedianOf(std::vector<double> values);
