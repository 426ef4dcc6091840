// Plays the browser build in headless Chromium as a phone would: touch swipes win level 1, the
// page is reloaded, and the game goes on at level 2 from the saved progress. The sound starts
// with the first touch (the page's sound is held until then, as phones do) and the vibration
// switch of the settings vibrates. Also measures the downloads and the time to the first frame,
// and can take a screenshot.
//
//   node tests/web/play_in_browser.mjs --dir build/web/app/web [--screenshot FILE --dpr 3]
//
// Chromium is the one on PATH (or $CHROMIUM). The page is served from a small server of our own on
// 127.0.0.1 (which also answers the game's network-time request with its Date header).
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
  a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1] && !all[i + 1].startsWith('--') ? all[i + 1] : 'true']] : pairs, []));
const dir = args.dir || 'build/web/app/web';
const dpr = Number(args.dpr || 1);
const viewport = { width: 390, height: 844 };
const timeoutMs = Number(args.timeout || 120000);

function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

// The page's files, with the types a browser needs for wasm streaming.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
let served = 0, timeRequests = 0;
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  if (path === '/') ++timeRequests;  // the game's network time: the Date header of its own origin
  const file = join(dir, path === '/' ? 'squad.html' : path);
  try {
    const body = readFileSync(file);
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    served += body.length;
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/squad.html`;
const startUrl = `${url}?level=1`;  // past the tutorial

const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const asRoot = process.getuid?.() === 0;
const profile = mkdtempSync(join(tmpdir(), 'squad-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath,
  headless: true,
  chromiumSandbox: !asRoot,  // Chromium refuses to start as root with its sandbox
  args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  viewport, deviceScaleFactor: dpr, hasTouch: true, isMobile: true,
});

const lines = [];
let result = 0;
try {
  const page = context.pages()[0] || await context.newPage();
  // A phone's rules for sound, which headless Chromium does not keep (and the driver's page
  // scripts count as the user's gestures): a new context is held until the page resumes it after
  // a real touch, click or key. And the page's vibrations, kept for the test instead of shaking
  // anything.
  await page.addInitScript(() => {
    let touched = false;
    for (const type of ['touchend', 'mousedown', 'keydown'])
      window.addEventListener(type, (e) => { if (e.isTrusted) touched = true; }, true);
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(options) {
        super(options);
        if (!touched) this.suspend();
      }
      resume() {
        return touched ? super.resume() : Promise.reject(new DOMException('no touch yet', 'NotAllowedError'));
      }
    };
    window.squadVibrations = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', {
      configurable: true,
      value: (pattern) => { window.squadVibrations.push(pattern); return true; },
    });
  });
  page.on('console', (m) => { lines.push(m.text()); if (args.verbose) console.log(`  page: ${m.text()}`); });
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => { if (args.verbose) console.log(`  request failed: ${r.url()}`); });
  const cdp = await context.newCDPSession(page);

  const waitFor = async (what, test, ms = timeoutMs) => {
    const until = Date.now() + ms;
    while (Date.now() < until) {
      if (await test()) return;
      await page.waitForTimeout(50);
    }
    if (args.failshot) await page.screenshot({ path: args.failshot });
    fail(`${what} did not happen within ${ms / 1000} s; the page said:\n  ${lines.slice(-30).join('\n  ')}`);
  };
  const attribute = (name) => page.evaluate((n) => document.body.getAttribute(n), name);
  const logged = (text) => lines.some((l) => l.includes(text));

  // A finger down in the middle of the screen, dragged a fifth of its height that way, lifted.
  const swipe = async (direction) => {
    const [dx, dy] = { N: [0, -1], S: [0, 1], E: [1, 0], W: [-1, 0] }[direction];
    const x = viewport.width / 2, y = viewport.height / 2, reach = viewport.height / 5;
    const point = (t) => [{ x: x + dx * reach * t, y: y + dy * reach * t, id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
    for (const t of [0.25, 0.5, 0.75, 1]) {
      await page.waitForTimeout(20);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(t) });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  const play = async (swipes) => {
    for (const direction of swipes) {
      await waitFor(`a wait for swipe ${direction}`, async () => (await attribute('data-waiting')) === 'true');
      await swipe(direction);
      await waitFor(`swipe ${direction} taken`, async () => (await attribute('data-waiting')) !== 'true' || logged('GameOver'));
    }
  };

  const started = Date.now();
  await page.goto(startUrl);
  await waitFor('the first frame', async () => (await attribute('data-shown')) === 'true');
  const firstFrame = lines.find((l) => l.startsWith('web: first frame after'));
  console.log(`${firstFrame} (${Date.now() - started} ms from navigation, as the test saw it)`);
  const sizes = Object.fromEntries(['squad.html', 'squad.js', 'squad.wasm', 'squad.data'].map((f) => [f, statSync(join(dir, f)).size]));
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  console.log(`downloads: ${Object.entries(sizes).map(([f, s]) => `${f} ${(s / 1e6).toFixed(2)} MB`).join(', ')}; total ${(total / 1e6).toFixed(2)} MB (served ${(served / 1e6).toFixed(2)} MB)`);
  if (await attribute('data-level') !== '1') fail(`?level=1 started level ${await attribute('data-level')}`);
  const audioBefore = await attribute('data-audio');
  if (audioBefore !== 'suspended') fail(`before any touch the sound is ${audioBefore}, not held`);

  if (args.screenshot) {
    await page.waitForTimeout(500);
    await page.screenshot({ path: args.screenshot });
    console.log(`screenshot: ${args.screenshot} (${viewport.width}x${viewport.height} at ${dpr}x)`);
  }

  // A new player meets the level's soldier first: the sheet's "Got it!" button, tapped.
  const tap = async (x, y) => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 2 }] });
    await page.waitForTimeout(60);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  // The day's reward stands open on a first start: the day's tile taken, then Close.
  const rewardUntil = Date.now() + 4000;
  while (Date.now() < rewardUntil && (await attribute('data-waiting')) !== 'true') await page.waitForTimeout(50);
  if ((await attribute('data-waiting')) !== 'true') {
    await tap(viewport.width * 0.19, viewport.height * 0.38);
    await page.waitForTimeout(1500);
    await tap(viewport.width / 2, viewport.height * 0.764);
    await page.waitForTimeout(1000);
  }
  const sheetUntil = Date.now() + 4000;
  while (Date.now() < sheetUntil && (await attribute('data-waiting')) !== 'true') await page.waitForTimeout(50);
  if ((await attribute('data-waiting')) !== 'true') await tap(viewport.width / 2, viewport.height * 0.65);
  await play(['W', 'N']);
  await waitFor('the win of level 1', async () => logged('Entered GameOver State (Win)'));
  console.log('level 1 won by two touch swipes');
  if (await attribute('data-audio') !== 'running') fail(`after the touches the sound is ${await attribute('data-audio')}, not running`);
  await waitFor('a sound heard', async () => (await attribute('data-sound')) === 'played', 10000);
  console.log('the sound was held until the first touch, then ran and played');
  // The win is saved at once; the page tells when its storage holds it.
  await waitFor('the save in the page\'s storage', async () => logged('web: saved'), 20000);
  if (lines.some((l) => l.includes('Progress cannot be saved'))) fail('the page could not open its storage');

  // Reloaded, the game goes on at the next level.
  lines.length = 0;
  await page.reload();
  await waitFor('the first frame after the reload', async () => (await attribute('data-shown')) === 'true');
  const level = await attribute('data-level');
  if (level !== '2') fail(`after the reload the game is at level ${level}, not 2`);
  console.log('after the reload the game goes on at level 2');

  // The settings (the gear at the top left), the vibration switch off and on again: on, it
  // vibrates once.
  await waitFor('level 2 waiting for a swipe', async () => (await attribute('data-waiting')) === 'true');
  const scale = viewport.height / 1920;  // the interface is laid out for 1080x1920, matched by height
  await tap(55 * scale, 110 * scale);
  await page.waitForTimeout(800);
  // The panel's middle is 60 above the screen's, the switch 60 below the panel's.
  const vibration = [viewport.width / 2, viewport.height / 2 - 60 * scale + 60 * scale];
  await tap(...vibration);
  await page.waitForTimeout(300);
  await tap(...vibration);
  await waitFor('a vibration', async () => (await page.evaluate(() => window.squadVibrations.length)) > 0, 5000);
  console.log(`the vibration switch vibrated: ${JSON.stringify(await page.evaluate(() => window.squadVibrations))}`);
  const errors = lines.filter((l) => l.startsWith('page error'));
  if (errors.length) fail(errors.join('\n'));
  if (timeRequests === 0) fail('the game never asked its own server for the time');
  console.log(`network time asked of the page's own server ${timeRequests} time(s)`);

  // Without persistent storage the player is told once, on screen, and the game still runs.
  const closed = await context.newPage();
  await closed.addInitScript(() => Object.defineProperty(window, 'indexedDB', { get() { return undefined; } }));
  const closedLines = [];
  closed.on('console', (m) => closedLines.push(m.text()));
  await closed.goto(url);
  const until = Date.now() + timeoutMs;
  while (Date.now() < until && (await closed.evaluate(() => document.body.getAttribute('data-shown'))) !== 'true')
    await closed.waitForTimeout(50);
  const notice = await closed.evaluate(() => {
    const n = document.getElementById('notice');
    return n && getComputedStyle(n).display !== 'none' ? n.textContent : '';
  });
  if (!notice.includes('cannot be saved')) fail(`no notice of the missing storage on screen (${closedLines.slice(-5).join(' | ')})`);
  if ((await closed.evaluate(() => document.body.getAttribute('data-shown'))) !== 'true') fail('without storage the game did not start');
  console.log(`without storage: "${notice}"`);
  await closed.close();
  console.log('the browser test passed');
} catch (e) {
  if (!process.exitCode) console.error(`FAIL: ${e.message}`);
  result = 1;
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(result);
