#!/usr/bin/env bash
# The whole test suite against a build of the whole tree (libraries, the program, its tools,
# every test program and the fuzz targets) with clang, AddressSanitizer and UBSan, in
# build-asan/. The first report of either sanitizer ends the process that made it with an error,
# so the test that ran it fails; the report is in the test's output.
#   bash tools/test-asan.sh            build and run the whole suite
#   bash tools/test-asan.sh -R NAME    build, then only the tests that match (ctest's options)
# Leaks are not looked for: see tools/sanitizers/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# shellcheck source=tools/sanitizers/env.sh
source tools/sanitizers/env.sh

started=$SECONDS
# -O1 as the sanitizers recommend, line tables for the reports' stacks.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  -DHELM_SANITIZE=ON -DHELM_FUZZ=ON "${launcher[@]}"
cmake --build build-asan
built=$SECONDS

# shellcheck source=tools/xvfb.sh
source tools/xvfb.sh
start_xvfb
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 1800 "$@"
echo "test-asan.sh: build $(( (built - started) / 60 )) min $(( (built - started) % 60 )) s," \
     "suite $(( (SECONDS - built) / 60 )) min $(( (SECONDS - built) % 60 )) s"
