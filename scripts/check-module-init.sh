#!/bin/sh
# Loading a component module must run none of our code: no object of ours
# may need a constructor before main. The compiler gathers such
# constructors into functions named _GLOBAL__sub_I_<file>; a module that has
# one fails this check, which names the file.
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
done
[ "$found" = 1 ] || { echo "no modules in $dir"; exit 1; }
[ "$status" = 0 ] && echo "no module runs code when loaded"
exit $status
