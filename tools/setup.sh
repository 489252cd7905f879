# Shared set-up for ./play and ./test: installs the Debian packages that are missing and configures and builds
# one build folder. Sourced, not run.

PLAY_PACKAGES="cmake ninja-build g++ pkg-config libsdl2-dev libepoxy-dev libpng-dev zlib1g-dev libx11-dev libgl1-mesa-dri"
TEST_PACKAGES="libgtest-dev libgmock-dev xvfb libx11-dev libxtst-dev clang libclang-rt-14-dev"

# install_missing PACKAGE...: apt-get only when something is missing, so a second run costs nothing.
install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "error: missing Debian packages (${missing[*]}); run as root or install them first" >&2
    return 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# configure_and_build FOLDER CMAKE-ARGS...: configures once, then builds with both cores, showing only what
# the compiler says (not the progress lines).
configure_and_build() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    mkdir -p "$dir"
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log" >&2; return 1; }
  fi
  local rc=0
  cmake --build "$dir" -j "$(nproc)" >"$dir/build.log" 2>&1 || rc=$?
  grep -v -E '^\[[0-9]+/[0-9]+\] |^ninja: no work to do' "$dir/build.log" || true
  return $rc
}
