#!/usr/bin/env bash
# The starter game of examples/starter as the guide's chapter on a game of one's own has a
# studio make it, in two steps that CTest runs in order:
#   build BUILD_DIR WORK   installs the engine's package from the build folder into
#                          WORK/package, copies the starter into WORK/starter and builds
#                          it there through the package, whose tools make its pictures and
#                          its sound from the studio's PNG and WAVE files;
#   run BUILD_DIR WORK     runs the built game with the package's game-run: twice in the
#                          session scripts/test opened, with a screenshot, which must show
#                          its pictures and its line of text, counting its runs in its system
#                          registers, the first with its traces, which must read as text;
#                          then with a misspelt first entry, which must show as a trace and
#                          fail the screenshot the game no longer shows; last in a session
#                          of its own, as a studio runs it, sounding its chime.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
step=$1 build=$2 work=$3
package=$work/package
game=$work/starter/build/game

fail() { echo "FAIL: $*" >&2; exit 1; }

# Whether a file begins with the bytes of a text given in printf's form.
begins_with() {   # file bytes
  [ "$(head -c "$(printf "$2" | wc -c)" "$1" | od -An -tx1)" = "$(printf "$2" | od -An -tx1)" ]
}

build_starter() {
  rm -rf "$work"
  mkdir -p "$work"
  cmake --install "$build" --prefix "$package" >"$work/install.log"
  local file
  for file in bin/make-picture bin/make-v bin/game-run; do
    [ -x "$package/$file" ] || fail "the package lacks $file"
  done
  # The package stands on its own, outside this tree: neither its run command and Wine set-up
  # nor the program and the library (whose asserts name their source files) name the tree.
  if grep -r -l -F "$root" "$package"; then
    fail "the package names the engine's tree"
  fi
  cp -r "$root/examples/starter" "$work/starter"
  cmake -S "$work/starter" -B "$work/starter/build" -G Ninja \
    --toolchain "$package/lib/cmake/game/toolchain-i686-mingw.cmake" -DCMAKE_PREFIX_PATH="$package"
  cmake --build "$work/starter/build"
  for file in game.exe libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll libmpg123-0.dll resident.dll story.dll \
      ZEKO.ini sky.mcg sun.gyu chime.v; do
    [ -s "$game/$file" ] || fail "the game folder lacks $file"
  done
  # The sky a 24-bit MCG; the sun a GYU with the PNG's alpha channel as its plane of 256
  # levels (flags 1 and 2); the chime a "v" file of 16 blocks (0.7 s of 22050 Hz in 1024s).
  begins_with "$game/sky.mcg" 'MCG ' || fail "sky.mcg is no MCG picture"
  begins_with "$game/sun.gyu" 'GYU\x1a\x03\x00' || fail "sun.gyu is no GYU picture with a 256-level alpha plane"
  [ "$(od -An -tu2 -j4 -N2 "$game/chime.v" | tr -d ' ')" = 16 ] || fail "chime.v does not hold the chime's 16 blocks"
  # A PNG's alpha channel has no place in an MCG: refused, not dropped.
  local refused=$work/refused.log
  if "$package/bin/make-picture" "$work/starter/art/sun.png" "$work/sun.mcg" 2>"$refused"; then
    fail "make-picture made an MCG of a picture with an alpha channel"
  fi
  grep -q 'write a GYU' "$refused" && [ ! -e "$work/sun.mcg" ] || { cat "$refused"; fail "no clear refusal of an MCG with alpha"; }
  # ZEKO.ini is Shift-JIS: the title はじめてのゲーム as code page 932 bytes.
  grep -q -F "TITLE=$(printf 'はじめてのゲーム' | iconv -f UTF-8 -t CP932)" "$game/ZEKO.ini" ||
    fail "ZEKO.ini's title is not in Shift-JIS"
}

# The pixels of a picture that have the colour #RRGGBB.
pixels_of() {   # picture colour
  convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# The sky and the sun whole over the field, the field under the line of text, and the
# text's light yellow (a COLORREF of 0x00BBGGRR: as 0x00RRGGBB it would be cyan).
expect_picture() {   # picture run
  local sky sun field text
  sky=$(pixels_of "$1" '#90C8F0') sun=$(pixels_of "$1" '#FFE060')
  field=$(pixels_of "$1" '#509040') text=$(pixels_of "$1" '#FFFFC0')
  [ $((sky + sun)) -eq $((800 * 400)) ] || fail "$2: the sky and the sun show $sky and $sun pixels"
  [ "$sun" -gt 7000 ] || fail "$2: the sun shows $sun pixels"
  [ "$field" -gt 140000 ] && [ "$field" -lt $((800 * 200)) ] || fail "$2: the field shows $field pixels"
  [ "$text" -gt 1000 ] || fail "$2: the text shows $text pixels of its colour"
}

# The system register that counts the runs: after the tag "FCReg" in the stored form of a
# string (count, text, zero) and the register count, the first value.
runs_counted() {
  od -An -tu4 -j14 -N4 "$game/userdata/starter.system.dat" | tr -d ' '
}

run_starter() {
  [ -n "${GAME_WINE_SESSION:-}" ] || fail "run it in the session scripts/test opens"
  rm -rf "$game/userdata"
  local run shot output
  for run in 1 2; do
    shot=$work/shot$run.png
    # The output goes through a file: Wine's helpers may hold what they inherit open.
    output=$work/run$run.log
    # The picture is taken long after it has dissolved in on a loaded machine: the game
    # waits for the click meanwhile. The first run shows its traces; the second names its
    # screenshot from the folder it is started in.
    (cd "$work" && "$package/bin/game-run" $([ $run = 1 ] && echo --traces) \
      --screenshot "$([ $run = 1 ] && echo "$shot" || basename "$shot")" --seconds 8 "$game" >"$output" 2>&1) ||
      { cat "$output"; fail "run $run: game-run failed"; }
    [ -s "$shot" ] || { cat "$output"; fail "run $run: no screenshot"; }
    expect_picture "$shot" "run $run"
    [ "$(runs_counted)" = "$run" ] || fail "run $run: the runs counted are $(runs_counted)"
  done
  # The line the opening traces, as the terminal shows UTF-8.
  grep -q -F ': はじめてのゲームへ、ようこそ。（1回目）' "$work/run1.log" || { cat "$work/run1.log"; fail "the trace does not read as text"; }

  # A misspelt first entry ends the game at once: --traces shows which name was missing, and
  # the screenshot after its end fails the run, leaving no picture.
  sed -i 's/^entry=opening/entry=openig/' "$game/ZEKO.ini"
  output=$work/misspelt.log shot=$work/misspelt.png
  if "$package/bin/game-run" --traces --screenshot "$shot" --seconds 30 "$game" >"$output" 2>&1; then
    cat "$output"
    fail "the screenshot of a game that had ended passed"
  fi
  sed -i 's/^entry=openig/entry=opening/' "$game/ZEKO.ini"
  grep -q -F 'no entry "openig" in story.dll' "$output" || { cat "$output"; fail "no trace of the missing entry"; }
  grep -q -F 'the game ended before its screenshot' "$output" || { cat "$output"; fail "no word of the game's end"; }
  [ ! -e "$shot" ] || fail "the game that had ended left a screenshot"
  [ "$(runs_counted)" = 2 ] || fail "the misspelt run counted a run"

  # As a studio runs it: a Wine prefix, display and sound servers of its own, its sound
  # recorded, in which the chime sounds (at 0.4 of full scale).
  output=$work/own.log shot=$work/own.png
  env -u GAME_WINE_SESSION -u DISPLAY GAME_RUN_STATE="$build/game-run-state" "$package/bin/game-run" \
    --screenshot "$shot" --seconds 8 --sound "$work/sound.raw" "$game" >"$output" 2>&1 ||
    { cat "$output"; fail "the run in a session of its own failed"; }
  expect_picture "$shot" "the run of its own"
  local peak
  peak=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/sound.raw" -n stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }')
  awk -v peak="$peak" 'BEGIN { exit !(peak > 0.3 && peak < 0.5) }' || fail "the recording's peak is $peak, not the chime's"
  [ "$(runs_counted)" = 3 ] || fail "the run of its own counted $(runs_counted) runs"
  echo "the starter game builds through the package and runs as the guide says"
}

case $step in
  build) build_starter ;;
  run) run_starter ;;
  *) fail "unknown step $step" ;;
esac
