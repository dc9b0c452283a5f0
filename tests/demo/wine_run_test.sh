#!/usr/bin/env bash
# scripts/wine-run: usage text; 64-bit and 32-bit programs run in one prefix,
# also behind the desktop launcher; a crashing program of either width ends
# at once instead of waiting in a debugger; a prefix is made again only when
# 32-bit Wine was installed or removed since it was made.
set -uo pipefail
run=$MEROVIN_ROOT/scripts/wine-run
prefix=$MEROVIN_BUILD/wineprefix
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

out=$("$run" --help 2>&1) || fail "--help exited with $?"
grep -q '^usage: wine-run' <<<"$out" || fail "--help shows no usage"
out=$("$run" 2>&1)
[ $? = 2 ] || fail "no arguments should exit with 2"
grep -q '^usage: wine-run' <<<"$out" || fail "no arguments shows no usage"
"$run" --bogus >/dev/null 2>&1
[ $? = 2 ] || fail "an unknown option should exit with 2"

# Programs of both widths: one that exits with 7, one that crashes after its
# first window (a program with windows is the one Wine would ask about).
cat > "$tmp/exit.c" <<'C'
int main(void) { return 7; }
C
cat > "$tmp/crash.c" <<'C'
#include <windows.h>
int main(void) {
  CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
  *(volatile int *)0 = 1;
  return 0;
}
C
for arch in x86_64 i686; do
  for name in exit crash; do
    "$arch-w64-mingw32-gcc" -o "$tmp/$name-$arch.exe" "$tmp/$name.c" || fail "cannot build $name for $arch"
  done
  "$run" --prefix "$prefix" "$tmp/exit-$arch.exe" >/dev/null 2>&1
  rc=$?
  [ $rc = 7 ] || fail "the $arch program exited with $rc, not 7"
  "$run" --prefix "$prefix" --desk "$MEROVIN_BUILD/bin/deskrun.exe" "$tmp/exit-$arch.exe" >/dev/null 2>&1
  rc=$?
  [ $rc = 7 ] || fail "the $arch program behind the launcher exited with $rc, not 7"
  start=$(date +%s)
  MEROVIN_TIME_LIMIT=60 "$run" --prefix "$prefix" "$tmp/crash-$arch.exe" >/dev/null 2>&1
  rc=$?
  took=$(( $(date +%s) - start ))
  { [ $rc != 0 ] && [ $rc != 124 ] && [ $took -lt 30 ]; } ||
    fail "the crashing $arch program exited with $rc after ${took}s"
done
# Prefix making, with stand-ins for Wine and the package database first on
# PATH. Each row: wine32's package status line (- for a package dpkg does
# not know), does wineboot make the 32-bit system files; must the prefix be
# made (again), both widths' exit codes, and how often the missing 32-bit
# files are reported.
standin=$tmp/standin fake=$tmp/fake-prefix
mkdir -p "$standin"
cat > "$standin/wine64" <<'SH'
#!/bin/sh
w=$WINEPREFIX/drive_c/windows
case $1 in
  wineboot) mkdir -p "$w/system32"; [ "$WOW64" = 1 ] && mkdir -p "$w/syswow64" && : > "$w/syswow64/kernel32.dll"; exit 0 ;;
  reg) exit 0 ;;
esac
SH
printf '#!/bin/sh\n' > "$standin/wineserver"
cat > "$standin/dpkg-query" <<'SH'
#!/bin/sh
[ "$WINE32" = - ] && exit 1
case "$*" in *db:Status-Status*) set -- $WINE32; printf %s "$3" ;; *) printf %s "$WINE32" ;; esac
SH
chmod +x "$standin"/*
while IFS=, read -r w32 wow made rc64 rc32 notes; do
  row="wine32=$w32 wow64=$wow"
  [ -d "$fake" ] && : > "$fake/kept"
  : > "$tmp/err"
  for arch in x86_64 i686; do
    PATH="$standin:$PATH" WINE32=$w32 WOW64=$wow "$run" --prefix "$fake" "$tmp/exit-$arch.exe" >/dev/null 2>>"$tmp/err"
    rc=$? want=$rc64
    [ $arch = i686 ] && want=$rc32
    [ $rc = "$want" ] || fail "$row: the $arch program exited with $rc, not $want"
  done
  remade=1; [ -e "$fake/kept" ] && remade=0
  [ $remade = "$made" ] || fail "$row: the prefix was made again: $remade, not $made"
  seen=$(grep -c 'made no 32-bit system files' "$tmp/err")
  [ "$seen" = "$notes" ] || fail "$row: the missing 32-bit files were reported $seen times, not $notes"
done <<'ROWS'
install ok installed,0,1,0,3,1
install ok installed,0,0,0,3,0
-,0,1,0,3,0
install ok installed,1,1,0,0,0
install ok installed,1,0,0,0,0
hold ok installed,1,0,0,0,0
install ok unpacked,1,0,0,0,0
install ok half-installed,1,1,0,3,0
ROWS
echo "ok"
