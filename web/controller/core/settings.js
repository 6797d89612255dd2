// The two service URLs built into the booth. The build substitutes the cloud
// origin; without a build (unit tests) the local simulator's origin stands in.
/* global __TAVIX_CLOUD_ORIGIN__ */

/** @typedef {Readonly<{ apiBase: string, wordLabUrl: string }>} Settings */

export const CLOUD_ORIGIN =
  typeof __TAVIX_CLOUD_ORIGIN__ === 'string' ? __TAVIX_CLOUD_ORIGIN__ : 'http://127.0.0.1:8787';

/**
 * @param {string} [origin]
 * @returns {Settings}
 */
export function builtInSettings(origin = CLOUD_ORIGIN) {
  const base = origin.replace(/\/+$/, '');
  return Object.freeze({ apiBase: `${base}/api/v1`, wordLabUrl: `${base}/word-lab/` });
}
