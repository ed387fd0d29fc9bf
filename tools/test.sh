#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite; then builds the whole
# tree once more with clang, AddressSanitizer and UBSan and runs the suite again against that
# build (tools/test-asan.sh).
#   bash tools/test.sh              both runs
#   bash tools/test.sh --no-asan    the normal build and suite only
#   bash tools/test.sh --asan-only  the sanitizer build and suite only
# Tests that draw with OpenGL share one Xvfb per run, started here.
set -euo pipefail
cd "$(dirname "$0")/.."

normal=1
asan=1
case "${1:-}" in
  "") ;;
  --no-asan) asan=0 ;;
  --asan-only) normal=0 ;;
  *) echo "usage: bash tools/test.sh [--no-asan | --asan-only]" >&2; exit 2 ;;
esac

bash tools/setup.sh

if [ "$normal" = 1 ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  started=$SECONDS
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
  cmake --build build
  built=$SECONDS
  (
    # shellcheck source=tools/xvfb.sh
    source tools/xvfb.sh
    start_xvfb
    ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 900
  )
  echo "test.sh: build $(( (built - started) / 60 )) min $(( (built - started) % 60 )) s," \
       "suite $(( (SECONDS - built) / 60 )) min $(( (SECONDS - built) % 60 )) s"
fi

if [ "$asan" = 1 ]; then
  bash tools/test-asan.sh
fi
