#!/bin/sh
# The host is built in layers, from low to high:
#   text, core, com, {db fs net regex image mail crypto}, page, http
# A file of a host folder includes headers of its own folder and of the
# folders its layer may use (the table below), and nothing outside the
# host. The platform areas in braces share a level and stay apart, but for
# the pairs the table lists. Tests and their helpers may include anything.
#
# Usage: check-host-layers.sh <source dir>
set -e
root="$1"

# The folders a host folder may include besides its own.
allowed() {
  case "$1" in
    text) echo "" ;;
    core) echo "text" ;;
    com) echo "text core" ;;
    db | fs | net | regex | image | crypto) echo "text core com" ;;
    mail) echo "text core com net" ;;  # a message goes out through the net client
    page) echo "text core com db fs net regex image mail crypto" ;;
    http) echo "text core com db fs net regex image mail crypto page" ;;
    *) return 1 ;;
  esac
}

status=0
for f in $(cd "$root" && find host -name '*.cpp' -o -name '*.h' | sort); do
  case "$f" in
    *_test.cpp | *TestUtil.h | *TestFixture.h | host/*/testmodule/*) continue ;;
  esac
  layer=$(echo "$f" | cut -d/ -f2)
  if ! may=$(allowed "$layer"); then
    echo "$f: host/$layer has no place in the layer order (add it to $0)"
    status=1
    continue
  fi
  for inc in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$root/$f"); do
    case "$inc" in
      host/"$layer"/*) ;;
      host/*)
        to=$(echo "$inc" | cut -d/ -f2)
        case " $may " in
          *" $to "*) ;;
          *) echo "$f: $layer may not include $inc"; status=1 ;;
        esac
        ;;
      *) echo "$f: the host includes only its own headers, not $inc"; status=1 ;;
    esac
  done
done
[ "$status" = 0 ] && echo "every host folder includes only the layers below it"
exit $status
