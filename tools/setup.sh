# Shared set-up for ./play, ./test, ./package and ./web: installs the Debian packages that are missing, and
# configures and builds one build folder, or one program in it. Sourced, not run; ROOT is the checkout.

PLAY_PACKAGES="cmake ninja-build g++ pkg-config libsdl2-dev libepoxy-dev libpng-dev zlib1g-dev libx11-dev libgl1-mesa-dri
  libboost-dev libssl-dev"
PACKAGE_PACKAGES="dpkg-dev file"
TEST_PACKAGES="libgtest-dev xvfb libxtst-dev clang libclang-rt-14-dev lintian desktop-file-utils appstream
  $PACKAGE_PACKAGES"
# ./web: Emscripten (with binaryen and its node modules) and the tools that fetch and unpack Debian's source
# packages. ./web serve serves the site with gamehost, built from PLAY_PACKAGES.
WEB_PACKAGES="emscripten cmake ninja-build dpkg-dev xz-utils"
# ./test's browser tests: Debian's chromium, driven by puppeteer-core from the npm registry (and npm itself
# where the machine's node came without it; see install_web_test_modules).
WEB_TEST_PACKAGES="chromium"

# install_missing PACKAGE...: apt-get only when something is missing, so a second run costs nothing. Without
# root it says which command would install them.
install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "error: these Debian packages are missing: ${missing[*]}" >&2
    echo "install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# forget_moved_build FOLDER: a build folder copied or moved along with its checkout still names the old source
# folder, and CMake refuses it; drop its cache so that it is configured again for this checkout.
forget_moved_build() {
  local dir=$1 source
  [ -f "$dir/CMakeCache.txt" ] || return 0
  source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$dir/CMakeCache.txt")
  [ "$source" = "$ROOT" ] && return 0
  echo "$dir was configured for $source; configuring it again for $ROOT"
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles" "$dir/build.ninja"
}

# configure FOLDER CMAKE-ARGS...: configures the folder, quietly unless it fails: the first time, after a move,
# and whenever the options asked for differ from those it was configured with (they are kept beside it).
configure() {
  local dir=$1
  shift
  forget_moved_build "$dir"
  local wanted
  wanted=$(printf '%s\n' "$@")
  if [ -f "$dir/build.ninja" ] && [ "$(cat "$dir/configure.options" 2>/dev/null)" = "$wanted" ]; then
    return 0
  fi
  mkdir -p "$dir"
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log" >&2; return 1; }
  printf '%s' "$wanted" >"$dir/configure.options"
}

# configure_and_build FOLDER CMAKE-ARGS...: configures once, then builds with both cores, showing only what
# the compiler says (not the progress lines).
configure_and_build() {
  local dir=$1
  configure "$@" || return 1
  local rc=0
  cmake --build "$dir" -j "$(nproc)" >"$dir/build.log" 2>&1 || rc=$?
  grep -v -E '^\[[0-9]+/[0-9]+\] |^ninja: no work to do' "$dir/build.log" || true
  return $rc
}

# build_showing_progress FOLDER [CMAKE-BUILD-ARGS...]: builds with both cores, a line for each file compiled with
# the share done ("[ 42%] compiling unit"), and whatever the compiler warns about or fails with; for the
# commands a person waits on.
build_showing_progress() {
  local dir=$1
  shift
  NINJA_STATUS="[%p] " cmake --build "$dir" -j "$(nproc)" "$@" 2>&1 |
    sed -u -n -e 's/^\(\[ *[0-9]*%\]\) Building C\{1,2\}X\{0,2\} object .*\/\([^/]*\)\.o$/\1 compiling \2/p' \
      -e '/error\|warning\|FAILED/p'
  [ "${PIPESTATUS[0]}" -eq 0 ]
}

# build_program FOLDER TARGET: builds one program's target for players (./play's games, ./web's server), saying so
# when there is work to do; quiet when it is up to date.
build_program() {
  local dir=$1 target=$2 shown=$1
  case "$dir" in "$ROOT"/*) shown=${dir#"$ROOT"/} ;; esac
  forget_moved_build "$dir"
  if [ ! -f "$dir/build.ninja" ]; then
    echo "building $target in $shown (the first time takes a few minutes)…"
  # A dry run: the data folders are copied every time, so only compiling or linking counts as work.
  elif cmake --build "$dir" --target "$target" -- -n 2>/dev/null | grep -q 'Building\|Linking'; then
    echo "updating $target in $shown…"
  else
    cmake --build "$dir" --target "$target" >/dev/null
    return
  fi
  configure "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF || return 1
  build_showing_progress "$dir" --target "$target"
}

# install_web_test_modules FOLDER: the browser tests' node modules (tests/web/package-lock.json, exactly as
# pinned, no install scripts, never a browser) installed into FOLDER/node_modules, once for each lock file.
install_web_test_modules() {
  local dir=$1 lock="$ROOT/tests/web/package-lock.json"
  if ! command -v npm >/dev/null; then
    install_missing npm || return 1
  fi
  local wanted
  wanted=$(cat "$ROOT/tests/web/package.json" "$lock" | md5sum)
  [ "$(cat "$dir/installed-from" 2>/dev/null)" = "$wanted" ] && [ -d "$dir/node_modules" ] && return 0
  mkdir -p "$dir"
  cp "$ROOT/tests/web/package.json" "$lock" "$dir/" || return 1
  (cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund >"$dir/npm.log" 2>&1) || { cat "$dir/npm.log" >&2; return 1; }
  printf '%s' "$wanted" >"$dir/installed-from"
}
