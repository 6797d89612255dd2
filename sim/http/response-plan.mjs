// Every answer is first built as a plan (status, headers, body bytes) and
// then written; the fault layer can delay, cut or replace a plan before it
// reaches the socket.
export function jsonPlan(status, value, headers = {}) {
  return {
    status,
    headers: { 'content-type': 'application/json; charset=utf-8', 'cache-control': 'no-store', ...headers },
    body: Buffer.from(JSON.stringify(value), 'utf8'),
  };
}

export function textPlan(status, text, type = 'text/plain; charset=utf-8', headers = {}) {
  return { status, headers: { 'content-type': type, ...headers }, body: Buffer.from(text, 'utf8') };
}

export function bytesPlan(status, bytes, type, headers = {}) {
  return { status, headers: { 'content-type': type, ...headers }, body: bytes };
}

export function redirectPlan(status, location) {
  return { status, headers: { location, 'content-type': 'text/plain; charset=utf-8' }, body: Buffer.from(`Redirecting to ${location}\n`) };
}

// Writes the plan; method HEAD sends the headers alone.
export function writePlan(res, plan, { head = false } = {}) {
  res.statusCode = plan.status;
  for (const [name, value] of Object.entries(plan.headers)) res.setHeader(name, value);
  res.setHeader('content-length', plan.body.length);
  res.end(head ? undefined : plan.body);
}
