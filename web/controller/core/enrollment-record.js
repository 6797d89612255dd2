// Load, save and clear the booth's enrollment record. Inside the booth the
// host keeps it encrypted; in a plain browser page storage is its only home.
// A record left in page storage by a browser run is moved into the host once.
import { isJsonObject } from '../../lessons/json-values.js';
import { invokeHost, isHosted } from './host-bridge.js';
import { ENROLLMENT_RECORD_KEY, readStoredJson, removeStored, writeStored } from './page-storage.js';
/** @import { BoothContext, PageStorage } from './context.js' */
/** @import { EnrollmentRecord } from './state.js' */

/**
 * Any empty result of the host counts as no record.
 * @param {unknown} value
 * @returns {EnrollmentRecord | null}
 */
function hostRecord(value) {
  return isJsonObject(value) && Object.keys(value).length > 0 ? /** @type {EnrollmentRecord} */ (value) : null;
}

/**
 * @param {PageStorage | null} storage
 * @returns {EnrollmentRecord | null}
 */
function storedRecord(storage) {
  const value = readStoredJson(storage, ENROLLMENT_RECORD_KEY);
  return isJsonObject(value) ? /** @type {EnrollmentRecord} */ (value) : null;
}

/**
 * @param {BoothContext} ctx
 * @returns {Promise<EnrollmentRecord | null>}
 */
export async function loadEnrollmentRecord(ctx) {
  if (!isHosted(ctx)) return storedRecord(ctx.storage);

  const fromHost = hostRecord(await invokeHost(ctx, 'load_cabin_activation'));
  if (fromHost) {
    removeStored(ctx.storage, ENROLLMENT_RECORD_KEY);
    return fromHost;
  }
  const leftover = storedRecord(ctx.storage);
  if (!leftover) return null;
  await invokeHost(ctx, 'save_cabin_activation', { activation: leftover });
  removeStored(ctx.storage, ENROLLMENT_RECORD_KEY);
  return leftover;
}

export const BROWSER_SAVE_TEXTS = Object.freeze({
  noStorage: '无法保存学习舱激活信息：浏览器不允许本页使用页面存储',
  writeRefused: '无法保存学习舱激活信息：浏览器页面存储拒绝写入',
});

/**
 * @param {BoothContext} ctx
 * @param {EnrollmentRecord} record
 */
export async function saveEnrollmentRecord(ctx, record) {
  if (isHosted(ctx)) {
    await invokeHost(ctx, 'save_cabin_activation', { activation: record });
    removeStored(ctx.storage, ENROLLMENT_RECORD_KEY);
    return;
  }
  // Page storage is the record's only home here: a record that cannot be
  // written would be gone at the next start, with the code already spent.
  if (!ctx.storage) throw new Error(BROWSER_SAVE_TEXTS.noStorage);
  try {
    writeStored(ctx.storage, ENROLLMENT_RECORD_KEY, JSON.stringify(record));
  } catch {
    throw new Error(BROWSER_SAVE_TEXTS.writeRefused);
  }
}

/** @param {BoothContext} ctx */
export async function clearEnrollmentRecord(ctx) {
  if (isHosted(ctx)) await invokeHost(ctx, 'clear_cabin_activation');
  removeStored(ctx.storage, ENROLLMENT_RECORD_KEY);
}
