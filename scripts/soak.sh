#!/usr/bin/env bash
# The soak: full-auto runs to game over, SEEDS seeds (default 20) on each of the four
# difficulties, with the test build's sanitizers on. A run passes when it exits 0 with its
# "run over:" line (ended=over or ended=stuck) and no sanitizer report; a stalled run (exit 1,
# its turn state on stderr), a crash, a sanitizer report or a run cut by the time-out fails
# the soak. The first seed of each difficulty is played twice: the replay must print the same
# line and write the same game log and high scores, their date and time fields masked (each
# run stamps its own). Each failed run keeps its data folder and transcript under build/soak/.
#   SEEDS=5 JOBS=2 ./scripts/soak.sh        # fewer seeds, two runs at a time
#   MORVANE=path/to/morvane ./scripts/soak.sh  # another executable, no build
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=${SEEDS:-20}
jobs=${JOBS:-4}
limit=${RUN_TIMEOUT:-1800}
if [[ -z "${MORVANE:-}" ]]; then
  "$root/scripts/setup.sh"
  build="$root/build/test"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_BENCH=ON >/dev/null
  cmake --build "$build" -j "$jobs" --target morvane
  MORVANE="$build/app/morvane"
fi
export MORVANE limit
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
out="$root/build/soak"
rm -rf "$out"
mkdir -p "$out"
export out

# A saved file with its "yyyy-MM-dd HH:mm:ss" stamps masked.
masked() {
  sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}/<date>/g' "$1"
}
export -f masked

one() {
  local difficulty=$1 seed=$2
  local name="$difficulty-$seed" dir="$out/$difficulty-$seed"
  mkdir -p "$dir"
  local code=0
  timeout "$limit" "$MORVANE" --headless --auto --seed "$seed" --difficulty "$difficulty" \
    --data-dir "$dir/data" >"$dir/out.txt" 2>&1 || code=$?
  local line
  line=$(grep -m1 '^run over: ' "$dir/out.txt" || true)
  local replay=""
  if [[ $seed -eq 1 && $code -eq 0 ]]; then
    timeout "$limit" "$MORVANE" --headless --auto --seed "$seed" --difficulty "$difficulty" \
      --data-dir "$dir/replay" >"$dir/replay.txt" 2>&1 || replay+=" replay exit code $?;"
    [[ $(grep -m1 '^run over: ' "$dir/replay.txt" || true) == "$line" ]] || replay+=" its line differs;"
    for f in game_log.json highscore_info.json; do
      cmp -s <(masked "$dir/data/$f") <(masked "$dir/replay/$f") || replay+=" $f differs;"
    done
  fi
  if [[ $code -eq 0 && -n "$line" && -z $replay ]] && ! grep -qE 'Sanitizer|runtime error:' "$dir/out.txt"; then
    echo "ok   $name: $line"
    rm -rf "$dir"
  else
    case $code in
      0) why="no summary line, a sanitizer report or a replay that differs:${replay:- none}" ;;
      1) why="stalled" ;;
      124) why="cut by the ${limit} s time-out" ;;
      *) why="exit code $code" ;;
    esac
    echo "FAIL $name: $why${line:+ ($line)}; see $dir/out.txt"
  fi
}
export -f one

for difficulty in Easy Normal Hard VeryHard; do
  for seed in $(seq 1 "$seeds"); do
    echo "$difficulty $seed"
  done
done | xargs -P "$jobs" -n 2 bash -c 'one "$0" "$1"' | tee "$out/summary.txt"

failed=$(grep -c '^FAIL' "$out/summary.txt" || true)
passed=$(grep -c '^ok' "$out/summary.txt" || true)
echo "soak: $passed runs passed, $failed failed"
[[ $failed -eq 0 ]]
