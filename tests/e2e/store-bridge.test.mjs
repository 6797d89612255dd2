// The four store commands as the page meets them in the real booth: through
// window.tavixHost.invoke, answered by the host's encrypted store in the
// booth's own XDG folders.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';

const driver = new URL('./lib/booth.mjs', import.meta.url);
const boothPresent = existsSync(driver) && existsSync((await import(driver)).boothBinary);

const activation = {
  campusName: '北区校园',
  tenantName: null,
  apiBase: 'https://cloud.example.com/api/v1',
  deviceId: 'dev-e2e-1',
  deviceSecret: 'e2e-device-secret',
  wordLabUrl: 'https://cloud.example.com/word-lab/',
};

// Calls one command in the page; a rejection comes back as what the page got.
const invoke = (booth, command, args) => booth.evaluate(async (name, callArgs) => {
  try {
    return { resolved: await window.tavixHost.invoke(name, callArgs) };
  } catch (reason) {
    return { rejected: reason, type: typeof reason, message: reason?.message ?? null };
  }
}, command, args);

const storeFiles = (home, name) => [
  join(home, '.config', 'com.velmo.durvo.cabin', name),
  join(home, '.local', 'share', 'com.velmo.durvo.cabin', name),
];

test('store commands through the booth bridge', { skip: !boothPresent && 'the booth program is not built in this checkout' },
  async (t) => {
    const { launchBooth } = await import(driver);
    const booth = await launchBooth();
    const [roaming, local] = storeFiles(booth.home, 'cabin-activation-v1.json');
    try {
      await booth.waitFor("typeof window.tavixHost?.invoke === 'function' && document.readyState === 'complete'");

      await t.test('an argument failure names argument and command and writes nothing', async () => {
        const answer = await invoke(booth, 'save_cabin_activation', { activation: { ...activation, deviceId: undefined } });
        assert.deepEqual(answer, {
          rejected: '命令 save_cabin_activation 的参数 activation 的成员 deviceId 缺失', type: 'string', message: null,
        });
        assert.deepEqual(await invoke(booth, 'save_cabin_activation', {}), {
          rejected: '命令 save_cabin_activation 的参数 activation 缺失', type: 'string', message: null,
        });
        assert.equal(existsSync(roaming) || existsSync(local), false);
      });

      await t.test('a command error is the bare Chinese text and writes nothing', async () => {
        const answer = await invoke(booth, 'save_cabin_activation', { activation: { ...activation, deviceId: ' \u3000 ' } });
        assert.deepEqual(answer, { rejected: '学习舱激活信息不完整', type: 'string', message: null });
        assert.equal(existsSync(roaming) || existsSync(local), false);
      });

      await t.test('save, load and clear the enrollment record', async () => {
        assert.deepEqual(await invoke(booth, 'save_cabin_activation', { activation }), { resolved: null });
        for (const file of [roaming, local]) {
          const bytes = await readFile(file, 'utf8');
          assert.ok(bytes.startsWith('{"campusName":"北区校园","campusId":null,"tenantName":null,'), bytes);
          assert.equal(bytes.includes('e2e-device-secret'), false);
        }
        assert.deepEqual(await invoke(booth, 'load_cabin_activation'), {
          resolved: { ...activation, campusId: null, deviceLabel: null, activatedAt: null },
        });
        assert.deepEqual(await invoke(booth, 'clear_cabin_activation'), { resolved: null });
        assert.equal(existsSync(roaming) || existsSync(local), false);
        assert.deepEqual(await invoke(booth, 'load_cabin_activation'), { resolved: null });
      });

      await t.test('the installation id is kept in both store folders', async () => {
        const { resolved: id } = await invoke(booth, 'get_or_create_cabin_installation_id', {
          legacyInstallationId: '  legacy-e2e-installation  ',
        });
        // a fresh home holds no id: the page's legacy id is adopted, without its spaces
        assert.equal(id, 'legacy-e2e-installation');
        for (const file of storeFiles(booth.home, 'cabin-installation-v1.txt')) {
          assert.equal(await readFile(file, 'utf8'), id);
        }
        assert.deepEqual(await invoke(booth, 'get_or_create_cabin_installation_id', {}), { resolved: id });
      });
    } finally {
      await booth.close();
    }
  });
