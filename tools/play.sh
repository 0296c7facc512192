#!/usr/bin/env bash
# Installs what is missing, builds Tidewell with its generated art and sound, and starts it. Only what
# playing needs is built; the tests and benchmarks are tools/test.sh's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build" -j"$(nproc)" --target Tidewell assets
cd "$root/build/bin"
exec ./Tidewell
