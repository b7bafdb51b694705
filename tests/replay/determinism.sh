#!/usr/bin/env bash
# One seed of the determinism check: three minutes of the autopilot, headless, recorded three times
# (twice with the drawing threads of every processor and a picture drawn midway, once on a single
# processor, so a worker pool of one thread) must give the same recording byte for byte, inputs and
# every second's state hash alike; and the recording played back must meet every one of its hashes.
set -euo pipefail
contrail=$1
seed=$2
seconds=${3:-180}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

record() {  # record <name> [command prefix...]
  local name=$1; shift
  "$@" "$contrail" --headless --bot --seed "$seed" --seconds "$seconds" --data-dir "$dir/$name" \
    --record "$dir/$name.ctreplay" --screenshot "$dir/$name.png" --screenshot-at $((seconds / 2)) \
    >"$dir/$name.out" 2>"$dir/$name.err" || { echo "run $name failed:"; tail -5 "$dir/$name.err"; exit 1; }
}
hash_of() { grep -o '"stateHash":"[0-9a-f]*"' "$dir/$1.out" || { echo "no state hash in $1's line"; exit 1; }; }

record first
record second
record single taskset -c 0
processors=$(nproc)
[ "$processors" -ge 2 ] || { echo "the check needs two processors for a pool of several threads, this has $processors"; exit 1; }

cmp -s "$dir/first.ctreplay" "$dir/second.ctreplay" || { echo "seed $seed: two runs recorded differently"; exit 1; }
cmp -s "$dir/first.ctreplay" "$dir/single.ctreplay" ||
  { echo "seed $seed: one drawing thread and $processors recorded differently"; exit 1; }
[ "$(hash_of first)" = "$(hash_of single)" ] || { echo "seed $seed: final hashes differ"; exit 1; }
grep -q "\"hashSeconds\":$seconds," "$dir/first.out" || { echo "seed $seed: not $seconds hashes: $(cat "$dir/first.out")"; exit 1; }

"$contrail" --headless --replay "$dir/first.ctreplay" >"$dir/replay.out" 2>"$dir/replay.err" ||
  { echo "seed $seed: the replay failed:"; grep contrail: "$dir/replay.err"; exit 1; }
grep -q "matched the recording at every one of its $seconds seconds" "$dir/replay.err" ||
  { echo "seed $seed: the replay did not check every second:"; grep contrail: "$dir/replay.err"; exit 1; }
[ "$(hash_of first)" = "$(hash_of replay)" ] || { echo "seed $seed: the replay ended in another state"; exit 1; }
echo "seed $seed: $seconds seconds alike in three runs and the replay"
