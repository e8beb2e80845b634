#!/usr/bin/env python3
"""The climb through the 48 levels (run by `make bench`): the bot plays the whole loop from a
fresh save through the real buttons (`--headless --autoplay --levels N`), spending its coins on
the cheapest upgrade each time, and this prints the curve: battles and coins per level, how many
battles it took to clear level 48, and the longest run of losses on one level. It fails (exit 1)
when the climb is unfair: level 48 not cleared within 150 battles, or a level lost more than 3
times in a row.

    run_progression.py GAME [BATTLES]
"""
import re
import subprocess
import sys
import tempfile

MAX_BATTLES = 150
MAX_LOSSES_IN_A_ROW = 3


def main() -> int:
    game = sys.argv[1]
    battles = int(sys.argv[2]) if len(sys.argv) > 2 else MAX_BATTLES
    with tempfile.TemporaryDirectory() as save:
        out = subprocess.run([game, "--headless", "--autoplay", "--levels", str(battles), "--seed", "5",
                              "--save-dir", save], capture_output=True, text=True, check=False).stdout
    battle_coins = [int(m.group(1)) for m in re.finditer(r"^battle level=\d+ result=\w+ coins=(\d+)", out, re.M)]
    levels = [(int(m.group(1)), m.group(2), int(m.group(3)))
              for m in re.finditer(r"^level=(\d+) result=(\w+) coins=(\d+)", out, re.M)]
    per_level = {}
    cleared_at = None
    streak = longest = 0
    last = None
    for i, (level, result, paid) in enumerate(levels):
        entry = per_level.setdefault(level, [0, 0])
        entry[0] += 1
        entry[1] += paid + (battle_coins[i] if i < len(battle_coins) else 0)
        streak = streak + 1 if result == "lost" and last == level else (1 if result == "lost" else 0)
        longest = max(longest, streak)
        last = level
        if level == 48 and result == "won" and cleared_at is None:
            cleared_at = i + 1
    print("climb: level  battles  coins (battle + settlement), up to the first win of level 48")
    for level in sorted(per_level):
        battles_here, coins = per_level[level]
        if level == 48 and cleared_at is not None:
            battles_here = sum(1 for lv, _, _ in levels[:cleared_at] if lv == 48)
            coins = sum(paid + (battle_coins[i] if i < len(battle_coins) else 0)
                        for i, (lv, _, paid) in enumerate(levels[:cleared_at]) if lv == 48)
        print(f"climb: {level:5d}  {battles_here:7d}  {coins:6d}")
    print(f"climb: level 48 cleared after {cleared_at} battles (at most {MAX_BATTLES}); "
          f"most losses in a row on one level: {longest} (at most {MAX_LOSSES_IN_A_ROW})")
    if cleared_at is None or cleared_at > MAX_BATTLES or longest > MAX_LOSSES_IN_A_ROW:
        print("climb: UNFAIR")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
