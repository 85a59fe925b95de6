#!/usr/bin/env python3
"""What users pay for the program, side by side with the anchor: a bare Qt window that
shows a picture drawn once, 100 times a second (bench/AnchorWindow.cpp).

Each figure is measured in interleaved rounds, the program and the anchor taking turns
in the same private X server (Xvfb with openbox), and is the median of the rounds:

    live WxH ours/anchor R            CPU of program plus X server, default view
    live 3840x2160 lines ours/anchor R   the same with lines
    minimised 3840x2160 cpu C         the program's and the X server's CPU, in shares of
                                      a core, while the program's window is minimised
    first frame 385x316 ours/anchor R time from start to the first frame shown
    peak rss 3840x2160 ours/anchor R  the most memory each held (VmHWM)

    live_compare.py PROGRAM ANCHOR [--rounds N] [--seconds S]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

def cpu_seconds(pid):
    """The CPU time of all the process's threads, in nanoseconds from the scheduler: the
    times in /proc/PID/stat come in ticks of 10 ms, too coarse for a program that uses a
    few per cent of a core."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that has just ended
    return total / 1e9


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def wait_until(done, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if done():
            return
        time.sleep(0.02)
    raise RuntimeError(f"timed out waiting for {what}")


class XSession:
    """A private Xvfb with openbox, ended by its process ids."""

    def __init__(self, width, height):
        self.folder = tempfile.mkdtemp(prefix="flimmerbox-bench-")
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as display:
            self.display = ":" + display.readline().strip()
        home = os.path.join(self.folder, "home")
        os.makedirs(os.path.join(home, ".config"))
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, DISPLAY=self.display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: b"window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                                          capture_output=True).stdout, 30, "openbox")

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


class Run:
    """One program in the session, with its own frame log; started at once."""

    def __init__(self, session, argv, folder):
        self.session = session
        self.log = os.path.join(folder, "frames")
        open(self.log, "w").close()
        env = dict(session.env, FLIMMERBOX_FRAME_LOG=self.log)
        self.started = time.monotonic()
        self.process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

    def frames(self):
        with open(self.log) as log:
            return [int(line) for line in log if line.strip()]

    def first_frame_seconds(self):
        wait_until(lambda: self.frames(), 30, "a first frame")
        return self.frames()[0] / 1e6 - self.started

    def window(self):
        found = []

        def search():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                 env=self.session.env, capture_output=True, text=True).stdout.split()
            found[:] = out
            return bool(out)

        wait_until(search, 30, "a window")
        return found[0]

    def cpu(self, seconds):
        """CPU seconds per second of the program and of the X server together."""
        own, server = cpu_seconds(self.process.pid), cpu_seconds(self.session.xvfb.pid)
        time.sleep(seconds)
        return (cpu_seconds(self.process.pid) - own + cpu_seconds(self.session.xvfb.pid) - server) / seconds

    def stop(self):
        self.process.kill()
        self.process.wait()


def settings(folder, size, lines):
    """A copy of the program in a folder of its own, with a settings file for the size
    (the window's frame adds 8 by 27 pixels)."""
    program = os.path.join(folder, "Flimmerbox")
    with open(program + ".ini", "wb") as ini:
        if size:
            ini.write(b"[Fenstermainform]\r\nVonOben=0\r\nLinks=0\r\nHoehe=%d\r\nBreite=%d\r\n\r\n" %
                      (size[1] + 27, size[0] + 8))
        ini.write(b"[ini]\r\nmodus=0\r\nlinien=%d\r\npunkte=1\r\ngrau=0\r\n" % lines)
    return program


def start(session, which, args, size, lines):
    folder = tempfile.mkdtemp(dir=session.folder)
    if which == "ours":
        program = settings(folder, size, lines)
        shutil.copy(args.program, program)
        os.chmod(program, 0o755)
        return Run(session, [program], folder)
    width, height = size or (385, 316)
    return Run(session, [args.anchor, str(width), str(height)], folder)


def live(args, size, lines, rounds, measure):
    """Median over interleaved rounds of measure(run) for ours over the anchor's."""
    width, height = size or (385, 316)
    session = XSession(width + 40, height + 60)
    ratios = []
    try:
        for round_ in range(rounds):
            values = {}
            for which in (("ours", "anchor") if round_ % 2 == 0 else ("anchor", "ours")):
                run = start(session, which, args, size, lines)
                try:
                    run.window()
                    values[which] = measure(run)
                finally:
                    run.stop()
            ratios.append(values["ours"] / values["anchor"])
            if args.verbose:
                print(f"  {width}x{height} lines {lines}: ours {values['ours']:.4g} anchor {values['anchor']:.4g}",
                      file=sys.stderr)
    finally:
        session.close()
    return statistics.median(ratios)


def steady_cpu(seconds):
    def measure(run):
        run.first_frame_seconds()
        time.sleep(1)  # past the start
        return run.cpu(seconds)
    return measure


def minimised_cpu(args, seconds):
    session = XSession(3880, 2220)
    values = []
    try:
        for _ in range(args.rounds):
            run = start(session, "ours", args, (3840, 2160), 0)
            try:
                window = run.window()
                run.first_frame_seconds()
                time.sleep(1)
                subprocess.run(["xdotool", "windowminimize", "--sync", window], env=session.env, check=True)
                time.sleep(0.5)
                values.append(run.cpu(seconds))
            finally:
                run.stop()
    finally:
        session.close()
    return statistics.median(values)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("anchor")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=4)
    parser.add_argument("--verbose", action="store_true", help="each round's figures on standard error")
    args = parser.parse_args()
    for size in (None, (1920, 1080), (3840, 2160)):
        label = f"{size[0]}x{size[1]}" if size else "385x316"
        print(f"live {label} ours/anchor {live(args, size, 0, args.rounds, steady_cpu(args.seconds)):.2f}", flush=True)
    print(f"live 3840x2160 lines ours/anchor {live(args, (3840, 2160), 1, args.rounds, steady_cpu(args.seconds)):.2f}",
          flush=True)
    print(f"minimised 3840x2160 cpu {minimised_cpu(args, args.seconds):.3f}", flush=True)
    first = live(args, None, 0, 2 * args.rounds + 1, lambda run: run.first_frame_seconds())
    print(f"first frame 385x316 ours/anchor {first:.2f}", flush=True)

    def peak(run):
        run.first_frame_seconds()
        time.sleep(2)
        return peak_rss_kib(run.process.pid)
    print(f"peak rss 3840x2160 ours/anchor {live(args, (3840, 2160), 0, args.rounds, peak):.2f}", flush=True)


if __name__ == "__main__":
    sys.exit(main())
