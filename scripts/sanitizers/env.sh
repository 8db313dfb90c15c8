# Sanitizer run-time options shared by scripts/test and scripts/fuzz; source it.
# Any finding makes the process exit non-zero, so ctest and the fuzzer see it.
_sanitizer_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:check_initialization_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$_sanitizer_dir/lsan.supp}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-second_deadlock_stack=1}"
unset _sanitizer_dir
