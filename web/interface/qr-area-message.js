// One line of text in the QR area, in place of whatever it showed.
/**
 * @param {Document} document
 * @param {string} text
 */
export function showQrMessage(document, text) {
  const area = document.getElementById('qr');
  if (!area) return;
  const paragraph = document.createElement('p');
  paragraph.textContent = text;
  area.replaceChildren(paragraph);
}
