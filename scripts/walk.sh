#!/usr/bin/env bash
# Explores fresh seeds of the two repaint walks: N seeds of the framework walk (test_swui_repaint)
# and M (by default N) of the program walk (test_program_edit), drawn from /dev/urandom. CI and
# scripts/test.sh walk each walk's fixed list of seeds, the same on every run; this looks for
# what that list does not find. It builds the two test programs first (scripts/build.sh), runs
# several seeds per program start (Wine's start-up is paid once for them), two programs at a time,
# each in a Wine prefix of its own (both walks move the cursor, which one prefix's programs
# share), and honours TEVARO_ARCH and TEVARO_WINEPREFIX as the other scripts do. It ends with the
# line "<p> passed, <f> failed", then one line per failing seed: its walk, the seed and its first
# mismatch (the step, what it did, the pixels). Every program's output stays in
# build/<arch>/walk/<time>/; TEVARO_SEED=<seed> with the walk's test repeats a seed.
#
#   bash scripts/walk.sh 100          # 100 seeds of each walk
#   bash scripts/walk.sh 1000 200     # 1000 of the framework walk, 200 of the program walk
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
usage="usage: scripts/walk.sh N [M]  (N seeds of the framework walk, M of the program walk)"
framework_count="${1:?$usage}"
program_count="${2:-$framework_count}"
for count in "$framework_count" "$program_count"; do
  [[ "$count" =~ ^[0-9]+$ ]] || { echo "walk: $usage" >&2; exit 2; }
done

source "$here/scripts/setup.sh"  # sourced, it only defines its functions (make_prefix)
tevaro_choose_arch
tevaro_arch_env "$TEVARO_ARCH"
tevaro_arch_line walk
bash "$here/scripts/build.sh" test_swui_repaint test_program_edit
if [ "$TEVARO_ARCH" = i686 ] && ! tevaro_can_run_32bit; then
  echo "walk: the i686 build cannot run here: $TEVARO_ARCH_WHY (TEVARO_ARCH=x86_64 walks the 64-bit build)" >&2
  exit 1
fi

# Seeds per program start: a framework seed takes about a tenth of the time of a program seed.
framework_batch=10
program_batch=3
# A batch that runs longer than this per seed is taken as hung.
seconds_per_seed=400

# The two slots' prefixes: the test prefix, and a second one made like it beside it.
prefixes=("$TEVARO_TEST_PREFIX" "$TEVARO_TEST_PREFIX-walk")
make_prefix "${prefixes[1]}" null
map_cjk_fonts "${prefixes[1]}"
for prefix in "${prefixes[@]}"; do
  WINEPREFIX="$prefix" WINEDEBUG=-all "$TEVARO_WINESERVER" -p 60 </dev/null >/dev/null 2>&1 || true
done

logs="$TEVARO_BUILD_DIR/walk/$(date +%Y%m%d-%H%M%S)"
mkdir -p "$logs"
framework_exe="$TEVARO_BUILD_DIR/tests/swui_repaint/test_swui_repaint.exe"
program_exe="$TEVARO_BUILD_DIR/tests/program_edit/test_program_edit.exe"

fresh_seeds() {
  local i
  for ((i = 0; i < $1; i++)); do od -An -N4 -tu4 /dev/urandom | tr -d ' '; done
}

# The jobs: "walk|seed,seed,..." batches, the two walks' batches interleaved.
jobs=()
add_batches() {
  local walk="$1" size="$2" batch=() seed
  shift 2
  for seed in "$@"; do
    batch+=("$seed")
    if [ "${#batch[@]}" -eq "$size" ]; then
      jobs+=("$walk|$(IFS=,; echo "${batch[*]}")")
      batch=()
    fi
  done
  [ "${#batch[@]}" -eq 0 ] || jobs+=("$walk|$(IFS=,; echo "${batch[*]}")")
}
framework_jobs=()
program_jobs=()
mapfile -t framework_seeds < <(fresh_seeds "$framework_count")
mapfile -t program_seeds < <(fresh_seeds "$program_count")
add_batches framework "$framework_batch" "${framework_seeds[@]}"
framework_jobs=("${jobs[@]}")
jobs=()
add_batches program "$program_batch" "${program_seeds[@]}"
program_jobs=("${jobs[@]}")
jobs=()
for ((i = 0; i < ${#framework_jobs[@]} || i < ${#program_jobs[@]}; i++)); do
  if [ "$i" -lt "${#program_jobs[@]}" ]; then jobs+=("${program_jobs[$i]}"); fi
  if [ "$i" -lt "${#framework_jobs[@]}" ]; then jobs+=("${framework_jobs[$i]}"); fi
done
echo "walk: $framework_count seeds of the framework walk, $program_count of the program walk," \
  "${#jobs[@]} program starts, two at a time; output in $logs"

# run_job INDEX SLOT: one batch in the slot's prefix, its output in the job's log.
run_job() {
  local index="$1" slot="$2" walk="${jobs[$1]%%|*}" seeds="${jobs[$1]#*|}" exe filter
  if [ "$walk" = framework ]; then
    exe="$framework_exe" filter="repaint walk*"
  else
    exe="$program_exe" filter="program repaint walk*"
  fi
  local count
  count=$(tr ',' '\n' <<<"$seeds" | wc -l)
  TEVARO_SEEDS="$seeds" TEVARO_WINEPREFIX="${prefixes[$slot]}" \
    timeout --kill-after=30 $((count * seconds_per_seed)) \
    bash "$here/scripts/wine-run.sh" "$exe" "--test-case=$filter" 2>&1 | tr -d '\r' >"$logs/$index-$walk.log"
}

passed=0
failed=0
failures=()
# report INDEX: each seed of a finished batch, passed or failed, from its log.
report() {
  local index="$1" walk="${jobs[$1]%%|*}" seeds="${jobs[$1]#*|}" log name seed line
  log="$logs/$index-$walk.log"
  name=$([ "$walk" = framework ] && echo "repaint walk" || echo "program repaint walk")
  for seed in ${seeds//,/ }; do
    if grep -q "^$name: seed $seed passed\$" "$log"; then
      passed=$((passed + 1))
      continue
    fi
    failed=$((failed + 1))
    if grep -q "^$name: seed $seed FAILED" "$log"; then
      line=$(grep -m1 -o "ERROR: seed $seed[,:].*" "$log" | cut -c8- || true)
      [ -n "$line" ] || line="failed (see $log)"
    else
      line="no result: the program ended before this seed's walk did (see $log)"
    fi
    failures+=("$walk walk, seed $seed: $line")
    echo "walk: $walk walk, seed $seed failed" >&2
  done
}

slot_pid=("" "")
slot_job=("" "")
next=0
running=0
while [ "$next" -lt "${#jobs[@]}" ] || [ "$running" -gt 0 ]; do
  for slot in 0 1; do
    if [ -z "${slot_pid[$slot]}" ] && [ "$next" -lt "${#jobs[@]}" ]; then
      run_job "$next" "$slot" &
      slot_pid[$slot]=$!
      slot_job[$slot]=$next
      next=$((next + 1))
      running=$((running + 1))
    fi
  done
  wait -n || true
  for slot in 0 1; do
    if [ -n "${slot_pid[$slot]}" ] && ! kill -0 "${slot_pid[$slot]}" 2>/dev/null; then
      wait "${slot_pid[$slot]}" || true
      report "${slot_job[$slot]}"
      slot_pid[$slot]=""
      running=$((running - 1))
    fi
  done
done

echo "$passed passed, $failed failed"
for failure in "${failures[@]}"; do echo "$failure"; done
[ "$failed" -eq 0 ]
