#!/usr/bin/env bash
# Builds libjpeg from Debian's own source package (the version installed, its Debian patches
# applied) with AddressSanitizer and libFuzzer's coverage, so that the fuzz targets see inside the
# library. Only the sanitized build uses it. apt fetches and checks the source against Debian's
# signed index with a private configuration (the system's own is left alone). Prints the install
# prefix; prints nothing and fails when the source cannot be had, and the caller falls back to
# the system's library.
#   scripts/build-instrumented-jpeg.sh WORK_DIRECTORY
set -euo pipefail

work=$(realpath -m "$1")
prefix="$work/install"
if [[ -f "$prefix/lib/libjpeg.a" ]]; then
  echo "$prefix"
  exit 0
fi

version=$(dpkg-query -W -f='${source:Version}' libjpeg62-turbo-dev)
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
apt_dir="$work/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$work/source"
cat > "$apt_dir/parts/debian-source.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/parts"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -q)
{
  apt-get "${apt_options[@]}" update
  (cd "$work/source" && apt-get "${apt_options[@]}" source --download-only "libjpeg-turbo=$version")
} >&2
rm -rf "$work/source/tree"
dpkg-source --no-check -x "$work/source"/libjpeg-turbo_*.dsc "$work/source/tree" >&2

flags="-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer -g -O1"
cmake -S "$work/source/tree" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_C_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
  -DWITH_SIMD=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON >&2
cmake --build "$work/build" -j 4 >&2
cmake --install "$work/build" >&2
echo "$prefix"
