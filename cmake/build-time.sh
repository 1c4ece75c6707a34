#!/bin/bash
# Prints what a clean build and a test run cost: CPU time (user + system, the figure that does not
# depend on the machine's other work) and wall time. Builds from scratch in its own folder.
# Usage: cmake/build-time.sh [build folder] [jobs]
set -euo pipefail
dir=${1:-build-time}
jobs=${2:-$(nproc)}
rm -rf "$dir"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

# bash's time counts every process the command waited for, compilers and tests included.
TIMEFORMAT='%U %S %R'
{ time cmake --build "$dir" -j "$jobs" > "$dir/build.log" 2>&1; } 2> "$dir/build.time" \
  || { tail -n 30 "$dir/build.log"; exit 1; }
tests_ok=0
{ time (cd "$dir" && ctest --timeout 3600 -j "$((jobs + 1))" --output-on-failure > test.log 2>&1); } 2> "$dir/test.time" \
  || tests_ok=$?

report() {
  read -r user sys wall < "$2"
  awk -v what="$1" -v u="$user" -v s="$sys" -v w="$wall" 'BEGIN {
    printf "%-12s CPU %7.0f s (user %.0f + system %.0f)   wall %dm%02ds\n", what, u + s, u, s, w / 60, w % 60 }'
}
echo "on $(nproc) cores, -j $jobs, $(git rev-parse --short HEAD 2>/dev/null || echo '?')"
report "clean build" "$dir/build.time"
report "tests" "$dir/test.time"
# Slowest test executables first.
grep -E '^ *[0-9]+/[0-9]+ Test' "$dir/test.log" | awk '{ printf "  %8.2f s  %s\n", $(NF-1), $4 }' | sort -rn || true
if [ "$tests_ok" -ne 0 ]; then
  echo "tests failed: see $dir/test.log"
  exit 1
fi
