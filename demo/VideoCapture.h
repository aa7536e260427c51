#pragma once

#include <string>

// The session's video recording of what the window shows, at the frame loop's rate: --video FILE
// records from the first frame to the end of the session, and the Simulation menu's "Record
// Video (F3)" starts and stops one (into the --video file, else into a file named after the
// date and time in the working directory). The log gets a line when a recording starts and
// ends; a recording that cannot be written is logged and said on screen, and leaves no file.
bool IsRecordingVideo();
// False when the file cannot be written (the reason logged and noted on screen).
bool StartVideoRecording(const std::string& path);
// Finishes the file; false when it could not be written (logged and noted on screen).
bool StopVideoRecording();
// Why the last start or stop failed.
const std::string& VideoRecordingError();
// The menu command: stops a recording or starts one.
void ToggleVideoRecording();
// Adds the frame just drawn, before it is presented. A frame that cannot be written ends the
// recording (logged and noted on screen); when it was the --video recording, it ends the session
// too, as a failure.
void RecordVideoFrame();
// "pellix-YYYYMMDD-HHMMSS.mp4" for the local time now.
std::string TimestampedVideoName();
