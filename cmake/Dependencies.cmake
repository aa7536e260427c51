# Every third-party library comes from Debian; see scripts/install-deps.sh.

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(pellix::bullet INTERFACE IMPORTED)
target_include_directories(pellix::bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(pellix::bullet INTERFACE BulletCollision LinearMath)

# ODE is a peer the benchmark measures against, nothing more.
pkg_check_modules(ODE REQUIRED IMPORTED_TARGET ode)

# Game archives (.pk3) are zip files.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
# ALSA only to keep its library quiet when SDL probes a machine without a sound card.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)

# FFmpeg's libraries for video recording.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libavformat libswscale libavutil)

find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_library(GLU_LIBRARY GLU REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(Threads REQUIRED)

# Dear ImGui 1.86: libimgui.a carries the SDL2 and OpenGL2 back-ends; stb_image lives in libstb.
add_library(pellix::imgui INTERFACE IMPORTED)
target_include_directories(pellix::imgui SYSTEM INTERFACE /usr/include/imgui)
target_link_libraries(pellix::imgui INTERFACE imgui stb PkgConfig::SDL2 OpenGL::GL)

add_library(pellix::gl INTERFACE IMPORTED)
target_link_libraries(pellix::gl INTERFACE OpenGL::GL ${GLU_LIBRARY})

find_package(GTest REQUIRED)

# The physics step's worker threads: OpenMP, run by LLVM's runtime libomp under either compiler
# (it also serves the calls GCC emits). GCC's own runtime keeps idle workers spinning for a long
# while after every parallel loop, which nothing in the program can change; with libomp the step
# sends them to sleep at once.
find_library(PELLIX_OPENMP_RUNTIME NAMES omp5 omp HINTS /usr/lib/llvm-14/lib REQUIRED)
add_library(pellix::openmp INTERFACE IMPORTED)
target_link_libraries(pellix::openmp INTERFACE ${PELLIX_OPENMP_RUNTIME})
