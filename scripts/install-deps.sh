#!/bin/sh
# Installs the Debian packages that are missing, through apt-get as root or
# through sudo.
#
#   sh scripts/install-deps.sh          what building and serving need
#   sh scripts/install-deps.sh --test   that, and what the tests, benchmarks
#                                       and browser tests need as well
#
# QWCMS_EXTRA_PKGS names more packages (CI adds the PostgreSQL server).
# When another install holds the package manager's lock, this waits for it
# instead of failing.
set -e
PKGS="cmake g++ make pkg-config libmicrohttpd-dev libsqlite3-dev libpq-dev libpcre2-dev
libcurl4-openssl-dev libssl-dev libvips-dev fonts-wqy-zenhei libfmt-dev libspdlog-dev libgumbo-dev"
TEST_PKGS="libgtest-dev libgmock-dev libbenchmark-dev chromium chromium-driver nlohmann-json3-dev"
[ "$1" = "--test" ] && PKGS="$PKGS $TEST_PKGS"
# Only for regenerating committed files: scripts/webdings_font.py needs
# python3-fonttools (QWCMS_EXTRA_PKGS=python3-fonttools adds it). The
# publishing benchmark compares with hugo where it is installed
# (QWCMS_EXTRA_PKGS=hugo).
[ -n "$QWCMS_EXTRA_PKGS" ] && PKGS="$PKGS $QWCMS_EXTRA_PKGS"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
# apt-get waits up to ten minutes for the dpkg lock itself; the package
# lists' lock of `update` is retried here for as long.
WAIT="-o DPkg::Lock::Timeout=600"
tries=0
until $SUDO apt-get $WAIT update -qq; do
  tries=$((tries + 1))
  [ $tries -ge 120 ] && { echo "apt-get update kept failing" >&2; exit 1; }
  sleep 5
done
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get $WAIT install -y -qq $missing
