#!/usr/bin/env bash
# Kills the real program at random moments while it saves matches in a
# real terminal (tmux), then checks the data folder and starts the program
# again. Every fourth trial sends SIGTERM and every fourth SIGHUP instead of
# SIGKILL; those must also give the terminal back.
#   scripts/kill-trials.sh [TRIALS] [BUILD_DIR]     default 1000 trials, build-test
# Prints one line per failed trial and a summary; exits 1 when any failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
trials="${1:-1000}"
build="$(cd "${2:-$root/build-test}" && pwd)"
program="$build/court-tally"
work="$(mktemp -d /tmp/court-tally-kill-XXXXXX)"
socket="ct-kill-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
export TERM=xterm-256color LANG=C.UTF-8
"$build/court-tally-init" --demo --season 92 --team "KILL TRIALS" "$work/template" >/dev/null
match="NORTHSIDE      3111592 9 2 1 3 4 6 2 5 7 9 1 1 3 4 2"

tm() { tmux -L "$socket" "$@"; }
screen() { tm capture-pane -p -t trial 2>/dev/null || true; }
wait_for() {  # text, tenths of a second
    for ((w = 0; w < ${2:-100}; w++)); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
gen=0
start() {  # folder; a fresh server each time, as an old one may still be going down
    tm kill-server 2>/dev/null || true
    gen=$((gen + 1))
    socket="ct-kill-$$-$gen"
    tm -f /dev/null new-session -d -s trial -x 80 -y 25 \
        "cd '$1' && '$program'; echo \"exit=\$?\"; sleep 600"
    tm set-option -g remain-on-exit on >/dev/null
}
program_pid() { pgrep -P "$(tm display-message -p -t trial '#{pane_pid}')" -x court-tally | head -1; }

failed=0 midsave=0 killed=0 termed=0 hupped=0
for ((trial = 1; trial <= trials; trial++)); do
    folder="$work/trial"
    rm -rf "$folder" && cp -r "$work/template" "$folder"
    start "$folder"
    if ! wait_for "Version 1.0"; then echo "trial $trial: no title screen"; failed=$((failed + 1)); continue; fi
    tm send-keys -t trial Space Enter
    wait_for "CAREER" 50 || true
    pid="$(program_pid || true)"
    # Saves as fast as the program takes them, and a signal at a random moment.
    for ((i = 0; i < 12; i++)); do tm send-keys -t trial -l "$match"; tm send-keys -t trial F3; done
    sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
    case $((trial % 4)) in
        1) signal=TERM termed=$((termed + 1)) ;;
        2) signal=HUP hupped=$((hupped + 1)) ;;
        *) signal=KILL killed=$((killed + 1)) ;;
    esac
    [ -n "$pid" ] && kill -s "$signal" "$pid" 2>/dev/null || true
    wait_for "exit=" 50 || { echo "trial $trial: the program did not end on SIG$signal"; failed=$((failed + 1)); continue; }
    if [ "$signal" != KILL ] && [ "$(tm display-message -p -t trial '#{alternate_on}')" != 0 ]; then
        echo "trial $trial: SIG$signal left the terminal in the program's screen"; failed=$((failed + 1))
    fi
    ls "$folder" | grep -q '\.XXX$' && midsave=$((midsave + 1))
    if ! report="$(cd "$folder" && "$program" --check)"; then
        echo "trial $trial (SIG$signal): the folder check failed:"; echo "$report"; failed=$((failed + 1))
        cp -r "$folder" "$work/../court-tally-kill-failed-$trial" 2>/dev/null || true
        continue
    fi
    # The next start goes on normally.
    start "$folder"
    if ! wait_for "Version 1.0"; then echo "trial $trial: no title screen after SIG$signal"; failed=$((failed + 1)); continue; fi
    tm send-keys -t trial Space
    wait_for "MAIN MENU" 50 && tm send-keys -t trial Escape
    if ! wait_for "exit=0" 50; then
        echo "trial $trial: the next start did not end normally"; screen; failed=$((failed + 1))
    fi
done
echo "kill trials: $trials (SIGKILL $killed, SIGTERM $termed, SIGHUP $hupped), ended mid-save: $midsave, failed: $failed"
[ "$failed" -eq 0 ]
