// The page held to the desktop game, seed by seed (node --test tools/web/test/parity.mjs, with
// CONTRAIL_NATIVE naming the desktop program; CONTRAIL_PARITY_SECONDS the game seconds, 120 by
// default): the autopilot's seeds give the desktop's plays, best score, coins and state hash in the
// page, and a desktop recording plays back there matching every second. It is kept out of scripts/test
// for now: at 120 s the seeds have matched, but seed 4 run for 30 s ends with another state hash in the
// page than on the desktop, the same in every run.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, open, finished } from './page.mjs';

const native = process.env.CONTRAIL_NATIVE;
const work = mkdtempSync(join(tmpdir(), 'contrail-web-parity-'));
let server;

// The desktop game's recording of the autopilot, served beside the page for ?replay=.
const recording = join(work, 'native.ctreplay');

before(async () => { server = await serve({ 'native.ctreplay': recording }); });
after(async () => { await server.close(); rmSync(work, { recursive: true, force: true }); });

// The autopilot's seeds and the game seconds each plays to hold the page to the desktop game: a page
// draws in real time at best, one after another.
const paritySeeds = [1, 4, 8], paritySeconds = Number(process.env.CONTRAIL_PARITY_SECONDS || 120);
const gameFigures = (f) => ({ plays: f.plays, bestScore: f.bestScore, coins: f.coins, stateHash: f.stateHash });

// The desktop game's figures line (--stats) for `args`, run headless in a data folder of its own.
function nativeFigures(name, args) {
  const out = execFileSync(native, ['--headless', '--stats', ...args], {
    encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'],
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
  });
  const line = out.split('\n').find((l) => l.startsWith('{"frames":'));
  assert.ok(line, `no figures from the desktop game (${name}): ${out}`);
  return JSON.parse(line);
}

test('a seed plays in the page as on the desktop, and a desktop recording plays back in the page matching every second', async () => {
  assert.ok(native, 'CONTRAIL_NATIVE must name the desktop game the page is held to');
  const desktop = paritySeeds.map((seed) => nativeFigures(`seed ${seed}`, ['--bot', '--seed', String(seed),
    '--seconds', String(paritySeconds), '--data-dir', join(work, `native-${seed}`),
    ...(seed === paritySeeds[0] ? ['--record', recording] : [])]));
  const desktopReplay = nativeFigures('its replay', ['--replay', recording]);
  assert.equal(desktopReplay.replayMatched, paritySeconds);

  const browser = await launch();
  try {
    const timeout = 20 * 60000;
    const play = async (query) => {
      const run = await open(browser.context, server.url, query);
      const result = await finished(run, timeout);
      await run.page.close();
      return { ...result, errors: run.errors };
    };
    // One page at a time: Chromium draws only the page in front, and holds back the frames of the others.
    const replay = await play('?replay=native.ctreplay&stats=1');
    const pages = [];
    for (const seed of paritySeeds) pages.push(await play(`?bot=1&seed=${seed}&seconds=${paritySeconds}&stats=1`));
    paritySeeds.forEach((seed, i) => {
      const page = pages[i];
      assert.deepEqual(page.errors, [], `seed ${seed}`);
      assert.equal(page.status, 0, `seed ${seed}`);
      assert.equal(page.figures.frames, paritySeconds * 60, `seed ${seed}`);
      assert.deepEqual(gameFigures(page.figures), gameFigures(desktop[i]),
                       `seed ${seed}, ${paritySeconds} s: the page's figures, then the desktop game's`);
      console.log(`seed ${seed}, ${paritySeconds} s, alike in the page and on the desktop: ${JSON.stringify(gameFigures(page.figures))}`);
    });
    assert.deepEqual(replay.errors, []);
    assert.equal(replay.status, 0);
    assert.deepEqual([replay.figures.replaySeconds, replay.figures.replayMatched, replay.figures.replayFirstMismatch],
                     [paritySeconds, paritySeconds, 0], 'the desktop recording in the page: seconds, seconds matched, first mismatch');
    assert.deepEqual(gameFigures(replay.figures), gameFigures(desktop[0]));
  } finally {
    await browser.close();
  }
});

