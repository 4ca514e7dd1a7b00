#!/bin/sh
# Installs the Debian packages the build and the server need, when missing.
# Runs apt-get as root, or through sudo.
set -e
PKGS="cmake g++ make pkg-config libmicrohttpd-dev libsqlite3-dev libpq-dev libpcre2-dev
libcurl4-openssl-dev libssl-dev libvips-dev fonts-wqy-zenhei libfmt-dev libspdlog-dev libgtest-dev
libgmock-dev libbenchmark-dev hugo chromium chromium-driver nlohmann-json3-dev libgumbo-dev"
[ -n "$QWCMS_EXTRA_PKGS" ] && PKGS="$PKGS $QWCMS_EXTRA_PKGS"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
