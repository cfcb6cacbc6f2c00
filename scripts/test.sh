#!/usr/bin/env bash
# Installs what is needed, builds and runs every test, then prints how long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."

# CPU seconds (user + system) used so far by the commands this script ran, in $cpu_now.
# `times` must run in this shell, not in a command substitution, to see its children.
times_file=$(mktemp)
cpu_now=0
read_cpu() {
  times >"$times_file"
  cpu_now=$(awk 'END { s = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); s += p[1] * 60 + p[2] }
                       printf "%d", s }' "$times_file")
}
clock() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

step_times=()
# Runs one step and keeps its wall and CPU time, also when it fails.
step() {
  local name=$1 start=$SECONDS cpu rc=0
  shift
  read_cpu
  cpu=$cpu_now
  "$@" || rc=$?
  read_cpu
  step_times+=("$(printf '%-8s %8s %8s' "$name" "$(clock $((SECONDS - start)))" "$(clock $((cpu_now - cpu)))")")
  return "$rc"
}
print_step_times() {
  local line
  read_cpu
  rm -f "$times_file"
  printf '%-8s %8s %8s\n' step wall cpu
  for line in "${step_times[@]}"; do echo "$line"; done
  printf '%-8s %8s %8s  (%s cores)\n' total "$(clock $SECONDS)" "$(clock "$cpu_now")" "$(nproc)"
}
trap print_step_times EXIT

# Half as many tests again as cores: many tests wait (for a window, a timer, the engine) for a
# good part of their time, and a third test on two cores fills those waits. One more slot for
# the benchmarks' build (zx_benchmarks_build), one job that runs beside them for minutes.
run_tests() {
  cd "${ZX_BUILD_DIR:-build}" &&
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(($(nproc) + ($(nproc) + 1) / 2 + 1))"
}

# A warning fails this build (and so CI, which runs this script); ZX_WERROR=OFF turns that off, and
# a -DZX_WERROR in ZX_CMAKE_ARGS, which comes later, wins. The build is a unity build, which keeps
# a clean run within its time; ZX_UNITY=OFF (or a -DZX_UNITY in ZX_CMAKE_ARGS) builds file by file.
# Debug info is line tables only (a quarter less compile time; backtraces keep files and lines),
# whether or not the machine says it is CI; ZX_DEBUG_INFO=full keeps variables too.
# The tests are built at -O1 (a third less compile time than -O2; ZX_OPTIMIZE=2 for the build type's).
# The benchmarks are built by a test (zx_benchmarks_build) while the others run, not before
# them; ZX_BENCH=ON builds them with the rest.
export ZX_CMAKE_ARGS="-DZX_WERROR=${ZX_WERROR:-ON} -DZX_UNITY=${ZX_UNITY:-ON} -DZX_DEBUG_INFO=${ZX_DEBUG_INFO:-lines} -DZX_OPTIMIZE=${ZX_OPTIMIZE:-1} -DZX_BENCH=${ZX_BENCH:-OFF} ${ZX_CMAKE_ARGS:-}"

step install scripts/install-deps.sh
# A machine without faces for the program's fonts would fail the drawing tests for that reason
# alone: say so in one line before building.
step fonts scripts/check-fonts.sh
step build scripts/build.sh
step test run_tests
