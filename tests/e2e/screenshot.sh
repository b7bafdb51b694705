#!/usr/bin/env bash
# A headless screenshot: written as a PNG at the frame asked for; a path that cannot be written is
# reported on stderr and in the log, and the run fails with exit status 1.
set -euo pipefail
contrail=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

out=$("$contrail" --headless --data-dir "$dir" --screenshot "$dir/shot.png" --screenshot-at 0.5 2>/dev/null) ||
  { echo "a writable screenshot failed"; exit 1; }
[[ "$out" == '{"frames":30,'* ]] || { echo "the run did not end at the screenshot's frame: $out"; failed=1; }
[ "$(head -c 8 "$dir/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "no PNG written"; failed=1; }

mkdir "$dir/a-folder"
for target in "$dir/missing/shot.png" "$dir/a-folder"; do
  set +e; err=$("$contrail" --headless --data-dir "$dir" --screenshot "$target" --screenshot-at 0.1 2>&1 >/dev/null); status=$?; set -e
  if [ "$status" -ne 1 ] || [[ "$err" != *"cannot write the screenshot $target"* ]]; then
    echo "$target: exit $status, message \"$err\" (wanted exit 1 and the path)"; failed=1
  fi
  grep -q "ERROR Cannot write the screenshot $target" "$dir/Contrail.log" || { echo "$target: no error in the log"; failed=1; }
done
exit $failed
