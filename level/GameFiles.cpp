/*
 * Keeps an ordered list of folders and zip archives and answers name lookups across them. Methods
 * only append sources, and a source's position in the list is the index a Found carries, so a
 * Found stays usable while more sources are added. Find and FindIgnoringCase walk the list from
 * its end, while List walks it from the start and overwrites; both ways the latest source wins.
 * Read, FolderPath and SourceName then resolve that index against the same object.
 */
#include "level/GameFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "kernel/Kernel.h"
#include "level/LetterCase.h"
#include "level/SafeRelativePath.h"
#include "level/ZipArchive.h"

namespace fs = std::filesystem;

namespace {

// An empty path cannot be listed as a directory, so an empty folder with an empty name becomes
// ".". With only the folder empty the result stays relative: "" and "maps/a.bsp" give
// "maps/a.bsp".
fs::path InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name.empty() ? fs::path(".") : fs::path(name);
  return fs::path(folder) / name;
}

// The error_code overload keeps a missing or unreadable path from throwing; it just counts as no
// file.
bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

struct GameFiles::Source {
  std::string m_Name;                               // the folder or the archive's path
  std::unique_ptr<ZipArchive> m_Zip;                // null for a folder
  std::map<std::string, std::string> m_LowerNames;  // archives: lower-case name -> name
};

// Defaulted here, where Source is complete: the unique_ptrs in m_Sources need its full definition
// to destroy it.
GameFiles::GameFiles() = default;
GameFiles::~GameFiles() = default;
GameFiles::GameFiles(GameFiles&&) noexcept = default;
GameFiles& GameFiles::operator=(GameFiles&&) noexcept = default;

void GameFiles::AddFolder(const std::string& folder) {
  auto source = std::make_unique<Source>();
  source->m_Name = folder;
  m_Sources.push_back(std::move(source));
}

void GameFiles::AddArchive(const std::string& path) {
  std::string error;
  if (!TryAddArchive(path, error)) {
    Kernel::Fatal("Archive %.300s cannot be read: %.300s", path.c_str(), error.c_str());
  }
}

// The source joins the list only once it has opened and its names are indexed, so a failure leaves
// lookups as they were.
bool GameFiles::TryAddArchive(const std::string& path, std::string& error) {
  auto source = std::make_unique<Source>();
  source->m_Name = path;
  source->m_Zip = std::make_unique<ZipArchive>();
  if (!source->m_Zip->OpenFile(path, error)) return false;
  for (const std::string& refused : source->m_Zip->RefusedNames()) {
    Kernel::LogLine("Archive %s: member %s refused, its name leaves the archive", path.c_str(),
                    refused.c_str());
  }
  for (const std::string& name : source->m_Zip->Names()) {
    // emplace keeps the first entry, so of two members that differ only in case, FindIgnoringCase
    // reaches the one listed first.
    source->m_LowerNames.emplace(LowerCase(name), name);
  }
  m_Sources.push_back(std::move(source));
  return true;
}

void GameFiles::AddGameFolder(const std::string& folder) {
  // Added before the archives, so any archive of the folder hides a loose file of the same name.
  AddFolder(folder);
  std::vector<std::string> archives;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (EndsWithIgnoringCase(name, ".pk3") && IsFile(entry.path())) archives.push_back(name);
  }
  // A folder that cannot be opened gives an empty iteration, so the error is looked at after the
  // loop.
  if (error) Kernel::Fatal("Game folder %.300s cannot be read", folder.c_str());
  // Directory order is unspecified; sorting fixes which archive hides which. Names compare
  // character by character: "pak10.pk3" comes before "pak2.pk3", so pak2 wins where both hold a
  // name.
  std::sort(archives.begin(), archives.end());
  for (const std::string& archive : archives) {
    const std::string path = (fs::path(folder) / archive).string();
    std::string reason;
    if (!TryAddArchive(path, reason)) {
      Kernel::LogLine("Archive %s skipped: it cannot be read: %s", path.c_str(), reason.c_str());
    }
  }
}

bool GameFiles::Find(const std::string& name, Found& found) const {
  std::string path;
  if (!ToSafeRelativePath(name, path)) return false;
  for (int i = int(m_Sources.size()) - 1; i >= 0; --i) {
    const Source& source = *m_Sources[i];
    const bool present =
        source.m_Zip ? source.m_Zip->Contains(path) : IsFile(InFolder(source.m_Name, path));
    if (present) {
      found = {i, path};
      return true;
    }
  }
  return false;
}

bool GameFiles::FindIgnoringCase(const std::string& name, Found& found) const {
  std::string path;
  if (!ToSafeRelativePath(name, path)) return false;
  for (int i = int(m_Sources.size()) - 1; i >= 0; --i) {
    const Source& source = *m_Sources[i];
    if (source.m_Zip) {
      const auto match = source.m_LowerNames.find(LowerCase(path));
      if (match == source.m_LowerNames.end()) continue;
      found = {i, match->second};
      return true;
    }
    // Component by component, each matched against what the folder holds.
    fs::path actual;
    bool matched = true;
    // For "Maps/A.BSP" in a folder holding "maps/a.bsp", `actual` grows from empty to "maps" and
    // then "maps/a.bsp", taking the spelling on disk. On the first pass it is empty and the
    // source's own folder is listed.
    for (const fs::path& component : fs::path(path)) {
      const std::string wanted = LowerCase(component.string());
      std::error_code error;
      matched = false;
      for (const fs::directory_entry& entry :
           fs::directory_iterator(InFolder(source.m_Name, actual.string()), error)) {
        if (LowerCase(entry.path().filename().string()) == wanted) {
          actual /= entry.path().filename();
          matched = true;
          break;
        }
      }
      // One unmatched component rules out this source, and the search goes on with the one before
      // it.
      if (!matched) break;
    }
    if (matched && IsFile(InFolder(source.m_Name, actual.string()))) {
      // The generic form keeps "/" separators on every platform, as names in a Found have.
      found = {i, actual.generic_string()};
      return true;
    }
  }
  return false;
}

std::string GameFiles::FolderPath(const Found& found) const {
  const Source& source = *m_Sources[found.m_Source];
  return source.m_Zip ? std::string() : InFolder(source.m_Name, found.m_Name).string();
}

bool GameFiles::Read(const Found& found, std::uint64_t limit, std::vector<std::uint8_t>& bytes,
                     std::string& error) const {
  const Source& source = *m_Sources[found.m_Source];
  if (source.m_Zip) return source.m_Zip->Read(found.m_Name, limit, bytes, error);
  const fs::path path = InFolder(source.m_Name, found.m_Name);
  std::error_code sizeError;
  const std::uintmax_t size = fs::file_size(path, sizeError);
  // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
  // exactly `limit` bytes is accepted.
  if (sizeError || size > limit) {
    error =
        sizeError ? "it cannot be read" : "it has more than " + std::to_string(limit) + " bytes";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::size_t(size), 0);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
  // Catches both a failed open and a file that gives fewer bytes than its measured size.
  if (!in) {
    error = "it cannot be read";
    return false;
  }
  return true;
}

std::vector<GameFiles::Found> GameFiles::List(const std::string& folder,
                                              const std::string& extension) const {
  // The map supplies the name order and holds one Found per exact spelling, so "a.shader" and
  // "A.shader" are separate entries.
  std::map<std::string, Found> latest;
  const std::string prefix = folder + "/";
  for (int i = 0; i < int(m_Sources.size()); ++i) {
    const Source& source = *m_Sources[i];
    if (source.m_Zip) {
      for (const std::string& name : source.m_Zip->Names()) {
        // The second test drops deeper levels: for folder "scripts", "scripts/a.shader" stays and
        // "scripts/old/b.shader" goes.
        if (name.compare(0, prefix.size(), prefix) == 0 &&
            name.find('/', prefix.size()) == std::string::npos &&
            EndsWithIgnoringCase(name, extension)) {
          latest[name] = {i, name};
        }
      }
      continue;
    }
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(InFolder(source.m_Name, folder), error)) {
      const std::string name = prefix + entry.path().filename().string();
      if (EndsWithIgnoringCase(name, extension) && IsFile(entry.path())) latest[name] = {i, name};
    }
  }
  std::vector<Found> files;
  for (auto& [name, found] : latest) files.push_back(found);
  return files;
}

// The index must come from a successful lookup; a default Found holds -1, which is no source.
const std::string& GameFiles::SourceName(int source) const {
  return m_Sources[source]->m_Name;
}
