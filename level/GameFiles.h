#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZipArchive;

// The files a level names (textures, shader scripts, the level itself), looked up in folders and
// zip archives. A later source hides the same name in an earlier one; names are relative with
// "/" separators. Folders and archives are untrusted: no name leaves its source.
class GameFiles {
 public:
  // One file found: the source that holds it and its name there.
  struct Found {
    int m_Source = -1;
    std::string m_Name;
  };

  GameFiles();
  ~GameFiles();
  GameFiles(GameFiles&&) noexcept;
  GameFiles& operator=(GameFiles&&) noexcept;

  // Loose files below a folder ("" is the working directory; its names stay relative).
  void AddFolder(const std::string& folder);
  // Raises a fatal error naming the archive when it cannot be read.
  void AddArchive(const std::string& path);
  // The folder's loose files, then each of its .pk3 archives in name order, as the game reads it;
  // an archive that cannot be read is logged and passed over.
  void AddGameFolder(const std::string& folder);

  // The file of exactly this name in the latest source that has it.
  bool Find(const std::string& name, Found& found) const;
  // The same with any letter case in every component of the name, as a last resort.
  bool FindIgnoringCase(const std::string& name, Found& found) const;
  // A path that the image loaders can open directly, or "" for a file inside an archive.
  std::string FolderPath(const Found& found) const;
  // The whole file, up to `limit` bytes; false with the reason otherwise.
  bool Read(const Found& found, std::uint64_t limit, std::vector<std::uint8_t>& bytes,
            std::string& error) const;
  // Every file directly in `folder` whose name ends in `extension`, each name once (from the
  // latest source that has it), in name order.
  std::vector<Found> List(const std::string& folder, const std::string& extension) const;
  // Describes a source for messages: the folder or archive path.
  const std::string& SourceName(int source) const;

 private:
  struct Source;
  // False with the reason when the archive cannot be read.
  bool TryAddArchive(const std::string& path, std::string& error);
  std::vector<std::unique_ptr<Source>> m_Sources;
};
