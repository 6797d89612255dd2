// The four page-storage keys the booth owns, and the one place that touches
// page storage: reads never fail, writes either pass their failure on or,
// where losing the write costs nothing but the copy, report it as false.
/** @import { PageStorage } from './context.js' */

export const ENROLLMENT_RECORD_KEY = 'tavix-cabin-activation-v1';
export const INSTALLATION_KEY = 'tavix-cabin-installation-v1';
export const ACCEPTANCE_KEY = 'tavix-cabin-acceptance-v1';
export const ACTIVE_SESSION_KEY = 'tavix-cabin-active-listening-v1';

/**
 * The page's storage, or null where the page refuses it (reading the
 * property itself may throw).
 * @param {{ localStorage: Storage }} page
 * @returns {PageStorage | null}
 */
export function openPageStorage(page) {
  try {
    return page.localStorage;
  } catch {
    return null;
  }
}

/**
 * A store that cannot be read counts as holding nothing.
 * @param {PageStorage | null} storage
 * @param {string} key
 * @returns {string | null}
 */
export function readStored(storage, key) {
  try {
    return storage?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

/**
 * JSON text under a key, parsed; absent or unparsable text gives null.
 * @param {PageStorage | null} storage
 * @param {string} key
 * @returns {unknown}
 */
export function readStoredJson(storage, key) {
  const text = readStored(storage, key);
  if (text === null) return null;
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

/**
 * Writes and removals pass their failures on: the caller decides what they
 * mean. A page that refuses storage altogether (null) holds nothing to write
 * or remove.
 * @param {PageStorage | null} storage
 * @param {string} key
 * @param {string} text
 */
export function writeStored(storage, key, text) {
  storage?.setItem(key, text);
}

/**
 * @param {PageStorage | null} storage
 * @param {string} key
 */
export function removeStored(storage, key) {
  storage?.removeItem(key);
}

/**
 * A write whose loss costs only the stored copy: true when it was written.
 * @param {PageStorage | null} storage
 * @param {string} key
 * @param {string} text
 */
export function tryWriteStored(storage, key, text) {
  if (!storage) return false;
  try {
    storage.setItem(key, text);
    return true;
  } catch {
    return false;
  }
}

/**
 * A removal whose failure leaves only a stale copy behind.
 * @param {PageStorage | null} storage
 * @param {string} key
 */
export function tryRemoveStored(storage, key) {
  try {
    storage?.removeItem(key);
  } catch {
    // a store that cannot be written keeps the copy
  }
}
