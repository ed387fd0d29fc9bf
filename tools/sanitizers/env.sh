# The sanitizers' settings for a run against build-asan/ (sourced by tools/test-asan.sh; source it
# yourself to run one test program of that build by hand). Every report ends the process.
# Leaks are looked for only in the tests without a display: their CTest entries add
# detect_leaks=1 (cmake/Helm.cmake); see tools/sanitizers/README.md.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:check_initialization_order=1:strict_init_order=1:print_summary=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
if command -v llvm-symbolizer >/dev/null; then
  ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer)"
  export ASAN_SYMBOLIZER_PATH
fi
