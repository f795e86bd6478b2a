#!/usr/bin/env bash
# The lint against copies of the tree: a clean copy passes, and each planted fault fails it
# for its own reason.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The folders the lint reads.
for folder in scripts core graphics sound engine shell; do
  cp -r "$root/$folder" "$scratch/"
done

lint() { LINT_ROOT="$scratch" bash "$root/scripts/lint"; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! output=$(lint 2>&1); then
  fail "the clean copy does not pass"
  echo "$output" >&2
fi

# Columns: planted file | its line | what the lint must say.
plants=(
  'core/values/PlantedUpward.h|#include "engine/host/FCOasys.h"|core includes engine, a layer above it'
  'sound/device/PlantedUpward.cpp|#include "graphics/surface/FCVSurface.h"|sound includes graphics, a layer above it'
  'graphics/kernels/PlantedWindows.h|#include <windows.h>|is pure code but includes a Windows header'
  'graphics/image/PlantedWindows.cpp|#include "core/Win32.h"|is pure code but includes a Windows header'
)
for plant in "${plants[@]}"; do
  IFS='|' read -r file line expected <<<"$plant"
  printf '%s\n' "$line" >"$scratch/$file"
  if output=$(lint 2>&1); then
    fail "$file passes the lint"
  elif ! grep -q -F "$file" <<<"$output" || ! grep -q -F "$expected" <<<"$output"; then
    fail "$file is not refused with \"$expected\""
    echo "$output" >&2
  fi
  rm "$scratch/$file"
done

# A guide fragment that no longer stands in the sample game or an example game.
mkdir -p "$scratch/docs" "$scratch/demo" "$scratch/examples/starter"
printf 'int entry()\n{\n    return 1;\n}\n' >"$scratch/demo/Entry.cpp"
printf 'project(starter)\nfind_package(game)\n' >"$scratch/examples/starter/CMakeLists.txt"
printf 'Text.\n\n```cpp\n{\n    return 1;\n}\n```\n\n```cmake\nfind_package(game)\n```\n' \
  >"$scratch/docs/writing-a-game.md"
if ! output=$(lint 2>&1); then
  fail "a guide whose fragments stand in demo/ and examples/ does not pass"
  echo "$output" >&2
fi
printf 'Text.\n\n```cpp\n{\n    return 2;\n}\n```\n' >"$scratch/docs/writing-a-game.md"
if output=$(lint 2>&1); then
  fail "a guide fragment that demo/ and examples/ lack passes the lint"
elif ! grep -q -F "writing-a-game.md:3: the fragment does not stand in demo/ or examples/" <<<"$output"; then
  fail "a guide fragment that demo/ and examples/ lack is not refused for it"
  echo "$output" >&2
fi

[ "$failures" -eq 0 ] && echo "lint refuses every planted fault and passes the clean copy"
exit $((failures != 0))
