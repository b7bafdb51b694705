#!/usr/bin/env bash
# The log file of a real run: every line starts with its UTC time and level, stderr keeps the plain
# text, and a log grown past its size is set aside at start-up (the last three are kept).
set -euo pipefail
contrail=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
log="$dir/Contrail.log"
prefix='^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}Z (DEBUG|ERROR) '

err=$("$contrail" --headless --frames 10 --data-dir "$dir" 2>&1 >/dev/null)
[ -s "$log" ] || { echo "no log file"; exit 1; }
bad=$(grep -Evc "$prefix" "$log" || true)
[ "$bad" -eq 0 ] || { echo "$bad log lines without a time and level:"; grep -Ev "$prefix" "$log" | head -3; failed=1; }
grep -q '^Manager: SoundManager$' <<<"$err" || { echo "stderr lost its plain lines: $(head -3 <<<"$err")"; failed=1; }
[ "$(sed -E "s/$prefix//" "$log")" = "$err" ] || { echo "the file and stderr differ beyond the prefix"; failed=1; }

# A log of 5 MB from earlier runs, and three older ones: the big one becomes .1, the oldest goes.
head -c 5000000 /dev/zero | tr '\0' 'x' >"$log"
for n in 1 2 3; do echo "older $n" >"$log.$n"; done
"$contrail" --headless --frames 10 --data-dir "$dir" >/dev/null 2>&1
[ "$(stat -c %s "$log.1")" -eq 5000000 ] || { echo "the full log was not set aside as .1"; failed=1; }
[ "$(cat "$log.2")" = "older 1" ] && [ "$(cat "$log.3")" = "older 2" ] || { echo "older logs did not move up"; failed=1; }
[ ! -e "$log.4" ] || { echo "more than three old logs kept"; failed=1; }
[ "$(stat -c %s "$log")" -lt 100000 ] && grep -Eq "${prefix}Manager: SoundManager" "$log" || { echo "no fresh log"; failed=1; }

# Under the size, a run appends.
lines=$(wc -l <"$log")
"$contrail" --headless --frames 10 --data-dir "$dir" >/dev/null 2>&1
[ "$(wc -l <"$log")" -eq $((lines * 2)) ] || { echo "a small log was not appended to"; failed=1; }
exit $failed
