#!/usr/bin/env bash
# Builds the fuzz targets with clang into a sub-build and runs each one a fixed number of runs
# from a fixed seed on the seed corpus; any crash or broken invariant fails.
#   run_fuzz_targets.sh FUZZ_SOURCE_DIR BUILD_DIR CORPUS_DIR
# KORVANE_FUZZ_RUNS sets the runs per target (default below); the pipeline target, which lays out,
# writes, draws and prints a whole sail per input, gets an eightieth of them.
set -euo pipefail
src=$1
build=$2
corpus=$3
runs=${KORVANE_FUZZ_RUNS:-4000}

cxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$cxx" ]; then
  echo "clang++ not found: the fuzz targets cannot be built" >&2
  exit 77
fi

mkdir -p "$build"
if ! { cmake -S "$src" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
  cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"; } >"$build/build.log" 2>&1; then
  echo "the fuzz targets do not build:" >&2
  tail -60 "$build/build.log" >&2
  exit 1
fi

targets=(read_data_file_fuzz import_data_file_fuzz read_mould_file_fuzz text_line_fuzz design_pipeline_fuzz)
status=0
for t in "${targets[@]}"; do
  n=$runs
  [ "$t" = design_pipeline_fuzz ] && n=$((runs / 80 > 0 ? runs / 80 : 1))
  # New inputs go to a scratch corpus of this run, never into the seed corpus of the repository.
  work="$build/run/$t"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  if ASAN_OPTIONS=detect_leaks=1 "$build/$t" -runs="$n" -seed=1 -max_len=4096 -dict="$src/readers.dict" \
      -artifact_prefix="$work/" "$work/corpus" "$corpus" >"$work/log" 2>&1; then
    echo "$t: $(grep -o 'Done [0-9]* runs' "$work/log" | tail -1)"
  else
    echo "$t: FAILED, input and log in $work" >&2
    tail -40 "$work/log" >&2
    status=1
  fi
done
exit $status
