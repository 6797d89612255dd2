// The QR encoder of the booth: libqrencode, compiled to a JavaScript module
// when the interface is built. Error correction level M, automatic version
// and mask, case-sensitive text with 8-bit segments where needed.
/** @import { QrEncode } from './draw.js' */

export const QR_ECLEVEL_M = 1;
export const QR_MODE_8 = 2;
export const QR_ENCODE_FAILED = '二维码生成失败，请重试';
const WARM_UP_TEXT = `ZQ1:${'A'.repeat(32)}`;

/**
 * The part of the compiled libqrencode module the encoder uses.
 * @typedef {object} QrencodeModule
 * @property {(size: number) => number} _malloc
 * @property {(pointer: number) => void} _free
 * @property {(input: number, version: number, level: number, mode: number, caseSensitive: number) => number} _QRcode_encodeString
 * @property {(code: number) => void} _QRcode_free
 * @property {Uint8Array} HEAPU8
 * @property {Int32Array} HEAP32
 */

/**
 * @param {() => QrencodeModule | Promise<QrencodeModule>} loadModule the compiled libqrencode module
 * @returns {QrEncode}
 */
export function createQrEncoder(loadModule) {
  /** @type {Promise<QrencodeModule> | null} */
  let loading = null;
  /** @returns {Promise<QrencodeModule>} */
  const modulePromise = () => {
    loading ??= Promise.resolve(loadModule()).catch((error) => {
      loading = null;
      throw error;
    });
    return loading;
  };

  /** @type {QrEncode} */
  const encode = async (text) => {
    const lib = await modulePromise();
    const bytes = new TextEncoder().encode(String(text));
    const input = lib._malloc(bytes.length + 1);
    if (!input) throw new Error(QR_ENCODE_FAILED);
    try {
      lib.HEAPU8.set(bytes, input);
      lib.HEAPU8[input + bytes.length] = 0;
      const code = lib._QRcode_encodeString(input, 0, QR_ECLEVEL_M, QR_MODE_8, 1);
      if (!code) throw new Error(QR_ENCODE_FAILED);
      try {
        // struct QRcode { int version; int width; unsigned char *data; }
        const width = lib.HEAP32[(code >> 2) + 1];
        const data = lib.HEAP32[(code >> 2) + 2] >>> 0;
        const modules = new Uint8Array(width * width);
        for (let i = 0; i < modules.length; i += 1) modules[i] = lib.HEAPU8[data + i] & 1;
        return { width, modules };
      } finally {
        lib._QRcode_free(code);
      }
    } finally {
      lib._free(input);
    }
  };
  // The first code is slow: the module is loaded and its code runs for the
  // first time. Both can happen while the booth still waits for the code's
  // text: one throw-away code of a payload's length, whose result is dropped.
  encode.prepare = () => encode(WARM_UP_TEXT).then(() => undefined, () => undefined);
  return encode;
}
