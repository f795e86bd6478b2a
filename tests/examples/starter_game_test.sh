#!/usr/bin/env bash
# The starter game of examples/starter as the guide's chapter on a game of one's own has a
# studio make it, in two steps that CTest runs in order:
#   build BUILD_DIR WORK   installs the engine's package from the build folder into
#                          WORK/package, copies the starter into WORK/starter and builds
#                          it there through the package;
#   run BUILD_DIR WORK     runs the built game with scripts/demo in the session scripts/test
#                          opened: twice with a screenshot, which must show its picture and
#                          its line of text, counting its runs in its system registers,
#                          then with a misspelt first entry, which must show as a trace.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
step=$1 build=$2 work=$3
game=$work/starter/build/game

fail() { echo "FAIL: $*" >&2; exit 1; }

build_starter() {
  rm -rf "$work"
  mkdir -p "$work"
  cmake --install "$build" --prefix "$work/package" >"$work/install.log"
  cp -r "$root/examples/starter" "$work/starter"
  cmake -S "$work/starter" -B "$work/starter/build" -G Ninja \
    --toolchain "$work/package/lib/cmake/game/toolchain-i686-mingw.cmake" -DCMAKE_PREFIX_PATH="$work/package"
  cmake --build "$work/starter/build"
  local file
  for file in game.exe libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll libmpg123-0.dll resident.dll story.dll \
      ZEKO.ini; do
    [ -f "$game/$file" ] || fail "the game folder lacks $file"
  done
  # ZEKO.ini is Shift-JIS: the title はじめてのゲーム as code page 932 bytes.
  grep -q -F "TITLE=$(printf 'はじめてのゲーム' | iconv -f UTF-8 -t CP932)" "$game/ZEKO.ini" ||
    fail "ZEKO.ini's title is not in Shift-JIS"
}

# The pixels of a picture that have the colour #RRGGBB.
pixels_of() {   # picture colour
  convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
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
    # The picture is the last taken before the game is closed, long after its picture has
    # dissolved in on a loaded machine: the game waits for the click meanwhile.
    # The second run names its screenshot from the folder it is started in.
    (cd "$work" && "$root/scripts/demo" --game "$game" --screenshot "$([ $run = 1 ] && echo "$shot" || basename "$shot")" \
      --seconds 8 >"$output" 2>&1) || { cat "$output"; fail "run $run: scripts/demo failed"; }
    [ -s "$shot" ] || { cat "$output"; fail "run $run: no screenshot"; }
    # The sky and the sun whole over the field, the field under the line of text, and the
    # text's light yellow (a COLORREF of 0x00BBGGRR: as 0x00RRGGBB it would be cyan).
    local sky sun field text
    sky=$(pixels_of "$shot" '#90C8F0') sun=$(pixels_of "$shot" '#FFE060')
    field=$(pixels_of "$shot" '#509040') text=$(pixels_of "$shot" '#FFFFC0')
    [ $((sky + sun)) -eq $((800 * 400)) ] || fail "run $run: the sky and the sun show $sky and $sun pixels"
    [ "$sun" -gt 7000 ] || fail "run $run: the sun shows $sun pixels"
    [ "$field" -gt 140000 ] && [ "$field" -lt $((800 * 200)) ] || fail "run $run: the field shows $field pixels"
    [ "$text" -gt 1000 ] || fail "run $run: the text shows $text pixels of its colour"
    [ "$(runs_counted)" = "$run" ] || fail "run $run: the runs counted are $(runs_counted)"
  done

  # A misspelt first entry ends the game at once, and --traces shows which name was missing.
  sed -i 's/^entry=opening/entry=openig/' "$game/ZEKO.ini"
  output=$work/misspelt.log
  "$root/scripts/demo" --game "$game" --traces --seconds 60 >"$output" 2>&1 || { cat "$output"; fail "the misspelt run failed"; }
  sed -i 's/^entry=openig/entry=opening/' "$game/ZEKO.ini"
  grep -q -F 'no entry \"openig\" in story.dll' "$output" || { cat "$output"; fail "no trace of the missing entry"; }
  [ "$(runs_counted)" = 2 ] || fail "the misspelt run counted a run"
  echo "the starter game builds through the package and runs as the guide says"
}

case $step in
  build) build_starter ;;
  run) run_starter ;;
  *) fail "unknown step $step" ;;
esac
