#!/usr/bin/env bash
# The developer scripts, run with a stand-in for cmake that records how it is called (and a
# stand-in benchmark), so that what they build and how they run is checked without building:
#  - scripts/run builds the program alone (the tests and benchmarks are scripts/test's and
#    scripts/bench's to build), so that a newcomer's first start is quick;
#  - scripts/bench runs every benchmark offscreen, so that it works on a machine without a display.
set -euo pipefail
root=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/vareko-scripts.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

mkdir -p "$work/path" "$work/build/bench"
cat >"$work/path/cmake" <<'STUB'
#!/bin/sh
echo "$*" >>"$STUB_LOG"
# A failed build stops scripts/run before it starts its database server.
case "$* ${STUB_BUILD_FAILS:-}" in *--build*1) exit 1 ;; esac
exit 0
STUB
chmod +x "$work/path/cmake"
export STUB_LOG=$work/cmake.log PATH=$work/path:$PATH VAREKO_BUILD=$work/build

# scripts/run, stopped at its build step.
STUB_BUILD_FAILS=1 "$root/scripts/run" >"$work/run.out" 2>&1 || true
build=$(grep -- '--build' "$STUB_LOG" || true)
[ -n "$build" ] || fail "scripts/run built nothing: $(cat "$work/run.out")"
case " $build " in
  *" --target "*vareko*) ;;
  *) fail "scripts/run builds more than the program: cmake $build" ;;
esac

# scripts/bench runs the benchmarks of the build folder.
cat >"$work/build/bench/bench_stub" <<'STUB'
#!/bin/sh
echo "platform=${QT_QPA_PLATFORM:-}" >"$STUB_LOG.bench"
STUB
chmod +x "$work/build/bench/bench_stub"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/scripts/bench" >"$work/bench.out" 2>&1 || true
grep -qx 'platform=offscreen' "$STUB_LOG.bench" 2>/dev/null ||
  fail "scripts/bench runs a benchmark with a display platform: $(cat "$STUB_LOG.bench" 2>/dev/null || cat "$work/bench.out")"

exit $failed
