// An in-process stand-in for the cloud device API, as an HTTP transport.
// Each endpoint answers from its queue of scripted replies, else its default;
// a held reply lets a test decide when (and how) it is answered.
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

const json = (status, body) =>
  new Response(body === undefined ? '' : JSON.stringify(body), { status, headers: { 'content-type': 'application/json' } });

export function fakeCloud() {
  const queues = new Map();
  const defaults = new Map();
  const calls = [];

  function endpointOf(url) {
    const { pathname } = new URL(url);
    return ENDPOINTS.find(([, pattern]) => pattern.test(pathname))?.[0] ?? 'unknown';
  }

  async function transport(url, init = {}) {
    const endpoint = endpointOf(url);
    const headers = new Headers(init.headers);
    calls.push({ endpoint, url, method: init.method, body: init.body, headers });
    const queue = queues.get(endpoint) ?? [];
    const reply = queue.length ? queue.shift() : defaults.get(endpoint) ?? { status: 404, body: { message: 'no such endpoint' } };
    const answer = typeof reply === 'function' ? await reply({ url, init }) : reply;
    if (answer instanceof Error) throw answer;
    return json(answer.status, answer.body);
  }

  return {
    transport,
    calls,
    callsTo: (endpoint) => calls.filter((c) => c.endpoint === endpoint),
    // Answers the next call to the endpoint with { status, body }, an Error
    // (network failure) or a function returning either.
    reply(endpoint, ...replies) {
      if (!queues.has(endpoint)) queues.set(endpoint, []);
      queues.get(endpoint).push(...replies);
    },
    byDefault(endpoint, reply) { defaults.set(endpoint, reply); },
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
