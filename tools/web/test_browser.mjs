// The browser edition in a real browser: Debian's chromium, headless, driven by playwright-core.
// Serves build/web from 127.0.0.1 and plays: today's award by touch, the hub, the chart and
// the training cove by mouse, the pilot wins it (?autoplay=1), a reload finds the coins kept;
// a fight played by keyboard and touch; frames of the hub and of a fight match the desktop's
// headless renders of the same frames; a damaged record, refused or full storage and a missing
// data file each give a message and lose nothing saved. Prints the page's figures.
// Usage: node tools/web/test_browser.mjs DESKTOP_BINARY [SHOTS_DIR]
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const require = createRequire(path.join(root, 'build/web-test/package.json'));
const { chromium } = require('playwright-core');

const desktop = process.argv[2];
const shots = process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), 'brindleway-web-'));
fs.mkdirSync(shots, { recursive: true });
// A fixed day for every run, so that the award, the vitality and the frames agree everywhere.
const kTime = 1767268800;  // 2026-01-01 12:00 UTC
const kSeed = 7;
// A frame is "the same" when its pixels differ from the desktop's by little on average (the
// browser draws with WebGL, the desktop headless with SDL's software renderer).
const kMeanDifferenceLimit = 4;  // of 255, over every channel of every pixel

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}
const figures = {};

async function startServer() {
  const server = spawn('python3', [path.join(here, 'serve.py'), '--port', '0', '--quiet',
    '--dir', path.join(root, 'build/web')], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
      if (m) resolve(m[0]);
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
  return { server, url };
}

async function report(page) {
  return page.evaluate(() => window.brindleway.report());
}

async function waitFor(page, what, test, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  let last;
  while (Date.now() < until) {
    last = await report(page).catch(() => null);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last report: ${JSON.stringify(last)?.slice(0, 400)}`);
}

async function open(page, query) {
  const started = Date.now();
  await page.goto(query);
  await page.waitForFunction(() => window.brindleway && (window.brindleway.ready || window.brindleway.failed),
    null, { timeout: 30000 });
  const failed = await page.evaluate(() => window.brindleway.failed);
  if (failed) throw new Error('the page failed: ' + (await notices(page)).join(' | '));
  return Date.now() - started;
}

async function notices(page) {
  return page.evaluate(() => window.brindleway.notices);
}

// Presses a widget of the running screen as a player would: a mouse click or a finger's tap.
// A screen still coming in (a transition) has nothing to press yet: it is waited for.
async function press(page, name, how = 'mouse') {
  let at = null;
  for (const until = Date.now() + 5000; !at && Date.now() < until;) {
    at = await page.evaluate((n) => window.brindleway.widgetAt(n), name);
    if (!at) await page.waitForTimeout(100);
  }
  if (!at) throw new Error(`no widget ${name} to press; there are ${(await report(page)).widgets}`);
  if (how === 'touch') await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

// The mean difference of two PNG files' pixels, decoded by the browser itself.
async function meanDifference(page, a, b) {
  const url = (f) => 'data:image/png;base64,' + fs.readFileSync(f).toString('base64');
  return page.evaluate(async ([ua, ub]) => {
    const pixels = async (u) => {
      const img = new Image();
      img.src = u;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
    const [pa, pb] = [await pixels(ua), await pixels(ub)];
    if (pa.width !== pb.width || pa.height !== pb.height) return 255;
    let sum = 0;
    for (let i = 0; i < pa.data.length; i += 4)
      for (let k = 0; k < 3; k++) sum += Math.abs(pa.data[i + k] - pb.data[i + k]);
    return sum / ((pa.data.length / 4) * 3);
  }, [url(a), url(b)]);
}

// The desktop's headless render of the same frame on the same record, clock and seed.
function desktopFrame(record, frames, extra, png) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'brindleway-desk-'));
  fs.writeFileSync(path.join(dir, 'aroleblob.ini'), record);
  const script = path.join(dir, 'run.txt');
  fs.writeFileSync(script, `seed ${kSeed}\ntime ${kTime}\n`);
  execFileSync(desktop, ['--headless', '--data-dir', dir, '--input', script, '--frames', String(frames),
    '--screenshot', png, ...extra], {
    stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
  fs.rmSync(dir, { recursive: true, force: true });
}

async function compareFrame(context, url, record, name, frames, extra) {
  const page = await context.newPage();
  // The browser's storage gets the desktop's record; a one-frame start writes nothing more.
  await open(page, `${url}?time=${kTime}&frames=1`);
  await waitFor(page, 'one frame', (r) => r.finished);
  await page.evaluate((bytes) => window.Module.FS.writeFile('/save/aroleblob.ini', new Uint8Array(bytes)),
    Array.from(record));
  check((await store(page)) === null, `the ${name}'s record is stored`);
  const query = extra.length ? `&stage=${extra[1]}` : '';
  await open(page, `${url}?time=${kTime}&seed=${kSeed}&frames=${frames}${query}`);
  await waitFor(page, `frame ${frames}`, (r) => r.finished, 60000);
  // Only the canvas: the page's button and notices are not the game's.
  await page.addStyleTag({ content: '#fullscreen, #message { display: none !important; }' });
  const web = path.join(shots, `${name}-web.png`);
  const desk = path.join(shots, `${name}-desktop.png`);
  await page.locator('#canvas').screenshot({ path: web });
  desktopFrame(record, frames, extra, desk);
  const diff = await meanDifference(page, web, desk);
  figures[`${name} frame difference`] = diff.toFixed(2);
  check(diff <= kMeanDifferenceLimit, `the ${name} at frame ${frames} looks as on the desktop (mean difference ${diff.toFixed(2)})`);
  await page.close();
}

async function readRecord(page) {
  return Buffer.from(await page.evaluate(() => Array.from(window.Module.FS.readFile('/save/aroleblob.ini'))));
}

// Stores the game's folder now; what went wrong, or null.
async function store(page) {
  return page.evaluate(() => new Promise((resolve) =>
    window.Module.flushStorage((err) => resolve(err ? String(err.message || err) : null))));
}

async function main() {
  const { server, url } = await startServer();
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
  });
  const viewport = { width: 854, height: 480 };
  try {
    // The first visit: a new record, today's award by touch, the hub.
    const player = await browser.newContext({ viewport, hasTouch: true });
    let page = await player.newPage();
    page.on('pageerror', (e) => check(false, 'no script error: ' + e.message));
    figures['first frame after load (ms)'] = await open(page, `${url}?time=${kTime}&seed=${kSeed}`);
    const firstFrame = await page.evaluate(() => window.brindleway.firstFrameAt - window.brindleway.loadStarted);
    figures['first frame after the page started (ms)'] = Math.round(firstFrame);
    check((await notices(page)).some((n) => n.includes('No saved game')), 'a first visit says a new game begins');
    await waitFor(page, 'the daily award', (r) => r.scene === 'DailyUI');
    await page.screenshot({ path: path.join(shots, 'daily.png') });
    await press(page, 'Panel_4122', 'touch');
    await waitFor(page, 'the claimed award', (r) => r.dailyClaimed === 1);
    await press(page, 'Panel_805', 'touch');
    let r = await waitFor(page, 'the hub', (x) => x.scene === 'MainUI');
    check(r.coins === 100, `day one's pouch gives 100 coins (${r.coins})`);
    await page.screenshot({ path: path.join(shots, 'hub.png') });

    // The pilot wins the training cove, sailed to by mouse.
    await open(page, `${url}?time=${kTime}&seed=${kSeed}&autoplay=1`);
    await waitFor(page, 'the hub again', (x) => x.scene === 'MainUI');
    await press(page, 'Panel_65');
    await waitFor(page, 'the sea chart', (x) => x.scene === 'DungeonSelectUI' && x.widgets.includes('ImageView_2540'));
    await page.screenshot({ path: path.join(shots, 'chart.png') });
    await press(page, 'ImageView_2540');
    await waitFor(page, 'the cove card', (x) => x.widgets.includes('Panel_442'));
    await press(page, 'Panel_442');
    await waitFor(page, 'the training fight', (x) => x.scene === 'GameCtrl' && x.stageId === 0);
    await page.waitForTimeout(5000);
    await page.screenshot({ path: path.join(shots, 'training.png') });
    r = await report(page);
    figures['fight: work per displayed frame, mean of the last 120 (ms)'] = r.frameMsMean.toFixed(2);
    figures['fight: work per displayed frame, longest of those (ms)'] = r.frameMsMax.toFixed(2);
    figures['fight: displayed frames per second'] = r.shownPerSecond?.toFixed(1);
    figures['fight: game steps per second'] = r.stepsPerSecond?.toFixed(1);
    r = await waitFor(page, 'the pilot\'s win', (x) => x.pilotDone, 240000);
    check(r.pauseMode === 3, `the pilot wins the training cove (pause mode ${r.pauseMode})`);
    r = await waitFor(page, 'the win paid', (x) => x.coins > 100 && x.firstWinDone === 1);
    const coins = r.coins;
    check((await store(page)) === null, 'the won coins are stored');
    figures['wasm heap after the training fight (bytes)'] = r.heapBytes;
    figures['JavaScript heap after the training fight (bytes)'] =
      await page.evaluate(() => performance.memory?.usedJSHeapSize);
    await page.screenshot({ path: path.join(shots, 'won.png') });

    // A reload finds the coins kept in the browser's storage.
    await open(page, `${url}?time=${kTime + 3600}&seed=${kSeed}`);
    r = await waitFor(page, 'the hub after a reload', (x) => x.scene === 'MainUI');
    check(r.coins === coins, `the coins are still there after a reload (${r.coins} of ${coins})`);
    check(!(await notices(page)).length, 'a reload with a good record says nothing');
    const record = await readRecord(page);

    // A fight by keyboard and touch: Space jumps, a tap on the right half jumps.
    await open(page, `${url}?time=${kTime}&seed=${kSeed}&stage=1`);
    await waitFor(page, 'stage 1 running', (x) => x.scene === 'GameCtrl' && x.running && x.jumpPhase === 0 && x.heroY > 0, 30000);
    await page.keyboard.press('Space');
    r = await waitFor(page, 'a jump from the Space key', (x) => x.jumpPhase !== 0, 3000);
    check(true, `Space jumps (jump phase ${r.jumpPhase})`);
    await waitFor(page, 'the landing', (x) => x.jumpPhase === 0, 5000);
    await page.touchscreen.tap(700, 240);
    r = await waitFor(page, 'a jump from a tap', (x) => x.jumpPhase !== 0, 3000);
    check(true, `a tap on the right half jumps (jump phase ${r.jumpPhase})`);
    await page.screenshot({ path: path.join(shots, 'stage1.png') });
    // A hidden tab stops the game; shown again, the fight waits in its pause menu.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hiddenAt = (await report(page)).frames;
    await page.waitForTimeout(1000);
    r = await report(page);
    check(r.frames - hiddenAt <= 1, `a hidden tab stops the game (${r.frames - hiddenAt} frames in a second)`);
    await setHidden(false);
    r = await waitFor(page, 'the pause menu after the tab is shown', (x) => x.frozen && x.widgets.length, 3000);
    check(r.frozen, 'the fight comes back paused');
    await page.keyboard.press('p');
    r = await waitFor(page, 'the fight going on', (x) => !x.frozen, 8000);
    check(!r.frozen, 'P goes on with the fight');
    // Just after the countdown the fight may not take the key yet: a player presses again.
    for (let i = 0; i < 5 && !(await report(page)).frozen; i++) {
      await page.waitForTimeout(400);
      await page.keyboard.press('p');
    }
    r = await waitFor(page, 'the pause menu', (x) => x.frozen, 3000);
    check(r.frozen, 'P pauses the fight');
    await page.close();

    // The Controls page: a key chosen there is used and kept in the browser's settings.ini.
    page = await player.newPage();
    await open(page, `${url}?time=${kTime + 3600}&seed=${kSeed}`);
    await waitFor(page, 'the hub', (x) => x.scene === 'MainUI');
    await press(page, 'ImageView_73');
    await press(page, 'ControlsButton');
    await press(page, 'Controls_skill_key');
    await page.waitForTimeout(200);
    await page.keyboard.press('v');
    await page.waitForTimeout(300);
    await store(page);
    await open(page, `${url}?time=${kTime + 3600}&seed=${kSeed}`);
    const settings = await page.evaluate(() => window.Module.FS.readFile('/save/settings.ini', { encoding: 'utf8' }));
    check(/^skill = V$/m.test(settings), `the skill key chosen on the Controls page is kept (${JSON.stringify(settings)})`);
    await page.close();

    // Escape twice quits: the page says so, and the record is stored.
    page = await player.newPage();
    await open(page, `${url}?time=${kTime + 3600}&seed=${kSeed}`);
    await waitFor(page, 'the hub', (x) => x.scene === 'MainUI');
    for (let i = 0; i < 3 && !(await page.evaluate(() => window.brindleway.ended)); i++) {
      await page.keyboard.press('Escape');
      await page.waitForTimeout(50);
      await page.keyboard.press('Escape');
      await page.waitForTimeout(500);
    }
    check(await page.evaluate(() => window.brindleway.ended), 'Escape twice quits the game');
    check(/You left the game/.test(await page.locator('#message-text').textContent()), 'the page says the game was left');
    await page.close();

    // The same frames as the desktop's headless renders.
    const frames = await browser.newContext({ viewport, deviceScaleFactor: 1 });
    await compareFrame(frames, url, record, 'hub', 240, []);
    await compareFrame(frames, url, record, 'fight', 400, ['--stage', '1']);
    await frames.close();

    // A damaged record: a new one begins, the old bytes are kept aside.
    page = await player.newPage();
    await open(page, `${url}?time=${kTime}&frames=1`);  // a game that saves nothing more
    await waitFor(page, 'one frame', (x) => x.finished);
    await page.evaluate(() => window.Module.FS.writeFile('/save/aroleblob.ini', new Uint8Array(2048).fill(7)));
    check((await store(page)) === null, 'the damaged record is stored');
    await open(page, `${url}?time=${kTime}&seed=${kSeed}`);
    check((await notices(page)).some((n) => n.includes('damaged')), 'a damaged record is reported');
    r = await waitFor(page, 'a fresh start', (x) => x.scene === 'DailyUI');
    const kept = await page.evaluate(() => Array.from(window.Module.FS.readFile('/save/aroleblob.ini.bad1')));
    check(kept.length === 2048 && kept.every((b) => b === 7), 'the damaged bytes are kept as aroleblob.ini.bad1');
    await page.close();
    await player.close();

    // Storage refused (private browsing): the game runs and says progress is not kept.
    const privateMode = await browser.newContext({ viewport });
    await privateMode.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    page = await privateMode.newPage();
    await open(page, `${url}?time=${kTime}`);
    check((await notices(page)).some((n) => n.includes('does not let the game keep')), 'refused storage is reported');
    await waitFor(page, 'the daily award without storage', (x) => x.scene === 'DailyUI');
    await privateMode.close();

    // Storage full: the notice comes, and what was stored before stays.
    const full = await browser.newContext({ viewport });
    page = await full.newPage();
    await open(page, `${url}?time=${kTime}&frames=1`);
    await waitFor(page, 'one frame', (x) => x.finished);
    check((await store(page)) === null, 'a first visit stores its new record');
    const before = await readRecord(page);
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
      window.Module.FS.writeFile('/save/aroleblob.ini', new Uint8Array(2048).fill(9));
    });
    check((await store(page)) !== null, 'a store into full storage fails');
    check((await notices(page)).some((n) => n.includes('refused to store')), 'full storage is reported');
    await open(page, `${url}?time=${kTime}&seed=${kSeed}`);
    check((await readRecord(page)).equals(before), 'the record stored before is still there');
    await full.close();

    // The data file cannot be downloaded.
    const broken = await browser.newContext({ viewport });
    page = await broken.newPage();
    await page.route('**/brindleway.data', (route) => route.fulfill({ status: 404, body: 'gone' }));
    await page.goto(url);
    await page.waitForFunction(() => window.brindleway.failed, null, { timeout: 10000 });
    const text = await page.locator('#message-text').textContent();
    check(/could not be loaded.*brindleway\.data.*HTTP 404/.test(text), `a missing data file is reported: "${text}"`);
    await broken.close();

    const sizes = ['brindleway.wasm', 'brindleway.data', 'brindleway.js'].map((f) =>
      fs.statSync(path.join(root, 'build/web', f)).size);
    figures['download: wasm + data + js (bytes)'] = sizes.reduce((a, b) => a + b, 0);
  } catch (e) {
    check(false, e.message);
  } finally {
    await browser.close();
    server.kill();
  }
  for (const [k, v] of Object.entries(figures)) console.log(`figure: ${k}: ${v}`);
  console.log(`screenshots in ${shots}`);
  if (failures) {
    console.log(`${failures} browser check(s) failed`);
    process.exit(1);
  }
  console.log('browser edition: all checks passed');
}

main();
