// Load, save and clear the booth's enrollment record. Inside the booth the
// host keeps it encrypted; in a plain browser page storage is its only home.
// A record left in page storage by a browser run is moved into the host once.
import { invokeHost, isHosted } from './host-bridge.js';
import { ACTIVATION_KEY, readStoredJson, removeStored, writeStored } from './page-storage.js';

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// Any empty result of the host counts as no record.
function hostRecord(value) {
  return isRecord(value) && Object.keys(value).length > 0 ? value : null;
}

function storedRecord(storage) {
  const value = readStoredJson(storage, ACTIVATION_KEY);
  return isRecord(value) ? value : null;
}

export async function loadActivation(ctx) {
  if (!isHosted(ctx)) return storedRecord(ctx.storage);

  const fromHost = hostRecord(await invokeHost(ctx, 'load_cabin_activation'));
  if (fromHost) {
    removeStored(ctx.storage, ACTIVATION_KEY);
    return fromHost;
  }
  const leftover = storedRecord(ctx.storage);
  if (!leftover) return null;
  await invokeHost(ctx, 'save_cabin_activation', { activation: leftover });
  removeStored(ctx.storage, ACTIVATION_KEY);
  return leftover;
}

export const BROWSER_SAVE_TEXTS = Object.freeze({
  noStorage: '无法保存学习舱激活信息：浏览器不允许本页使用页面存储',
  writeRefused: '无法保存学习舱激活信息：浏览器页面存储拒绝写入',
});

export async function saveActivation(ctx, record) {
  if (isHosted(ctx)) {
    await invokeHost(ctx, 'save_cabin_activation', { activation: record });
    removeStored(ctx.storage, ACTIVATION_KEY);
    return;
  }
  // Page storage is the record's only home here: a record that cannot be
  // written would be gone at the next start, with the code already spent.
  if (!ctx.storage) throw new Error(BROWSER_SAVE_TEXTS.noStorage);
  try {
    writeStored(ctx.storage, ACTIVATION_KEY, JSON.stringify(record));
  } catch {
    throw new Error(BROWSER_SAVE_TEXTS.writeRefused);
  }
}

export async function clearActivation(ctx) {
  if (isHosted(ctx)) await invokeHost(ctx, 'clear_cabin_activation');
  removeStored(ctx.storage, ACTIVATION_KEY);
}
