// Reads a request body as JSON, the way the device API accepts it: JSON
// content type when there is a body, 1 MiB at most, an empty body reads as
// undefined.
import { CloudError } from '../cloud/cloud-error.mjs';

export const BODY_LIMIT_BYTES = 1024 * 1024;

export async function readRawBody(req, limit = BODY_LIMIT_BYTES) {
  const chunks = [];
  let size = 0;
  for await (const chunk of req) {
    size += chunk.length;
    if (size > limit) throw new CloudError(413, '请求体过大');
    chunks.push(chunk);
  }
  return Buffer.concat(chunks);
}

export async function readJsonBody(req) {
  const raw = await readRawBody(req);
  if (raw.length === 0) return undefined;
  const type = String(req.headers['content-type'] ?? '').split(';')[0].trim().toLowerCase();
  if (type !== 'application/json') throw new CloudError(415, '请求体必须是 JSON（content-type: application/json）');
  try {
    return JSON.parse(raw.toString('utf8'));
  } catch {
    throw new CloudError(400, '请求体不是有效的 JSON');
  }
}
