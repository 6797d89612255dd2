// The four page-storage keys the booth owns, and tolerant access to them.
export const ACTIVATION_KEY = 'tavix-cabin-activation-v1';
export const INSTALLATION_KEY = 'tavix-cabin-installation-v1';
export const ACCEPTANCE_KEY = 'tavix-cabin-acceptance-v1';
export const ACTIVE_LISTENING_KEY = 'tavix-cabin-active-listening-v1';

// A store that cannot be read counts as holding nothing.
export function readStored(storage, key) {
  try {
    return storage?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

// Writes and removals pass their failures on: the caller decides what they mean.
// A page that refuses storage altogether (null) holds nothing to write or remove.
export function writeStored(storage, key, text) {
  storage?.setItem(key, text);
}

export function removeStored(storage, key) {
  storage?.removeItem(key);
}

// JSON text under a key, parsed; absent or unparsable text gives null.
export function readStoredJson(storage, key) {
  const text = readStored(storage, key);
  if (text === null) return null;
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}
