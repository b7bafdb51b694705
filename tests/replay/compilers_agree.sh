#!/usr/bin/env bash
# A seed plays the same whatever compiled the game: two builds of contrail (GCC's and clang's) each run
# the autopilot headless for two minutes of a few seeds, and their figures (plays, scores, coins, the
# final state hash) and their recordings, every input and every second's hash, must be the same.
# Usage: compilers_agree.sh <contrail of one build> <contrail of another> [seed...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 <contrail> <other contrail> [seed...]" >&2; exit 2; }
first=$1
second=$2
shift 2
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 4 8)
seconds=120
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

play() {  # play <contrail> <name> <seed>: the run's figures, without its timings, into <name>.figures
  local contrail=$1 name=$2 seed=$3
  "$contrail" --headless --bot --seed "$seed" --seconds "$seconds" --data-dir "$dir/$name" --record "$dir/$name.ctreplay" \
    >"$dir/$name.out" 2>"$dir/$name.err" || { echo "$contrail, seed $seed, failed:"; tail -5 "$dir/$name.err"; exit 1; }
  grep -oE '"(frames|plays|bestScore|lastScore|coins|coinsEarned|stateHash|hashSeconds)":("[0-9a-f]*"|[0-9]+)' "$dir/$name.out" \
    >"$dir/$name.figures"
  grep -q '"stateHash"' "$dir/$name.figures" || { echo "$contrail, seed $seed: no figures in $(cat "$dir/$name.out")"; exit 1; }
}

status=0
for seed in "${seeds[@]}"; do
  play "$first" "first$seed" "$seed"
  play "$second" "second$seed" "$seed"
  if ! cmp -s "$dir/first$seed.figures" "$dir/second$seed.figures"; then
    echo "seed $seed: the builds' figures differ:"
    echo "  $first: $(tr '\n' ' ' <"$dir/first$seed.figures")"
    echo "  $second: $(tr '\n' ' ' <"$dir/second$seed.figures")"
    status=1
  elif ! cmp -s "$dir/first$seed.ctreplay" "$dir/second$seed.ctreplay"; then
    echo "seed $seed: the builds end alike but recorded differently ($(cmp "$dir/first$seed.ctreplay" "$dir/second$seed.ctreplay" || true))"
    status=1
  else
    echo "seed $seed: $seconds seconds alike in both builds: $(tr '\n' ' ' <"$dir/first$seed.figures")"
  fi
done
exit $status
