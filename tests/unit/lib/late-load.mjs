// A booth whose host load is still pending while the operator enrolls: the
// boot's decision then comes late, over whatever the enrollment started.
import assert from 'node:assert/strict';
import { boot } from '../../../web/controller/core/boot.js';
import { challenge, CLOUD, createBooth, enrollmentRecord, fakeBridge, settle } from './booth-harness.mjs';

const CODE = 'ZQ2-ABCDEFGH-IJKLMNOP-QRSTUVWX-YZ234567-ABCDEFGH';
export const UNCLAIMED = { status: 409, body: { message: '尚未领取' } };

// The operator presses refreshQr during the load, lands on the enrollment
// screen and enrolls (the redeem may be held); the QR code then runs.
export async function enrolledDuringLoad({ holdRedeem = false, hooks = {} } = {}) {
  const load = {};
  const bridge = fakeBridge({
    load_cabin_activation: () => new Promise((resolve, reject) => Object.assign(load, { resolve, reject })),
    get_or_create_cabin_installation_id: 'host-install-01',
    save_cabin_activation: null,
  });
  const f = createBooth({ bridge, standIns: true, hooks });
  f.cloud.byDefault('handoffs', () => ({ status: 200, body: challenge(f.clock, { secondsAhead: 30 }) }));
  f.cloud.byDefault('consume', UNCLAIMED);
  const redeem = holdRedeem ? f.cloud.hold('redeem') : null;
  if (!holdRedeem) {
    f.cloud.reply('redeem', { status: 200, body: enrollmentRecord({ apiBase: `${CLOUD}/api/v1`, deviceId: 'enrolled-now' }) });
  }
  const booting = boot(f.ctx);
  f.el('refreshQr').click();
  await settle();
  assert.deepEqual(f.visibleScreens(), ['activation']);
  f.el('cabinActivationCode').value = CODE;
  f.el('activationForm').dispatchEvent(new f.dom.window.Event('submit', { cancelable: true }));
  await settle();
  return { f, load, booting, redeem };
}

