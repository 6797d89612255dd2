// Starts the local cloud simulator on the port of the booth's cloud origin
// (a test before may still hold that port for a moment).
import { startSimulator } from '../../../sim/simulator.mjs';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export async function startSimulatorAt(origin, { lessons = 'simulator', waitMs = 60000 } = {}) {
  const deadline = Date.now() + waitMs;
  for (;;) {
    try {
      return await startSimulator({ port: Number(origin.port), lessons });
    } catch (error) {
      if (error.code !== 'EADDRINUSE' || Date.now() > deadline) throw error;
      await sleep(500);
    }
  }
}
