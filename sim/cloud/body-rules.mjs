// Request bodies are checked with ordered rule lists. Like the cloud's own
// validation layer, every broken rule is reported (a list of texts), not
// only the first.
export const isObject = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);
export const isText = (value) => typeof value === 'string';
export const isNonEmptyText = (value) => typeof value === 'string' && value.trim() !== '';

// rules: [[predicate(body), message], ...]; returns the messages of the
// rules that fail, in order.
export function brokenRules(body, rules) {
  return rules.filter(([holds]) => !holds(body)).map(([, message]) => message);
}
