# Sourced by the sanitizer and fuzz runs: stop at the first fault with a full stack, check leaks
# (the graphics driver's own ones suppressed), and keep Mesa's software rasteriser on the calling
# thread, so parallel test processes do not each start a thread per core.
SANITIZER_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:print_summary=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1:print_summary=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$SANITIZER_ROOT/tools/lsan.supp:print_suppressions=0}
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
