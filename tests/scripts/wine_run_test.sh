#!/usr/bin/env bash
# The runner's result when Wine's server kills a program on its way out: the result the
# program wrote before it left, and still a failure when it wrote none. A stand-in for wine
# writes as a test program does (a text line ending in CR LF) and dies by the same signal.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cat >"$scratch/wine" <<'WINE'
#!/usr/bin/env bash
path=${GAME_TEST_RESULT_FILE#Z:}
[ -n "$WRITES" ] && printf '%s\r\n' "$WRITES" >"${path//\\//}"
kill -9 $$
WINE
chmod +x "$scratch/wine"

failures=0
# Columns: what the program wrote (empty: nothing) | the runner's status.
for row in '0|0' '1|1' '|137'; do
  writes=${row%%|*}
  expected=${row##*|}
  status=0
  PATH="$scratch:$PATH" WRITES="$writes" GAME_WAVE_SINK_DIR="" bash "$root/scripts/wine-run" program.exe >/dev/null 2>&1 || status=$?
  if [ "$status" != "$expected" ]; then
    echo "FAIL: a program that wrote '$writes' and was killed ends with $status, not $expected" >&2
    failures=$((failures + 1))
  fi
done
exit $((failures != 0))
