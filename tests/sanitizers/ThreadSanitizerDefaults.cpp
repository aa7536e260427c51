// Report options every program of the ThreadSanitizer build starts with (TSAN_OPTIONS still
// overrides them). Reports also go to files in one directory, so that a report from a program a
// test started, whose output nobody read, still fails the run.

extern "C" {

// The system libraries are not built with the sanitizer: their own accesses are left out, and
// the OpenMP runtime's hand-overs are known to the sanitizer through its tool library (archer),
// which ./dev.sh tsan loads.
const char* __tsan_default_options() {
  return "halt_on_error=0:second_deadlock_stack=1:ignore_noninstrumented_modules=1:"
         "log_path=" PELLIX_SANITIZER_REPORT_DIR "/tsan";
}

}  // extern "C"
