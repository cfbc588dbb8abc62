#!/usr/bin/env bash
# Runs each fuzz target: first replays every kept crasher in fuzz/regressions/<target>/ (each must
# now pass), then fuzzes for the given number of seconds starting from fuzz/corpus/<target>/.
# New inputs go to <build>/corpus/<target>/, so the seed corpus in the repository stays as it is;
# a crash leaves its input in <build>/crashes/<target>/ to be kept as a regression case.
# fuzz/<target>.dict, where present, is the target's dictionary, and fuzz/<target>.options holds
# further libFuzzer flags for it, one a line ('#' starts a comment). FUZZ_SEGMENT_RUNS (default
# 1,000,000) bounds the inputs one fuzzer process runs before the next takes over.
#
#   fuzz/run-fuzzers.sh <build-dir> <seconds> [target...]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(fuzz_rtfreader fuzz_jpeg fuzz_titles fuzz_helptext)
fi

# Qt and the system libraries under it are not instrumented; their one-time allocations are not
# our leaks. Each input runs on its own, so freed memory need not stay poisoned across the hundreds
# of inputs that ASan's default 256 MB quarantine spans; that quarantine made up most of the RTF
# fuzzer's resident memory, leaving too little room under the RSS limit for the slow growth of a
# long run, which would then end in a false out-of-memory finding.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=64}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
SEGMENT_RUNS=${FUZZ_SEGMENT_RUNS:-1000000}

for target in "${targets[@]}"; do
    binary=$build/bin/$target
    regressions=$here/regressions/$target
    work=$build/corpus/$target
    crashes=$build/crashes/$target
    mkdir -p "$work" "$crashes"
    extra=()
    if [ -f "$here/$target.dict" ]; then
        extra+=("-dict=$here/$target.dict")
    fi
    if [ -f "$here/$target.options" ]; then
        mapfile -t -O ${#extra[@]} extra < <(grep -v '^[[:space:]]*\(#\|$\)' "$here/$target.options")
    fi

    mapfile -t kept < <(find "$regressions" -type f ! -name '.*' 2>/dev/null | sort)
    if [ ${#kept[@]} -gt 0 ]; then
        echo "== $target: replaying ${#kept[@]} regression case(s)"
        "$binary" -rss_limit_mb=2048 "${kept[@]}"
    fi

    # A process that has run a million inputs starts afresh from the corpus it has built. The
    # RTF target grows by about 0.12 KB an input with nothing leaked (3,000,000 runs of
    # fuzz_rtfreader: 365 MB after the first million, 584 MB at the end, LeakSanitizer silent),
    # so one process fuzzing for some hours would reach the RSS limit and report an
    # out-of-memory finding that is none.
    echo "== $target: fuzzing for ${seconds}s"
    deadline=$((SECONDS + seconds))
    while [ "$SECONDS" -lt "$deadline" ]; do
        "$binary" -max_total_time=$((deadline - SECONDS)) -runs="$SEGMENT_RUNS" -timeout=10 \
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" "${extra[@]}" \
            "$work" "$here/corpus/$target"
    done
done
