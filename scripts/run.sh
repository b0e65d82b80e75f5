#!/usr/bin/env bash
# Set-up if needed, the release build (the same configuration as bench/run.sh, so the two
# never reconfigure each other), then the game: a window where a display exists,
# the headless full-auto run otherwise. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF -DMORVANE_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target morvane
args=("$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  # Without a screen the game plays itself: a full-auto run to game over and its summary line.
  auto=(--auto)
  for arg in "$@"; do
    [[ $arg == --auto ]] && auto=()
  done
  args=(--headless "${auto[@]}" "${args[@]}")
fi
exec "$build/app/morvane" "${args[@]}"
