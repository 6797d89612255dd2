// A player that freezes or bloats the booth's page process, during a real
// visit in the real booth (Xvfb) against the local cloud simulator: the host
// ends the page process, the booth takes its ordinary start path (the open
// session is released, a new code is shown), and what it ends counts against
// the crash budget. The hostile pages are sim/hostile/, loaded into the
// player frame of a claimed session.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { launchBooth } from './lib/booth.mjs';
import { enrollAt, QR_SHOWN, simulatorFor, TRAINING } from './lib/simulator-visit.mjs';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

let sim;
let skip = false;
const booths = [];

before(async () => {
  const probe = await launchBooth();
  ({ sim, skip = false } = await simulatorFor(probe));
  await probe.kill();
  if (skip) return;
  // The real player stand-in holds on its first screen; the hostile page
  // takes its place in the frame.
  sim.control.setPlayer({ mode: 'hold' });
});
after(async () => {
  for (const booth of booths) await booth.kill();
  await sim?.close();
});

async function enrolledBooth() {
  const booth = await launchBooth();
  booths.push(booth);
  await enrollAt(booth, sim, '九号舱');
  return booth;
}

// A claimed visit whose player frame then shows the hostile page `name`;
// resolves once that page has reported `step` (at once for a page that is
// about to freeze: nothing can be asked of a frozen page process, so no
// evaluation is held open across it, and the end it causes is awaited by
// the caller). The hostile page takes the frame only once the visit's own
// player has loaded and started: an address given to a frame whose load is
// still under way is dropped by the engine when that load commits, and the
// visit would go on with the ordinary player.
async function hostileVisit(booth, name, step, query = '') {
  const claimed = sim.control.claim({ lesson: 'chinese', studentName: '周四' });
  await booth.waitFor(`${TRAINING} && document.getElementById('wordLab').src.includes('/word-lab/')`, { timeout: 20000 });
  await waitUntil(() => playerStarted(claimed), 20000, 'the visit\'s player to start');
  await booth.evaluate((url) => {
    window.__hostileSteps = [];
    addEventListener('message', (event) => { if (event.data?.step) window.__hostileSteps.push(event.data.step); });
    document.getElementById('wordLab').src = url;
  }, `${sim.origin}/hostile/player.html?case=${name}${query}`);
  if (step) await booth.waitFor(`window.__hostileSteps.includes(${JSON.stringify(step)})`, { timeout: 60000 });
  return claimed;
}

const playerStarted = (claimed) => sim.control.player().events
  .some((event) => event.type === 'round-started' && event.listeningSessionId === claimed.listeningSessionId);

async function waitUntil(check, timeout, what) {
  const deadline = Date.now() + timeout;
  while (!check()) {
    if (Date.now() > deadline) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await sleep(100);
  }
}

const sessionOf = (claimed) => sim.control.state().listeningSessions.find((s) => s.listeningSessionId === claimed.listeningSessionId);
const ended = (booth, why) => booth.events.filter((event) => event.event === 'page-ended' && event.why === why);
const pageMiB = async (booth) => (await booth.pageProcesses()).reduce((sum, p) => sum + p.rssMiB, 0);

describe('a player that freezes the page process', () => {
  const cases = [
    {
      what: 'frozen once: back on a new code within the bound, the open session released, one end counted',
      async run(t) {
        const booth = await enrolledBooth();
        const recovers = sim.control.requests('recover').length;
        const claimed = await hostileVisit(booth, 'freeze', null);
        const frozenAt = Date.now() + 100;
        await booth.waitForEvent('page-ended', (event) => event.why === 'unresponsive', 60000);
        const endedAfter = Date.now() - frozenAt;
        await booth.waitFor(QR_SHOWN, { timeout: 20000 });
        const back = Date.now() - frozenAt;
        t.diagnostic(`frozen page process ended after ${endedAfter} ms; new code shown after ${back} ms`);
        assert.ok(back < 30000, `back on a code after ${back} ms`);
        assert.deepEqual(ended(booth, 'unresponsive').map((e) => e.reloaded), [true]);
        assert.equal(sim.control.requests('recover').length, recovers + 1);
        assert.notEqual(sessionOf(claimed).status, 'open', 'the open session was released');
        assert.equal(await booth.evaluate(`localStorage.getItem('tavix-cabin-active-listening-v1')`), null);
      },
    },
    {
      what: 'frozen on every visit: the fourth end ends the booth with status 101',
      async run(t) {
        const booth = await enrolledBooth();
        const started = Date.now();
        let gaveUpAt = null;
        for (let visit = 1; visit <= 4 && !gaveUpAt; visit += 1) {
          await hostileVisit(booth, 'freeze', null);
          // A generous bound: the watchdog's own 10 s come on top of loading the
          // page on a busy machine.
          const end = await booth.waitForEvent('page-ended', (event) => event.why === 'unresponsive' &&
            ended(booth, 'unresponsive').indexOf(event) === visit - 1, 60000);
          t.diagnostic(`visit ${visit} ended at ${Date.now() - started} ms, reloaded: ${end.reloaded}`);
          if (!end.reloaded) gaveUpAt = visit;
          else await booth.waitFor(QR_SHOWN, { timeout: 20000 });
        }
        assert.equal(gaveUpAt, 4, 'the fourth frozen visit spends the budget');
        const { code } = await booth.exited;
        assert.equal(code, 101);
        assert.match(booth.stderr, /the page process ended 4 times within 300 seconds/);
      },
    },
  ];
  for (const c of cases) test(c.what, (t) => (skip ? t.skip(skip) : c.run(t)));
});

describe('a player that bloats the page process', () => {
  const cases = [
    {
      what: 'taking memory without end: ended at the cap, the next visit in a page process of ordinary size',
      async run(t) {
        const booth = await enrolledBooth();
        const before = await pageMiB(booth);
        const claimed = await hostileVisit(booth, 'greedy', 'growing');
        let peak = 0;
        while (ended(booth, 'memory').length === 0) {
          peak = Math.max(peak, await pageMiB(booth));
          await sleep(100);
          assert.ok(!booth.events.some((e) => e.event === 'page-ended' && e.why !== 'memory'), 'ended for its memory');
        }
        await booth.waitFor(QR_SHOWN, { timeout: 20000 });
        const afterEnd = await pageMiB(booth);
        assert.notEqual(sessionOf(claimed).status, 'open', 'the open session was released');
        sim.control.claim({ lesson: 'chinese', studentName: '吴五' });
        await booth.waitFor(TRAINING, { timeout: 20000 });
        await sleep(2000);
        const nextVisit = await pageMiB(booth);
        t.diagnostic(`page processes: ${before} MiB before, ${peak} MiB at most, ${afterEnd} MiB after, ${nextVisit} MiB in the next visit`);
        assert.ok(peak < 2048, `grew to ${peak} MiB`);
        assert.ok(nextVisit < before + 150, `the next visit starts at ${nextVisit} MiB`);
      },
    },
    {
      what: 'bloated within the cap: the page process is replaced when the visit ends, before the next code',
      async run(t) {
        const booth = await enrolledBooth();
        const before = await pageMiB(booth);
        await hostileVisit(booth, 'greedy', 'full', '&most=512');
        const bloated = await pageMiB(booth);
        await booth.evaluate(`document.getElementById('exitTraining').click()`);
        await booth.waitForEvent('page-ended', (event) => event.why === 'replaced', 20000);
        await booth.waitFor(QR_SHOWN, { timeout: 20000 });
        await sleep(1000);
        const afterVisit = await pageMiB(booth);
        t.diagnostic(`page processes: ${before} MiB before, ${bloated} MiB bloated, ${afterVisit} MiB on the next code`);
        assert.ok(afterVisit < before + 150, `the next code is shown at ${afterVisit} MiB`);
        assert.equal(booth.events.filter((e) => e.event === 'page-ended' && e.why !== 'replaced').length, 0);
      },
    },
  ];
  for (const c of cases) test(c.what, (t) => (skip ? t.skip(skip) : c.run(t)));
});
