# The C libraries the platform layer stands on (SDL2, libpng, zlib), compiled for WebAssembly from Debian's own
# sources at the versions the desktop build links, into static libraries that later runs reuse. Sourced by
# ./web, which has sourced tools/setup.sh; ROOT is the checkout.

# The source packages, pinned to the main suite's versions of the desktop build's libraries (the security
# suite's source packages are not always served).
WEB_SOURCE_PACKAGES="libsdl2=2.26.5+dfsg-1 libpng1.6=1.6.39-2+deb12u5 zlib=1:1.2.13.dfsg-1"
# Both libraries' and the games' code are optimised the same way (see browser/web_build.cmake).
WEB_LIBRARY_FLAGS="-O2"

# private_apt_options DIR: apt-get options for an apt of our own under DIR (see write_source_lists), so that
# source packages can be fetched without touching /etc/apt. Its files lie in the checkout, where apt's own
# unprivileged user may not reach, so it downloads as the user running it.
private_apt_options() {
  local dir=$1
  echo "-o Dir::Etc::SourceList=$dir/sources.list -o Dir::Etc::SourceParts=$dir/sources.list.d" \
    "-o Dir::State::Lists=$dir/lists -o Dir::Cache=$dir/cache -o APT::Sandbox::User=root"
}

# write_source_lists DIR: the machine's apt sources, in either format, under DIR with deb-src in place of deb.
write_source_lists() {
  local dir=$1 file
  rm -rf "$dir/sources.list.d"
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
  : >"$dir/sources.list"
  # The one-line format: "deb [options] URI SUITE COMPONENTS..."
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n -E 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$file" >>"$dir/sources.list"
  done
  # The deb822 format: stanzas whose Types line names deb.
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed -E 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$file" >"$dir/sources.list.d/$(basename "$file")"
  done
}

# fetch_sources DIR: the three source packages unpacked (Debian's patches applied) as DIR/libsdl2, DIR/libpng1.6
# and DIR/zlib.
fetch_sources() {
  local dir=$1 apt="$1/apt" pin name version
  write_source_lists "$apt"
  # The security suite's source index may be missing; the pinned versions come from the main suite.
  # shellcheck disable=SC2046
  apt-get $(private_apt_options "$apt") update >"$dir/apt-update.log" 2>&1 || true
  (cd "$dir" && apt-get $(private_apt_options "$apt") source --download-only $WEB_SOURCE_PACKAGES \
    >"$dir/apt-source.log" 2>&1) || { cat "$dir/apt-update.log" "$dir/apt-source.log" >&2; return 1; }
  for pin in $WEB_SOURCE_PACKAGES; do
    name=${pin%%=*}
    version=${pin#*=}
    rm -rf "${dir:?}/$name"
    # The file names leave out the version's epoch.
    (cd "$dir" && dpkg-source -x "${name}_${version#*:}.dsc" "$name" >"$dir/$name.unpack.log" 2>&1) ||
      { cat "$dir/$name.unpack.log" >&2; return 1; }
  done
}

# compile_library NAME SOURCE-FOLDER LIST-FILE FOLDER FLAGS...: each .c file named in the list (paths in the
# source folder) compiled with emcc on every core, archived as FOLDER/lib/libNAME.a.
compile_library() {
  local name=$1 source=$2 list=$3 out=$4
  shift 4
  local objects="$out/objects/$name"
  rm -rf "$objects"
  mkdir -p "$objects"
  # One object per source, named after its path, so that files of the same name in two folders both stay.
  (cd "$source" && xargs -P "$(nproc)" -I{} -a "$list" sh -c \
    'file=$1 objects=$2; shift 2; emcc "$@" -c "$file" -o "$objects/$(echo "$file" | tr / _).o"' \
    sh {} "$objects" $WEB_LIBRARY_FLAGS "$@") >"$out/$name.log" 2>&1 || { cat "$out/$name.log" >&2; return 1; }
  rm -f "$out/lib/lib$name.a"
  emar rcs "$out/lib/lib$name.a" "$objects"/*.o
}

# build_web_libraries FOLDER: FOLDER/lib holds libz.a, libpng.a and libSDL2.a and FOLDER/include their headers
# (SDL's in include/SDL2, as the desktop's pkg-config gives them). Nothing is done when they were built before
# from the same versions, the same way, with the same compiler.
build_web_libraries() {
  local dir=$1
  local stamp="$dir/lib/built-from" wanted
  wanted="$WEB_SOURCE_PACKAGES $WEB_LIBRARY_FLAGS $(emcc --version | head -n 1)
$(cat "$ROOT/browser/libraries.sh" "$ROOT/browser/sdl2_sources.txt" | md5sum)"
  if [ "$(cat "$stamp" 2>/dev/null)" = "$wanted" ]; then
    return 0
  fi
  echo "compiling SDL2, libpng and zlib for the browser (a minute or two, once)…"
  local sources="$dir/sources"
  mkdir -p "$sources" "$dir/lib"
  rm -rf "$dir/include"
  mkdir -p "$dir/include/SDL2"
  fetch_sources "$sources" || return 1

  # zlib: its library's sources, with the headers a Unix build would detect.
  printf '%s\n' adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c inffast.c \
    inflate.c inftrees.c trees.c uncompr.c zutil.c >"$dir/zlib.sources"
  compile_library z "$sources/zlib" "$dir/zlib.sources" "$dir" -DHAVE_UNISTD_H -DHAVE_STDARG_H || return 1
  cp "$sources/zlib/zlib.h" "$sources/zlib/zconf.h" "$dir/include/" || return 1

  # libpng: its library sources with the default configuration it ships ready-made.
  cp "$sources/libpng1.6/scripts/pnglibconf.h.prebuilt" "$sources/libpng1.6/pnglibconf.h" || return 1
  printf '%s\n' png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c \
    pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c >"$dir/png.sources"
  compile_library png "$sources/libpng1.6" "$dir/png.sources" "$dir" -I "$dir/include" || return 1
  cp "$sources/libpng1.6/png.h" "$sources/libpng1.6/pngconf.h" "$sources/libpng1.6/pnglibconf.h" "$dir/include/" ||
    return 1

  # SDL2: the files its Emscripten configuration builds, listed once in browser/sdl2_sources.txt, without running
  # its CMake configure (SDL_config.h chooses SDL_config_emscripten.h itself).
  compile_library SDL2 "$sources/libsdl2" "$ROOT/browser/sdl2_sources.txt" "$dir" -DSDL_STATIC_LIB \
    -I "$sources/libsdl2/include" -idirafter "$sources/libsdl2/src/video/khronos" || return 1
  cp "$sources/libsdl2/include/"*.h "$dir/include/SDL2/" || return 1

  rm -rf "$dir/objects" "$sources"
  printf '%s' "$wanted" >"$stamp"
}
