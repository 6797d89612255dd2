// The QR path as the booth runs it: libqrencode compiled to JavaScript, drawn
// on a 320-pixel canvas, checked against Debian's native qrencode and zbarimg.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createQrEncoder } from '../../../web/controller/handoff/encoder.js';
import { drawQrCanvas, QR_DARK, QR_LIGHT } from '../../../web/controller/handoff/draw.js';
import { loadQrencodeFactory } from '../../lib/qrencode-module.mjs';

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';

// Deterministic payloads of the handoff form, short to long.
function payloads(count, seed = 20260302) {
  let s = seed;
  const next = () => { s = (s * 1103515245 + 12345) % 2147483648; return s; };
  return Array.from({ length: count }, (_, i) => {
    const length = 1 + ((i * 37) % 420);
    let body = '';
    for (let k = 0; k < length; k += 1) body += ALPHABET[next() % ALPHABET.length];
    return `ZQ1:${body}`;
  });
}

function nativeMatrix(text) {
  const rows = execFileSync('qrencode', ['-l', 'M', '-m', '0', '-t', 'ASCII', '-o', '-', text]).toString().split('\n').filter(Boolean);
  return rows.map((row) => Array.from({ length: row.length / 2 }, (_, x) => (row[2 * x] === '#' ? 1 : 0)).join(''));
}

const matrixRows = ({ width, modules }) =>
  Array.from({ length: width }, (_, y) => Array.from(modules.slice(y * width, (y + 1) * width)).join(''));

// A document whose canvases record what is drawn into a pixel raster.
function rasterDocument() {
  return {
    createElement(tag) {
      assert.equal(tag, 'canvas');
      const canvas = { width: 0, height: 0, pixels: null };
      canvas.getContext = (kind) => {
        assert.equal(kind, '2d');
        canvas.pixels = new Uint8Array(canvas.width * canvas.height).fill(128);
        return {
          fillStyle: '',
          fillRect(x, y, w, h) {
            assert.ok([x, y, w, h].every(Number.isInteger), 'rectangles sit on whole pixels');
            const value = this.fillStyle === QR_DARK ? 0 : this.fillStyle === QR_LIGHT ? 255 : 128;
            for (let j = y; j < y + h; j += 1) for (let i = x; i < x + w; i += 1) canvas.pixels[j * canvas.width + i] = value;
          },
        };
      };
      return canvas;
    },
  };
}

function decodeWithZbar(canvas) {
  const dir = mkdtempSync(join(tmpdir(), 'tavix-qr-'));
  const file = join(dir, 'qr.pgm');
  writeFileSync(file, Buffer.concat([Buffer.from(`P5\n${canvas.width} ${canvas.height}\n255\n`), Buffer.from(canvas.pixels)]));
  return execFileSync('zbarimg', ['--quiet', '--raw', '-Sdisable', '-Sqrcode.enable', file]).toString().replace(/\n$/, '');
}

let encode;
before(async () => { encode = createQrEncoder(await loadQrencodeFactory()); });

describe('QR encoder', () => {
  test('same symbols as the native libqrencode, level M', async () => {
    for (const text of payloads(60)) {
      assert.deepEqual(matrixRows(await encode(text)), nativeMatrix(text), text);
    }
  });

  test('a payload too long for any symbol is a failure with a text', async () => {
    await assert.rejects(encode(`ZQ1:${'a'.repeat(4000)}`), { message: '二维码生成失败，请重试' });
    // the encoder is still usable afterwards
    assert.equal((await encode('ZQ1:ok')).width, 21);
  });
});

describe('QR image', () => {
  test('320 px, 4-module light quiet zone, dark modules, decodes to the exact payload', async () => {
    for (const text of payloads(12, 7)) {
      const symbol = await encode(text);
      const canvas = drawQrCanvas(rasterDocument(), symbol);
      assert.equal(canvas.width, 320);
      assert.equal(canvas.height, 320);
      assert.ok(!canvas.pixels.includes(128), 'every pixel is painted');
      const span = symbol.width + 8;
      const quiet = Math.round((4 * 320) / span);
      for (let i = 0; i < 320; i += 1) {
        for (const [x, y] of [[i, 0], [i, quiet - 1], [0, i], [quiet - 1, i], [i, 319], [319, i]]) {
          assert.equal(canvas.pixels[y * 320 + x], 255, 'quiet zone is light');
        }
      }
      // the centre of every module has the module's colour
      for (let y = 0; y < symbol.width; y += 1) {
        for (let x = 0; x < symbol.width; x += 1) {
          const px = Math.floor(((x + 4.5) * 320) / span);
          const py = Math.floor(((y + 4.5) * 320) / span);
          assert.equal(canvas.pixels[py * 320 + px], symbol.modules[y * symbol.width + x] ? 0 : 255);
        }
      }
      assert.equal(decodeWithZbar(canvas), text);
    }
  });
});
