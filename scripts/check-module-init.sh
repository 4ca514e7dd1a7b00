#!/bin/sh
# Two rules of the component modules, checked on the built files:
# - loading a module runs none of our code: no object of ours may need a
#   constructor before main (the compiler gathers such constructors into
#   functions named _GLOBAL__sub_I_<file>; the check names the file);
# - a module links the host library only, never another module.
set -e
dir="$1"
status=0
found=0
for m in "$dir"/QW_*.so; do
  [ -e "$m" ] || continue
  found=1
  init=$(nm "$m" | sed -n 's/.* _GLOBAL__sub_I_\(.*\)$/\1/p')
  if [ -n "$init" ]; then
    echo "$(basename "$m") runs code when loaded, from: $init"
    status=1
  fi
  others=$(readelf -d "$m" | sed -n 's/.*Shared library: \[\(QW_[^]]*\)\]/\1/p')
  if [ -n "$others" ]; then
    echo "$(basename "$m") links other modules: $others"
    status=1
  fi
done
[ "$found" = 1 ] || { echo "no modules in $dir"; exit 1; }
[ "$status" = 0 ] && echo "no module runs code when loaded or links another module"
exit $status
