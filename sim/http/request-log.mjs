// The device requests the simulator answered, for tests to inspect. Secrets
// never enter it: the device secret is noted only as present or absent, and
// an enrollment code keeps only its first group.
const LOG_LIMIT = 1000;

const redactCode = (code) => (typeof code === 'string' ? `${code.trim().slice(0, 12)}…` : code);

export function createRequestLog() {
  let entries = [];
  return {
    add(entry) {
      const body = entry.endpoint === 'redeem' && entry.body && typeof entry.body === 'object'
        ? { ...entry.body, activationCode: redactCode(entry.body.activationCode) }
        : entry.body;
      entries.push({ ...entry, body });
      if (entries.length > LOG_LIMIT) entries.shift();
    },
    list: (endpoint) => structuredClone(endpoint ? entries.filter((e) => e.endpoint === endpoint) : entries),
    clear() { entries = []; },
  };
}
