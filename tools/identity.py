#!/usr/bin/env python3
"""Fingerprints of what the game makes, to tell that a change left play as it was.

    tools/identity.py BUILD_DIR OUT_FILE [--quick]

writes one line per product (worlds of many seeds, scripted sessions with
their shots, logs and saved worlds, path answers) with its SHA-256. Run it on
the build before and after a change and diff the two files: any line that
differs names what changed. The sessions' input is drawn from a fixed seed, so
every run of this script plays the same games.
"""
import hashlib
import os
import random
import subprocess
import sys
import tempfile

KEYS = ["Escape", "Up", "Down", "Left", "Right", "S", "P", "R", "I", "C", "H", "Tab",
        "Space", "Backspace", "MouseLeft", "MouseRight", "MouseMiddle", "KeypadPlus", "KeypadMinus", "KeypadMultiply", "F2", "F3",
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Control B"]


def digest(path):
    # A session may end early (the menu's "Quit Game"): its later shots are absent.
    if not os.path.exists(path):
        return "absent"
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def script(seed, turns):
    """Input a restless player might give: a game started from the menu, then keys
    (never Return again, so the menu never quits the game),
    clicks and orders at random, a save and a load part-way."""
    rng = random.Random(seed)
    lines = ["3 down Return", "8 up Return"]
    turn = 20
    while turn < turns - 20:
        turn += rng.randint(1, 25)
        lines.append(f"{turn} pointer {rng.randint(0, 319)} {rng.randint(0, 239)}")
        key = rng.choice(KEYS)
        lines.append(f"{turn} down {key}")
        lines.append(f"{turn + rng.randint(1, 12)} up {key}")
        if rng.random() < 0.004:
            lines.append(f"{turn + 14} down Control S 2")
            lines.append(f"{turn + 100} up Control S 2")
            turn += 110
        elif rng.random() < 0.002:
            lines.append(f"{turn + 14} down Control L 2")
            lines.append(f"{turn + 100} up Control L 2")
            turn += 110
    # The script format wants its turns in order.
    def turn_of(line):
        return int(line.split()[0])
    return "\n".join(sorted(lines, key=turn_of)) + "\n"


def main():
    build, out = sys.argv[1], sys.argv[2]
    quick = "--quick" in sys.argv
    tool = os.path.join(build, "orv-tool")
    rows = []
    with tempfile.TemporaryDirectory(prefix="orv-identity-") as scratch:
        world = os.path.join(scratch, "w.map")
        seeds = range(0, 16 if quick else 96)
        for seed in seeds:
            subprocess.run([tool, "new-game", "--seed", str(seed), "--clock", "1766380000", "--out", world],
                           check=True, stdout=subprocess.DEVNULL)
            rows.append(f"new-game {seed} {digest(world)}")
        for seed in (5, 77):
            subprocess.run([tool, "new-game", "--seed", str(seed), "--gap-attempts", "3000", "--clock", "1766380000",
                            "--out", world], check=True, stdout=subprocess.DEVNULL)
            rows.append(f"new-game {seed} gap3000 {digest(world)}")
        for n, seed in enumerate((11, 12, 13)):
            turns = 1500 if quick else 4000
            inp = os.path.join(scratch, f"s{n}.txt")
            with open(inp, "w") as f:
                f.write(script(seed, turns))
            saves = os.path.join(scratch, f"saves{n}")
            os.makedirs(saves)
            shots = []
            for k in range(50, turns, 100 if quick else 97):
                shots += ["--shot", f"{k}:{scratch}/shot{n}_{k}.bmp"]
            saved = os.path.join(scratch, f"end{n}.map")
            log = subprocess.run([tool, "run", "--frames", str(turns), "--clock", "1766380000", "--input", inp,
                                  "--log", "--save-dir", saves, "--save-world", saved] + shots,
                                 check=True, capture_output=True)
            # The log names the sound files by their path in the build: keep only what is the game's.
            played = log.stdout.replace(os.path.abspath(build).encode(), b"BUILD")
            rows.append(f"run {seed} log {hashlib.sha256(played).hexdigest()}")
            rows.append(f"run {seed} world {digest(saved)}")
            for k in range(50, turns, 100 if quick else 97):
                rows.append(f"run {seed} shot {k} {digest(f'{scratch}/shot{n}_{k}.bmp')}")
            for slot in sorted(os.listdir(saves)):
                rows.append(f"run {seed} slot {slot} {digest(os.path.join(saves, slot))}")
        for seed in (3, 136):
            subprocess.run([tool, "new-game", "--seed", str(seed), "--clock", "1766380000", "--out", world],
                           check=True, stdout=subprocess.DEVNULL)
            rng = random.Random(seed)
            queries = "".join(
                f"{rng.choice(['walk', 'pursuit'])} {rng.randint(1, 9)} {rng.randint(0, 63)} {rng.randint(0, 63)} "
                f"{rng.randint(0, 63)} {rng.randint(0, 63)}\n" for _ in range(100 if quick else 400))
            answer = subprocess.run([tool, "path", world], input=queries.encode(), check=True, capture_output=True)
            rows.append(f"path {seed} {hashlib.sha256(answer.stdout).hexdigest()}")
    with open(out, "w") as f:
        f.write("\n".join(rows) + "\n")
    print(f"{len(rows)} fingerprints in {out}")


if __name__ == "__main__":
    main()
