#!/usr/bin/env bash
# Builds everything for one architecture (TEVARO_ARCH, scripts/arch.sh) and runs every
# benchmark program, printing their figures, then the felt figures (bench/felt/felt.sh: the
# running program driven from outside under X, beside a bare program). Ends by itself: a
# program still running after TEVARO_BENCH_LIMIT seconds (default 1800) is stopped and named,
# and the script fails at the end. It says how long each program and the whole run took.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/arch.sh"
tevaro_choose_arch
tevaro_arch_env "$TEVARO_ARCH"
tevaro_arch_line bench
bash "$here/scripts/build.sh"
limit="${TEVARO_BENCH_LIMIT:-1800}"
started=$SECONDS
failed=()

# run_one NAME COMMAND...: runs one benchmark under the time limit and says how long it took.
run_one() {
  local name="$1" t0=$SECONDS rc=0
  shift
  echo "== $name"
  timeout -k 10 "$limit" "$@" || rc=$?
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    echo "bench: $name was stopped after $limit s" >&2
    failed+=("$name (stopped)")
  elif [ "$rc" -ne 0 ]; then
    echo "bench: $name exited with $rc" >&2
    failed+=("$name (exit $rc)")
  fi
  echo "-- $name: $((SECONDS - t0)) s"
}

# Only the programs declared as benchmarks: the bare baselines beside them wait to be closed.
list="$TEVARO_BUILD_DIR/bench/benches.txt"
[ -f "$list" ] || { echo "bench: no $list (the build did not list the benchmarks)" >&2; exit 1; }
while IFS= read -r exe; do
  [ -n "$exe" ] || continue
  run_one "$(basename "$exe")" "$here/scripts/wine-run.sh" "$exe"
done <"$list"
run_one felt bash "$here/bench/felt/felt.sh" "$TEVARO_ARCH" "$TEVARO_BUILD_DIR"
# A stopped program may leave Wine processes of the test prefix behind.
if [ "${#failed[@]}" -gt 0 ]; then
  WINEPREFIX="$TEVARO_TEST_PREFIX" "$TEVARO_WINESERVER" -k 2>/dev/null || true
fi

elapsed=$((SECONDS - started))
echo "bench: done in $((elapsed / 60)) min $((elapsed % 60)) s"
if [ "${#failed[@]}" -gt 0 ]; then
  printf 'bench: failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
