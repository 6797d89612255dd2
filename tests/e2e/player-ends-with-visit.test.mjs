// A visit ended while its player page is still loading: the real booth (Xvfb)
// against the local cloud simulator, whose stand-in player reports every step
// it takes to the simulator. Once the booth is back on a code, nothing of the
// ended visit may still run in the hidden frame (in a real booth it would go
// on playing the lesson into the next student's headphones).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { launchBooth } from './lib/booth.mjs';
import { enrollAt, QR_SHOWN, simulatorFor, TRAINING } from './lib/simulator-visit.mjs';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const PLAYER_GIVEN = `${TRAINING} && document.getElementById('wordLab').src.includes('/word-lab/')`;

let sim;
let booth;
let skip = false;

before(async () => {
  booth = await launchBooth();
  ({ sim, skip = false } = await simulatorFor(booth));
  if (skip) return;
  // The stand-in plays the whole lesson at once: a player page that loads
  // at all has reported its rounds within a second.
  sim.control.setPlayer({ mode: 'normal' });
  await enrollAt(booth, sim, '十号舱');
});
after(async () => {
  await booth?.kill();
  await sim?.close();
});

const playerSteps = (claimed) => sim.control.player().events
  .filter((event) => event.listeningSessionId === claimed.listeningSessionId).map((event) => event.type);

describe('a visit ended while its player is loading', () => {
  // How long after the frame was given the player's address the student
  // presses exit: the engine drops a new address given to a frame whose load
  // commits after it, somewhere in these first tens of milliseconds.
  const cases = [0, 30, 60, 90, 120].map((ms) => ({ what: `exit pressed ${ms} ms after the player was asked for`, ms }));
  for (const c of cases) {
    test(c.what, async (t) => {
      if (skip) return t.skip(skip);
      const claimed = sim.control.claim({ lesson: 'chinese', studentName: '郑六' });
      await booth.waitFor(PLAYER_GIVEN, { timeout: 20000, interval: 10 });
      await sleep(c.ms);
      await booth.evaluate(`document.getElementById('exitTraining').click()`);
      await booth.waitFor(QR_SHOWN, { timeout: 20000 });
      const atCode = playerSteps(claimed);
      await sleep(3000);
      t.diagnostic(`player steps by the new code: ${atCode.join(', ') || 'none'}`);
      assert.deepEqual(playerSteps(claimed), atCode, 'the ended visit\'s player went on after the booth showed a new code');
      assert.equal(await booth.evaluate(`document.getElementById('wordLab').getAttribute('src')`), 'about:blank');
    });
  }
});
