#!/usr/bin/env bash
# Started as a desktop launcher or a service manager may start it: with standard error closed,
# with standard input and output closed, with all three closed, or with standard error a pipe
# whose reader has gone; each with XDG_RUNTIME_DIR unset (Qt then warns at start-up) and set. Every
# time the Setup window appears, and File, Exit ends the program with status 0.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT

# The pipe for standard error: its only reader ends at once, before any program starts.
exec 4> >(exec true)
wait $!
pipe_has_no_reader() {
    ! (trap '' PIPE; printf x >&4) 2>/dev/null
}
e2e_check "the pipe for standard error has no reader" pipe_has_no_reader

CASES=("standard error closed" "standard input and output closed" "all three closed"
    "standard error a pipe nobody reads")

# Starts a command in the background the way a case says, with XDG_RUNTIME_DIR unset or set;
# sets LAUNCHED to its process id, which env hands on to the command.
launch() {
    local streams=$1 runtime_dir=$2
    shift 2
    local -a command=(env -u XDG_RUNTIME_DIR "$@")
    [ "$runtime_dir" = set ] && command=(env XDG_RUNTIME_DIR="$runtime" "$@")
    case $streams in
        "standard error closed") "${command[@]}" 2>&- 4>&- & ;;
        "standard input and output closed") "${command[@]}" <&- >&- 4>&- & ;;
        "all three closed") "${command[@]}" <&- >&- 2>&- 4>&- & ;;
        "standard error a pipe nobody reads") "${command[@]}" >/dev/null 2>&4 4>&- & ;;
    esac
    LAUNCHED=$!
}

# What a case leaves a process: its closed standard descriptors gone, standard error on the pipe
# where the case says so, and SIGPIPE not ignored, as from a desktop.
launched_as_said() {
    local streams=$1 pid=$2 fd expected_closed
    case $streams in
        "standard error closed") expected_closed=" 2 " ;;
        "standard input and output closed") expected_closed=" 0 1 " ;;
        "all three closed") expected_closed=" 0 1 2 " ;;
        *) expected_closed=" " ;;
    esac
    for fd in 0 1 2; do
        if [[ $expected_closed == *" $fd "* ]]; then
            [ ! -e "/proc/$pid/fd/$fd" ] || { echo "  descriptor $fd is open"; return 1; }
        else
            [ -e "/proc/$pid/fd/$fd" ] || { echo "  descriptor $fd is closed"; return 1; }
        fi
    done
    if [ "$streams" = "standard error a pipe nobody reads" ]; then
        [[ $(readlink "/proc/$pid/fd/2") == pipe:* ]] || { echo "  standard error is no pipe"; return 1; }
    fi
    local ignored
    ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$pid/status")
    (((16#$ignored >> 12) & 1)) && { echo "  SIGPIPE is ignored from the start"; return 1; }
    return 0
}

for runtime_state in unset set; do
    for streams in "${CASES[@]}"; do
        row="$streams, XDG_RUNTIME_DIR $runtime_state"
        launch "$streams" "$runtime_state" sleep 60
        sleep 0.2
        e2e_check "$row: a process starts so" launched_as_said "$streams" "$LAUNCHED"
        kill "$LAUNCHED" 2>/dev/null
        wait "$LAUNCHED" 2>/dev/null

        launch "$streams" "$runtime_state" "$E2E_BINARY"
        E2E_PID=$LAUNCHED
        if E2E_MAIN=$(e2e_wait_window '^Setup$' 20); then
            e2e_exit_by_menu
            e2e_check "$row: the Setup window appears, and File, Exit ends the program with status 0 (got $E2E_EXIT_STATUS)" \
                test "$E2E_EXIT_STATUS" = 0
        else
            if kill -0 "$E2E_PID" 2>/dev/null; then
                fate="was still running"
                kill "$E2E_PID"
                wait "$E2E_PID" 2>/dev/null
            else
                wait "$E2E_PID"
                fate="ended with status $?"
            fi
            e2e_check "$row: the Setup window appears (the program $fate)" false
        fi
    done
done
e2e_finish
