#!/usr/bin/env bash
# Builds the libraries the web game links (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf with FreeType, Box2D,
# zlib, and libogg with libvorbis and libvorbisfile for the streamed music) for WebAssembly from
# Debian's source packages, once, into a cache outside the tree:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/contrail-web/<key>/prefix
# The key covers the source packages' versions, the compiler's version, the flags and this file, so a
# change of any of them builds anew and an unchanged machine reuses the last build. Prints the prefix
# on stdout; everything else goes to stderr. Only what the game uses is built: SDL2_image reads PNG
# through its own stb_image and SVG through nanosvg, SDL2_mixer plays WAV and OGG (its own stb_vorbis),
# SDL2_ttf draws with FreeType, which is built on that zlib (its own copy would clash) and without PNG,
# HarfBuzz, bzip2 or Brotli.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/contrail-web
jobs=${CONTRAIL_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=/usr/share/nodejs  # emcc's JavaScript optimiser needs Debian's acorn
flags="-O2"

# A private apt state with deb-src entries for the machine's own sources, so the system's apt setup
# stays as it is.
apt_dir=$cache_root/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
python3 - > "$apt_dir/sources.list.new" <<'PY'
import glob, re
# One-line entries from sources.list files, and deb822 stanzas from .sources files: each "deb" one as "deb-src".
for f in glob.glob('/etc/apt/sources.list') + glob.glob('/etc/apt/sources.list.d/*.list'):
    for line in open(f):
        if re.match(r'\s*deb\s', line):
            print(re.sub(r'^\s*deb\s', 'deb-src ', line.rstrip()))
for f in glob.glob('/etc/apt/sources.list.d/*.sources'):
    for stanza in re.split(r'\n\s*\n', open(f).read()):
        d = {}
        for line in stanza.splitlines():
            if line.startswith('#') or ':' not in line:
                continue
            k, v = line.split(':', 1)
            d[k.strip()] = v.strip()
        if 'deb' not in d.get('Types', '').split() or d.get('Enabled', 'yes') == 'no':
            continue
        opts = f"[signed-by={d['Signed-By']}] " if 'Signed-By' in d else ''
        for uri in d.get('URIs', '').split():
            for suite in d.get('Suites', '').split():
                print(f"deb-src {opts}{uri} {suite} {d.get('Components', '')}")
PY
if ! cmp -s "$apt_dir/sources.list.new" "$apt_dir/sources.list" || [[ -z $(ls "$apt_dir/lists" | grep Sources) ]]; then
  mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
  echo "web libraries: reading the source package index" >&2
  apt-get "${apt_opts[@]}" update -qq >&2
fi

packages=(zlib freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf box2d libogg libvorbis)
versions=""
for p in "${packages[@]}"; do
  v=$(apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)
  [[ -n $v ]] || { echo "web libraries: no source package $p in the machine's sources" >&2; exit 1; }
  versions+="$p=$v "
done
emcc_version=$(emcc --version | head -1)
key=$(printf '%s\n' "$versions" "$emcc_version" "$flags" | cat - "$0" | sha256sum | cut -c1-16)
dir=$cache_root/$key
prefix=$dir/prefix
if [[ -f $dir/done ]]; then
  echo "$prefix"
  exit 0
fi

echo "web libraries: building $versions($emcc_version, $flags) into $dir" >&2
start=$(date +%s)
rm -rf "$dir"
mkdir -p "$dir/src" "$prefix"
cd "$dir/src"
apt-get "${apt_opts[@]}" source -qq "${packages[@]}" >"$dir/source.log" 2>&1 ||
  { cat "$dir/source.log" >&2; exit 1; }
src() { ls -d "$dir/src/$1"-[0-9]*/ | head -1; }

export CFLAGS="$flags" CXXFLAGS="$flags"
cmake_lib() {  # cmake_lib <name> <source dir> <cmake flags...>
  local name=$1 source=$2; shift 2
  echo "web libraries: $name" >&2
  emcmake cmake -S "$source" -B "$dir/build/$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/$name.log" 2>&1 &&
  cmake --build "$dir/build/$name" -j "$jobs" >>"$dir/$name.log" 2>&1 &&
  cmake --install "$dir/build/$name" >>"$dir/$name.log" 2>&1 ||
    { tail -40 "$dir/$name.log" >&2; echo "web libraries: $name failed; its log: $dir/$name.log" >&2; exit 1; }
}

# zlib: its CMake files do not work on Debian's source, its configure does.
echo "web libraries: zlib" >&2
(cd "$(src zlib)" && emconfigure ./configure --static --prefix="$prefix" >"$dir/zlib.log" 2>&1 &&
  emmake make -j "$jobs" libz.a >>"$dir/zlib.log" 2>&1 && emmake make install >>"$dir/zlib.log" 2>&1) ||
  { tail -40 "$dir/zlib.log" >&2; exit 1; }

cmake_lib freetype "$(src freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cmake_lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_THREADS=OFF

cmake_lib sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# Its package file asks for libpng whenever PNG is on, though stb_image reads PNG here.
sed -i 's/^set(SDL2IMAGE_PNG \+ON)/set(SDL2IMAGE_PNG OFF)  # PNG is read by stb_image: no libpng/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"

cmake_lib sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF

cmake_lib sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

# libogg and libvorbis: the music streams through libvorbisfile (engine/audio/MusicTrack), found by
# pkg-config. Their configure and CMake checks run test programs, which this Emscripten's output cannot
# do under the machine's Node, so their few C files are compiled here directly: the decoder's and the
# Ogg framing's, with the fixed-size types of a wasm32 <stdint.h>.
echo "web libraries: ogg, vorbis" >&2
(set -e
  ogg=$(src libogg) vorbis=$(src libvorbis)
  mkdir -p "$dir/build/vorbis" "$prefix/include/ogg" "$prefix/include/vorbis" "$prefix/lib/pkgconfig"
  cd "$dir/build/vorbis"
  sed -e 's/@INCLUDE_INTTYPES_H@/1/; s/@INCLUDE_STDINT_H@/1/; s/@INCLUDE_SYS_TYPES_H@/1/' \
      -e 's/@SIZE16@/int16_t/; s/@USIZE16@/uint16_t/; s/@SIZE32@/int32_t/; s/@USIZE32@/uint32_t/' \
      -e 's/@SIZE64@/int64_t/; s/@USIZE64@/uint64_t/' "$ogg/include/ogg/config_types.h.in" \
      > "$prefix/include/ogg/config_types.h"
  cp "$ogg/include/ogg/ogg.h" "$ogg/include/ogg/os_types.h" "$prefix/include/ogg/"
  cp "$vorbis/include/vorbis/codec.h" "$vorbis/include/vorbis/vorbisfile.h" "$prefix/include/vorbis/"
  compile() {  # compile <library> <source dir> <files...>
    local lib=$1 from=$2; shift 2
    local objects=() f
    for f in "$@"; do
      emcc $flags -I"$prefix/include" -I"$from" -c "$from/$f" -o "$lib-${f%.c}.o" &
      objects+=("$lib-${f%.c}.o")
    done
    wait
    emar rcs "$prefix/lib/lib$lib.a" "${objects[@]}"
  }
  compile ogg "$ogg/src" bitwise.c framing.c
  compile vorbis "$vorbis/lib" mdct.c smallft.c block.c envelope.c window.c lsp.c lpc.c analysis.c \
    synthesis.c psy.c info.c floor1.c floor0.c res0.c mapping0.c registry.c codebook.c sharedbook.c \
    lookup.c bitrate.c
  compile vorbisfile "$vorbis/lib" vorbisfile.c
  pc() {  # pc <name> <version> <libs> [<requires>]
    printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: %s\nDescription: %s for the web\nVersion: %s\nRequires: %s\nLibs: -L${libdir} %s\nCflags: -I${includedir}\n' \
      "$prefix" "$1" "$1" "$2" "${4:-}" "$3" > "$prefix/lib/pkgconfig/$1.pc"
  }
  version() { local v=${versions#*"$1="}; echo "${v%% *}"; }
  pc ogg "$(version libogg)" -logg
  pc vorbis "$(version libvorbis)" -lvorbis ogg
  pc vorbisfile "$(version libvorbis)" -lvorbisfile vorbis
) >"$dir/vorbis.log" 2>&1 || { tail -40 "$dir/vorbis.log" >&2; exit 1; }

cmake_lib box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

rm -rf "$dir/src" "$dir/build"
touch "$dir/done"
echo "web libraries: built in $(( $(date +%s) - start )) s" >&2
echo "$prefix"
