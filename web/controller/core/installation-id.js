// The booth's stable installation id. The host owns it inside the booth and
// page storage keeps a copy; a plain browser keeps its own random id.
import { invokeHost, isHosted } from './host-bridge.js';
import { INSTALLATION_KEY, readStored, writeStored } from './page-storage.js';
/** @import { BoothContext } from './context.js' */

const INSTALLATION_ID_FORM = /^[A-Za-z0-9._:-]{8,120}$/;

/** @param {unknown} text @returns {text is string} */
export const isInstallationId = (text) => typeof text === 'string' && INSTALLATION_ID_FORM.test(text);

/**
 * @param {BoothContext} ctx
 * @returns {Promise<string>}
 */
export async function installationId(ctx) {
  const stored = readStored(ctx.storage, INSTALLATION_KEY) ?? '';
  if (isHosted(ctx)) {
    const id = await invokeHost(ctx, 'get_or_create_cabin_installation_id', {
      legacyInstallationId: isInstallationId(stored) ? stored : null,
    });
    writeStored(ctx.storage, INSTALLATION_KEY, String(id));
    return String(id);
  }
  if (isInstallationId(stored)) return stored;
  const fresh = ctx.randomUUID();
  writeStored(ctx.storage, INSTALLATION_KEY, fresh);
  return fresh;
}
