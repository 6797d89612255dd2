// Canonical JSON text of a parsed JSON value: object members sorted by name
// (code unit order), arrays in their order, texts and numbers as JSON writes
// them (so 0 and -0 both read "0"). Two values are equal as teaching content
// exactly when their canonical texts are equal; an absent value (undefined)
// has no canonical text and equals only another absent value.
export function canonicalJson(value) {
  if (value === undefined) return undefined;
  const text = writeCanonical(value, 0);
  // Nested too deeply for the recursive writer: write it without recursion.
  return text === null ? canonicalJsonByHand(value) : text;
}

// Recursion is the quick way for the shallow values lessons hold; beyond
// this depth the writer gives up (null) rather than risk the call stack.
const recursionLimit = 256;

function writeCanonical(value, depth) {
  if (typeof value !== 'object' || value === null) return JSON.stringify(value);
  if (depth > recursionLimit) return null;
  let out;
  if (Array.isArray(value)) {
    out = '[';
    for (let i = 0; i < value.length; i++) {
      const item = value[i] === undefined ? 'null' : writeCanonical(value[i], depth + 1);
      if (item === null) return null;
      out += i === 0 ? item : `,${item}`;
    }
    return `${out}]`;
  }
  const names = Object.keys(value).sort();
  out = '{';
  let written = 0;
  for (let i = 0; i < names.length; i++) {
    const member = value[names[i]];
    if (member === undefined) continue;
    const item = writeCanonical(member, depth + 1);
    if (item === null) return null;
    out += `${written++ === 0 ? '' : ','}${JSON.stringify(names[i])}:${item}`;
  }
  return `${out}}`;
}

// The same text written without recursion, for values nested beyond what
// JSON.stringify can take.
function canonicalJsonByHand(value) {
  const parts = [];
  const stack = [];
  const open = (container) => {
    if (Array.isArray(container)) {
      parts.push('[');
      stack.push({ container, keys: null, index: 0, written: 0 });
    } else {
      parts.push('{');
      stack.push({ container, keys: Object.keys(container).sort(), index: 0, written: 0 });
    }
  };
  open(value);
  while (stack.length > 0) {
    const frame = stack[stack.length - 1];
    const { container, keys } = frame;
    const size = keys ? keys.length : container.length;
    if (frame.index === size) {
      parts.push(keys ? '}' : ']');
      stack.pop();
      continue;
    }
    const index = frame.index++;
    const item = keys ? container[keys[index]] : container[index];
    // Like JSON.stringify: a member without a JSON value is left out, an
    // array element without one is written null.
    if (keys && item === undefined) continue;
    if (frame.written++ > 0) parts.push(',');
    if (keys) parts.push(`${JSON.stringify(keys[index])}:`);
    if (typeof item === 'object' && item !== null) open(item);
    else parts.push(item === undefined ? 'null' : JSON.stringify(item));
  }
  return parts.join('');
}

// Equality of two JSON values as the lesson rules define it: same type and
// value, objects regardless of member order, absent equal only to absent.
export function sameJsonValue(a, b) {
  if (a === b) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  return canonicalJson(a) === canonicalJson(b);
}
