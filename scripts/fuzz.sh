#!/usr/bin/env bash
# Runs every fuzz target at the same time for MINUTES minutes (a fraction is fine: 0.5), with
# all the cores that nproc reports shared among them, starting from the corpus kept in
# fuzz/corpus/<target>/ and the hand-written seeds. The targets are built with clang and
# libFuzzer into build-fuzz/ first.
#
#   scripts/fuzz.sh MINUTES [--update-corpus] [TARGET...]
#
# TARGET names limit the run to those targets (import, path_text, object_text, number_text),
# which then share the cores among themselves; without any, every target runs.
#
# Any crash, failed check, leak, hang (10 s per input) or input taking more than 2 GB fails the
# script, and the inputs that did are copied to build-fuzz/artifacts/. At the end one line per
# target gives its executions, executions per second, coverage (cov: edges, ft: features) and
# corpus size; build-fuzz/fuzz-runs.log keeps those lines of every run, so the total time per
# target can be added up.
# --update-corpus merges what the run found into fuzz/corpus/<target>/ of every target that
# passed, minimized (-merge=1): the smallest set of inputs that keeps every feature of the old
# corpus, the seeds and the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

usage() { echo "usage: $0 MINUTES [--update-corpus] [TARGET...]" >&2; exit 2; }
[ $# -ge 1 ] || usage
minutes=$1
shift
update=0
[ "${1:-}" = --update-corpus ] && { update=1; shift; }
chosen=("$@")
seconds=$(awk -v m="$minutes" 'BEGIN { s = int(m * 60 + 0.5); if (s < 1) exit 1; print s }') || usage

# name, then extra libFuzzer options. Import inputs are cut at 4 KB: the scan's branches are all
# reached by short texts, and longer ones only cost time.
all_targets=("import -max_len=4096 -dict=$root/fuzz/dict/import.dict"
             "path_text -max_len=4096"
             "object_text -max_len=16384"
             "number_text -max_len=512")
targets=()
for entry in "${all_targets[@]}"; do
  read -r name _ <<<"$entry"
  if [ ${#chosen[@]} -eq 0 ] || [[ " ${chosen[*]} " == *" $name "* ]]; then
    targets+=("$entry")
  fi
done
for name in "${chosen[@]}"; do
  [[ " ${all_targets[*]} " == *" $name "* ]] || { echo "$0: no fuzz target $name" >&2; usage; }
done

jobs=$(nproc)
fuzz="$root/build-fuzz"
if [ ! -f "$fuzz/build.ninja" ]; then
  cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVISORGPX_FUZZ=ON -DVISORGPX_BENCH=OFF -DVISORGPX_SUITE=OFF
fi
cmake --build "$fuzz" -j"$jobs" --target fuzz_targets

# The hand-written seeds of each target, besides its corpus.
seeds_of() {
  case $1 in
    import)
      echo "$root/Samples $root/tests/fixtures/bad $root/tests/fixtures/import"
      [ -d "$root/../shared/realgpx" ] && echo "$root/../shared/realgpx" ;;
    object_text) echo "$root/fuzz/seeds/object_text $root/resources" ;;
    *) echo "$root/fuzz/seeds/$1" ;;
  esac
}

# Address sanitizer keeps freed memory in quarantine (256 MB by default) and keeps what leaves it
# for blocks of the same size only: the object text target, whose inputs are copied four times
# over in texts of every length, grew by hundreds of megabytes in minutes without holding any
# more live memory. 16 MB of quarantine still catches a use after free within one input.
export ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

work=$(mktemp -d "${TMPDIR:-/tmp}/visorgpx-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/artifacts"

# Every core works: each target gets an equal share, the first ones one more when they do not
# divide evenly, and at least one worker.
count=${#targets[@]}
status=0
pids=()
names=()
for i in "${!targets[@]}"; do
  read -r name options <<<"${targets[$i]}"
  workers=$((jobs / count + (i < jobs % count ? 1 : 0)))
  [ "$workers" -ge 1 ] || workers=1
  mkdir -p "$work/$name" "$root/fuzz/corpus/$name"
  # shellcheck disable=SC2046
  (
    cd "$work"
    # shellcheck disable=SC2086
    exec "$fuzz/fuzz/fuzz_$name" -fork="$workers" -ignore_crashes=0 -ignore_ooms=0 -ignore_timeouts=0 \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/$name-" $options \
      "$work/$name" "$root/fuzz/corpus/$name" $(seeds_of "$name")
  ) >"$work/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done

report="$fuzz/fuzz-runs.log"
passed=()
for j in "${!pids[@]}"; do
  name=${names[$j]}
  ok=1
  wait "${pids[$j]}" || ok=0
  # Fork mode prints "#RUNS: cov: N ft: N corp: N exec/s: N oom/timeout/crash: N/N/N time: Ns".
  line=$(grep -E '^#[0-9]+: cov: ' "$work/$name.log" | tail -n 1 || true)
  summary=$(awk -v n="$name" '{ sub(/^#/, "", $1); sub(/:$/, "", $1);
                                printf "fuzz_%s: %s runs, %s exec/s, cov %s, ft %s, corpus %s, %s %s, %s\n",
                                       n, $1, $9, $3, $5, $7, $10, $11, $13 }' <<<"$line")
  [ -n "$summary" ] || summary="fuzz_$name: no statistics"
  if [ "$ok" = 1 ] && ! grep -qE 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error:' "$work/$name.log"; then
    echo "$summary"
    echo "$(date -u +%FT%TZ) ${seconds}s $summary" >>"$report"
    passed+=("$name")
  else
    echo "$summary: FAILED" >&2
    grep -vE '^#[0-9]+: cov: |^INFO: ' "$work/$name.log" | tail -n 60 >&2 || true
    status=1
  fi
done

if compgen -G "$work/artifacts/*" >/dev/null; then
  echo "Inputs that failed (add them to tests/fixtures/fuzz-regressions/):" >&2
  mkdir -p "$fuzz/artifacts"
  cp "$work"/artifacts/* "$fuzz/artifacts/"
  ls -l "$fuzz/artifacts" >&2
  status=1
fi

# The corpus of a target that failed is left alone: its input belongs in a test first.
if [ "$update" = 1 ]; then
  for entry in "${targets[@]}"; do
    read -r name options <<<"$entry"
    [[ " ${passed[*]} " == *" $name "* ]] || continue
    merged="$work/merged-$name"
    mkdir -p "$merged"
    # shellcheck disable=SC2046,SC2086
    "$fuzz/fuzz/fuzz_$name" -merge=1 $options "$merged" "$work/$name" "$root/fuzz/corpus/$name" $(seeds_of "$name") \
      >"$work/merge-$name.log" 2>&1 || { tail -n 20 "$work/merge-$name.log" >&2; exit 1; }
    rm -rf "$root/fuzz/corpus/$name"
    mv "$merged" "$root/fuzz/corpus/$name"
    echo "fuzz/corpus/$name: $(find "$root/fuzz/corpus/$name" -type f | wc -l) inputs, $(du -sk "$root/fuzz/corpus/$name" | cut -f1) KB"
  done
fi
exit $status
