// What the visit tests share: the booth's cloud origin served by the local
// simulator, and a booth enrolled there and showing its code.
import { cloudOriginOf } from './host-test-server.mjs';
import { startSimulatorAt } from './simulator-at.mjs';

// The code screen, ready for a claim.
export const QR_SHOWN = `!!document.querySelector('#qr canvas') && document.getElementById('connectionStatus').dataset.state === 'ready'`;
export const TRAINING = `!document.getElementById('training').classList.contains('hidden')`;

// The simulator on the cloud origin `booth` was built for; `skip` is the
// reason when that origin is not one the simulator can serve.
export async function simulatorFor(booth) {
  const origin = await cloudOriginOf(booth);
  if (origin.protocol !== 'http:') return { skip: `cloud origin ${origin.origin} cannot be served by the local simulator` };
  return { sim: await startSimulatorAt(origin) };
}

// Enrolls a booth on its enrollment screen with a fresh code of `sim`, and
// waits for its first code.
export async function enrollAt(booth, sim, deviceLabel) {
  await booth.waitFor(`!document.getElementById('activation').classList.contains('hidden')`, { timeout: 20000 });
  const { code } = sim.control.createEnrollmentCode({ deviceLabel });
  await booth.evaluate((value) => {
    document.getElementById('cabinActivationCode').value = value;
    document.getElementById('activationForm').requestSubmit();
  }, code);
  await booth.waitFor(QR_SHOWN, { timeout: 20000 });
}
