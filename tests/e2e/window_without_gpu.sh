#!/usr/bin/env bash
# A window on a machine without a GPU never loads OpenGL: in an X server without direct rendering
# (Xvfb), with no GPU device or with LIBGL_ALWAYS_SOFTWARE set and SDL asked for its OpenGL renderer
# (as the window benchmark asks), the game shows its own pictures on the window's surface, and
# while it runs no OpenGL, EGL, Mesa driver or LLVM library is mapped into the process. The log
# names the reasons it found.
set -euo pipefail
contrail=$1
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
source "$(dirname "$0")/../../tools/xvfb/start_xvfb.sh"
start_xvfb 150 179 "$work/xvfb.log" || exit 1
pids+=("$xvfb_pid")
# Under LeakSanitizer: the X11 video driver's D-Bus connection keeps a buffer that is never freed.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

failed=0
# run NAME REASON ENV...: the game in a window for a few seconds with ENV; REASON must be in its log.
run() {
  local name=$1 reason=$2
  shift 2
  mkdir -p "$work/$name"
  env -u LIBGL_ALWAYS_SOFTWARE -u SDL_RENDER_DRIVER "$@" \
    "$contrail" --window 360x640 --seconds 4 --data-dir "$work/$name/data" >"$work/$name/out" 2>"$work/$name/err" &
  local pid=$!
  pids+=("$pid")
  # The maps are read all through the run, from before the window opens to its end.
  : >"$work/$name/maps"
  while kill -0 "$pid" 2>/dev/null; do
    cat "/proc/$pid/maps" >>"$work/$name/maps" 2>/dev/null || true
    sleep 0.1
  done
  wait "$pid" || { echo "$name: the run failed:"; tail -5 "$work/$name/err"; failed=1; return; }
  local loaded
  loaded=$(grep -oE '/[^ ]*(libGL|libEGL|libOpenGL|_dri\.so|libLLVM|libgallium)[^ ]*' "$work/$name/maps" | sort -u | tr '\n' ' ' || true)
  [ -z "$loaded" ] || { echo "$name: OpenGL was loaded: $loaded"; failed=1; }
  grep -q "Window: 360x640, window surface renderer (.*$reason" "$work/$name/data/Contrail.log" ||
    { echo "$name: the log does not say the window shows its surface because $reason:"; grep "Window:" "$work/$name/data/Contrail.log"; failed=1; }
}
run plain "the X server offers no direct rendering"
run asked-for-opengl "LIBGL_ALWAYS_SOFTWARE asks for Mesa's software rasteriser" SDL_RENDER_DRIVER=opengl LIBGL_ALWAYS_SOFTWARE=1
exit $failed
