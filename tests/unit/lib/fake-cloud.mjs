// An in-process stand-in for the cloud device API, as an HTTP transport.
// Each endpoint answers from its queue of scripted replies, else its default,
// else 404. A reply is { status = 200, body }, an Error (the network failed)
// or a function of the request giving either, at once or as a promise; a held
// reply lets a test decide when (and how) it is answered.
const ENDPOINTS = [
  ['redeem', /\/cabin-activations\/redeem$/],
  ['consume', /\/devices\/[^/]+\/handoffs\/[^/]+\/consume$/],
  ['handoffs', /\/devices\/[^/]+\/handoffs$/],
  ['recover', /\/listening-sessions\/recover$/],
  ['heartbeat', /\/listening-sessions\/[^/]+\/heartbeat$/],
  ['complete', /\/listening-sessions\/[^/]+\/complete$/],
  ['cancel', /\/listening-sessions\/[^/]+\/cancel$/],
  ['acceptance', /\/cabin-acceptance-reports$/],
];

export const NETWORK_DOWN = new TypeError('fetch failed');

export function fakeCloud() {
  const queues = new Map();
  const defaults = new Map();
  const calls = [];

  // Every call: { endpoint, url, path (below /api/v1), method, headers, text, body (parsed) }.
  async function transport(url, init = {}) {
    const path = new URL(url).pathname.replace(/^\/api\/v1/, '');
    const endpoint = ENDPOINTS.find(([, pattern]) => pattern.test(path))?.[0] ?? 'unknown';
    const call = {
      endpoint, url, path, method: init.method, headers: new Headers(init.headers),
      text: init.body, body: init.body === undefined ? undefined : JSON.parse(init.body),
    };
    calls.push(call);
    const queue = queues.get(endpoint) ?? [];
    const reply = queue.length ? queue.shift() : defaults.get(endpoint) ?? { status: 404, body: { message: 'no such endpoint' } };
    const answer = typeof reply === 'function' ? await reply(call) : reply;
    if (init.signal?.aborted) throw new DOMException('aborted', 'AbortError');
    if (answer instanceof Error) throw answer;
    const { status = 200, body } = answer;
    return new Response(body === undefined ? null : JSON.stringify(body), { status, headers: { 'content-type': 'application/json' } });
  }

  return {
    transport,
    calls,
    callsTo: (endpoint) => calls.filter((c) => c.endpoint === endpoint),
    // Answers the next calls to the endpoint, one reply each.
    reply(endpoint, ...replies) {
      if (!queues.has(endpoint)) queues.set(endpoint, []);
      queues.get(endpoint).push(...replies);
      return this;
    },
    // Answers every call the queue does not.
    byDefault(endpoint, reply) {
      defaults.set(endpoint, reply);
      return this;
    },
    // The next call waits until the test answers it.
    hold(endpoint) {
      let answer;
      const arrived = new Promise((resolveArrived) => {
        this.reply(endpoint, () => {
          resolveArrived();
          return new Promise((resolve) => { answer = resolve; });
        });
      });
      return { arrived, answer: (reply) => answer(reply) };
    },
  };
}
