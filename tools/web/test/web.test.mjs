// The game's page in a real headless Chromium (node --test tools/web/test): it loads with no console
// error and draws what the desktop game draws, the autopilot's figures come out in the console, taps
// work the menus and the jet turns toward a drag, and the saves outlive a reload and a damaged record.
// CONTRAIL_NATIVE names the desktop program the first picture is set beside; pictures go to
// CONTRAIL_WEB_PICTURES (a temporary folder when unset).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, open, finished, logged, storedFile, storeFile, storedNames } from './page.mjs';

const native = process.env.CONTRAIL_NATIVE;
const work = mkdtempSync(join(tmpdir(), 'contrail-web-test-'));
const pictures = process.env.CONTRAIL_WEB_PICTURES || work;
const save = '/libsdl/Contrail/Data/SaveData.json';
let server;

before(async () => { server = await serve(); });
after(async () => { await server.close(); rmSync(work, { recursive: true, force: true }); });

// The mean difference (0 to 255) of two pictures of one shape, each cut into 45 x 80 blocks averaged,
// so the GPU's and the software fill's edges (and the desktop's finer pixels) do not count, but a
// missing window does.
async function difference(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const load = (data) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = reject;
      img.src = 'data:image/png;base64,' + data;
    });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    const w = 45, h = 80;
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = w; c.height = h;
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let sum = 0;
    for (let i = 0; i < pa.length; i += 4)
      for (let k = 0; k < 3; ++k) sum += Math.abs(pa[i + k] - pb[i + k]);
    return { mean: sum / (w * h * 3), size: [ia.width, ia.height, ib.width, ib.height] };
  }, [a.toString('base64'), b.toString('base64')]);
}

test('the page loads with no console error, draws the terms window over the menu as the desktop game does, and goes full screen', async () => {
  const browser = await launch();
  try {
    const run = await open(browser.context, server.url);
    // The terms window holds the game still once it is up.
    await logged(run, /Ads: interstitial loaded/);
    await run.page.waitForTimeout(3000);
    const shot = await run.page.screenshot({ path: join(pictures, 'web-terms.png') });
    assert.deepEqual(run.errors, []);
    assert.match(await run.page.title(), /^Contrail$/);
    const icon = await run.page.evaluate(() => fetch(document.querySelector('link[rel=icon]').href).then((r) => r.status));
    assert.equal(icon, 200);
    if (native) {
      const data = join(work, 'native-terms');
      const picture = join(pictures, 'native-terms.png');
      execFileSync(native, ['--headless', '--screen', '360x640', '--data-dir', data, '--screenshot', picture,
                            '--screenshot-at', '6'], { stdio: 'ignore' });
      const d = await difference(run.page, shot, readFileSync(picture));
      assert.equal(d.size[0] * d.size[3], d.size[1] * d.size[2], `pictures of two shapes: ${d.size}`);
      // The same screen drawn twice differs by a few levels; the menu without the window, by tens.
      assert.ok(d.mean < 8, `the page's picture differs from the desktop's by ${d.mean.toFixed(1)} levels on average`);
    }
    console.log(`first frame drawn ${await run.page.evaluate(() => window.contrailFirstFrameMs)} ms after navigation`);
    // The full-screen button takes the page to full screen, and the game goes on drawing there.
    await run.page.click('#fullscreen');
    await run.page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 10000 });
    await run.page.waitForTimeout(1000);
    assert.deepEqual(run.errors, []);
  } finally {
    await browser.close();
  }
});

test('the autopilot plays from the query string and its figures come out in the console', async () => {
  const browser = await launch();
  try {
    const run = await open(browser.context, server.url, '?bot=1&seed=7&frames=600&stats=1');
    const { status, figures } = await finished(run);
    assert.equal(status, 0);
    assert.deepEqual(run.errors, []);
    assert.ok(figures, 'no figures line');
    assert.equal(figures.frames, 600);
    for (const key of ['plays', 'bestScore', 'coins', 'stateHash', 'frameMedianMs', 'frameP99Ms'])
      assert.ok(key in figures, `no ${key} in ${JSON.stringify(figures)}`);
    // What a page cannot measure is left out rather than printed as 0.
    for (const key of ['cpuSeconds', 'peakMemoryMB']) assert.ok(!(key in figures), `${key} in ${JSON.stringify(figures)}`);
    assert.match(figures.stateHash, /^[0-9a-f]{16}$/);
    console.log(`autopilot, seed 7, 600 frames: ${JSON.stringify({ plays: figures.plays, bestScore: figures.bestScore,
      coins: figures.coins, stateHash: figures.stateHash })}`);
  } finally {
    await browser.close();
  }
});

// Where the terms window's boxes and the menu's START sit, as shares of the 360 x 640 page.
const box1 = [0.18, 0.553], box2 = [0.18, 0.663], start = [0.5, 0.747];
const at = ([x, y]) => [Math.round(x * 360), Math.round(y * 640)];

test('the menu\'s music streams to the page\'s sound output once the terms are ticked by touch', async () => {
  const browser = await launch();
  try {
    const run = await open(browser.context, server.url);
    await logged(run, /Ads: interstitial loaded/);
    await run.page.waitForTimeout(1000);
    // The browser lets sound start at a touch or a key; the menu's music begins once the terms are agreed.
    for (const spot of [box1, box2]) {
      await run.page.touchscreen.tap(...at(spot));
      await run.page.waitForTimeout(600);
    }
    await run.page.waitForFunction(() => Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode,
                                   null, { timeout: 10000 });
    // Each block SDL hands the browser, and how many carry sound: over the menu only its music plays.
    await run.page.evaluate(() => {
      const node = Module.SDL2.audio.scriptProcessorNode, fill = node.onaudioprocess;
      window.heard = { blocks: 0, loud: 0 };
      node.onaudioprocess = (event) => {
        fill(event);
        const samples = event.outputBuffer.getChannelData(0);
        window.heard.blocks += 1;
        if (samples.some((v) => Math.abs(v) > 0.01)) window.heard.loud += 1;
      };
    });
    await run.page.waitForTimeout(4000);
    const heard = await run.page.evaluate(() => ({ ...window.heard, state: Module.SDL2.audioContext.state }));
    assert.equal(heard.state, 'running');
    assert.ok(heard.blocks >= 40, `only ${heard.blocks} blocks of sound in 4 s`);
    assert.ok(heard.loud >= heard.blocks * 0.9, `${heard.loud} of ${heard.blocks} blocks of the menu's music carry sound`);
    assert.deepEqual(run.errors, []);
  } finally {
    await browser.close();
  }
});

// Where the jet's teal (green over blue, unlike the sky) sits across the upper half of a picture: its
// wings are behind its nose, so with the camera holding the jet in the middle, the teal's centre is
// left of the middle when the nose points right, and right of it when the nose points left.
async function tealCentre(page, png) {
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let n = 0, sx = 0;
    for (let y = 80; y < c.height / 2; ++y)
      for (let x = 0; x < c.width; ++x) {
        const i = 4 * (y * c.width + x);
        if (d[i + 1] > d[i + 2] + 10 && d[i + 1] > d[i] + 60) { ++n; sx += x; }
      }
    return n > 20 ? sx / n : null;
  }, png.toString('base64'));
}

// Taps through the terms window and START, then drags by `dx` pixels from the middle and holds it; the
// picture then.
async function dragInPlay(context, dx, picture) {
  const run = await open(context, server.url, '?stats=1');
  await logged(run, /Ads: interstitial loaded/);
  await run.page.waitForTimeout(1000);
  for (const spot of [box1, box2]) {
    await run.page.touchscreen.tap(...at(spot));
    await run.page.waitForTimeout(600);
  }
  await run.page.waitForTimeout(1500);
  assert.ok(!run.lines.some((l) => /StartMode Release/.test(l)), 'the play began before START was pressed');
  await run.page.touchscreen.tap(...at(start));
  await logged(run, /StartMode Release/, 15000);
  const cdp = await run.page.context().newCDPSession(run.page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  await touch('touchStart', 180, 400);
  for (let i = 1; i <= 10; ++i) {
    await touch('touchMove', 180 + (dx * i) / 10, 400);
    await run.page.waitForTimeout(30);
  }
  await run.page.waitForTimeout(1500);
  const shot = await run.page.screenshot({ path: join(pictures, picture) });
  await touch('touchEnd', 180 + dx, 400);
  assert.deepEqual(run.errors, []);
  const centre = await tealCentre(run.page, shot);
  await run.page.close();
  return centre;
}

test('taps tick the terms and press START, and the jet turns toward a touch drag', async () => {
  const browser = await launch();
  try {
    const right = await dragInPlay(browser.context, 120, 'web-play-right.png');
    const left = await dragInPlay(browser.context, -120, 'web-play-left.png');
    assert.ok(right !== null && left !== null, 'no jet in the play');
    assert.ok(right < 178, `after a drag to the right the jet's wings are at x ${right.toFixed(1)}, not behind a nose pointing right`);
    assert.ok(left > 182, `after a drag to the left the jet's wings are at x ${left.toFixed(1)}, not behind a nose pointing left`);
  } finally {
    await browser.close();
  }
});

test('the saves outlive a reload, and a damaged record comes back from its backup', async () => {
  const browser = await launch();
  try {
    // A first visit makes the save record; an earlier visit's progress is set in it.
    let run = await open(browser.context, server.url, '?frames=2&stats=1');
    await finished(run);
    const first = JSON.parse(await storedFile(run.page, save));
    await storeFile(run.page, save, JSON.stringify({ ...first, coin: 1234, score: 5678 }));
    await run.page.close();

    // The autopilot accepts the terms, which rewrites the record; a reload finds the progress kept.
    run = await open(browser.context, server.url, '?bot=1&seed=3&frames=600&stats=1');
    let result = await finished(run);
    assert.equal(result.figures.coins, 1234);
    assert.equal(result.figures.bestScore, 5678);
    await run.page.close();
    run = await open(browser.context, server.url, '?frames=2&stats=1');
    result = await finished(run);
    assert.deepEqual(run.errors, []);
    assert.equal(result.figures.coins, 1234, 'coins after a reload');
    assert.equal(result.figures.bestScore, 5678, 'best score after a reload');
    assert.equal(JSON.parse(await storedFile(run.page, save)).isAgreement, true);

    // The record is damaged in storage: the next visit starts from the backup and keeps the bad file aside.
    const backup = JSON.parse(await storedFile(run.page, save + '.bak'));
    await storeFile(run.page, save, '{"coin": 99, "sco');
    await run.page.close();
    run = await open(browser.context, server.url, '?frames=2&stats=1');
    result = await finished(run);
    assert.equal(result.figures.coins, backup.coin, 'coins from the backup');
    assert.equal(result.figures.bestScore, backup.score, 'best score from the backup');
    assert.equal(backup.coin, 1234);
    const names = await storedNames(run.page);
    assert.ok(names.some((n) => n.startsWith(save + '.broken-')), `no damaged record kept aside among ${names}`);
    assert.deepEqual(run.errors, []);
  } finally {
    await browser.close();
  }
});
