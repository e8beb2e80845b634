#!/usr/bin/env bash
# cli_checks.sh CHECK TREVO_BINARY ASSET_ROOT — one check of the binary's command line.
set -uo pipefail
check="$1"; trevo="$2"; assets="$3"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL ($check): $*" >&2; exit 1; }
run() { "$trevo" "$@" >"$work/out" 2>"$work/err"; echo $? >"$work/rc"; }
rc() { cat "$work/rc"; }

case "$check" in
  help)
    run --help
    [ "$(rc)" = 0 ] || fail "--help exit $(rc)"
    grep -q -- "--headless" "$work/out" || fail "--help does not list --headless"
    ;;
  version)
    run --version
    [ "$(rc)" = 0 ] || fail "--version exit $(rc)"
    [ "$(cat "$work/out")" = "trevo $TREVO_VERSION" ] || fail "--version printed '$(cat "$work/out")', want 'trevo $TREVO_VERSION'"
    run --version=1
    [ "$(rc)" = 2 ] || fail "--version=1 exit $(rc), want 2"
    ;;
  unknown_flag)
    run --no-such-flag
    [ "$(rc)" = 2 ] || fail "unknown flag exit $(rc), want 2"
    grep -q "no-such-flag" "$work/err" || fail "the error does not name the flag"
    ;;
  headless_frames)
    run --headless --frames 120 --seed 3 --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "headless run exit $(rc): $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "standard output is not empty: $(cat "$work/out")"
    ;;
  script_dump)
    printf '# two dumps\nwait 3\ndump\nwait 57\ndump\nquit\nwait 1000\n' >"$work/script.txt"
    run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "scripted run exit $(rc): $(cat "$work/err")"
    [ "$(wc -l <"$work/out")" = 2 ] || fail "want two dump lines, got: $(cat "$work/out")"
    python3 - "$work/out" <<'PY' || fail "dump lines are wrong: $(cat "$work/out")"
import json, sys
a, b = [json.loads(l) for l in open(sys.argv[1])]
assert a["frame"] == 3 and b["frame"] == 60, (a, b)
assert abs(a["time"] - 3 / 60) < 1e-4 and abs(b["time"] - 1.0) < 1e-4, (a, b)
assert a["procedure"] in ("ProcedureSplash", "ProcedureInitResources", "ProcedurePreload"), a
assert b["procedure"] == "ProcedureHall", b  # the flow from launch to the hall runs on its own
PY
    ;;
  dump_sections)
    printf 'wait 1\ndump\nquit\n' >"$work/script.txt"
    run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "scripted run exit $(rc): $(cat "$work/err")"
    python3 - "$work/out" <<'PY' || fail "dump sections are wrong: $(cat "$work/out")"
import json, sys
d = json.loads(open(sys.argv[1]).readline())
for key in ("frame", "time", "procedure", "settings", "player", "battle", "rank", "online", "ads"):
    assert key in d, key
p = d["player"]
for key in ("Level", "AssetCoinCurrent", "AssetCoinTotal", "AssetDiamondBlueCnt", "AssetDiamondGreenCnt",
            "AssetDiamondPurpleCnt", "AttributeOilLevel", "AttributeLengthLevel", "AttributeSizeLevel",
            "AttributePowerLevel", "UsingChariotID", "LevelCoinEarn", "MallItemState"):
    assert key in p, key
assert p["Level"] == 1 and len(p["MallItemState"]) == 8, p
assert set(d["battle"]) == {"InBattle", "IsChangingScene"}, d["battle"]
assert {"Rank", "OldRank", "RankChange", "WaitRankAnimation"} <= set(d["rank"]), d["rank"]
assert d["rank"]["Rank"] == 30000 and d["rank"]["OldRank"] == 30000, d["rank"]
assert d["online"]["OnlineDrawLastSeconds"] == 180.0, d["online"]
for key in ("showingAd", "HallADInterLastSeconds", "BattleADInterLastSeconds", "banners"):
    assert key in d["ads"], key
PY
    ;;
  joystick_override)
    printf 'joystick 0.5 -1\nwait 1\ndump\njoystick off\nwait 1\ndump\nquit\n' >"$work/script.txt"
    run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "scripted run exit $(rc): $(cat "$work/err")"
    python3 - "$work/out" <<'PY' || fail "joystick dump is wrong: $(cat "$work/out")"
import json, sys
a, b = [json.loads(l)["joystick"] for l in open(sys.argv[1])]
assert (a["H"], a["V"]) == (0.5, -1.0), a
assert (b["H"], b["V"]) == (0.0, 0.0), b
PY
    ;;
  ads_commands)
    # Readiness by policy, then set by the script; answers reach the bridge by name.
    printf 'wait 1\ndump\nad-ready inter on\nad-ready reward on\nad-answer OnNativeShowed a b\nwait 1\ndump\nad-ready reward off\nwait 1\ndump\nquit\n' >"$work/script.txt"
    run --headless --ads script --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "scripted run exit $(rc): $(cat "$work/err")"
    grep -q "policy 'script'" "$work/err" || fail "the policy is not logged: $(cat "$work/err")"
    grep -q "OnNativeShowed a b" "$work/err" || fail "the answer did not reach the bridge: $(cat "$work/err")"
    python3 - "$work/out" <<'PY' || fail "ads dump is wrong: $(cat "$work/out")"
import json, sys
a, b, c = [json.loads(l)["ads"] for l in open(sys.argv[1])]
assert (a["interReady"], a["rewardReady"]) == (False, False), a
assert (b["interReady"], b["rewardReady"]) == (True, True), b
assert (c["interReady"], c["rewardReady"]) == (True, False), c
assert a["showingAd"] is False and a["banners"] == {}, a
PY
    run --headless --ads never --frames 2 --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "--ads never exit $(rc): $(cat "$work/err")"
    grep -q "policy 'never'" "$work/err" || fail "the policy is not logged: $(cat "$work/err")"
    run --headless --ads sometimes --frames 2 --assets "$assets"
    [ "$(rc)" = 2 ] || fail "--ads sometimes exit $(rc), want 2"
    for bad in 'ad-ready banner on' 'ad-ready inter maybe' 'ad-answer OnShow' 'ad-answer OnReward now'; do
      printf 'wait 1\n%s\n' "$bad" >"$work/script.txt"
      run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
      [ "$(rc)" = 2 ] || fail "'$bad' exit $(rc), want 2"
      grep -q "line 2" "$work/err" || fail "'$bad': the error does not name the line: $(cat "$work/err")"
    done
    ;;
  kill_keeps_progress)
    # Coins earned in a battle are on disk once their frame has ended: a SIGKILL (what a phone
    # does to a game in the background) loses nothing. The dump after the level's end is the
    # sign that the coins were earned; the run is then killed while it waits.
    printf 'wait 900\ndump\nwait 100000000\n' >"$work/script.txt"
    "$trevo" --headless --battle 1 --autoplay --seed 3 --script "$work/script.txt" --assets "$assets" \
      --save-dir "$work/save" >"$work/out" 2>"$work/err" &
    pid=$!
    for _ in $(seq 1 600); do grep -q '^{' "$work/out" && break; sleep 0.1; done
    grep -q '^{' "$work/out" || { kill -9 "$pid"; fail "no dump: $(cat "$work/err")"; }
    kill -9 "$pid"; wait "$pid" 2>/dev/null
    printf 'wait 1\ndump\nquit\n' >"$work/script2.txt"
    "$trevo" --headless --script "$work/script2.txt" --assets "$assets" --save-dir "$work/save" >"$work/out2" 2>"$work/err2" \
      || fail "relaunch failed: $(cat "$work/err2")"
    python3 - "$work/out" "$work/out2" <<'PY' || fail "progress was lost: $(cat "$work/out") / $(cat "$work/out2")"
import json, sys
before = json.loads([l for l in open(sys.argv[1]) if l.startswith("{")][0])["player"]
after = json.loads(open(sys.argv[2]).readline())["player"]
assert before["AssetCoinCurrent"] > 0, before
for key in ("AssetCoinCurrent", "AssetCoinTotal", "AssetDiamondBlueCnt", "AssetDiamondGreenCnt", "AssetDiamondPurpleCnt"):
    assert after[key] == before[key], (key, before, after)
PY
    ;;
  reader_gone)
    # The program reading the output goes away: the next dump can not be written. The game does
    # not die of it; the script ends there, as at the end of its input, and the game plays on
    # to --frames.
    { printf 'wait 2\ndump\n'; sleep 1; printf 'dump\ndump\nwait 5\ndump\n'; } |
      "$trevo" --headless --frames 240 --script - --assets "$assets" --save-dir "$work/save" 2>"$work/err" | head -n 1 >"$work/out"
    status=("${PIPESTATUS[@]}")
    [ "${status[1]}" = 0 ] || fail "exit ${status[1]} when the reader went away, want 0: $(tail -5 "$work/err")"
    [ "$(grep -c "its reader has gone" "$work/err")" = 1 ] || fail "want one log line about the lost output: $(grep -i script "$work/err")"
    grep -q '"frame":2' "$work/out" || fail "the first dump did not arrive: $(cat "$work/out")"
    ;;
  locate_attributes)
    # locate prints where a visible widget is (reference units, inside the 1080 x 1920 screen)
    # and fails on a path nothing shows; attributes sets all four levels and is saved; bad
    # arguments are script errors.
    printf 'attributes 50\nwait-procedure ProcedureHall\nwait 200\nlocate MainForm/MainRoot/StartBtn\ndump\nquit\n' >"$work/s.txt"
    run --headless --script "$work/s.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "exit $(rc): $(tail -3 "$work/err")"
    python3 - "$work/out" <<'PY' || fail "locate or attributes: $(cat "$work/out")"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
at = next(l for l in lines if "locate" in l)
assert at["locate"] == "MainForm/MainRoot/StartBtn" and 0 < at["x"] < 1080 and 0 < at["y"] < 960, at
p = next(l for l in lines if "player" in l)["player"]
assert [p[k] for k in ("AttributeOilLevel", "AttributeLengthLevel", "AttributeSizeLevel", "AttributePowerLevel")] == [50] * 4, p
PY
    printf 'wait-procedure ProcedureHall\nlocate No/Such/Widget\nquit\n' >"$work/s.txt"
    run --headless --script "$work/s.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 1 ] || fail "locate of no widget exits $(rc), want 1"
    for bad in "attributes 0" "attributes 51" "attributes x" "locate"; do
      printf '%s\nquit\n' "$bad" >"$work/bad.txt"
      run --headless --script "$work/bad.txt" --assets "$assets" --save-dir "$work/save"
      [ "$(rc)" = 2 ] || fail "'$bad' exits $(rc), want 2"
    done
    ;;
  empty_save_dir)
    # An empty folder name must not fall back to the player's real save folder.
    run --headless --frames 2 --save-dir ""
    [ "$(rc)" = 2 ] || fail "--save-dir \"\" exit $(rc), want 2"
    grep -q -- "--save-dir" "$work/err" || fail "the error does not name the flag: $(cat "$work/err")"
    ;;
  two_instances)
    # A second game on a save folder in use plays without saving, says so, and leaves the
    # first one's file alone; once the first has quit, the folder is free.
    printf 'wait 30\ndump\nwait 100000000\n' >"$work/idle.txt"
    "$trevo" --headless --script "$work/idle.txt" --assets "$assets" --save-dir "$work/save" >"$work/out1" 2>"$work/err1" &
    first=$!
    for _ in $(seq 1 100); do grep -q '^{' "$work/out1" && break; sleep 0.1; done
    sleep 0.5  # the launch's writes have reached the disk; the first instance writes nothing more
    [ -s "$work/save/settings.json" ] || { kill -9 "$first"; fail "the first instance saved nothing: $(cat "$work/err1")"; }
    cp "$work/save/settings.json" "$work/before.json"
    run --headless --battle 1 --autoplay --seed 3 --assets "$assets" --save-dir "$work/save"
    kill -TERM "$first"; wait "$first"
    [ "$(rc)" = 0 ] || fail "the second instance exit $(rc): $(cat "$work/err")"
    grep -q "in use by another instance of the game" "$work/err" || fail "the second instance does not say the save is in use: $(cat "$work/err")"
    grep -q "battle level=1 result=" "$work/out" || fail "the second instance did not play: $(cat "$work/out")"
    cmp -s "$work/before.json" "$work/save/settings.json" || fail "the second instance changed the save: $(cat "$work/save/settings.json")"
    ls "$work/save" | grep -q corrupt && fail "a file was moved aside: $(ls "$work/save")"
    run --headless --battle 1 --autoplay --seed 3 --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "the third instance exit $(rc): $(cat "$work/err")"
    grep -q "in use" "$work/err" && fail "the folder is still taken after the first quit: $(cat "$work/err")"
    python3 - "$work/save/settings.json" <<'PY' || fail "the third instance did not save its coins: $(cat "$work/save/settings.json")"
import json, sys
assert json.load(open(sys.argv[1]))["values"]["Battle.AssCoinCurrent"]["int"] > 0
PY
    ;;
  broken_table)
    cp -r "$assets" "$work/assets"
    printf '\005\001\036' >"$work/assets/Assets/GM/GenerateDatas/bytes/cfg_levelitem.bytes"
    run --headless --frames 300 --assets "$work/assets" --save-dir "$work/save"
    [ "$(rc)" = 1 ] || fail "broken table exit $(rc), want 1"
    grep -q "cfg_levelitem" "$work/err" || fail "the error does not name the file: $(cat "$work/err")"
    ;;
  bad_script)
    printf 'wait 2\nfly 3\n' >"$work/script.txt"
    run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 2 ] || fail "bad script exit $(rc), want 2"
    grep -q "line 2" "$work/err" || fail "the error does not name the line: $(cat "$work/err")"
    ;;
  bad_values)
    # Garbage on the command line is refused with exit status 2 and a message naming the flag.
    while IFS='|' read -r flag args; do
      eval "run --headless --frames 2 --assets \"\$assets\" --save-dir \"\$work/save\" $args"
      [ "$(rc)" = 2 ] || fail "'$args' exit $(rc), want 2: $(cat "$work/err")"
      grep -q -- "$flag" "$work/err" || fail "'$args': the error does not name $flag: $(cat "$work/err")"
    done <<'CASES'
--frames|--frames 99999999999999999999999
--frames|--frames -1
--seed|--seed ''
--seed|--seed 4294967296
--headless|--headless=yes
--verbose|--verbose=2
--frame-time|--frame-time nan
--frame-time|--frame-time -0.5
--frame-time|--frame-time 0
--frame-time|--frame-time inf
--battle|--battle 0
--battle|--battle 49
--battle|--battle 1.5
--log-file|--log-file "$work/no/such/folder/x.log"
--analytics-log|--analytics-log "$work/no/such/folder/events.jsonl"
CASES
    [ ! -e "$work/no" ] || fail "--log-file or --analytics-log made the missing folders"
    : >"$work/a-file"
    run --headless --frames 2 --assets "$assets" --save-dir "$work/a-file"
    [ "$(rc)" = 2 ] || fail "--save-dir naming a file exit $(rc), want 2: $(cat "$work/err")"
    grep -q -- "--save-dir" "$work/err" || fail "the error does not name --save-dir: $(cat "$work/err")"
    run --headless --frames 2 --frame-time 1 --battle 48 --seed 4294967295 --assets "$assets" --save-dir "$work/save" \
      --log-file "$work/x.log"
    [ "$(rc)" = 0 ] || fail "the largest good values exit $(rc): $(cat "$work/err")"
    [ -s "$work/x.log" ] || fail "no log file written"
    ;;
  script_reader)
    # A byte-order mark, a Windows line end, trailing comments and blank lines are fine.
    printf '\xef\xbb\xbfwait 2 # settle\r\n\n   # a comment line\ndump\t# state\nquit # done\n' >"$work/script.txt"
    run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "script with comments exit $(rc): $(cat "$work/err")"
    python3 -c 'import json,sys; d=json.loads(open(sys.argv[1]).readline()); assert d["frame"] == 2, d' "$work/out" \
      || fail "wrong dump: $(cat "$work/out")"
    # Numbers that are not finite or off the screen, and an overlong line, are script errors.
    for bad in 'pointer nan nan down' 'pointer inf -inf down' 'pointer 100 -5 down' 'joystick nan 0' \
               "wait 1 $(head -c 5000 /dev/zero | tr '\0' x)"; do
      printf 'wait 1\n%s\n' "$bad" >"$work/script.txt"
      run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
      [ "$(rc)" = 2 ] || fail "'${bad:0:30}' exit $(rc), want 2"
      grep -q "line 2" "$work/err" || fail "'${bad:0:30}': the error does not name the line: $(cat "$work/err")"
    done
    # A long script is read as it runs, not all at once: 2 million lines cost no memory to speak of.
    python3 -c 'import sys; sys.stdout.write("dump\nwait 1\n" + "wait 0\n" * 2000000 + "dump\nquit\n")' >"$work/long.txt"
    run --headless --script "$work/long.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "long script exit $(rc): $(cat "$work/err")"
    [ "$(wc -l <"$work/out")" = 2 ] || fail "long script: want two dumps, got $(wc -l <"$work/out")"
    ;;
  script_stdin)
    # Closed loop through a pipe: each command is answered before the next one is written.
    python3 - "$trevo" "$assets" "$work/save" <<'PY' || fail "closed loop failed"
import json, subprocess, sys
trevo, assets, save = sys.argv[1:4]
p = subprocess.Popen([trevo, "--headless", "--script", "-", "--frames", "200", "--assets", assets, "--save-dir", save],
                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
frames = []
for n in (3, 2, 10):
    p.stdin.write(f"wait {n}\ndump\n")
    p.stdin.flush()
    frames.append(json.loads(p.stdout.readline())["frame"])
assert frames == [3, 5, 15], frames
p.stdin.close()  # the end of the input ends the script; the game runs on to --frames
assert p.wait(timeout=60) == 0, p.returncode
PY
    printf 'wait 4\ndump\nquit\n' | "$trevo" --headless --script - --assets "$assets" --save-dir "$work/save" >"$work/out" 2>"$work/err" \
      || fail "piped script exit $?: $(cat "$work/err")"
    python3 -c 'import json,sys; d=json.loads(open(sys.argv[1]).readline()); assert d["frame"] == 4, d' "$work/out" \
      || fail "wrong dump: $(cat "$work/out")"
    ;;
  unreadable_game_data)
    # Game data that can not be read stops the battle with exit status 1 and a message naming
    # the file; with --frames as a guard, a run that hangs instead would end with 0.
    cp -r "$assets" "$work/pristine"
    gm="Assets/GM"
    while IFS='|' read -r what names damage; do
      rm -rf "$work/assets"; cp -r "$work/pristine" "$work/assets"
      (cd "$work/assets/$gm" && eval "$damage")
      run --headless --battle 1 --autoplay --frames 3000 --assets "$work/assets" --save-dir "$work/save"
      [ "$(rc)" = 1 ] || fail "$what: exit $(rc), want 1: $(tail -3 "$work/err")"
      grep -q "trevo: .*$names" "$work/err" || fail "$what: the message does not name $names: $(tail -3 "$work/err")"
    done <<'CASES'
an empty scene|Battle.scene|: > Scenes/Battle.scene
a truncated scene|Battle.scene|head -c 200 Scenes/Battle.scene > x && mv x Scenes/Battle.scene
a missing scene|Battle.scene|rm Scenes/Battle.scene
a broken template|Block.prefab|echo '{"roots": [' > Gameplay/Prefabs/Block.prefab
a collider of 1e30|Block.prefab|sed -i 's/"size": \[[^]]*\]/"size": [1e30, 1e30]/' Gameplay/Prefabs/Block.prefab
a wall without its level object|levelObject|sed -i 's/"levelObject": "Level"/"levelObjekt": "Level"/' Scenes/Battle.scene
a missing table|cfg_shopitem|rm GenerateDatas/bytes/cfg_shopitem.bytes
a folder for a table|cfg_shopitem|rm GenerateDatas/bytes/cfg_shopitem.bytes && mkdir GenerateDatas/bytes/cfg_shopitem.bytes
a table outside the asset root|cfg_shopitem|rm GenerateDatas/bytes/cfg_shopitem.bytes && ln -s /etc/hostname GenerateDatas/bytes/cfg_shopitem.bytes
a missing level picture|level01.png|rm Gameplay/Res/Image/Levels/level01.png
an unreadable level picture|level01.png|echo junk > Gameplay/Res/Image/Levels/level01.png
a transparent level picture|level01.png|python3 "$here/transparent_png.py" Gameplay/Res/Image/Levels/level01.png
no table component|TableComponent|sed -i 's/"TableComponent", //' Launch/Launch.json
no scene component|'Scene'|sed -i 's/"Scene", //' Launch/Launch.json
a sound group volume of the wrong type|volume|sed -i '0,/"volume": 1.0/s//"volume": "loud"/' Launch/Launch.json
a huge sound group|agents|sed -i '0,/"agents": 16/s//"agents": 2000000000/' Launch/Launch.json
CASES
    ;;
  missing_assets)
    mkdir -p "$work/empty"
    run --headless --frames 5 --assets "$work/empty" --save-dir "$work/save"
    [ "$(rc)" = 1 ] || fail "missing asset tree exit $(rc), want 1"
    grep -q "launch configuration" "$work/err" || fail "the error does not say what is missing: $(cat "$work/err")"
    ;;
  broken_scene)
    # A scene that can not be read stops the game instead of leaving it on the loading screen.
    cp -r "$assets" "$work/assets"
    head -c 40 "$assets/Assets/GM/Scenes/Hall.scene" >"$work/assets/Assets/GM/Scenes/Hall.scene"
    run --headless --frames 600 --assets "$work/assets" --save-dir "$work/save"
    [ "$(rc)" = 1 ] || fail "broken scene exit $(rc), want 1"
    grep -q "Hall.scene" "$work/err" || fail "the error does not name the scene: $(cat "$work/err")"
    ;;
  broken_form)
    # A form layout that can not be read: opening it stops the game (exit 1, naming the file);
    # the script's open-form waits for the form and never goes on as if it had opened.
    cp -r "$assets" "$work/assets"
    head -c 30 "$assets/Assets/GM/UI/UIForms/OnlineForm.prefab" >"$work/assets/Assets/GM/UI/UIForms/OnlineForm.prefab"
    printf 'wait-procedure ProcedureHall\nwait 60\nopen-form 105\ndump\nwait 600\nquit\n' >"$work/script.txt"
    run --headless --script "$work/script.txt" --assets "$work/assets" --save-dir "$work/save"
    [ "$(rc)" = 1 ] || fail "broken form exit $(rc), want 1"
    grep -q "form layout 'Assets/GM/UI/UIForms/OnlineForm.prefab' can not be opened" "$work/err" ||
      fail "the error does not name the layout: $(tail -5 "$work/err")"
    [ ! -s "$work/out" ] || fail "the script went on past the failed open-form: $(cat "$work/out")"
    ;;
  broken_dictionary)
    cp -r "$assets" "$work/assets"
    printf '<Dictionaries><Dictionary' >"$work/assets/Assets/GM/Localization/English/Dictionaries/Default.xml"
    run --headless --frames 600 --language English --assets "$work/assets" --save-dir "$work/save"
    [ "$(rc)" = 1 ] || fail "broken dictionary exit $(rc), want 1"
    grep -q "Default.xml" "$work/err" || fail "the error does not name the dictionary: $(cat "$work/err")"
    ;;
  incomplete_assets)
    # Package mode checks the asset tree against its manifest before anything loads.
    cp -r "$assets" "$work/assets"
    rm "$work/assets/Assets/GM/Fonts/MainFont.ttf" "$work/assets/Assets/GM/Gameplay/Res/Image/Levels/level07.png"
    run --headless --frames 600 --assets "$work/assets" --save-dir "$work/save"
    [ "$(rc)" = 1 ] || fail "incomplete asset tree exit $(rc), want 1"
    grep -q "MainFont.ttf" "$work/err" && grep -q "level07.png" "$work/err" || fail "the error does not name the missing files: $(cat "$work/err")"
    ;;
  missing_font)
    # In the editor mode nothing checks the tree first: the font's own load failure stops the game.
    cp -r "$assets" "$work/assets"
    rm "$work/assets/Assets/GM/Fonts/MainFont.ttf"
    run --headless --frames 600 --resource-mode editor --assets "$work/assets" --save-dir "$work/save"
    [ "$(rc)" = 1 ] || fail "missing font exit $(rc), want 1"
    grep -q "Can not load font 'MainFont'" "$work/err" || fail "the font error is not logged: $(cat "$work/err")"
    ;;
  boot_to_hall)
    printf 'wait-procedure ProcedureHall max 600\ndump\nwait-form 101 max 5\nwait 150\ndump\nquit\n' >"$work/script.txt"
    run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "scripted run exit $(rc): $(cat "$work/err")"
    python3 - "$work/out" <<'PY' || fail "the hall dumps are wrong: $(cat "$work/out")"
import json, sys
a, b = [json.loads(l) for l in open(sys.argv[1])]
assert a["procedure"] == "ProcedureHall", a["procedure"]
assert [f["id"] for f in a["forms"]] == [101], a["forms"]  # the start form is still filling its bar
assert any(t["path"] == "StartForm/LoadingBarRoot/Label" for t in a["ui"]["texts"]), a["ui"]
assert b["forms"] == [] or all(f["id"] != 101 for f in b["forms"]), b["forms"]  # it closed after its bar
assert b["ads"]["banners"] == {"banner1": "bottom", "banner2": "top"}, b["ads"]  # and showed both banners as it went
PY
    ;;
  script_waits)
    printf 'wait-form 107 max 30\n' >"$work/script.txt"
    run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 1 ] || fail "a wait that runs out exit $(rc), want 1"
    grep -q "line 1" "$work/err" && grep -q "30 frames" "$work/err" || fail "the error does not say which wait ran out: $(cat "$work/err")"
    printf 'wait-procedure ProcedureHall max 600\ntap StartForm/NoSuchWidget\n' >"$work/script.txt"
    run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 1 ] || fail "a tap on nothing exit $(rc), want 1"
    grep -q "line 2" "$work/err" && grep -q "StartForm/NoSuchWidget" "$work/err" || fail "the error does not name line and path: $(cat "$work/err")"
    ;;
  mall_taps)
    # Taps through the real hit test: in use, too dear, the close button; then a purchase with
    # exactly the price in a second opening.
    mkdir -p "$work/save"
    printf '{"version": 1, "values": {"Battle.AssCoinCurrent": {"int": 3000}}}' >"$work/save/settings.json"
    printf '%s\n' 'wait-procedure ProcedureHall max 600' 'wait 150' 'open-form 104' 'wait-form 104' 'wait 30' \
      'tap MallForm/Panel/List/MallItem1' 'tap MallForm/Panel/List/MallItem7' 'wait 3' 'tap MallForm/Panel/CloseBtn' \
      'wait 30' 'dump' 'open-form 104' 'wait 30' 'tap MallForm/Panel/List/MallItem2' 'wait 5' 'dump' 'quit' >"$work/script.txt"
    run --headless --language English --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "scripted run exit $(rc): $(cat "$work/err")"
    python3 - "$work/out" <<'PY' || fail "the mall dumps are wrong: $(cat "$work/out")"
import json, sys
a, b = [json.loads(l) for l in open(sys.argv[1])]
assert a["ads"]["toasts"][-2:] == ["You're already driving this chariot.", "Not enough coins."], a["ads"]["toasts"]
assert a["player"]["AssetCoinCurrent"] == 3000 and a["player"]["MallItemState"] == [1, 0, 0, 0, 0, 0, 0, 0], a["player"]
assert all(f["id"] != 104 for f in a["forms"]), a["forms"]  # the close button closed the mall
p = b["player"]
assert p["AssetCoinCurrent"] == 0 and p["MallItemState"][1] == 1 and p["UsingChariotID"] == 1, p
PY
    ;;
  form_commands)
    # The debug commands that set up a climb and the gift's countdown, and opening forms by id.
    printf 'wait-procedure ProcedureHall max 600\nrank-climb 7\nopen-form 103\nwait-form 103 max 10\nwait 120\ndump\nonline-seconds 65\nopen-form 105\nwait-form 105 max 10\nwait 2\ndump\nopen-form 105\n' >"$work/script.txt"
    run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 1 ] || fail "opening an open form again exit $(rc), want 1"
    grep -q "line 12" "$work/err" || fail "the error does not name the line: $(cat "$work/err")"
    python3 - "$work/out" <<'PY' || fail "the dumps are wrong: $(cat "$work/out")"
import json, sys
a, b = [json.loads(l) for l in open(sys.argv[1])]
assert a["rank"]["Rank"] == 29993 and a["rank"]["OldRank"] == 29993 and not a["rank"]["WaitRankAnimation"], a["rank"]
assert 103 in [f["id"] for f in a["forms"]], a["forms"]
shown = {t["path"]: t["text"] for t in a["ui"]["texts"]}
assert "#29993" in shown.values(), shown
assert 64.5 < b["online"]["OnlineDrawLastSeconds"] <= 65.0, b["online"]  # the main form counts it down
assert {"path": "OnlineForm/Panel/LeftTime", "text": "01:05"} in b["ui"]["texts"], b["ui"]["texts"]
PY
    printf 'online-seconds 181\n' >"$work/script.txt"
    run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 2 ] || fail "a countdown over 180 s exit $(rc), want 2"
    ;;
  main_form)
    # The hall screen and the battle HUD driven by taps through the real hit test: the settings
    # panel opens, the start button goes into the battle of the player's level, and with --debug
    # the panel's win button ends it (the settlement of a win opens).
    printf '%s\n' 'wait-procedure ProcedureHall' 'wait 150' 'dump' 'tap MainForm/MainRoot/SettingRoot/SettingBtn' 'wait 30' \
      'dump' 'tap MainForm/MainRoot/StartBtn' 'wait-procedure ProcedureBattle' 'wait 120' 'dump' \
      'tap MainForm/BattleRoot/Test/SucceedBtn' 'wait 10' 'dump' 'quit' >"$work/script.txt"
    run --headless --debug --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "scripted run exit $(rc): $(tail -5 "$work/err")"
    python3 - "$work/out" <<'PY' || fail "main form dumps are wrong: $(cat "$work/out")"
import json, sys
hall, settings, battle, ended = [json.loads(l)["mainForm"] for l in open(sys.argv[1]) if l.startswith("{")]
assert hall["view"] == "hall" and hall["InBattle"] is False and hall["settings"] == "closed", hall
assert hall["money"] == {"coin": "0", "blue": "0", "green": "0", "purple": "0"}, hall
assert [p["title"] for p in hall["props"]] == ["Oil Tank Lv.1", "Arm Length Lv.1", "Saw Size Lv.1", "Saw Power Lv.1"], hall
assert hall["online"] not in ("", "Gift"), hall
assert settings["settings"] == "open", settings
assert battle["view"] == "battle" and battle["InBattle"] is True and battle["levelTitle"] == "Level 1", battle
# A fresh save's first battle: the hint waits for the first drag, and the oil with it.
assert battle["debugPanel"] is True and battle["dragHint"] is True and battle["oilBar"] == 1, battle
assert battle["oilWarning"] is False, battle
assert battle["moneyBgWidth"] < hall["moneyBgWidth"], (battle, hall)
assert ended["InBattle"] is False, ended
settle = json.loads([l for l in open(sys.argv[1]) if l.startswith("{")][-1])["settle"]
assert settle is not None and settle["isWin"] is True, settle
PY
    # Every attribute at the top level: each card shows MAX, with no price and no button.
    rm -rf "$work/save"
    printf '%s\n' 'attributes 50' 'wait-procedure ProcedureHall' 'wait 150' 'dump' 'quit' >"$work/script.txt"
    run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "scripted run at level 50 exit $(rc): $(tail -5 "$work/err")"
    python3 - "$work/out" <<'PY' || fail "the cards at level 50 are wrong: $(cat "$work/out")"
import json, sys
hall = [json.loads(l)["mainForm"] for l in open(sys.argv[1]) if l.startswith("{")][0]
assert [p["title"] for p in hall["props"]] == ["Oil Tank Lv.50", "Arm Length Lv.50", "Saw Size Lv.50", "Saw Power Lv.50"], hall
assert all(p["button"] == "max" and p["price"] is None for p in hall["props"]), hall["props"]
PY
    # Without --debug the battle HUD has no panel to tap.
    printf '%s\n' 'wait-procedure ProcedureHall' 'wait 150' 'tap MainForm/MainRoot/StartBtn' 'wait-procedure ProcedureBattle' \
      'wait 120' 'tap MainForm/BattleRoot/Test/SucceedBtn' >"$work/script.txt"
    run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save2"
    [ "$(rc)" = 1 ] || fail "a tap on the missing panel exit $(rc), want 1"
    grep -q "MainForm/BattleRoot/Test/SucceedBtn" "$work/err" || fail "the error does not name the path: $(tail -3 "$work/err")"
    ;;
  autoplay_levels)
    # The bot plays four levels through the hall's buttons, one line each.
    run --headless --autoplay --levels 4 --seed 5 --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "autoplay exit $(rc): $(cat "$work/err")"
    [ "$(grep -c '^level=' "$work/out")" = 4 ] || fail "want four level lines: $(cat "$work/out")"
    grep -qE '^level=1 result=(won|lost) coins=[0-9]+ seconds=[0-9.]+ frames=[0-9]+$' "$work/out" || fail "bad line: $(cat "$work/out")"
    # Level after level (a run each), the save follows: the level, the coins earned, the attributes.
    for n in 1 2 3 4; do
      run --headless --autoplay --levels 1 --seed "$n" --assets "$assets" --save-dir "$work/each"
      [ "$(rc)" = 0 ] || fail "level run $n exit $(rc): $(cat "$work/err")"
      python3 - "$work/each/settings.json" "$work/out" "$n" <<'PY' || fail "the save does not follow level $n: $(cat "$work/each/settings.json")"
import json, os, sys
values = json.load(open(sys.argv[1]))["values"]
line = [l for l in open(sys.argv[2]) if l.startswith("level=")][0]
state = os.path.join(os.path.dirname(sys.argv[1]), "expected.json")
before = json.load(open(state)) if os.path.exists(state) else {"level": 1, "total": 0}
level = before["level"] + (1 if " result=won " in line else 0)
assert line.startswith("level=%d " % before["level"]), (line, before)
assert values["Battle.Level"]["int"] == level, (values, level)
assert values["Battle.AssCoinTotal"]["int"] > before["total"], (values, before)
if " result=won " in line:  # length and size go back to level 1 after a win
    assert values.get("Battle.AttLengthLevel", {"int": 1})["int"] == 1, values
json.dump({"level": level, "total": values["Battle.AssCoinTotal"]["int"]}, open(state, "w"))
PY
    done
    # A SIGKILL in the middle of the second battle of a run loses nothing the first level paid.
    python3 - "$trevo" "$assets" "$work/kill" <<'PY' || fail "the kill lost progress"
import json, os, signal, subprocess, sys
trevo, assets, save = sys.argv[1:4]
os.makedirs(save, exist_ok=True)
script = "\n".join(["wait-procedure ProcedureBattle max 100000", "wait-procedure ProcedureHall max 100000",
                    "wait-procedure ProcedureBattle max 100000", "wait 120", "dump", "wait 1000000", ""])
game = subprocess.Popen([trevo, "--headless", "--autoplay", "--levels", "4", "--seed", "5", "--assets", assets,
                         "--save-dir", save, "--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                        stderr=subprocess.DEVNULL, text=True)
game.stdin.write(script)
game.stdin.flush()
paid = None
for line in game.stdout:
    if line.startswith("level=1 "):
        paid = int(line.split("coins=")[1].split()[0])
    if line.startswith("{"):
        dump = json.loads(line)
        break
os.kill(game.pid, signal.SIGKILL)
game.wait()
assert paid is not None and dump["level"] is not None, "not in the second battle"
values = json.load(open(os.path.join(save, "settings.json")))["values"]
assert values["Battle.AssCoinTotal"]["int"] >= paid, (values, paid)
assert values["Battle.Level"]["int"] == dump["player"]["Level"] >= 2, values
PY
    ;;
  gamepad_level)
    # A whole level with the virtual controller alone: A on Play, the left stick steers (not
    # inside its dead zone), the level is lost to the oil, B closes the settlement, back in the
    # hall B closes nothing, the d-pad moves the focus.
    cat >"$work/script.txt" <<'SCRIPT'
wait-procedure ProcedureHall
wait-form 102
wait 300
dump
gamepad a 1
wait 1
gamepad a 0
wait 120
dump
gamepad leftx 0.6
gamepad lefty -1
wait 30
dump
gamepad leftx 0.1
gamepad lefty 0
wait 2
dump
wait-form 106 max 3000
wait 120
gamepad b 1
wait 1
gamepad b 0
wait-procedure ProcedureHall
wait 300
dump
wait 900
gamepad b 1
wait 1
gamepad b 0
wait 120
dump
gamepad dpup 1
wait 1
gamepad dpup 0
wait 2
dump
quit
SCRIPT
    run --headless --script "$work/script.txt" --assets "$assets" --save-dir "$work/save"
    [ "$(rc)" = 0 ] || fail "the controller's level exits $(rc): $(grep -v '\[info\]' "$work/err" | tail -3)"
    python3 - "$work/out" <<'PY' || fail "the controller did not play the level: $(cat "$work/out")"
import json, sys
lines = open(sys.argv[1]).read().splitlines()
assert any(l.startswith("battle level=1 result=lost") for l in lines), lines
hall, battle, steer, dead, home, closed, moved = [json.loads(l) for l in lines if l.startswith("{")]
assert hall["focus"]["path"] == "MainForm/MainRoot/StartBtn", hall["focus"]
assert battle["mainForm"]["view"] == "battle" and battle["focus"] is None, (battle["mainForm"]["view"], battle["focus"])
assert steer["joystick"]["H"] > 0.4 and steer["joystick"]["V"] > 0.7, steer["joystick"]
assert dead["joystick"] == {"H": 0.0, "V": 0.0}, dead["joystick"]
assert home["mainForm"]["view"] == "hall" and 106 not in [f["id"] for f in home["forms"]], home["forms"]
# A lost level that earned no places comes straight back to Play (no leaderboard); B in the
# hall with nothing open leaves it so.
assert home["focus"]["path"] == "MainForm/MainRoot/StartBtn", home["focus"]
assert [f["id"] for f in closed["forms"]] == [102] and closed["focus"]["path"] == "MainForm/MainRoot/StartBtn", closed["focus"]
assert moved["focus"]["path"] != "MainForm/MainRoot/StartBtn" and moved["focus"]["shown"], moved["focus"]
PY
    for bad in "gamepad a 2" "gamepad nosuch 1" "gamepad leftx 1.5" "gamepad a"; do
      printf '%s\nquit\n' "$bad" >"$work/bad.txt"
      run --headless --script "$work/bad.txt" --assets "$assets" --save-dir "$work/save"
      [ "$(rc)" = 2 ] || fail "'$bad' exits $(rc), want 2"
    done
    ;;
  replay_bot|replay_player)
    # Every frame dumped while a battle is recorded and again while it is replayed: the same
    # dumps (all but "saved", which tells when the writer thread got to the disk) and the same
    # battle line. The bot steers through the joystick override from --battle; the scripted
    # player taps Play in the hall and drags the saw with the pointer.
    if [ "$check" = replay_bot ]; then
      python3 -c "print('dump\nwait 1\n' * 700, end='')" >"$work/script.txt"
      record=(--battle 1 --autoplay --seed 9 --frames 700)
    else
      python3 - >"$work/script.txt" <<'PY'
import math
out = ["wait-procedure ProcedureHall", "wait 120", "tap MainForm/MainRoot/StartBtn", "wait-procedure ProcedureBattle"]
for i in range(1500):
    dx, dy = int(250 * math.cos(i / 30.0) + 150), int(250 * math.sin(i / 23.0) - 120)
    step = i % 240
    if step == 0: out.append("pointer 400 1000 down")
    elif step < 200: out.append(f"pointer {400 + dx} {1000 + dy} move")
    elif step == 200: out.append(f"pointer {400 + dx} {1000 + dy} up")
    out += ["dump", "wait 1"]
print("\n".join(out + ["quit"]))
PY
      record=(--seed 11)
    fi
    run --headless --assets "$assets" --save-dir "$work/save" --record "$work/run.trevo-replay" --script "$work/script.txt" "${record[@]}"
    [ "$(rc)" = 0 ] || fail "the recorded run exits $(rc): $(grep -v '\[info\]' "$work/err" | tail -3)"
    mv "$work/out" "$work/recorded"
    run --headless --assets "$assets" --replay "$work/run.trevo-replay" --script "$work/script.txt"
    [ "$(rc)" = 0 ] || fail "the replay exits $(rc): $(grep -v '\[info\]' "$work/err" | tail -3)"
    grep -q "played to its end: every battle as recorded" "$work/err" || fail "the replay does not say it matched"
    python3 - "$work/recorded" "$work/out" "$work/run.trevo-replay" <<'PY' || fail "the replay differs from the recorded run"
import json, sys
def read(path):
    lines = open(path).read().splitlines()
    dumps = [json.loads(l) for l in lines if l.startswith("{")]
    for d in dumps:
        d.pop("saved")
    return dumps, [l for l in lines if l.startswith("battle ")]
(recorded, rec_lines), (replayed, rep_lines) = read(sys.argv[1]), read(sys.argv[2])
header = json.loads(open(sys.argv[3], "rb").read().split(b"\n")[1])
end = header["battles"][0]["endFrame"]
assert len(rec_lines) == 1 and rep_lines == rec_lines, (rec_lines, rep_lines)
assert " coins=0 " not in rec_lines[0], rec_lines  # a battle that cut bricks
# The replay runs to the frame the battle ended in, then quits.
assert replayed and replayed[-1]["frame"] == end, (replayed[-1]["frame"], end)
assert sum(d["level"] is not None for d in replayed) > 300, "too few battle frames"
for r, p in zip(recorded, replayed):
    assert r == p, next(f"frame {r['frame']}: {k}: {r[k]} | {p.get(k)}" for k in r if r[k] != p.get(k))
# The player's drag: the header with the save, then a few bytes a frame at most (a few
# kilobytes a minute). The bot's steering is not on the pointer's grid.
size = len(open(sys.argv[3], "rb").read())
if header["launch"]["battle"] == 0:
    assert size < 1200 + 3 * header["frames"], (size, header["frames"])
PY
    ;;
  replay_window)
    # A battle played in a window (SDL's offscreen driver: real frame times, each a little
    # different, and the ads of a window) replays headless frame for frame: every frame's dump
    # but "saved" and the battle line are the same. The bot plays it to its end (the settlement,
    # form 106), however fast or slow the window's frames are.
    python3 -c "print('\n'.join(['dump', 'wait 1'] * 600 + ['wait-form 106 max 2000000'] + ['dump', 'wait 1'] * 10 + ['quit']))" \
      >"$work/record.txt"
    python3 -c "print('dump\nwait 1\n' * 200000, end='')" >"$work/replay.txt"
    # The offscreen GL driver's own allocations are unloaded before the leak check can name them
    # (no suppression matches them), and this check is about the replay, not the driver.
    SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" run --assets "$assets" --save-dir "$work/save" --record "$work/run.trevo-replay" --battle 1 \
      --autoplay --seed 3 --script "$work/record.txt"
    [ "$(rc)" = 0 ] || fail "the run in a window exits $(rc): $(grep -v '\[info\]' "$work/err" | tail -3)"
    grep -q '^battle level=1 result=' "$work/out" || fail "the run in a window did not end its battle: $(grep -v '^{' "$work/out")"
    mv "$work/out" "$work/recorded"
    run --headless --assets "$assets" --replay "$work/run.trevo-replay" --script "$work/replay.txt"
    [ "$(rc)" = 0 ] || fail "the headless replay exits $(rc): $(grep -v '\[info\]' "$work/err" | tail -3)"
    python3 - "$work/recorded" "$work/out" "$work/run.trevo-replay" <<'PY' || fail "the headless replay differs from the run in a window"
import json, sys
def read(path):
    lines = open(path).read().splitlines()
    dumps = {d["frame"]: d for d in (json.loads(l) for l in lines if l.startswith("{"))}
    for d in dumps.values():
        d.pop("saved")
    return dumps, [l for l in lines if l.startswith("battle ")]
(recorded, rec_lines), (replayed, rep_lines) = read(sys.argv[1]), read(sys.argv[2])
header = json.loads(open(sys.argv[3], "rb").read().split(b"\n")[1])
assert header["launch"]["window"] is True, header["launch"]
assert rep_lines == rec_lines, (rec_lines, rep_lines)
times = {round(recorded[f]["time"] - recorded[f - 1]["time"], 6) for f in recorded if f - 1 in recorded}
assert len(times) > 3, f"the window's frames all lasted the same: {times}"
end = header["battles"][0]["endFrame"]
shared = [f for f in recorded if f in replayed]
assert len(shared) >= 600 and max(replayed) == end, (len(shared), max(replayed), end)
for f in shared:
    r, p = recorded[f], replayed[f]
    assert r == p, next(f"frame {f}: {k}: {r[k]} | {p.get(k)}" for k in r if r[k] != p.get(k))
PY
    ;;
  replay_refused)
    # A replay that is damaged, of another version or of an impossible level is refused before
    # anything plays; one that plays differently from its recording stops where it differs.
    # Each names the file and the reason, with exit status 1.
    run --headless --assets "$assets" --save-dir "$work/save" --record "$work/good" --battle 1 --autoplay --seed 4
    [ "$(rc)" = 0 ] || fail "the recorded run exits $(rc): $(grep -v '\[info\]' "$work/err" | tail -3)"
    python3 - "$work" <<'PY' || fail "can not make the damaged replays"
import sys, zlib
work = sys.argv[1]
good = open(f"{work}/good", "rb").read()
def resealed(b):  # changed, with its checksum made right again
    return b[:-9] + b"%08x\n" % zlib.crc32(b[:-9])
cases = {
    "truncated": good[: len(good) // 2],
    "flipped": good[:-40] + bytes([good[-40] ^ 4]) + good[-39:],
    "magic": b"trevo-replai" + good[12:],
    "format": resealed(good.replace(b"trevo-replay 1\n", b"trevo-replay 7\n", 1)),
    "version": resealed(good.replace(b'"game":"1.0.0"', b'"game":"0.9.1"')),
    "level": resealed(good.replace(b'"level":1,', b'"level":49,')),
    "seed": resealed(good.replace(b'"seed":4}', b'"seed":5}')),
    "result": resealed(good.replace(b"result=won", b"result=lost", 1)),
}
for name, data in cases.items():
    assert data != good, name
    open(f"{work}/{name}", "wb").write(data)
PY
    while IFS='|' read -r name reason; do
      run --headless --assets "$assets" --replay "$work/$name"
      [ "$(rc)" = 1 ] || fail "the $name replay exits $(rc), want 1"
      grep -q "trevo: The replay '$work/$name' .*$reason" "$work/err" ||
        fail "the $name replay does not say '$reason': $(grep -v '\[info\]' "$work/err" | tail -2)"
    done <<'CASES'
truncated|can not be played: it is truncated
flipped|can not be played: it is damaged (its checksum
magic|can not be played: it is not a replay
format|can not be played: it is a replay of format '7'
version|can not be played: it was recorded by trevo 0.9.1; this is trevo
level|can not be played: its level 49 is out of range
seed|does not match the game: 
result|does not match the game: battle 1 ended .*the recording has .*result=lost
CASES
    run --headless --assets "$assets" --replay "$work/no-such-file"
    [ "$(rc)" = 2 ] || fail "a missing replay exits $(rc), want 2"
    for bad in "--replay $work/good --battle 2" "--replay $work/good --autoplay" "--replay $work/good --record $work/x" \
               "--replay-best 0" "--replay-best 49"; do
      run --headless --assets "$assets" $bad
      [ "$(rc)" = 2 ] || fail "'$bad' exits $(rc), want 2"
    done
    ;;
  replay_best)
    # Each level keeps the replay of its run that earned the most coins; --replay-best N plays it
    # without touching the save; a missing, damaged or unwritable best run costs nothing.
    save="$work/save"; best="$save/replays/level-1.trevo-replay"
    run --headless --assets "$assets" --save-dir "$save" --battle 1 --autoplay --seed 4
    [ "$(rc)" = 0 ] || fail "the bot's run exits $(rc)"
    won="$(grep '^battle ' "$work/out")"
    [ -f "$best" ] || fail "no best run of level 1 after a won battle"
    cp "$best" "$work/best.kept"
    run --headless --assets "$assets" --save-dir "$save" --battle 1 --frames 4000
    grep -q '^battle level=1 result=lost coins=0 ' "$work/out" || fail "the idle run did not lose: $(cat "$work/out")"
    cmp -s "$best" "$work/best.kept" || fail "a run with fewer coins replaced the best run"
    cp "$save/settings.json" "$work/settings.before"
    run --headless --assets "$assets" --save-dir "$save" --replay-best 1
    [ "$(rc)" = 0 ] || fail "--replay-best 1 exits $(rc): $(grep -v '\[info\]' "$work/err" | tail -2)"
    [ "$(grep '^battle ' "$work/out")" = "$won" ] || fail "--replay-best 1 played '$(cat "$work/out")', want '$won'"
    cmp -s "$save/settings.json" "$work/settings.before" || fail "a replay changed the player's save"
    run --headless --assets "$assets" --save-dir "$save" --replay-best 2
    [ "$(rc)" = 1 ] || fail "--replay-best of a level without a best run exits $(rc), want 1"
    grep -q "There is no best run of level 2 to replay" "$work/err" || fail "no message for a missing best run"
    printf 'x' | dd of="$best" bs=1 seek=200 conv=notrunc status=none
    run --headless --assets "$assets" --save-dir "$save" --replay-best 1
    [ "$(rc)" = 1 ] && grep -q "can not be played: it is damaged" "$work/err" || fail "a damaged best run is not refused"
    run --headless --assets "$assets" --save-dir "$save" --battle 1 --frames 4000
    grep -q "The next run of level 1 takes its place" "$work/err" || fail "no warning for the damaged best run"
    run --headless --assets "$assets" --save-dir "$save" --replay-best 1
    [ "$(rc)" = 0 ] || fail "the run after a damaged best run was not kept"
    # A best run that can not be written: the level is still won and saved.
    mkdir -p "$work/save2" && printf 'not a folder' >"$work/save2/replays"
    run --headless --assets "$assets" --save-dir "$work/save2" --battle 1 --autoplay --seed 4
    [ "$(rc)" = 0 ] || fail "a best run that can not be written ends the game with $(rc)"
    grep -q "Can not make the folder of the best runs.*The player's progress is not affected" "$work/err" ||
      fail "no message for the best run that could not be written"
    python3 - "$work/save2/settings.json" <<'PY' || fail "the won level's coins are not saved"
import json, sys
values = json.load(open(sys.argv[1]))["values"]
assert any(k.endswith("CoinCurrent") and v["int"] > 0 for k, v in values.items()), values
PY
    ;;
  *) fail "unknown check" ;;
esac
echo "ok ($check)"
