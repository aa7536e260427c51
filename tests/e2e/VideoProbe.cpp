// pellix-video-probe FILE: decodes a video file back and prints
// "frames N width W height H fps F", or fails when it cannot be read.

#include <cstdio>

#include "support/VideoFileProbe.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const VideoFileSummary video = ProbeVideoFile(argv[1]);
  if (!video.readable) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  std::printf("frames %d width %d height %d fps %.2f\n", video.frames, video.width, video.height,
              video.framesPerSecond);
  return 0;
}
