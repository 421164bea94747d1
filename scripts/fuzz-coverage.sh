#!/usr/bin/env bash
# Line coverage of the readers of outside input over the fuzz corpus: builds the fuzz targets
# with clang's source-based coverage into build-cov/, runs each once over fuzz/corpus/<target>/
# and its seeds, and prints llvm-cov's report for the readers' files. The per-line view of any
# file: llvm-cov show build-cov/fuzz/fuzz_import -instr-profile=build-cov/fuzz.profdata FILE
#
#   scripts/fuzz-coverage.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

llvm_bin=$(dirname "$(readlink -f "$(command -v clang++)")")
profdata=${LLVM_PROFDATA:-$llvm_bin/llvm-profdata}
cov=${LLVM_COV:-$llvm_bin/llvm-cov}

build="$root/build-cov"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DVISORGPX_FUZZ=ON -DVISORGPX_FUZZ_COVERAGE=ON -DVISORGPX_BENCH=OFF -DVISORGPX_SUITE=OFF
fi
cmake --build "$build" -j"$(nproc)" --target fuzz_targets

work=$(mktemp -d "${TMPDIR:-/tmp}/visorgpx-cov.XXXXXX")
trap 'rm -rf "$work"' EXIT
objects=()
for name in import path_text object_text number_text; do
  inputs=("$root/fuzz/corpus/$name")
  case $name in
    import) inputs+=("$root/Samples" "$root/tests/fixtures/bad" "$root/tests/fixtures/import") ;;
    object_text) inputs+=("$root/fuzz/seeds/object_text" "$root/resources") ;;
    *) inputs+=("$root/fuzz/seeds/$name") ;;
  esac
  # -runs=0 runs every input of the folders once and stops.
  LLVM_PROFILE_FILE="$work/$name.profraw" "$build/fuzz/fuzz_$name" -runs=0 "${inputs[@]}" \
    >"$work/$name.log" 2>&1 || { tail -n 20 "$work/$name.log" >&2; exit 1; }
  objects+=(-object "$build/fuzz/fuzz_$name")
done
"$profdata" merge -sparse "$work"/*.profraw -o "$build/fuzz.profdata"

readers=("$root"/import/*.cpp "$root"/toolkit/rtl/*.cpp "$root"/toolkit/core/ObjectText*.cpp
         "$root"/toolkit/graphics/PathDataText*.cpp)
"$cov" report "${objects[@]:1}" -instr-profile="$build/fuzz.profdata" "${readers[@]}"
