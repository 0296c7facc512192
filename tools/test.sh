#!/usr/bin/env bash
# Installs what is missing, builds the tests and benchmarks with AddressSanitizer and UBSan, and runs every
# test and each benchmark program once (label "bench").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build-test" -DCMAKE_BUILD_TYPE=Debug -DTIDEWELL_SANITIZE=ON
cmake --build "$root/build-test" -j"$(nproc)"
ctest --test-dir "$root/build-test" --output-on-failure -j"$(nproc)" --timeout 300
