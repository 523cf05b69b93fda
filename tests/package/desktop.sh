# shellcheck shell=bash
# Sourcing this starts an X server and a window manager of the script's own, with an empty home folder.
# They, and the program that `launch` starts, end with the script.
set -euo pipefail

readonly patience=60 # seconds; only a failing test ever waits that long

HOME=$(mktemp -d)
export HOME XDG_RUNTIME_DIR=$HOME
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XAUTHORITY WAYLAND_DISPLAY "${!QT_@}"
# A desktop is named only where a test starts a program as a launcher would.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION

clean_up() {
    local status=$?
    ((status == 0)) || tail -n 20 "$HOME"/*.log
    # shellcheck disable=SC2046
    kill $(jobs -p) 2>/dev/null || true
    wait
    rm -rf "$HOME"
}
trap clean_up EXIT

fail() {
    echo "FAILED: $1"
    exit 1
}

# await WHAT COMMAND...: tries the command until it succeeds.
await() {
    local what=$1 deadline=$((SECONDS + patience))
    shift
    until "$@" &>/dev/null; do
        ((SECONDS < deadline)) || fail "$what"
        sleep 0.05
    done
    echo "ok: $what"
}

# launch CAPTION COMMAND...: starts a program, and sets `window` once its window has the focus.
launch() {
    local caption=$1
    shift
    "$@" >"$HOME/output.log" 2>"$HOME/errors.log" &
    program=$!
    await "the window opens, with the focus" has_active_caption "$caption"
    window=$(xdotool getactivewindow)
}

has_active_caption() { [[ $(xdotool getactivewindow getwindowname) == "$1" ]]; }
has_ended() { ! kill -0 "$program"; }

expect_clean_exit() {
    await "the program ends" has_ended
    wait "$program" || fail "the exit code is $?"
    [[ ! -s $HOME/errors.log ]] || fail "the program complained"
}

# The server picks a free display. Without -r, a key would repeat whenever the machine is slow to release it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -r 3>"$HOME/display" &>"$HOME/server.log" &
await "the X server starts" test -s "$HOME/display"
DISPLAY=:$(<"$HOME/display")
export DISPLAY

openbox --sm-disable --startup "touch $HOME/managed" &>"$HOME/manager.log" &
await "the window manager starts" test -e "$HOME/managed"
