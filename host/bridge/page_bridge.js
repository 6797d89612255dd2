// The booth's page-to-host bridge, page side: injected by the host into the
// top frame of pages of the local origin before any page script runs. It
// publishes the frozen global `tavixHost`; see host/bridge/README.md for the
// contract. The host's channel itself is not in this script world: the
// bridge's other half (host_world_bridge.js) holds it in a world of the
// host's own and hands this script a private MessagePort, once, at the start
// of the document. The host fills in the placeholder when it starts.
(() => {
  'use strict';
  const app = Object.freeze(__TAVIX_APP__);
  if (window.top !== window) return;
  // Captured now, so later changes to the page's globals cannot reroute calls.
  const parse = JSON.parse;
  const stringify = JSON.stringify;
  const text = String;
  const self = window;
  const waiting = new Map();
  const queued = [];
  let port = null;
  let nextId = 1;

  const settle = ({ data }) => {
    const call = data && waiting.get(data.id);
    if (!call) return;
    waiting.delete(data.id);
    if ('failure' in data) call.reject(text(data.failure));
    else call.resolve(data.answer);
  };
  // The port comes from this very window (the host's world posts it), never
  // from a frame; the first one is taken and the page never sees it.
  const take = (event) => {
    if (port || event.source !== self || event.data !== 'tavix-host-bridge' || event.ports.length !== 1) return;
    event.stopImmediatePropagation();
    removeEventListener('message', take, true);
    port = event.ports[0];
    port.onmessage = settle;
    for (const message of queued.splice(0)) port.postMessage(message);
  };
  addEventListener('message', take, true);

  // The arguments travel as JSON text; none given (undefined or null) is an
  // empty object. A value JSON cannot write (a BigInt, a cycle) travels as
  // nothing, and the host answers with its argument failure naming the
  // command.
  const argumentText = (args) => {
    try {
      return stringify(args === undefined || args === null ? {} : args);
    } catch {
      return undefined;
    }
  };

  const send = (request) =>
    new Promise((resolve, reject) => {
      const id = nextId;
      nextId += 1;
      const message = { id, request };
      waiting.set(id, { resolve, reject });
      try {
        if (port) port.postMessage(message);
        else queued.push(structuredClone(message));
      } catch (failure) {
        waiting.delete(id);
        reject(text(failure && typeof failure === 'object' && 'message' in failure ? failure.message : failure));
      }
    }).then((answer) => {
      const reply = parse(answer);
      if (reply.ok === true) return reply.value;
      throw text(reply.error);
    });

  const tavixHost = Object.freeze({
    invoke: (command, args) => send({ kind: 'invoke', command, args: argumentText(args) }),
    setFullscreen: (enabled) =>
      send({ kind: 'setFullscreen', enabled }).then(() => undefined),
    windowState: () => send({ kind: 'windowState' }),
    app,
  });
  Object.defineProperty(window, 'tavixHost', {
    value: tavixHost,
    writable: false,
    enumerable: false,
    configurable: false,
  });
})();
