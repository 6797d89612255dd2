// Draws a QR code symbol on a 320-pixel canvas with a 4-module quiet zone.
// The encoder is passed in: the booth uses libqrencode, tests a stand-in.
export const QR_IMAGE_PX = 320;
export const QR_QUIET_ZONE = 4;
export const QR_DARK = '#12214b';
export const QR_LIGHT = '#ffffff';

/**
 * A QR code symbol: `width` modules a side, `modules[y * width + x]` truthy
 * for a dark module.
 * @typedef {{ width: number, modules: ArrayLike<number> }} QrSymbol
 */

/**
 * @param {Document} document
 * @param {QrSymbol} symbol
 */
export function drawQrCanvas(document, symbol) {
  const canvas = document.createElement('canvas');
  canvas.width = QR_IMAGE_PX;
  canvas.height = QR_IMAGE_PX;
  const g = canvas.getContext('2d');
  if (!g) throw new Error('二维码无法绘制');
  g.fillStyle = QR_LIGHT;
  g.fillRect(0, 0, QR_IMAGE_PX, QR_IMAGE_PX);
  g.fillStyle = QR_DARK;

  // Module edges are rounded to whole pixels so neighbouring modules meet
  // without seams or blur although 320 is rarely a multiple of the size.
  const span = symbol.width + 2 * QR_QUIET_ZONE;
  /** @param {number} i */
  const edge = (i) => Math.round(((i + QR_QUIET_ZONE) * QR_IMAGE_PX) / span);
  for (let y = 0; y < symbol.width; y += 1) {
    let x = 0;
    while (x < symbol.width) {
      if (!symbol.modules[y * symbol.width + x]) {
        x += 1;
        continue;
      }
      const runStart = x;
      while (x < symbol.width && symbol.modules[y * symbol.width + x]) x += 1;
      g.fillRect(edge(runStart), edge(y), edge(x) - edge(runStart), edge(y + 1) - edge(y));
    }
  }
  return canvas;
}

/**
 * The renderer resolves to the canvas. An encoder that can set itself up
 * ahead (`prepare`) lets the renderer do so too.
 * @param {{ document: Document, encode: QrEncode }} facilities
 * @returns {QrRenderer}
 */
export function createQrRenderer({ document, encode }) {
  /** @type {QrRenderer} */
  const render = async (payload) => drawQrCanvas(document, await encode(payload));
  render.prepare = () => encode.prepare?.() ?? Promise.resolve();
  return render;
}

/**
 * @typedef {((text: string) => Promise<QrSymbol>) & { prepare?: () => Promise<void> }} QrEncode
 */

/**
 * A payload's canvas; `prepare` sets the encoder up ahead of the first code
 * and never rejects.
 * @typedef {((payload: string) => Promise<HTMLCanvasElement>) & { prepare?: () => Promise<void> }} QrRenderer
 */
