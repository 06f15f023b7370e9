#!/usr/bin/env bash
# How scripts/setup.sh ends when one of its steps fails: never silently, always with a last line
# "setup: ..." that says what failed and what to do; and a Wine prefix whose folder's parent does
# not exist is made. Setup runs sourced, its own functions doing the work, with stand-ins for
# Wine and the package tools: the test installs nothing and starts no Wine.
set -u
setup_sh="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# Wine as setup uses it: wineboot makes the prefix's folder, which fails (as Wine's own does)
# when its parent is missing; reg fails in a prefix that does not exist, or when asked to.
mkdir -p "$work/bin"
cat >"$work/bin/wine" <<'WINE'
#!/usr/bin/env bash
missing() { echo "wine: chdir to $WINEPREFIX : No such file or directory" >&2; exit 1; }
case "$1" in
  wineboot)
    mkdir "$WINEPREFIX" 2>/dev/null || [ -d "$WINEPREFIX" ] || missing
    [ -n "${STANDIN_BOOT_EMPTY:-}" ] || touch "$WINEPREFIX/system.reg"
    ;;
  reg)
    [ -d "$WINEPREFIX" ] || missing
    [ -z "${STANDIN_REG_FAILS:-}" ] || exit 1
    ;;
esac
WINE
printf '#!/bin/sh\nexit 0\n' >"$work/bin/wineserver"
chmod +x "$work/bin/wine" "$work/bin/wineserver"
: >"$work/a-file"

# run NAME STEPS: runs setup sourced, after the shell text STEPS (stand-ins of its own), and
# keeps its status and output. The steps named in SKIP (by default the root check and the
# package steps) do nothing; Wine is the stand-in above, its prefixes in the test's folder.
run() {
  local name="$1" steps="$2"
  (
    export TEVARO_CACHE="${CACHE:-$work/$name/cache}" TEVARO_ARCH=x86_64
    # shellcheck source=/dev/null
    source "$setup_sh"
    for step in ${SKIP-need_root install_packages fetch_source}; do eval "$step() { :; }"; done
    tevaro_arch_env() {
      TEVARO_WINEARCH=win64 TEVARO_WINE="$work/bin/wine" TEVARO_WINESERVER="$work/bin/wineserver"
      TEVARO_TEST_PREFIX="${TEST_PREFIX:-$work/$name/test}"
      TEVARO_RUN_PREFIX="$work/$name/run"
    }
    eval "$steps"
    setup_main
  ) >"$work/$name.out" 2>"$work/$name.err"
  echo $? >"$work/$name.status"
}

passed() { echo "ok: $1"; }
failed() {
  echo "FAILED: $1: $2"
  sed 's/^/  | /' "$work/$1.out" "$work/$1.err"
  failures=$((failures + 1))
}

# expect_made NAME PREFIX...: setup ended well and each prefix is ready.
expect_made() {
  local name="$1" prefix
  shift
  [ "$(cat "$work/$name.status")" = 0 ] || { failed "$name" "exit $(cat "$work/$name.status")"; return; }
  for prefix in "$@"; do
    [ -f "$prefix/.ready" ] || { failed "$name" "$prefix was not made"; return; }
  done
  passed "$name"
}

# expect_said NAME WORD...: setup failed and its last line is its own, naming every word given.
expect_said() {
  local name="$1" last word
  shift
  last="$(tail -n 1 "$work/$name.err")"
  [ "$(cat "$work/$name.status")" != 0 ] || { failed "$name" "exit 0"; return; }
  [[ "$last" == "setup: "* ]] || { failed "$name" "last line '$last'"; return; }
  for word in "$@"; do
    [[ "$last" == *"$word"* ]] || { failed "$name" "'$last' does not name '$word'"; return; }
  done
  passed "$name -> $last"
}

TEST_PREFIX="$work/no/such/parent/test" run missing-parent ""
expect_made missing-parent "$work/no/such/parent/test" "$work/missing-parent/run"

TEST_PREFIX="$work/a-file/test" run parent-is-a-file ""
expect_said parent-is-a-file "$work/a-file/test" TEVARO_WINEPREFIX

run boot-makes-nothing 'export STANDIN_BOOT_EMPTY=1'
expect_said boot-makes-nothing "$work/boot-makes-nothing/test" "run"

run reg-fails 'export STANDIN_REG_FAILS=1'
expect_said reg-fails "$work/reg-fails/test" "run"

CACHE="$work/a-file/cache" run cache-cannot-be-made ""
expect_said cache-cannot-be-made "$work/a-file/cache" TEVARO_CACHE

# The package steps, with the package tools as stand-ins: nothing installed, apt-get failing.
SKIP="need_root fetch_source" run install-fails '
  dpkg() { echo i386; }
  dpkg-query() { return 1; }
  add_source_entries() { :; }
  apt-get() { [ "$1" != install ] || { echo "E: Unable to locate package" >&2; return 100; }; }'
expect_said install-fails "apt-get"

SKIP="need_root install_packages" run no-source '
  apt-get() { :; }
  apt-cache() { return 100; }'
expect_said no-source pugixml deb-src

SKIP="install_packages fetch_source" run not-root 'id() { echo 1000; }'
expect_said not-root "as root"

# A step without a guard of its own still ends with a line naming it.
run unguarded 'setup_wine() { false; }'
expect_said unguarded "false" "scripts/setup.sh"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
