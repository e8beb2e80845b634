// The web game's speed, next to the native game's on the same machine in the same run:
//   - frame times from requestAnimationFrame in headless chromium (a phone emulated) in a
//     level-1 battle and a level-48 battle with every attribute at 50, the bot playing;
//   - the headless game under node against the native binary (--headless --autoplay --levels 5:
//     game seconds per wall second);
//   - the launch: from the address entered to the hall, against the native launch to the hall.
// Fails (exit 1) when the browser holds less than 55 frames a second or the wasm game runs
// below 40 % of the native one.
'use strict';

const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const MIN_FPS = 55;
const MIN_HEADLESS_RATIO = 0.4;

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

// requestAnimationFrame intervals over `seconds`, in ms.
async function frameTimes(page, seconds) {
  return page.evaluate(
    (s) =>
      new Promise((resolve) => {
        const times = [];
        let last = 0;
        const end = performance.now() + s * 1000;
        const tick = (t) => {
          if (last) times.push(t - last);
          last = t;
          if (t < end) requestAnimationFrame(tick);
          else resolve(times);
        };
        requestAnimationFrame(tick);
      }),
    seconds);
}

// `fps`: frames drawn per second over the whole window (what the player sees held).
function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const total = times.reduce((a, b) => a + b, 0);
  return {
    frames: times.length,
    fps: (1000 * times.length) / total,
    medianMs: percentile(sorted, 0.5),
    slowest1PctMs: percentile(sorted, 0.99),
    over20MsShare: times.filter((t) => t > 20).length / times.length,
  };
}

// Wall seconds of a command and the game seconds its level lines report.
function timedLevels(cmd, args) {
  const start = process.hrtime.bigint();
  const r = spawnSync(cmd, args, { encoding: 'utf8', maxBuffer: 64 << 20 });
  const wall = Number(process.hrtime.bigint() - start) / 1e9;
  if (r.status !== 0) throw new Error(`${cmd} ended with ${r.status}: ${(r.stderr || '').slice(-400)}`);
  let game = 0;
  for (const m of r.stdout.matchAll(/^level=\d+ result=\w+ coins=\d+ seconds=([\d.]+)/gm)) game += Number(m[1]);
  return { wall, game, speed: game / wall };
}

function nativeFrameMs(native, level, attributes, frames) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'trevo-bench-'));
  const script = path.join(dir, 'script.txt');
  fs.writeFileSync(script, `attributes ${attributes}\nwait-procedure ProcedureBattle\nwait ${frames}\nquit\n`);
  const t0 = process.hrtime.bigint();
  const r = spawnSync(native, ['--headless', '--battle', String(level), '--autoplay', '--script', script, '--save-dir', dir],
                      { encoding: 'utf8' });
  const wall = Number(process.hrtime.bigint() - t0) / 1e6;
  fs.rmSync(dir, { recursive: true, force: true });
  if (r.status !== 0) throw new Error('native run failed: ' + r.stderr.slice(-300));
  return wall / frames;
}

function nativeLaunchMs(native) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'trevo-bench-'));
  const script = path.join(dir, 'script.txt');
  fs.writeFileSync(script, 'wait-procedure ProcedureHall\nquit\n');
  const t0 = process.hrtime.bigint();
  const r = spawnSync(native, ['--headless', '--script', script, '--save-dir', dir], { encoding: 'utf8' });
  const ms = Number(process.hrtime.bigint() - t0) / 1e6;
  fs.rmSync(dir, { recursive: true, force: true });
  if (r.status !== 0) throw new Error('native launch failed');
  return ms;
}

async function runBench(pageDir, native) {
  const { serve, launch, newTab } = require('./browser-test.js');
  const server = await serve(pageDir);
  const browser = await launch();
  const report = {};
  let ok = true;
  try {
    // The launch: the address entered -> the hall shown (its dump says so).
    {
      const tab = await newTab(browser);
      const t0 = Date.now();
      await tab.open(server.url);
      await tab.waitFor((d) => d.procedure === 'ProcedureHall', 60000, 'the hall');
      report.launchToHallMs = { browser: Date.now() - t0, nativeHeadless: nativeLaunchMs(native) };
      await tab.page.context().close();
    }
    for (const [level, attributes] of [[1, 1], [48, 50]]) {
      const tab = await newTab(browser);
      await tab.open(`${server.url}?arg=--battle&arg=${level}&arg=--autoplay&arg=--seed&arg=1`);
      await tab.command(`attributes ${attributes}`);
      await tab.waitFor((d) => d.procedure === 'ProcedureBattle' && d.level && !d.battle.IsChangingScene, 60000, 'the battle');
      await tab.page.waitForTimeout(500);
      const s = summary(await frameTimes(tab.page, 5));  // the bot wins level 1 in about 6 s
      s.nativeHeadlessFrameMs = nativeFrameMs(native, level, attributes, 480);
      report[`battle L${level} attributes ${attributes}`] = s;
      if (s.fps < MIN_FPS) ok = false;
      await tab.page.context().close();
    }
  } finally {
    await browser.close();
    server.stop();
  }
  // Headless speed: the wasm game under node against the native binary.
  const nodeGame = path.join(pageDir, '..', 'web-game', 'src', 'app', 'trevo_node.js');  // make web-bench builds it
  const assets = path.join(pageDir, '..', 'web-stage');
  const save = fs.mkdtempSync(path.join(os.tmpdir(), 'trevo-bench-'));
  const save2 = fs.mkdtempSync(path.join(os.tmpdir(), 'trevo-bench-'));
  const wasm = timedLevels('node', ['--no-experimental-fetch', nodeGame, '--headless', '--autoplay', '--levels', '5',
                                    '--assets', assets, '--save-dir', save]);
  const nat = timedLevels(native, ['--headless', '--autoplay', '--levels', '5', '--save-dir', save2]);
  fs.rmSync(save, { recursive: true, force: true });
  fs.rmSync(save2, { recursive: true, force: true });
  report.headlessLevels5 = { wasm, native: nat, ratio: wasm.speed / nat.speed };
  if (wasm.speed / nat.speed < MIN_HEADLESS_RATIO) ok = false;

  console.log(JSON.stringify(report, (k, v) => (typeof v === 'number' ? Number(v.toFixed(3)) : v), 2));
  console.log(ok ? 'web-bench: every target met' : 'web-bench: a target was missed');
  return ok ? 0 : 1;
}

module.exports = { runBench };
