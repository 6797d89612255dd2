// Escapes the five characters that carry meaning in markup, in one pass.
const ENTITIES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', "'": '&#39;', '"': '&quot;' };

export function escapeHtml(value) {
  return String(value ?? '').replace(/[&<>'"]/g, (ch) => ENTITIES[ch]);
}
