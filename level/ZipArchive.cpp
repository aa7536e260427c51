/*
 * Opens a zip from a path or from memory through libzip, then indexes its members once, so that
 * lookups and reads need no further scan of the directory. Both open paths end in IndexMembers,
 * which fills the name lists and the map from accepted path to archive index. Read depends on that
 * map and goes through the same libzip handle, which stays open until the destructor.
 */
#include "level/ZipArchive.h"

#include <zip.h>

#include "level/SafeRelativePath.h"

namespace {

// Far more members than any game archive holds, few enough that the index stays small.
constexpr zip_int64_t kMaxMembers = 1 << 18;

std::string ErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // Copied into a string because the text belongs to the error object, which the next call
  // releases.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

ZipArchive::~ZipArchive() {
  // Discarding closes the handle without writing anything back; it also covers an archive that
  // opened but failed indexing.
  if (m_Zip) zip_discard(m_Zip);
}

bool ZipArchive::OpenFile(const std::string& path, std::string& error) {
  int code = 0;
  m_Zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!m_Zip) {
    error = ErrorText(code);
    return false;
  }
  return IndexMembers(error);
}

bool ZipArchive::OpenMemory(const std::uint8_t* data, std::size_t size, std::string& error) {
  zip_error_t openError;
  zip_error_init(&openError);
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &openError);
  if (source) m_Zip = zip_open_from_source(source, ZIP_RDONLY, &openError);
  if (!m_Zip) {
    error = zip_error_strerror(&openError);
    // A successful open hands the source to the archive; after a failed one it is still ours to
    // free.
    if (source) zip_source_free(source);
  }
  zip_error_fini(&openError);
  return m_Zip && IndexMembers(error);
}

bool ZipArchive::IndexMembers(std::string& error) {
  const zip_int64_t count = zip_get_num_entries(m_Zip, 0);
  if (count < 0 || count > kMaxMembers) {
    error = "it lists " + std::to_string(count) + " members, more than the " +
            std::to_string(kMaxMembers) + " an archive may hold";
    return false;
  }
  // The map stores i itself, since skipped folders, refused names and duplicates make positions in
  // m_Names differ from archive indices.
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(m_Zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
    if (!raw) continue;
    const std::string name = raw;
    if (name.empty() || name.back() == '/') continue;  // a folder
    std::string path;
    if (!ToSafeRelativePath(name, path)) {
      m_Refused.push_back(name);
      continue;
    }
    // The first of two members with one name is the one read, as for any later lookup.
    if (m_Index.emplace(path, zip_uint64_t(i)).second) m_Names.push_back(path);
  }
  return true;
}

bool ZipArchive::Read(const std::string& name, std::uint64_t limit,
                      std::vector<std::uint8_t>& bytes, std::string& error) const {
  const auto found = m_Index.find(name);
  if (found == m_Index.end()) {
    error = "no member " + name;
    return false;
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  // A successful stat may still leave the size unset, so its valid bit is tested too.
  if (zip_stat_index(m_Zip, found->second, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    error = "member " + name + " has no readable size";
    return false;
  }
  if (stat.size > limit) {
    error = "member " + name + " claims " + std::to_string(stat.size) + " bytes, more than the " +
            std::to_string(limit) + " allowed";
    return false;
  }
  zip_file_t* file = zip_fopen_index(m_Zip, found->second, 0);
  if (!file) {
    error = "member " + name + " cannot be opened: " + zip_strerror(m_Zip);
    return false;
  }
  bytes.assign(std::size_t(stat.size), 0);
  std::uint64_t done = 0;
  // One call may return fewer bytes than asked; zero or a negative result ends the loop early.
  while (done < stat.size) {
    const zip_int64_t got = zip_fread(file, bytes.data() + done, stat.size - done);
    if (got <= 0) break;
    done += std::uint64_t(got);
  }
  // One more byte would mean the member inflates beyond its claim.
  std::uint8_t extra;
  // With a claim of 100 bytes, a stream of 60 stops at done = 60 and skips this read, while one of
  // 101 yields the extra byte.
  const bool overlong = done == stat.size && zip_fread(file, &extra, 1) > 0;
  // Taken before closing, which frees the file and its error text.
  const std::string reason = zip_file_strerror(file);
  zip_fclose(file);
  if (done != stat.size || overlong) {
    error = "member " + name + " does not inflate to its " + std::to_string(stat.size) +
            " bytes (" + reason + ")";
    bytes.clear();
    return false;
  }
  return true;
}
