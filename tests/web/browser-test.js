#!/usr/bin/env node
// The web game in a real browser: Debian's chromium with a phone's touch screen emulated,
// driven through the page's hooks (the game's command line from the address, its dump lines
// on the console, window.trevo.command) and real touch events.
//
//   browser-test.js PAGE_DIR                  the tests; screenshots go to PAGE_DIR/../web-shots
//   browser-test.js --bench PAGE_DIR NATIVE   frame times in the browser, next to the native game
//
// The browser is `chromium` on PATH, or TREVO_CHROMIUM.
'use strict';

const { chromium, devices } = require('playwright-core');
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const REF_W = 1080;
const REF_H = 1920;

function findChromium() {
  if (process.env.TREVO_CHROMIUM) return process.env.TREVO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) {
      /* next */
    }
  }
  throw new Error('no chromium on PATH (set TREVO_CHROMIUM)');
}

// Serves the page folder as a static host would (gzip), on a free port.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [path.join(__dirname, '../../scripts/web/serve.py'), dir, '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.stdout.once('data', (d) => resolve({ url: d.toString().trim(), stop: () => server.kill() }));
    server.once('exit', (code) => reject(new Error('the page server ended: ' + code)));
  });
}

async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
  });
}

// One tab of the game, with its console read line by line.
class GameTab {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.waiters = [];
    page.on('console', (m) => this.onLine(m.text()));
    page.on('pageerror', (e) => this.onLine('pageerror: ' + e.message));
  }

  onLine(text) {
    for (const line of text.split('\n')) {
      this.lines.push(line);
      if (process.env.TREVO_WEB_TEST_LOG) console.log('  | ' + line.slice(0, 200));
      this.waiters = this.waiters.filter((w) => !w(line));
    }
  }

  // The first console line from now on that `match` accepts (a RegExp or a function).
  nextLine(match, timeoutMs, what) {
    return new Promise((resolve, reject) => {
      const test = typeof match === 'function' ? match : (l) => match.test(l);
      const timer = setTimeout(() => reject(new Error(`no ${what} within ${timeoutMs / 1000} s`)), timeoutMs);
      this.waiters.push((line) => {
        if (!test(line)) return false;
        clearTimeout(timer);
        resolve(line);
        return true;
      });
    });
  }

  async open(url) {
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.trevo && window.trevo.running, null, { timeout: 60000 });
  }

  command(line) {
    return this.page.evaluate((l) => window.trevo.command(l), line);
  }

  async dump() {
    const next = this.nextLine((l) => l.startsWith('{"ads"'), 20000, 'dump line');
    await this.command('dump');
    return JSON.parse(await next);
  }

  async waitFor(test, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    let last = null;
    while (Date.now() < end) {
      last = await this.dump();
      if (test(last)) return last;
      await this.page.waitForTimeout(250);
    }
    throw new Error(`${what}: not so after ${timeoutMs / 1000} s (procedure ${last && last.procedure})`);
  }

  // The hall with its buttons live (the start form gone).
  waitForHall() {
    return this.waitFor((d) => d.procedure === 'ProcedureHall' && !d.forms.some((f) => f.id === 101), 60000, 'the hall');
  }

  // Reference units (origin bottom-left) -> the page's CSS pixels, through the letterbox.
  async toPage(x, y) {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    const s = Math.min(r.width / REF_W, r.height / REF_H);
    return { x: r.left + (r.width - REF_W * s) / 2 + x * s, y: r.top + (r.height - REF_H * s) / 2 + (REF_H - y) * s };
  }

  async locate(widget) {
    const next = this.nextLine((l) => l.startsWith('{"locate"'), 20000, 'locate line');
    await this.command('locate ' + widget);
    const at = JSON.parse(await next);
    return this.toPage(at.x, at.y);
  }

  async touchTap(widget) {
    const p = await this.locate(widget);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  async cdp() {
    if (!this.session) this.session = await this.page.context().newCDPSession(this.page);
    return this.session;
  }

  async touch(type, points) {
    await (await this.cdp()).send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }
}

function sawOf(d) {
  if (!d.level || !d.level.saw) throw new Error('no saw in the dump (not in a battle?)');
  return d.level.saw;
}

async function newTab(browser, context) {
  const ctx = context || (await browser.newContext({ ...devices['Pixel 7'] }));
  return new GameTab(await ctx.newPage());
}

// ---- The tests ------------------------------------------------------------------------------

async function runTests(pageDir) {
  const shots = path.resolve(pageDir, '..', 'web-shots');
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(pageDir);
  const browser = await launch();
  const results = [];
  const test = async (name, body) => {
    const started = Date.now();
    try {
      await body();
      results.push(true);
      console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      results.push(false);
      console.log(`not ok - ${name}: ${e.message}`);
    }
  };

  try {
    await test('the whole download is at most 6 MB with gzip', async () => {
      const files = ['index.html', 'trevo-page.js', 'trevo.js', 'trevo.wasm', 'trevo.data', 'manifest.webmanifest',
                     'icon.svg', 'icon-192.png', 'icon-512.png'];
      let total = 0;
      const sizes = files.map((f) => {
        const n = zlib.gzipSync(fs.readFileSync(path.join(pageDir, f)), { level: 6 }).length;
        total += n;
        return `${f} ${(n / 1024).toFixed(0)} KB`;
      });
      console.log('  # ' + sizes.join(', ') + `; total ${(total / 1048576).toFixed(2)} MB`);
      if (total > 6 * 1048576) throw new Error(`${(total / 1048576).toFixed(2)} MB`);
    });

    const ctx = await browser.newContext({ ...devices['Pixel 7'] });
    const tab = await newTab(browser, ctx);

    await test('the page loads and reaches the hall', async () => {
      await tab.open(server.url);
      await tab.waitForHall();
      await tab.page.screenshot({ path: path.join(shots, 'hall.png') });
    });

    await test('a touch tap on Play starts the battle', async () => {
      await tab.touchTap('MainForm/MainRoot/StartBtn');
      await tab.waitFor((d) => d.procedure === 'ProcedureBattle' && d.level && !d.battle.IsChangingScene, 30000, 'the battle');
      await tab.page.waitForTimeout(1500);
      await tab.page.screenshot({ path: path.join(shots, 'battle.png') });
    });

    await test('a touch drag moves the saw the way of the drag; a second finger is ignored', async () => {
      const start = await tab.toPage(540, 500);
      const before = sawOf(await tab.dump());
      await tab.touch('touchStart', [{ x: start.x, y: start.y, id: 1 }]);
      for (let i = 1; i <= 10; ++i) {
        await tab.touch('touchMove', [{ x: start.x + 6 * i, y: start.y, id: 1 }]);
        await tab.page.waitForTimeout(20);
      }
      await tab.page.waitForTimeout(400);
      const mid = sawOf(await tab.dump());
      // A second finger far to the left: the first one keeps steering.
      const other = await tab.toPage(100, 300);
      await tab.touch('touchMove', [{ x: start.x + 60, y: start.y, id: 1 }, { x: other.x, y: other.y, id: 2 }]);
      await tab.page.waitForTimeout(400);
      const after = sawOf(await tab.dump());
      await tab.touch('touchEnd', []);
      if (!(mid.x > before.x + 0.2)) throw new Error(`the saw did not move right: x ${before.x} -> ${mid.x}`);
      if (!(after.x > mid.x)) throw new Error(`the second finger stopped or turned the saw: x ${mid.x} -> ${after.x}`);
      if (Math.abs(after.y - before.y) > Math.abs(after.x - before.x))
        throw new Error(`the saw moved more up or down than right: (${before.x}, ${before.y}) -> (${after.x}, ${after.y})`);
    });

    await test('the page hidden pauses the game time; a tap continues once it is back', async () => {
      const t0 = (await tab.dump()).time;
      const setHidden = (hidden) =>
        tab.page.evaluate((h) => {
          Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
          Object.defineProperty(document, 'hidden', { value: h, configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
      await setHidden(true);
      await tab.page.waitForTimeout(2000);
      await setHidden(false);
      // Back: the pause screen waits for a tap (on the HUD, clear of the joystick's field).
      await tab.page.waitForTimeout(500);
      const hud = await tab.toPage(540, 1700);
      await tab.page.touchscreen.tap(hud.x, hud.y);
      const t1 = (await tab.dump()).time;
      if (!(t1 - t0 < 1.0)) throw new Error(`game time ran on while hidden: ${t0.toFixed(2)} -> ${t1.toFixed(2)} s over 2 s away`);
      const t2 = (await tab.page.waitForTimeout(1000), (await tab.dump()).time);
      if (!(t2 - t1 > 0.5)) throw new Error(`game time did not run again once shown: ${t1.toFixed(2)} -> ${t2.toFixed(2)}`);
    });
    await ctx.close();

    const ctx2 = await browser.newContext({ ...devices['Pixel 7'] });
    const bot = await newTab(browser, ctx2);
    let paid = 0;
    await test('--battle 1 --autoplay from the address wins level 1 and pays', async () => {
      const won = bot.nextLine(/battle level=1 result=(won|lost)/, 240000, 'result line of level 1');
      await bot.open(server.url + '?arg=--battle&arg=1&arg=--autoplay');
      const line = await won;
      if (!/result=won/.test(line)) throw new Error(line);
      const d = await bot.waitFor((x) => x.player && x.player.AssetCoinCurrent > 0, 60000, 'the payment');
      paid = d.player.AssetCoinCurrent;
      await bot.page.waitForTimeout(1500);
    });

    await test('a reload keeps the coins it paid', async () => {
      if (paid === 0) throw new Error('nothing was paid before');
      await bot.open(server.url);
      const d = await bot.waitForHall();
      if (d.player.AssetCoinCurrent < paid) throw new Error(`${paid} coins paid, ${d.player.AssetCoinCurrent} after the reload`);
    });

    await test('a second tab plays without saving and says so', async () => {
      const second = await newTab(browser, ctx2);
      await second.open(server.url);
      const d = await second.waitForHall();
      const notice = await second.page.textContent('#notice');
      if (!/another tab/.test(notice)) throw new Error(`notice: '${notice}'`);
      if (d.saved.canSave !== false) throw new Error('the second tab says it can save');
      if (d.player.AssetCoinCurrent < paid) throw new Error('the second tab does not show the saved coins');
      await second.page.close();
    });
    await ctx2.close();

    await test('after the first visit the game starts offline', async () => {
      const c = await browser.newContext({ ...devices['Pixel 7'] });
      const t = await newTab(browser, c);
      await t.open(server.url);
      await t.page.evaluate(() => navigator.serviceWorker.ready);
      await t.waitForHall();
      // The worker keeps what it fetched: once it controls the page, every file is kept.
      await t.page.reload();
      await t.page.waitForFunction(() => window.trevo && window.trevo.running, null, { timeout: 60000 });
      await t.page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 30000 });
      await t.waitForHall();
      await c.setOffline(true);
      await t.open(server.url);
      await t.waitForHall();
      await c.close();
    });

    await test('a browser that keeps no data lets the game play without saving and says so', async () => {
      const c = await browser.newContext({ ...devices['Pixel 7'] });
      await c.addInitScript(() => {
        window.indexedDB.open = () => {
          throw new DOMException('The user denied permission to access the database.', 'SecurityError');
        };
      });
      const t = await newTab(browser, c);
      await t.open(server.url);
      const d = await t.waitForHall();
      const notice = await t.page.textContent('#notice');
      if (!/without saving/.test(notice)) throw new Error(`notice: '${notice}'`);
      if (d.saved.canSave !== false) throw new Error('the game says it can save');
      await c.close();
    });

    await test('a missing or damaged data file shows a message on the page', async () => {
      for (const [what, route] of [
        ['missing', (r) => r.fulfill({ status: 404, body: 'not here' })],
        ['damaged', async (r) => {
          const body = fs.readFileSync(path.join(pageDir, 'trevo.data'));
          for (let i = 0; i < body.length; i += 97) body[i] ^= 0x5a;
          await r.fulfill({ status: 200, body, contentType: 'application/octet-stream' });
        }],
      ]) {
        const c = await browser.newContext({ ...devices['Pixel 7'] });
        const t = await newTab(browser, c);
        await t.page.route('**/trevo.data', route);
        await t.page.goto(server.url);
        await t.page.waitForSelector('#message', { state: 'visible', timeout: 60000 });
        const text = await t.page.textContent('#message-text');
        console.log(`  # ${what}: "${text.slice(0, 140)}"`);
        if (!text.trim()) throw new Error(`${what}: an empty message`);
        await c.close();
      }
    });
  } finally {
    await browser.close();
    server.stop();
  }
  const failed = results.filter((r) => !r).length;
  console.log(`${results.length - failed} of ${results.length} browser tests passed; screenshots in ${shots}`);
  return failed === 0 ? 0 : 1;
}

module.exports = { GameTab, serve, launch, newTab };

if (require.main === module) {
  const args = process.argv.slice(2);
  const run = args[0] === '--bench' ? require('./browser-bench.js').runBench(args[1], args[2]) : runTests(args[0]);
  run.then((code) => process.exit(code), (e) => {
    console.error(e);
    process.exit(1);
  });
}
