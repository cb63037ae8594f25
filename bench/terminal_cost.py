#!/usr/bin/env python3
"""Terminal and idle cost of the real program, run in a pseudo-terminal.

For each step (a key, a clock tick, a page) it counts the bytes the ncurses
backend sends, the glyphs it prints and the cells that changed on a small
emulated 80 x 25 screen; then it measures CPU over an idle period and the
resident memory; then the courtside tally's cost of one typed event. Usage:
terminal_cost.py BUILD_DIR [--idle SECONDS] [--json FILE] [--live-only]
"""
import argparse
import fcntl
import json
import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLS = 25, 80
# As xterm sends them in keypad-transmit mode, which the program switches on.
KEYS = {"Enter": b"\r", "Esc": b"\x1b", "Down": b"\x1bOB", "Up": b"\x1bOA", "PgDn": b"\x1b[6~",
        "PgUp": b"\x1b[5~", "Home": b"\x1bOH", "End": b"\x1bOF", "F3": b"\x1bOR", "F9": b"\x1b[20~",
        "F10": b"\x1b[21~"}


class Screen:
    """Just enough of a terminal to see which cells a byte stream changes."""

    CSI = re.compile(r"\x1b\[([?>=]?)([0-9;]*)([ -/]*)([@-~])")

    def __init__(self):
        self.cells = [[(" ", "") for _ in range(COLS)] for _ in range(ROWS)]
        self.row = self.col = 0
        self.sgr = ""
        self.last = " "

    def snapshot(self):
        return [list(r) for r in self.cells]

    def put(self, ch):
        if self.col >= COLS:
            self.col = 0
            self.row = min(self.row + 1, ROWS - 1)
        self.cells[self.row][self.col] = (ch, self.sgr)
        self.col += 1
        self.last = ch

    def csi(self, private, params, final):
        nums = [int(p) if p else 0 for p in params.split(";")] if params else []
        n = (nums[0] or 1) if nums else 1
        if private:
            return
        if final in "Hf":
            self.row = min(max((nums[0] if nums else 1) or 1, 1), ROWS) - 1
            self.col = min(max((nums[1] if len(nums) > 1 else 1) or 1, 1), COLS) - 1
        elif final == "A": self.row = max(self.row - n, 0)
        elif final == "B": self.row = min(self.row + n, ROWS - 1)
        elif final == "C": self.col = min(self.col + n, COLS - 1)
        elif final == "D": self.col = max(self.col - n, 0)
        elif final == "G" or final == "`": self.col = min(n, COLS) - 1
        elif final == "d": self.row = min(n, ROWS) - 1
        elif final == "b":
            for _ in range(n): self.put(self.last)
        elif final == "X":
            for c in range(self.col, min(self.col + n, COLS)): self.cells[self.row][c] = (" ", self.sgr)
        elif final == "K":
            mode = nums[0] if nums else 0
            span = range(self.col, COLS) if mode == 0 else range(0, self.col + 1) if mode == 1 else range(COLS)
            for c in span: self.cells[self.row][c] = (" ", self.sgr)
        elif final == "J":
            mode = nums[0] if nums else 0
            for r in range(ROWS):
                if mode == 2 or (mode == 0 and r > self.row) or (mode == 1 and r < self.row):
                    self.cells[r] = [(" ", self.sgr)] * COLS
            if mode == 0: self.csi("", "0", "K")
        elif final == "m":
            self.sgr = "" if params in ("", "0") else self.sgr + ";" + params

    def feed(self, data):
        """Returns the number of glyphs printed."""
        text = data.decode("utf-8", "replace")
        printed = i = 0
        while i < len(text):
            ch = text[i]
            if ch == "\x1b":
                rest = text[i:]
                m = self.CSI.match(rest)
                if m:
                    self.csi(m.group(1), m.group(2), m.group(4))
                    i += m.end()
                    continue
                m = re.match(r"\x1b\][^\x07\x1b]*(\x07|\x1b\\)", rest) or re.match(r"\x1b[()*+].", rest) \
                    or re.match(r"\x1b.", rest)
                i += m.end() if m else 1
                continue
            if ch == "\r": self.col = 0
            elif ch == "\n": self.row = min(self.row + 1, ROWS - 1)
            elif ch == "\b": self.col = max(self.col - 1, 0)
            elif ch >= " " and ch != "\x7f":
                self.put(ch)
                printed += 1
            i += 1
        return printed


def changed(before, after):
    return sum(1 for r in range(ROWS) for c in range(COLS) if before[r][c] != after[r][c])


class Program:
    def __init__(self, binary, folder, env, arguments=()):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
            os.chdir(folder)
            os.execve(binary, [binary, *arguments], env)
        self.screen = Screen()

    def drain(self, quiet=0.4, limit=10.0):
        """Everything the program sends until it has been quiet for a while."""
        out, end = b"", time.time() + limit
        while time.time() < end:
            ready, _, _ = select.select([self.fd], [], [], max(0.0, min(quiet, end - time.time())))
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            out += chunk
        return out

    def step(self, keys, quiet=0.4):
        before = self.screen.snapshot()
        cpu = self.cpu_ns()
        for k in keys:
            os.write(self.fd, KEYS.get(k, k.encode()))
            time.sleep(0.05)
        data = self.drain(quiet)
        printed = self.screen.feed(data)
        return {"bytes": len(data), "glyphs": printed, "cells_changed": changed(before, self.screen.snapshot()),
                "cpu_ms": round((self.cpu_ns() - cpu) / 1e6, 3)}

    def tick(self):
        """What the next second of the clock sends, nothing typed."""
        before = self.screen.snapshot()
        ready, _, _ = select.select([self.fd], [], [], 1.2)
        data = self.drain(0.2, 0.8) if ready else b""
        printed = self.screen.feed(data)
        return {"bytes": len(data), "glyphs": printed, "cells_changed": changed(before, self.screen.snapshot())}

    def cpu_ns(self):
        with open(f"/proc/{self.pid}/schedstat") as f:
            return int(f.read().split()[0])

    def memory_kb(self):
        status = open(f"/proc/{self.pid}/status").read()
        return {k: int(re.search(k + r":\s+(\d+)", status).group(1)) for k in ("VmRSS", "VmHWM")}

    def idle(self, seconds):
        self.drain(0.5)
        t0, c0 = time.monotonic(), self.cpu_ns()
        data = self.drain(seconds, seconds)  # reads what the idle program sends meanwhile
        t1, c1 = time.monotonic(), self.cpu_ns()
        self.screen.feed(data)
        return {"seconds": round(t1 - t0, 2), "cpu_percent": round(100.0 * (c1 - c0) / 1e9 / (t1 - t0), 3),
                "bytes_sent": len(data), **self.memory_kb()}

    def close(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
            os.waitpid(self.pid, 0)
        except OSError:
            pass


def live_terminal_cost(build, binary, env, results):
    """The courtside tally: the bytes and CPU of one typed event (its line and
    Enter: journal, counts, score and the last events), over a few rallies."""
    folder = tempfile.mkdtemp(prefix="court-tally-live-")
    try:
        subprocess.run([os.path.join(build, "court-tally-init"), "--season", "92", "--demo", folder], check=True,
                       stdout=subprocess.DEVNULL)
        program = Program(binary, folder, env, ["--live", "--opponent", "EASTSIDE", "--date", "09/14/92",
                                                "--lineup", "12=0001,7=0002"])
        try:
            results["live: tally opened"] = program.step([], quiet=1.0)
            events = [program.step([line, "Enter"], quiet=0.3)
                      for line in ["12S", "7D", "12A#", "12S#", "12S=", "7R", "7A", "-", "7S", "12B#"]]
            results["live: one event, most bytes of 10"] = max(events, key=lambda e: e["bytes"])
            results["live: one event, most CPU of 10"] = max(events, key=lambda e: e["cpu_ms"])
            results["live: undo (Backspace)"] = program.step(["\x7f"], quiet=0.3)
        finally:
            program.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--idle", type=float, default=10.0)
    parser.add_argument("--json")
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--live-only", action="store_true", help="only the courtside tally's figures")
    args = parser.parse_args()
    binary = os.path.abspath(os.path.join(args.build, "court-tally"))
    folder = tempfile.mkdtemp(prefix="court-tally-pty-")
    results = {"term": args.term}
    env = {"TERM": args.term, "LANG": "C.UTF-8", "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
           "COURT_TALLY_PRINTER": "file:" + os.path.join(folder, "printout.txt")}
    try:
        if args.live_only:
            live_terminal_cost(args.build, binary, env, results)
            return print_results(results, args.json)
        subprocess.run([os.path.join(args.build, "ct-full-team"), folder], check=True)
        program = Program(binary, folder, env)
        try:
            results["title (start-up)"] = program.step([], quiet=1.0)
            results["menu after title (full redraw)"] = program.step(["x"])
            results["menu bar down one line"] = program.step(["Down"])
            results["menu bar up one line"] = program.step(["Up"])
            results["idle on MAIN MENU"] = program.idle(args.idle)
            results["statistics review opened"] = program.step(["Down", "Down", "Down", "Enter"], quiet=1.0)
            results["match history opened (F9)"] = program.step(["F9"], quiet=1.0)
            results["match history one line down"] = program.step(["Down"])
            results["match history one page down"] = program.step(["PgDn"])
            program.step(["Esc"])
            program.step(["Esc"])
            program.step(["Up", "Up", "Up"])
            results["entry form opened"] = program.step(["Enter"], quiet=1.0)
            results["entry form: one typed digit"] = program.step(["5"], quiet=0.3)
            program.drain(0.3)
            results["entry form: one clock tick"] = program.tick()
            results["idle on entry form with the clock"] = program.idle(args.idle)
        finally:
            program.close()
        live_terminal_cost(args.build, binary, env, results)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print_results(results, args.json)


def print_results(results, json_file):
    width = max(len(k) for k in results)
    for name, value in results.items():
        print(f"{name:<{width}}  {value}")
    if json_file:
        with open(json_file, "w") as f:
            json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
