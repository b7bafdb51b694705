// A minute of the autopilot's play in the page, in headless Chromium (software WebGL): the frame
// figures the game prints with --stats. Run pinned to 2 processors (bench/web/web_bench.sh). Bounds:
// the median frame within 0.5 ms of 16.7 ms (the page keeps the display's pace), p99 at most 25 ms.
import { serve, launch, open, finished } from '../../tools/web/test/page.mjs';

const seconds = Number(process.env.CONTRAIL_WEB_BENCH_SECONDS || 60);
const server = await serve();
const browser = await launch();
let status = 0;
try {
  const run = await open(browser.context, server.url, `?bot=1&seed=7&seconds=${seconds}&stats=1`);
  const { figures } = await finished(run, (seconds + 60) * 1000);
  if (!figures) throw new Error('the page printed no figures');
  const median = figures.frameMedianMs, p99 = figures.frameP99Ms;
  const medianOk = Math.abs(median - 16.7) <= 0.5, p99Ok = p99 <= 25;
  console.log(`web play, ${seconds} s of the autopilot (${figures.frames} frames): frame median ${median.toFixed(2)} ms ` +
              `(bound 16.7 +- 0.5) ${medianOk ? 'ok' : 'MISSED'}, p99 ${p99.toFixed(2)} ms (bound 25) ${p99Ok ? 'ok' : 'MISSED'}, ` +
              `frames over 20 ms ${figures.framesOver20ms}, longest ${figures.frameMaxMs.toFixed(1)} ms`);
  if (run.errors.length) console.log(`console errors: ${run.errors.join(' | ')}`);
  status = medianOk && p99Ok && run.errors.length === 0 ? 0 : 1;
} finally {
  await browser.close();
  await server.close();
}
process.exit(status);
