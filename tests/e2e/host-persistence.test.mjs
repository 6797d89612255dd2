// What the real program keeps between runs, and where exported files go.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile, writeFile, readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { launchBooth } from './lib/booth.mjs';

const run = promisify(execFile);

test('page storage survives closing and restarting the booth', async () => {
  const first = await launchBooth();
  await first.evaluate(`(localStorage.setItem('tavix-host-probe-v1', 'kept across runs'), true)`);
  await first.close();

  const second = await launchBooth({ home: first.home });
  try {
    assert.equal(await second.evaluate(`localStorage.getItem('tavix-host-probe-v1')`), 'kept across runs');
  } finally {
    await second.close();
  }
  const profile = await readdir(join(first.home, '.local', 'share', 'com.velmo.durvo.cabin', 'webview'));
  assert.ok(profile.length > 0, 'the web profile lives under the data folder');
});

test('an exported file lands in the download folder under its suggested name, never overwriting', async () => {
  const booth = await launchBooth();
  try {
    // The user's download folder as the desktop configures it.
    const exports = join(booth.home, 'Exports');
    await mkdir(join(booth.home, '.config'), { recursive: true });
    await writeFile(join(booth.home, '.config', 'user-dirs.dirs'), 'XDG_DOWNLOAD_DIR="$HOME/Exports"\n');
    await booth.close();
    const again = await launchBooth({ home: booth.home });
    try {
      const name = 'Tavix_学习舱验收_2026-10-29.json';
      const exportFile = (text) => again.evaluate(`(() => {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([${JSON.stringify(text)}], { type: 'application/json' }));
        link.download = ${JSON.stringify(name)};
        document.body.append(link);
        link.click();
        link.remove();
        return true;
      })()`);
      await exportFile('{"n":1}');
      const first = await again.waitForEvent('download', (e) => e.ok);
      assert.equal(first.path, join(exports, name));
      await exportFile('{"n":2}');
      const second = await again.waitForEvent('download', (e) => e.ok && e.path !== first.path);
      assert.equal(second.path, join(exports, 'Tavix_学习舱验收_2026-10-29 (1).json'));
      assert.equal(await readFile(first.path, 'utf8'), '{"n":1}');
      assert.equal(await readFile(second.path, 'utf8'), '{"n":2}');
    } finally {
      await again.close();
    }
  } finally {
    await booth.close();
  }
});

test('a crashed page process is replaced by a fresh start page three times; a fourth crash within five minutes ends the booth with status 101', async () => {
  const booth = await launchBooth();
  const crashPage = async () => {
    const { stdout } = await run('pgrep', ['-P', String(booth.pid), '-f', 'WebKitWebProcess']);
    const pagePids = stdout.trim().split('\n').filter(Boolean).map(Number);
    assert.ok(pagePids.length >= 1, 'the booth runs a page process');
    for (const pid of pagePids) process.kill(pid, 'SIGKILL');
  };
  try {
    for (let crash = 1; crash <= 3; crash += 1) {
      await booth.evaluate(`(window.__beforeCrash = true, true)`);
      await crashPage();
      const reloaded = await booth.waitFor(
        `window.__beforeCrash === undefined && document.readyState === 'complete' && typeof tavixHost.invoke === 'function' && location.href`,
        { timeout: 20000 });
      assert.equal(reloaded, 'tavix://localhost/index.html', `crash ${crash}`);
    }
    await crashPage();
    const { code } = await booth.exited;
    assert.equal(code, 101);
    assert.match(booth.stderr, /^error while running tavix cabin: the page process ended 4 times within 300 seconds$/m);
  } finally {
    await booth.kill();
  }
});
