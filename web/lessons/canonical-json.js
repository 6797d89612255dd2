// Canonical JSON text of a parsed JSON value: object members sorted by name
// (code unit order), arrays in their order, texts and numbers as JSON writes
// them (so 0 and -0 both read "0"). Two values are equal as teaching content
// exactly when their canonical texts are equal; an absent value (undefined)
// has no canonical text and equals only another absent value.
//
// Written with an explicit stack rather than recursion: the value comes from
// the cloud, and a deeply nested member must not overflow the call stack.
export function canonicalJson(value) {
  if (value === undefined) return undefined;
  if (typeof value !== 'object' || value === null) return JSON.stringify(value);
  let out = '';
  // Each frame walks one container: its keys (for objects) and next index.
  const stack = [];
  const open = (container) => {
    if (Array.isArray(container)) {
      out += '[';
      stack.push({ container, keys: null, index: 0 });
    } else {
      out += '{';
      stack.push({ container, keys: Object.keys(container).sort(), index: 0 });
    }
  };
  open(value);
  while (stack.length > 0) {
    const frame = stack[stack.length - 1];
    const { container, keys } = frame;
    const size = keys ? keys.length : container.length;
    if (frame.index === size) {
      out += keys ? '}' : ']';
      stack.pop();
      continue;
    }
    const index = frame.index++;
    if (index > 0) out += ',';
    let item;
    if (keys) {
      out += JSON.stringify(keys[index]) + ':';
      item = container[keys[index]];
    } else {
      item = container[index];
    }
    if (typeof item === 'object' && item !== null) open(item);
    else out += item === undefined ? 'null' : JSON.stringify(item);
  }
  return out;
}

// Equality of two JSON values as the lesson rules define it: same type and
// value, objects regardless of member order, absent equal only to absent.
export function sameJsonValue(a, b) {
  if (a === b) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  return canonicalJson(a) === canonicalJson(b);
}
