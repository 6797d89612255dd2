// Exported files in a download folder where something already sits at the
// file's name, or appears there while the file is written: the real booth
// never writes outside the folder and never replaces anything.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile, readdir, readlink, symlink, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { launchBooth } from './lib/booth.mjs';

let booth;
let folder;
let outside;
before(async () => {
  booth = await launchBooth();
  folder = join(booth.home, 'Downloads');
  outside = join(booth.home, 'outside');
  await mkdir(folder, { recursive: true });
  await mkdir(outside, { recursive: true });
});
after(async () => { await booth?.close(); });

// The page exports a file the way the acceptance report export does, and
// listens for the host telling it that the file was placed or not kept.
const EXPORT = (name, text) => {
  window.__downloadFailures ??= [];
  window.__downloadsPlaced ??= [];
  if (!window.__listening) {
    window.__listening = true;
    addEventListener('tavix:download-failed', (event) => window.__downloadFailures.push(event.detail));
    addEventListener('tavix:download-placed', (event) => window.__downloadsPlaced.push(event.detail));
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  URL.revokeObjectURL(link.href);
  return true;
};

async function exportFile(name, text) {
  const seen = booth.events.filter((e) => e.event === 'download').length;
  await booth.evaluate(EXPORT, name, text);
  return booth.waitForEvent('download', (e) => booth.events.filter((x) => x.event === 'download').indexOf(e) >= seen,
    30000);
}

async function contents(dir) {
  const entries = {};
  for (const name of (await readdir(dir)).sort()) {
    const path = join(dir, name);
    try {
      entries[name] = `link -> ${await readlink(path)}`;
    } catch {
      entries[name] = await readFile(path, 'utf8');
    }
  }
  return entries;
}

const cases = [
  {
    what: 'a dangling link at the name',
    name: 'dangling.json',
    async prepare() { await symlink(join(outside, 'missing.json'), join(folder, 'dangling.json')); },
    placedAs: 'dangling (1).json',
  },
  {
    what: 'a link to an existing file at the name',
    name: 'linked.json',
    async prepare() {
      await writeFile(join(outside, 'kept.json'), 'kept');
      await symlink(join(outside, 'kept.json'), join(folder, 'linked.json'));
    },
    placedAs: 'linked (1).json',
  },
  {
    what: 'an existing file at the name',
    name: 'existing.json',
    async prepare() { await writeFile(join(folder, 'existing.json'), 'old'); },
    placedAs: 'existing (1).json',
  },
  {
    what: 'a file appearing at the name between the check and the write',
    name: 'raced-file.json',
    async prepare() { await booth.plantAtNextPlacement({ kind: 'file', content: 'planted' }); },
    placedAs: 'raced-file (1).json',
  },
  {
    what: 'a link appearing at the name between the check and the write',
    name: 'raced-link.json',
    async prepare() {
      await booth.plantAtNextPlacement({ kind: 'symlink', target: join(outside, 'raced.json') });
    },
    placedAs: 'raced-link (1).json',
  },
  {
    what: 'every name taken',
    name: 'full.json',
    async prepare() {
      const names = ['full.json', ...Array.from({ length: 9999 }, (_, i) => `full (${i + 1}).json`)];
      await Promise.all(names.map((name) => writeFile(join(folder, name), 'taken')));
    },
    placedAs: null,
  },
];

describe('exported files never leave the download folder and never replace anything', () => {
  for (const c of cases) {
    test(c.what, async () => {
      await c.prepare();
      const beforeFolder = await contents(folder);
      const beforeOutside = await contents(outside);
      const text = JSON.stringify({ exported: c.name });
      const outcome = await exportFile(c.name, text);
      const afterFolder = await contents(folder);

      if (c.placedAs) {
        assert.deepEqual(outcome, { event: 'download', ok: true, path: join(folder, c.placedAs) });
        assert.equal(afterFolder[c.placedAs], text);
        delete afterFolder[c.placedAs];
        // The page hears of the placed file by the name it asked for.
        const placed = await booth.waitFor('window.__downloadsPlaced.length > 0 && window.__downloadsPlaced.at(-1)');
        assert.deepEqual(placed, { fileName: c.name });
        assert.equal(await booth.evaluate('window.__downloadsPlaced.length'), cases.indexOf(c) + 1);
      } else {
        assert.equal(outcome.ok, false);
        assert.equal(outcome.error, '下载文件夹中同名文件过多');
        const told = await booth.waitFor('window.__downloadFailures.length > 0 && window.__downloadFailures.at(-1)');
        assert.deepEqual(told, { fileName: c.name, message: '导出的文件未能保存：下载文件夹中同名文件过多' });
        const toast = await booth.waitFor("document.getElementById('toast').textContent.includes('未能保存') && document.getElementById('toast').textContent");
        assert.equal(toast, '导出的文件未能保存：下载文件夹中同名文件过多');
      }
      // What was there is there as it was (a planted file or link counts as
      // having been there), and nothing else came: no staging leftovers.
      const planted = c.name.startsWith('raced') ? [c.name] : [];
      for (const name of Object.keys(afterFolder)) {
        if (planted.includes(name)) continue;
        assert.equal(afterFolder[name], beforeFolder[name], name);
      }
      assert.deepEqual(Object.keys(afterFolder).sort(), [...Object.keys(beforeFolder), ...planted].sort());
      assert.deepEqual(await contents(outside), beforeOutside, 'nothing written outside the folder');
      if (c.name === 'raced-file.json') assert.equal(afterFolder[c.name], 'planted');
      if (c.name === 'raced-link.json') assert.equal(afterFolder[c.name], `link -> ${join(outside, 'raced.json')}`);
    });
  }
});
