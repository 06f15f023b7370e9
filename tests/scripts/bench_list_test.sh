#!/usr/bin/env bash
# scripts/bench.sh runs the programs the build lists as benchmarks, each of which ends by
# itself: the list names every declared one and none of the helpers beside them (the bare
# baseline waits for a WM_CLOSE; the felt driver needs an X server and runs from felt.sh).
#
# usage: bench_list_test.sh BUILD_DIR
set -u
list="$1/bench/benches.txt"
failures=0
[ -f "$list" ] || { echo "FAILED: no $list"; exit 1; }
for want in bench_program bench_settings bench_render_fill; do
  if ! grep -q "/$want\.exe$" "$list"; then
    echo "FAILED: $want is not listed"
    failures=$((failures + 1))
  fi
done
for helper in bench_program_bare felt_driver; do
  if grep -q "/$helper\.exe$" "$list"; then
    echo "FAILED: the helper $helper is listed"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "ok: $(wc -l <"$list") benchmarks listed, no helper"
[ "$failures" -eq 0 ]
