# Building the site for browsers, shared by ./web (which then packs and may serve it) and ./test (whose browser
# tests load it): both games' programs and the pages, in build/web/site/. Sourced after tools/setup.sh; ROOT is
# the checkout.

. "$ROOT/browser/libraries.sh"

# build_web_site: installs what is missing, compiles the libraries the first time, then builds the games for
# browsers and copies the pages into build/web/site/. Returns non-zero on the first step that fails (every step
# is checked, so that it also stops in a script without `set -e`).
build_web_site() {
  local dir="$ROOT/build/web"
  install_missing $WEB_PACKAGES || return 1
  # Emscripten's tools run on the machine's node, which must find the node modules Debian installed with them.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  build_web_libraries "$dir/libraries" || return 1
  configure_and_build "$dir/cmake" -DWEB=ON -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake" \
    -DWEB_LIBRARIES="$dir/libraries" -DWEB_SITE="$dir/site"
}
