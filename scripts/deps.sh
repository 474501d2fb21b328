#!/usr/bin/env bash
# Checks the Debian packages for the purposes named (run unless any is): as root it
# installs the missing ones, waiting for a package lock another apt run holds;
# otherwise it prints the one apt-get line that would.
# Usage: deps.sh [run] [package] [test] [bench] [sanitize]
set -eu

# To build and run the programs (make, make run, make demo, make bench); libpq-dev
# brings the PostgreSQL client library that the service record may use.
run=(
  g++ cmake ninja-build pkg-config make scdoc
  libncurses-dev libvterm-dev libinih-dev libcrypt-dev libcli11-dev nlohmann-json3-dev libsqlite3-dev
  nettle-dev libpq-dev cups-client
)
# What make package adds: dpkg-shlibdeps.
package=(dpkg-dev)
# What make test and make check add: GoogleTest, tmux for the whole runs, a
# private print server printing to PDF and the tool that reads the PDF back,
# lpr, dpkg-shlibdeps and lintian for the package test, and a private PostgreSQL
# server (initdb, pg_ctl, psql) for the service record's shared store.
test=(
  libgtest-dev libgmock-dev tmux
  cups cups-bsd printer-driver-cups-pdf poppler-utils dpkg-dev lintian
  postgresql
)
# What make bench adds: the PostgreSQL server it measures the service record on.
bench=(postgresql)
# What the sanitizer builds add (make test and make fuzz): clang, its sanitizer
# and fuzzer runtimes (libFuzzer), and lld.
sanitize=(clang libclang-rt-dev lld)

[ $# -eq 0 ] && set -- run
packages=()
for purpose in "$@"; do
  case $purpose in
    run) packages+=("${run[@]}") ;;
    package) packages+=("${package[@]}") ;;
    test) packages+=("${test[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    sanitize) packages+=("${sanitize[@]}") ;;
    *) echo "deps.sh: unknown purpose \"$purpose\" (run, package, test, bench or sanitize)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u | grep .)

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
wait_for_lock=(-o DPkg::Lock::Timeout=600)  # seconds
apt-get "${wait_for_lock[@]}" update -qq
apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
