#!/usr/bin/env bash
# Every C++ source of the project is laid out as the committed .clang-format says; prints the files
# that differ (and how) and fails on the first run that finds one.
set -euo pipefail
cd "$(dirname "$0")/../.."
mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run --Werror "${files[@]}"
