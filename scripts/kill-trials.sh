#!/usr/bin/env bash
# Kills the real program at random moments while it saves matches in a
# real terminal (tmux), then checks the data folder and starts the program
# again. Every fourth trial sends SIGTERM and every fourth SIGHUP instead of
# SIGKILL; those must also give the terminal back. Every third trial keeps a
# live match (court-tally --live) instead, killed while its events are
# journalled or its players saved; the next --live goes on with it to its save.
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
start() {  # folder [arguments]; a fresh server each time, as an old one may still be going down
    tm kill-server 2>/dev/null || true
    gen=$((gen + 1))
    socket="ct-kill-$$-$gen"
    tm -f /dev/null new-session -d -s trial -x 80 -y 25 \
        "cd '$1' && '$program' ${2:-}; echo \"exit=\$?\"; sleep 600"
    tm set-option -g remain-on-exit on >/dev/null
}
program_pid() { pgrep -P "$(tm display-message -p -t trial '#{pane_pid}')" -x court-tally | head -1; }

live_start="--live --opponent EASTSIDE --date 09/14/92 --lineup 12=0001,7=0002"
# Three games of aces and a serve error, then the end of the match.
live_match() {
    for ((g = 0; g < 3; g++)); do
        for line in 12S# 12S# 12S# 12S# 12S# 7S= G; do tm send-keys -t trial -l "$line"; tm send-keys -t trial Enter; done
    done
    tm send-keys -t trial F3 y
}
# The next --live goes on with the unfinished match and saves it.
finish_live() {
    start "$1" --live
    wait_for "A match is unfinished" 50 || return 1
    tm send-keys -t trial y
    if ! wait_for "Enter Output Choice" 20; then
        wait_for "COURTSIDE TALLY" 50 || return 1
        tm send-keys -t trial F3 y
        wait_for "cannot be closed" 10 && tm send-keys -t trial s
        wait_for "Enter Output Choice" 50 || return 1
    fi
    tm send-keys -t trial Escape
    wait_for "exit=0" 50 || return 1
    [ ! -e "$1/LIVE.V02" ]
}

failed=0 midsave=0 killed=0 termed=0 hupped=0 live=0
for ((trial = 1; trial <= trials; trial++)); do
    folder="$work/trial"
    rm -rf "$folder" && cp -r "$work/template" "$folder"
    if ((trial % 3 == 0)); then
        live=$((live + 1))
        start "$folder" "$live_start"
        if ! wait_for "COURTSIDE TALLY" 50; then echo "trial $trial: no courtside tally"; failed=$((failed + 1)); continue; fi
        pid="$(program_pid || true)"
        live_match
    else
        start "$folder"
        if ! wait_for "Version 1.0"; then echo "trial $trial: no title screen"; failed=$((failed + 1)); continue; fi
        tm send-keys -t trial Space Enter
        wait_for "CAREER" 50 || true
        pid="$(program_pid || true)"
        # Saves as fast as the program takes them, and a signal at a random moment.
        for ((i = 0; i < 12; i++)); do tm send-keys -t trial -l "$match"; tm send-keys -t trial F3; done
    fi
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
    if [ -e "$folder/LIVE.V02" ] && ! finish_live "$folder"; then
        echo "trial $trial (SIG$signal): the unfinished live match was not taken up and saved"; screen; failed=$((failed + 1))
        continue
    fi
    if ((trial % 3 == 0)) && ! report="$(cd "$folder" && "$program" --check)"; then
        echo "trial $trial (SIG$signal): the folder is not sound after the resumed live match:"; echo "$report"; failed=$((failed + 1))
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
echo "kill trials: $trials (SIGKILL $killed, SIGTERM $termed, SIGHUP $hupped; live matches $live), ended mid-save: $midsave, failed: $failed"
[ "$failed" -eq 0 ]
