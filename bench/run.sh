#!/usr/bin/env bash
# The benchmarks as they are meant to be read: a release build (no sanitizers) in
# build/release, configured as scripts/run.sh configures it but with the benchmarks on.
# Arguments go to Google Benchmark (e.g. --benchmark_filter=Save); then bench/startup.py
# sets the executable's start-up against a raw parse of the resource files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF -DMORVANE_BENCH=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target morvane_bench morvane
"$build/bench/morvane_bench" "$@"
python3 "$root/bench/startup.py" "$build"
python3 "$root/bench/full_run.py" "$build"
