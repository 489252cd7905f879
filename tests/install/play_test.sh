#!/usr/bin/env bash
# ./play as people meet it, on a copy of the checkout: its usage line, its help (the games' own, word for word),
# "did you mean", no display said at once, a checkout the user cannot write (it builds in the cache folder
# instead), and a checkout that was moved after a build (its build folder is configured again).
# Usage: play_test.sh CHECKOUT
set -u
SOURCE=$(cd "$1" && pwd)
WORK=$(mktemp -d /tmp/play-test-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# run NAME EXPECTED-CODE COMMAND...: runs it, keeping its output in $out and $err.
run() {
  local name=$1 expected=$2
  shift 2
  "$@" >"$WORK/out" 2>"$WORK/err"
  code=$?
  out=$(cat "$WORK/out")
  err=$(cat "$WORK/err")
  [ "$code" -eq "$expected" ] || fail "$name: exit code $code, expected $expected; stderr: $err"
}

expect_in() {
  local name=$1 text=$2 wanted=$3
  [[ "$text" == *"$wanted"* ]] || fail "$name: '$wanted' not in: $text"
}

# A copy of the checkout as git has it, build folders left out.
copy_checkout() {
  local to=$1
  mkdir -p "$to"
  (cd "$SOURCE" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$to")
}

tree="$WORK/checkout"
copy_checkout "$tree"
cd "$tree" || exit 1

run "no game" 2 ./play
expect_in "no game" "$err" "usage: ./play GAME"
for word in --help help; do
  run "./play $word" 0 ./play "$word"
  for part in brindlemark pellicor "--scale N" "Controls:" "Space" "Escape" "mapmaker build"; do
    expect_in "./play $word" "$out" "$part"
  done
done
play_help=$out

# ./play --help gives each game's help as the built program does, all but its last line (the folder the
# program reads from): both come from the game's help.txt. Run after `./play GAME --help`.
expect_program_help_in_play_help() {
  expect_in "$1: ./play --help has the program's own help" "$play_help" "$(printf '%s\n' "$out" | sed '$d')"
}
# A letter left out, added or changed, or the start of a name: MISTYPED:MEANT.
for miss in pelicor:pellicor brindlmark:brindlemark pellicar:pellicor mapmakerr:mapmaker brind:brindlemark; do
  run "a near miss: ${miss%%:*}" 2 ./play "${miss%%:*}"
  expect_in "a near miss: ${miss%%:*}" "$err" "did you mean ${miss#*:}?"
done
run "far off" 2 ./play chess
[[ "$err" != *"did you mean"* ]] || fail "far off: suggested a game for 'chess': $err"
run "no display" 1 env -u DISPLAY -u WAYLAND_DISPLAY ./play brindlemark
expect_in "no display" "$err" "no display"
[ ! -e build ] || fail "no display: it built before saying there is no display"

# A user who cannot write the checkout: root hands the run to the unprivileged user 'nobody'; anyone else
# simply loses the right to write it.
cache="$WORK/cache"
mkdir -p "$cache"
if [ "$(id -u)" -eq 0 ]; then
  chmod -R go-w "$tree"
  chmod 755 "$WORK"
  chown nobody "$cache"
  as_user=(runuser -u nobody -- env HOME=/nonexistent XDG_CACHE_HOME="$cache")
else
  chmod -R a-w "$tree"
  as_user=(env XDG_CACHE_HOME="$cache")
fi
run "a checkout the user cannot write" 0 "${as_user[@]}" ./play brindlemark --version
expect_in "a checkout the user cannot write" "$out" "brindlemark "
expect_in "a checkout the user cannot write" "$err" "building brindlemark in $cache/brindlemark-pellicor/"
[ ! -e build ] || fail "a checkout the user cannot write: it wrote a build folder into the checkout"
run "built once" 0 "${as_user[@]}" ./play brindlemark --version
[ -z "$err" ] || fail "built once: a second start said: $err"
run "brindlemark --help" 0 "${as_user[@]}" ./play brindlemark --help
expect_program_help_in_play_help brindlemark
chmod -R u+w "$tree"

# A checkout moved after a build: its build folder names the old place and is configured again.
run "first build" 0 ./play pellicor --version
moved="$WORK/moved"
mv "$tree" "$moved"
cd "$moved" || exit 1
run "a moved checkout" 0 ./play pellicor --version
expect_in "a moved checkout" "$out" "pellicor "
expect_in "a moved checkout" "$err" "configuring it again for $moved"
run "pellicor --help" 0 ./play pellicor --help
expect_program_help_in_play_help pellicor

[ "$failures" -eq 0 ] && echo "./play: all cases passed"
exit $((failures > 0))
