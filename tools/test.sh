#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite.
# Tests that draw with OpenGL share one Xvfb, started here for the whole run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

# shellcheck source=tools/xvfb.sh
source tools/xvfb.sh
start_xvfb

ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 900
