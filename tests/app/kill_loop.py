#!/usr/bin/env python3
"""kill_loop.py TREVO ASSET_ROOT KILLS [SEED]

Kills the game with SIGKILL at random moments of a coin-earning battle, KILLS times, on one
save folder, and checks after each kill what a phone's player would see at the next launch:
the settings file parses as the game writes it, nothing was moved aside as corrupt, and no
balance is lower than the last one the game reported as saved (the `saved` section of its
dump lines: what the store's writer had completed) nor lower than after the kill before.
Then one run plays to the end on the folder the kills left and must start from that state.
"""
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

BALANCES = ("Battle.AssCoinCurrent", "Battle.AssCoinTotal", "Battle.AssDiaBlue", "Battle.AssDiaGreen",
            "Battle.AssDiaPurple")


def fail(message):
    print("FAIL (kill_loop): " + message, file=sys.stderr)
    sys.exit(1)


def balances(values):
    return {key: values.get(key, 0) for key in BALANCES}


def read_save(path):
    """Balances in the settings file, checked against the file format; zeros when absent."""
    if not os.path.exists(path):
        return balances({})
    with open(path, "rb") as f:
        text = f.read()
    try:
        doc = json.loads(text.decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as e:
        fail("the settings file does not parse after a kill (%s): %r" % (e, text[:200]))
    if doc.get("version") != 1 or not isinstance(doc.get("values"), dict):
        fail("the settings file is not the game's format: %r" % text[:200])
    plain = {}
    for name, typed in doc["values"].items():
        if not isinstance(typed, dict) or len(typed) != 1:
            fail("setting %r is not a typed value: %r" % (name, typed))
        (kind, value), = typed.items()
        if kind == "int" and not isinstance(value, int):
            fail("setting %r is not an int: %r" % (name, value))
        plain[name] = value
    return balances(plain)


def last_dump(stdout_text):
    """The last whole dump line a killed run printed, or None."""
    found = None
    for line in stdout_text.splitlines():
        if not line.startswith("{"):
            continue
        try:
            found = json.loads(line)
        except ValueError:
            pass  # the line the kill cut off
    return found


def time_the_battle(command, env):
    """Seconds from the launch to the first saved coin and to the end of the battle on this
    machine, from one run."""
    started = time.monotonic()
    game = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    first_coin = end = None
    for line in game.stdout:
        now = time.monotonic() - started
        if line.startswith(b"{") and first_coin is None:
            if json.loads(line)["saved"]["values"].get("Battle.AssCoinTotal", 0) > 0:
                first_coin = now
        if line.startswith(b"battle level=") and end is None:
            end = now
    game.wait()
    if first_coin is None or end is None:
        fail("the timing run earned no coins or did not end its battle")
    return first_coin, end


def main():
    if len(sys.argv) < 4:
        fail(__doc__)
    trevo, assets, kills = sys.argv[1], sys.argv[2], int(sys.argv[3])
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 20260101)
    work = tempfile.mkdtemp(prefix="trevo-kill-loop-")
    save_dir = os.path.join(work, "save")
    save_file = os.path.join(save_dir, "settings.json")
    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        # A dump every other frame for longer than the battle lasts.
        f.write("wait 2\ndump\n" * 600 + "quit\n")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    command = [trevo, "--headless", "--autoplay", "--battle", "1", "--script", script, "--assets", assets]
    first_coin, battle_end = time_the_battle(command + ["--save-dir", os.path.join(work, "calibration")], env)

    previous = balances({})
    mid_battle_kills = 0
    for kill in range(kills):
        # Files, not pipes: a full pipe would stop the game before the kill.
        with open(os.path.join(work, "out"), "wb") as out, open(os.path.join(work, "err"), "w") as err:
            game = subprocess.Popen(command + ["--seed", str(kill), "--save-dir", save_dir],
                                    stdout=out, stderr=err, env=env)
            # Most kills while coins are earned and saved, some during the launch.
            time.sleep(rng.uniform(first_coin, battle_end) if rng.random() < 0.75 else rng.uniform(0.0, first_coin))
            game.send_signal(signal.SIGKILL)
            game.wait()
        with open(os.path.join(work, "out"), "rb") as f:
            out = f.read()
        with open(os.path.join(work, "err")) as f:
            log = f.read()
        for bad in ("corrupt", "left out", "in use"):
            if bad in log:
                fail("run %d logged %r at its launch:\n%s" % (kill, bad, log))
        dump = last_dump(out.decode("utf-8", "replace"))
        saved = balances(dump["saved"]["values"]) if dump else balances({})
        if saved["Battle.AssCoinTotal"] > previous["Battle.AssCoinTotal"]:
            mid_battle_kills += 1
        on_disk = read_save(save_file)
        for key in BALANCES:
            if on_disk[key] < saved[key]:
                fail("kill %d: %s is %d on disk, but the game reported %d as saved" % (kill, key, on_disk[key], saved[key]))
            if on_disk[key] < previous[key]:
                fail("kill %d: %s went down from %d to %d" % (kill, key, previous[key], on_disk[key]))
        if os.path.isdir(save_dir) and any("corrupt" in name for name in os.listdir(save_dir)):
            fail("kill %d: a file was moved aside: %s" % (kill, os.listdir(save_dir)))
        previous = on_disk

    # The next launch, not killed, starts from what the kills left and plays to the end.
    result = subprocess.run(command + ["--save-dir", save_dir], capture_output=True, env=env, timeout=300)
    if result.returncode != 0:
        fail("the last run exit %d: %s" % (result.returncode, result.stderr.decode("utf-8", "replace")))
    first = json.loads(result.stdout.decode().splitlines()[0])
    started = balances(first["settings"])
    if started != previous:
        fail("the last run started from %s, the file held %s" % (started, previous))
    if previous["Battle.AssCoinTotal"] <= 0 or mid_battle_kills == 0:
        fail("no kill came while coins were being earned; the kills tested nothing")
    print("ok (kill_loop): %d kills, %d while coins were being saved, %d coins on disk"
          % (kills, mid_battle_kills, previous["Battle.AssCoinTotal"]))
    subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    main()
