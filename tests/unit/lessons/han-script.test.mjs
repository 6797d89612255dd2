// The Han rule against an independent source: the Unicode Character
// Database's Scripts.txt as Debian's unicode-data package ships it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, existsSync } from 'node:fs';
import { containsHanCharacter } from '../../../web/lessons/value-rules.js';

const scriptsPath = '/usr/share/unicode/Scripts.txt';

function scriptsByCodePoint(text) {
  const scripts = new Map();
  for (const line of text.split('\n')) {
    const m = /^([0-9A-F]{4,6})(?:\.\.([0-9A-F]{4,6}))?\s*;\s*(\w+)/.exec(line);
    if (!m) continue;
    const first = parseInt(m[1], 16);
    const last = m[2] ? parseInt(m[2], 16) : first;
    for (let cp = first; cp <= last; cp++) scripts.set(cp, m[3]);
  }
  return scripts;
}

test('Han is exactly the Script property Han of every code point Scripts.txt assigns', { skip: !existsSync(scriptsPath) && 'unicode-data is not installed' }, () => {
  const scripts = scriptsByCodePoint(readFileSync(scriptsPath, 'utf8'));
  assert.ok(scripts.size > 140000, 'Scripts.txt was read');
  const faults = [];
  let han = 0;
  let laterHan = 0;
  for (let cp = 0; cp <= 0x10ffff; cp++) {
    if (cp >= 0xd800 && cp <= 0xdfff) continue;
    const actual = containsHanCharacter(String.fromCodePoint(cp));
    const script = scripts.get(cp);
    if (script === undefined) {
      // Unassigned in that Unicode version: a later version may have given it
      // to Han (new CJK extensions); nothing to compare.
      if (actual) laterHan++;
      continue;
    }
    if (script === 'Han') han++;
    if (actual !== (script === 'Han')) faults.push(`U+${cp.toString(16).toUpperCase()} ${script} ${actual}`);
  }
  assert.deepEqual(faults.slice(0, 20), []);
  assert.ok(han > 90000);
  // The engine may know a newer Unicode version than the file; its extra Han
  // code points lie in the CJK ideograph planes only.
  assert.ok(laterHan < 20000, `${laterHan} code points Han only in a later Unicode version`);
});

test('Han examples: ideographs yes, ideographic punctuation and pinyin no', () => {
  const cases = [
    ['我', true], ['〇', true], ['々', true], ['\u{20000}', true], ['nǐ hǎo', false], ['。', false], ['，', false],
    ['\u3000', false], ['ㄅ', false], ['あ', false], ['한', false], ['nǐ 好', true], ['', false],
  ];
  for (const [text, expected] of cases) assert.equal(containsHanCharacter(text), expected, text);
});
