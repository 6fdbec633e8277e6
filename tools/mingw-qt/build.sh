#!/usr/bin/env bash
# Qt for MinGW (64-bit Windows, shared), built from the distribution's own qt6-base source with
# the distribution's native Qt as the host tools, and kept in a cache outside the clone:
#   tools/mingw-qt/build.sh        builds it unless the cache holds it; prints its prefix
# The prefix is keyed by the Qt source version, the MinGW compiler and run-time versions and a
# hash of this recipe, so a machine builds it once and every later run (CI included) reuses it.
# LADOMER_MINGW_QT_CACHE moves the cache (default ${XDG_CACHE_HOME:-~/.cache}/ladomer/mingw-qt);
# LADOMER_JOBS sets the build's parallel jobs (default: all cores).
# Only the prefix goes to standard output; the progress goes to standard error.
# The build is reproducible: two machines (or two caches) build the same libraries and plugins
# byte for byte. The random work folder is mapped to a fixed name in __FILE__ and debugging
# information, the link sets no time stamp, and every time written (the export tables, rcc's
# resource times, __DATE__) is the date of the source's last Debian changelog entry.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
toolchain=$root/cmake/mingw-w64-compilers.cmake
jobs=${LADOMER_JOBS:-$(nproc)}
cache=${LADOMER_MINGW_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ladomer/mingw-qt}

say() { echo "mingw-qt: $*" >&2; }
fail() { say "$*"; exit 1; }
version_of() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true; }

# The host tools (moc, rcc, uic and Qt's build rules) must be of the very version built.
qt_version=$(version_of qt6-base-dev)
[[ -n $qt_version ]] || fail "the host Qt (qt6-base-dev) is not installed"
compiler_version=$(version_of g++-mingw-w64-x86-64-posix)
runtime_version=$(version_of mingw-w64-x86-64-dev)
[[ -n $compiler_version && -n $runtime_version ]] ||
    fail "the MinGW compiler (g++-mingw-w64-x86-64-posix, mingw-w64-x86-64-dev) is not installed"
recipe_hash=$(cat "$here/build.sh" "$here/no-direct2d-plugin.patch" "$toolchain" |
    sha256sum | cut -c1-12)
key="qt-${qt_version}_gcc-${compiler_version}_crt-${runtime_version}_${recipe_hash}"
key=${key//[^A-Za-z0-9._+-]/_}
prefix=$cache/$key

if [[ -f $prefix/.complete ]]; then
    say "cached: $prefix"
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/.lock"
if ! flock -n 9; then
    say "another run is building Qt for MinGW; waiting for it"
    flock 9
fi
if [[ -f $prefix/.complete ]]; then
    say "built by the other run: $prefix"
    echo "$prefix"
    exit 0
fi
# Holding the lock, nothing else builds: what is left of an interrupted build can go.
rm -rf "$cache"/work.*
work=$(mktemp -d "$cache/work.XXXXXX")
# The compiler and linker flags below are split at blanks.
[[ $work != *[[:space:]]* ]] || fail "the cache folder must have no blanks in its path: $cache"
trap 'rm -rf "$work"' EXIT
log=$cache/last-build.log
: >"$log"
say "building $key in $work (log: $log, $jobs jobs)"

step() {
    local name=$1 start=$SECONDS
    shift
    say "$name..."
    if ! "$@" >>"$log" 2>&1; then
        tail -n 40 "$log" >&2
        fail "$name failed (whole log: $log)"
    fi
    say "$name: $((SECONDS - start)) s"
}

# The source through a private apt configuration: the archives this machine's apt is configured
# with, as source archives, with lists and caches of its own; the machine's apt is left alone.
fetch_source() {
    local apt=$work/apt
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$work/src"
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:([^\n]*[ \t])?deb([ \t]|\n|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
            "$file" >"$apt/sources.list.d/$(basename "$file")"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$apt/sources.list.d/machine.list"
    done
    local options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                   -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
                   -o "APT::Sandbox::User=root")
    apt-get "${options[@]}" -q update
    local available
    available=$(apt-cache "${options[@]}" showsrc qt6-base | sed -n 's/^Version: //p' | sort -u)
    if ! grep -qxF "$qt_version" <<<"$available"; then
        echo "The archives offer qt6-base source ${available:-(none)}, but the host Qt is" \
             "$qt_version: the versions must be equal." >&2
        return 1
    fi
    (cd "$work/src" && apt-get "${options[@]}" -q source --download-only "qt6-base=$qt_version")
    dpkg-source -x "$work/src"/qt6-base_*.dsc "$work/src/qtbase"
    patch -d "$work/src/qtbase" -p1 <"$here/no-direct2d-plugin.patch"
    dpkg-parsechangelog -l "$work/src/qtbase/debian/changelog" -S Timestamp >"$work/epoch"
}

configure() {
    local map="-ffile-prefix-map=$work=/mingw-qt" stamp=-Wl,--no-insert-timestamp
    # Debian's source has no wintab headers: no tablet events. The library sources Qt carries
    # are used in place of anything else found on the machine. JPEG for the About box's picture.
    cmake -S "$work/src/qtbase" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_C_FLAGS="$map" -DCMAKE_CXX_FLAGS="$map" -DCMAKE_SHARED_LINKER_FLAGS="$stamp" \
        -DCMAKE_MODULE_LINKER_FLAGS="$stamp" -DCMAKE_EXE_LINKER_FLAGS="$stamp" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_printsupport=ON -DFEATURE_testlib=ON \
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DINPUT_opengl=no \
        -DFEATURE_opengl=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_gif=OFF -DFEATURE_tabletevent=OFF -DFEATURE_zstd=OFF \
        -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_pkg_config=OFF \
        -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF \
        -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_png=ON \
        -DFEATURE_system_png=OFF -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_doubleconversion=OFF
}

install_stripped() {
    # Installed under a staging root and moved into place whole: an interrupted run never leaves
    # a prefix that looks complete.
    DESTDIR=$work/stage cmake --install "$work/build" --strip
    touch "$work/stage$prefix/.complete"
}

total=$SECONDS
step "fetching the qt6-base $qt_version source" fetch_source
# GCC (__DATE__), binutils (export tables, strip) and rcc (QT_RCC_SOURCE_DATE_OVERRIDE) read it.
export SOURCE_DATE_EPOCH QT_RCC_SOURCE_DATE_OVERRIDE
SOURCE_DATE_EPOCH=$(cat "$work/epoch")
[[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || fail "no date in the source's debian/changelog"
QT_RCC_SOURCE_DATE_OVERRIDE=$SOURCE_DATE_EPOCH
step "configuring" configure
step "building" cmake --build "$work/build" -j "$jobs"
step "installing" install_stripped
rm -rf "$prefix"
mv "$work/stage$prefix" "$prefix"
say "installed $(du -sh "$prefix" | cut -f1) in $prefix; $((SECONDS - total)) s in all"
echo "$prefix"
