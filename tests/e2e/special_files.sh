#!/usr/bin/env bash
# What the program meets in place of a file it reads or writes. A named pipe is never waited on;
# anything but a regular file is refused with a message naming it, and stays as it was; a link is
# written through to the file it leads to; a log that cannot be written says so. Every pipe, link and
# file here is made in this script's own temporary folder.
set -euo pipefail
contrail=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
mkfifo "$dir/pipe"
mkdir -p "$dir/folder/inside"

# Runs the program headless; a wait on a pipe would end at the timeout (exit 124).
run() {
  set +e
  err=$(timeout -k 5 60 "$contrail" --headless "$@" 2>&1 >/dev/null)
  status=$?
  set -e
}
expect() {  # what, wanted status, wanted text
  if [ "$status" -ne "$2" ] || [[ "$err" != *"$3"* ]]; then
    echo "$1: exit $status, message \"$(tail -3 <<<"$err")\" (wanted exit $2 and \"$3\")"
    failed=1
  fi
}

# "flags | exit status | text the message holds"
cases=(
  "--frames 5 --screenshot $dir/pipe --screenshot-at 0|1|cannot write the screenshot $dir/pipe: a named pipe, not a file"
  "--frames 5 --log $dir/pipe|1|cannot write the log file $dir/pipe: a named pipe, not a file"
  "--frames 5 --record $dir/pipe|1|--record: cannot replace $dir/pipe: a named pipe, not a file"
  "--frames 5 --record $dir/folder|1|--record: cannot replace $dir/folder: a folder, not a file"
)
n=0
for entry in "${cases[@]}"; do
  flags=${entry%%|*} rest=${entry#*|}
  # shellcheck disable=SC2086  # the flags are words
  run --data-dir "$dir/data-$((n += 1))" $flags
  expect "$flags" "${rest%%|*}" "${rest#*|}"
done
run --replay "$dir/pipe"  # a replay brings its own data folder
expect "--replay $dir/pipe" 1 "cannot read the replay $dir/pipe: a named pipe, not a file"
[ -p "$dir/pipe" ] || { echo "the named pipe was replaced"; failed=1; }
[ -d "$dir/folder/inside" ] || { echo "the folder was replaced"; failed=1; }

# The data folder's own log and analytics log as named pipes: the run goes on, and says so.
mkdir -p "$dir/pipes"
mkfifo "$dir/pipes/Contrail.log" "$dir/pipes/Analytics.jsonl"
run --data-dir "$dir/pipes" --frames 30
expect "a named pipe for the data folder's log" 0 "cannot write the log file $dir/pipes/Contrail.log: a named pipe, not a file; the log goes to stderr only"
expect "a named pipe for the analytics log" 0 "Analytics: cannot write $dir/pipes/Analytics.jsonl: a named pipe, not a file"
[ -p "$dir/pipes/Contrail.log" ] && [ -p "$dir/pipes/Analytics.jsonl" ] || { echo "a data folder pipe was replaced"; failed=1; }

# A recording through a link elsewhere: the link stays, the file it leads to gets the replay, and the
# replay reads back through the link.
mkdir -p "$dir/runs"
: >"$dir/runs/mine.ctreplay"
ln -s "$dir/runs/mine.ctreplay" "$dir/link.ctreplay"
run --data-dir "$dir/recorded" --frames 90 --seed 7 --record "$dir/link.ctreplay"
expect "a recording through a link" 0 ""
[ -L "$dir/link.ctreplay" ] || { echo "the link was replaced by the recording"; failed=1; }
[ "$(head -c 7 "$dir/runs/mine.ctreplay")" = CTRPLAY ] || { echo "the link's file holds no replay"; failed=1; }
set +e; timeout -k 5 60 "$contrail" --headless --replay "$dir/link.ctreplay" >/dev/null 2>&1; status=$?; set -e
[ "$status" -eq 0 ] || { echo "the replay through the link: exit $status"; failed=1; }

# A log that fills up (a file-size limit stands in for a full disk; the signal it raises is ignored,
# so the write fails as on a full disk). The log the player named fails the run; the data folder's
# own log only says so.
limit_blocks=64
head -c $((limit_blocks * 1024)) /dev/zero | tr '\0' 'x' >"$dir/full.log"
mkdir -p "$dir/full-data"
cp "$dir/full.log" "$dir/full-data/Contrail.log"
full_run() {
  set +e
  err=$( (ulimit -f $limit_blocks; trap '' XFSZ; timeout -k 5 60 "$contrail" --headless --frames 30 "$@" 2>&1 >/dev/null))
  status=$?
  set -e
}
full_run --data-dir "$dir/full-named" --log "$dir/full.log"
expect "a full --log" 1 "Cannot write the log file $dir/full.log (File too large); the log goes on on stderr only"
expect "a full --log" 1 "contrail: the log file $dir/full.log is incomplete"
full_run --data-dir "$dir/full-data"
expect "a full data folder log" 0 "Cannot write the log file $dir/full-data/Contrail.log (File too large); the log goes on on stderr only"

# A path holding control bytes is printed with them escaped: nothing reaches the terminal as a command.
escape=$'\e'
run --data-dir "$dir/escaped" --frames 5 --log "$dir/no-folder${escape}[2J/x.log"
expect "a path with an escape byte" 1 "cannot write the log file $dir/no-folder\\x1b[2J/x.log: No such file or directory"
[[ "$err" != *"$escape"* ]] || { echo "an escape byte reached the terminal"; failed=1; }
exit $failed
