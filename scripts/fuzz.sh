#!/bin/sh
# Builds the libFuzzer targets in build-fuzz/ (clang, ASan, UBSan) and runs
# each for FUZZ_SECONDS (default 60), all at once, one process a target.
# New inputs go to build-fuzz/corpus/<target>/ (fuzz/corpus/<target>/ seeds
# them, fuzz/<target>.dict lends tokens), crashers to
# build-fuzz/artifacts/<target>/, logs and libFuzzer's final figures to
# build-fuzz/logs/<target>.log. Exits non-zero when a target failed; keep
# its crasher in fuzz/corpus/<target>/ with the fix.
# FUZZ_TARGETS picks some targets ("CodePage DateParse"); FUZZ_SECONDS=0
# only builds.
set -e
cd "$(dirname "$0")/.."
B=${FUZZ_BUILD:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-60}

QWCMS_EXTRA_PKGS="clang" sh scripts/install-deps.sh --test
# libFuzzer's runtime ships apart from clang on some releases.
probe=$(mktemp -d)
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  major=$(clang++ -dumpversion | cut -d. -f1)
  QWCMS_EXTRA_PKGS="libclang-rt-$major-dev" sh scripts/install-deps.sh --test
fi
rm -rf "$probe"

cmake -S . -B "$B" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQWCMS_FUZZ=ON >/dev/null
cmake --build "$B" --target fuzzers -j "${JOBS:-$(nproc)}"
[ "$SECONDS_EACH" -gt 0 ] || exit 0

targets=${FUZZ_TARGETS:-$(cd fuzz && ls *_fuzz.cpp | sed 's/_fuzz\.cpp$//')}
mkdir -p "$B/logs"
pids=""
for t in $targets; do
  mkdir -p "$B/corpus/$t" "$B/artifacts/$t"
  dict=""
  [ -f "fuzz/$t.dict" ] && dict="-dict=fuzz/$t.dict"
  "$B/bin/fuzz_$t" "$B/corpus/$t" "fuzz/corpus/$t" $dict -max_total_time="$SECONDS_EACH" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$B/artifacts/$t/" >"$B/logs/$t.log" 2>&1 &
  pids="$pids $!"
done
failed=0
for p in $pids; do wait "$p" || failed=1; done
for t in $targets; do
  printf '%-20s %s\n' "$t" "$(grep -E '^stat::number_of_executed_units' "$B/logs/$t.log" | awk '{print $2 " runs"}')"
  for a in "$B/artifacts/$t"/*; do [ -e "$a" ] && echo "  found: $a"; done
done
exit $failed
