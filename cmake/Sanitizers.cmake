# PELLIX_SANITIZE builds every target with AddressSanitizer and UndefinedBehaviorSanitizer (float
# to int overflow included); any report ends the program with an error. PELLIX_FUZZ adds the
# coverage libFuzzer needs and the fuzz targets of tests/fuzz (clang only).

option(PELLIX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PELLIX_FUZZ "Also build the libFuzzer targets (needs clang; implies PELLIX_SANITIZE)" OFF)
# PELLIX_TSAN builds with ThreadSanitizer (clang only; not with the two above): every data race
# between the physics step's threads is reported to files in tsan-reports.
option(PELLIX_TSAN "Build with ThreadSanitizer" OFF)

if(PELLIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PELLIX_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  set(PELLIX_SANITIZE ON)
endif()

# Programs run several times slower under the sanitizers; the time limits of tests scale with it.
set(PELLIX_TEST_TIME_SCALE 1)

if(PELLIX_SANITIZE)
  set(PELLIX_TEST_TIME_SCALE 4)
  set(sanitizers address,undefined,float-cast-overflow)
  # The dynamic-type check is left out: it makes every call through a pointer to a polymorphic
  # class name that class's type information, which drags the kernel's entry flow into test
  # programs that supply no application.
  add_compile_options(-fsanitize=${sanitizers} -fno-sanitize=vptr -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -g)
  if(PELLIX_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
  add_link_options(-fsanitize=${sanitizers} -fno-sanitize=vptr)
  # Every program of the build, the generators and the demo started by end-to-end scripts among
  # them, carries the same report options and writes its reports where CI looks for them.
  set(PELLIX_SANITIZER_REPORT_DIR ${CMAKE_BINARY_DIR}/sanitizer-reports)
  add_library(pellix_sanitizer_defaults OBJECT ${CMAKE_SOURCE_DIR}/tests/sanitizers/SanitizerDefaults.cpp)
  target_compile_definitions(pellix_sanitizer_defaults
    PRIVATE PELLIX_SANITIZER_REPORT_DIR="${PELLIX_SANITIZER_REPORT_DIR}")
  link_libraries(pellix_sanitizer_defaults)
endif()

if(PELLIX_TSAN)
  if(PELLIX_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PELLIX_TSAN needs clang and no other sanitizer")
  endif()
  set(PELLIX_TEST_TIME_SCALE 8)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=thread)
  set(PELLIX_SANITIZER_REPORT_DIR ${CMAKE_BINARY_DIR}/tsan-reports)
  add_library(pellix_sanitizer_defaults OBJECT
    ${CMAKE_SOURCE_DIR}/tests/sanitizers/ThreadSanitizerDefaults.cpp)
  target_compile_definitions(pellix_sanitizer_defaults
    PRIVATE PELLIX_SANITIZER_REPORT_DIR="${PELLIX_SANITIZER_REPORT_DIR}")
  # Programs only: in a static library as well the options would be defined twice.
  link_libraries($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:pellix_sanitizer_defaults>)
endif()
