// Writes one of the hostile music files of tests/sound/MidiFileWriting.h for the end-to-end
// scripts: pellix-hostile-midi KIND FILE.

#include <cstdio>
#include <cstring>
#include <fstream>

#include "sound/MidiFileWriting.h"

// Status 2 means a wrong argument count or an unknown kind, 1 a file that could not be written, 0
// success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: pellix-hostile-midi tracks-65535|tracks-128|notes-10mb|"
                 "notes-30kb|end-only|chord-1000 FILE\n");
    return 2;
  }
  const char* kind = argv[1];
  std::vector<uint8_t> file;
  if (std::strcmp(kind, "tracks-65535") == 0) {
    file = MakeManyTracksFile(65535);
  } else if (std::strcmp(kind, "tracks-128") == 0) {
    file = MakeManyTracksFile(128);
  } else if (std::strcmp(kind, "notes-10mb") == 0) {
    // The shift counts in units of 1,048,576: 10 << 20 is 10,485,760. The 30 KB kind below shifts
    // by 10 instead, giving 30,720.
    file = MakeRunningStatusFile(10 << 20, 0);
  } else if (std::strcmp(kind, "notes-30kb") == 0) {
    file = MakeRunningStatusFile(30 << 10, 0);
  } else if (std::strcmp(kind, "end-only") == 0) {
    file = MakeEndOnlyFile();
  } else if (std::strcmp(kind, "chord-1000") == 0) {
    file = MakeChordFile(1000);
  } else {
    std::fprintf(stderr, "pellix-hostile-midi: unknown kind %s\n", kind);
    return 2;
  }
  // Opened only once the kind is known, so a mistyped kind leaves an existing FILE untouched.
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // A failed open puts the stream in a failed state, the write then does nothing, and the status
  // becomes 1.
  return out ? 0 : 1;
}
