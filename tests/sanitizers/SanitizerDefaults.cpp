// Report options every program of a sanitizer build starts with (the environment's ASAN_OPTIONS,
// UBSAN_OPTIONS and LSAN_OPTIONS still override them). Reports also go to files in one directory,
// so a report from a program that a script started and whose output nobody read still fails CI.

extern "C" {

// Libraries a program loads at run time stay mapped until it exits. SDL and the GL dispatch
// libraries unload the GL driver when a window or a context closes; the leak check at exit would
// then see the driver's process-lifetime allocations in "<unknown module>", which no suppression
// below can name. Unloading frees nothing the check cares about, so it is skipped.
int dlclose(void*) {
  return 0;
}

const char* __asan_default_options() {
  // The count of suppressed third-party leaks is not a report: printing it would leave a file in
  // the report directory for every program that ran clean.
  // This runtime's __tls_get_addr interceptor takes a dynamic TLS block that happens to start 16
  // bytes into a page for one with an old glibc header and records a range read from the two
  // words before it; the leak check's tracer then crashes on that range at exit ("Tracer caught
  // signal 11"), now and then, in programs with many threads (the GL driver's, the audio
  // thread). Static TLS and every thread's stack are still scanned.
  return "halt_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:"
         "detect_stack_use_after_return=1:print_suppressions=0:intercept_tls_get_addr=0:"
         "log_path=" PELLIX_SANITIZER_REPORT_DIR "/asan";
}

const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1:log_path=" PELLIX_SANITIZER_REPORT_DIR "/ubsan";
}

// Leaks that belong to the system libraries under the program (the GL driver, X and audio
// libraries keep process-lifetime allocations); our own code gets no exemption.
const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa.so\n"
         "leak:libGL.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libX11.so\n"
         "leak:libdbus-1.so\n"
         "leak:libfontconfig.so\n"
         "leak:libasound.so\n"
         "leak:libpulse\n";
}

}  // extern "C"
