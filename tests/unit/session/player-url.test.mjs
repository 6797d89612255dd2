import { test } from 'node:test';
import assert from 'node:assert/strict';
import { formatSpeed } from '../../../web/controller/player-speed.js';
import { buildPlayerUrl, wordLabOrigin } from '../../../web/controller/player-url.js';

test('speed is written with one decimal, decimal ties going up', () => {
  const cases = [
    [1, '1.0'], [0.75, '0.8'], [1.25, '1.3'],
    // binary floating point would round these three down
    [1.05, '1.1'], [0.95, '1.0'], [1.15, '1.2'],
    [0.5, '0.5'], [2, '2.0'], [0.04, '0.0'], [0.05, '0.1'], [1.249999, '1.2'],
    [12.35, '12.4'], [1e-7, '0.0'], [1e21, '1000000000000000000000.0'],
    [-0.25, '-0.2'], [-0.26, '-0.3'], ['1.25', '1.3'],
  ];
  for (const [input, expected] of cases) assert.equal(formatSpeed(input), expected, `speed ${input}`);
});

test('player URL replaces the whole query and keeps the rest of the word-lab URL', () => {
  const snapshot = {
    courseId: 'course zh/1', unitId: 'U&3', speedMultiplier: 0.95, assignmentId: 'a+1',
  };
  const url = new URL(buildPlayerUrl('https://cloud.example:8443/word-lab/?old=1#top', snapshot));
  assert.equal(url.origin, 'https://cloud.example:8443');
  assert.equal(url.pathname, '/word-lab/');
  assert.equal(url.hash, '#top');
  assert.deepEqual([...url.searchParams], [
    ['course', 'course zh/1'], ['unit', 'U&3'], ['speed', '1.0'],
    ['assignmentId', 'a+1'], ['cabin', '1'], ['playerBuild', '055'],
  ]);
  // form encoding: space as "+", reserved characters percent-encoded
  assert.match(url.search, /^\?course=course\+zh%2F1&unit=U%263&speed=1\.0&assignmentId=a%2B1&cabin=1&playerBuild=055$/);
});

test('word-lab origin is scheme, host and port; an unusable URL has none', () => {
  assert.equal(wordLabOrigin('https://cloud.example/word-lab/'), 'https://cloud.example');
  assert.equal(wordLabOrigin('http://127.0.0.1:8787/word-lab/?x=1'), 'http://127.0.0.1:8787');
  assert.equal(wordLabOrigin('not a url'), null);
  assert.equal(wordLabOrigin(undefined), null);
});
