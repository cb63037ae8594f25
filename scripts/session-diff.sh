#!/usr/bin/env bash
set -u
# Runs one scripted session (a match typed and saved, records paged, a player
# added, the team renamed, the roster printed) on a fresh demo folder with the
# programs of BIN_DIR, leaving the folder, the printout and the screens in WORK_DIR.
# Two runs, of the programs before and after a change, should leave the same bytes:
#   scripts/session-diff.sh OLD_BUILD /tmp/a; scripts/session-diff.sh NEW_BUILD /tmp/b
#   diff -r /tmp/a /tmp/b   (the screens differ only in the clock line)
bin=$1; work=$2
rm -rf "$work"; mkdir -p "$work"
"$bin/court-tally-init" --demo --season 92 --team "WESTVIEW HIGH" "$work/team" >/dev/null
sock=diff$$
shot() { tmux -L $sock capture-pane -p -t s > "$work/$1.txt"; }
wait_for() { for i in $(seq 1 300); do tmux -L $sock capture-pane -p -t s | grep -qF -- "$1" && return 0; sleep 0.05; done; echo "timeout waiting for $1" >&2; return 1; }
keys() { tmux -L $sock send-keys -t s "$@"; sleep 0.3; }
text() { tmux -L $sock send-keys -t s -l "$1"; sleep 0.3; }
cd "$work/team"
tmux -L $sock new-session -d -s s -x 80 -y 25 "env TERM=xterm-256color COURT_TALLY_PRINTER=file:$work/printed.prn $bin/court-tally; echo exit=\$?; sleep 30"
wait_for "Version 1.0"; keys Space; wait_for "MAIN MENU"
keys Enter; wait_for "CAREER MATCH"; sleep 0.5
text "NORTHSIDE      3102092 5 2 1 3 4 6 2 3 5 8 1 2 3 4 1"; keys F3; sleep 2; shot a1
keys Escape; wait_for "MAIN MENU"; shot a2
keys Down; keys Enter; wait_for "Most Serve Attempts"; keys PageDown; keys Escape; wait_for "MAIN MENU"; shot a3
keys Down Down Down Down; keys Enter; wait_for "UTILITY MENU"; keys Enter; wait_for "ROSTER ADDITION"; text "NEWCOMER, PAT"; keys Enter; sleep 1.5; wait_for "UTILITY MENU"; shot a4
keys Down Down Down Down; keys Enter; sleep 1; shot a5; text "EASTVIEW HIGH"; keys Enter; sleep 1.5; wait_for "UTILITY MENU"; shot a6
keys Escape; wait_for "MAIN MENU"; keys Down; keys Enter; wait_for "PRINTER MENU"; keys Up; keys Enter; sleep 3; wait_for "PRINTER MENU"; shot a7
keys Escape; wait_for "MAIN MENU"; keys Escape; wait_for "exit="; shot last
tmux -L $sock kill-server
