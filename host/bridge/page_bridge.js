// The booth's page-to-host bridge, injected by the host into the top frame of
// pages of the local origin before any page script runs. It publishes the
// frozen global `tavixHost`; see host/bridge/README.md for the contract.
// The host fills in the two placeholders when it starts.
(() => {
  'use strict';
  const secret = __TAVIX_BRIDGE_SECRET__;
  const app = Object.freeze(__TAVIX_APP__);
  if (window.top !== window) return;
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tavixHost;
  if (!channel || typeof channel.postMessage !== 'function') return;
  // Captured now, so later changes to the page's globals cannot reroute calls.
  const post = channel.postMessage.bind(channel);
  const parse = JSON.parse;
  const stringify = JSON.stringify;
  const text = String;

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

  const send = async (request) => {
    let answer;
    try {
      answer = await post({ ...request, secret });
    } catch (failure) {
      throw text(failure && typeof failure === 'object' && 'message' in failure ? failure.message : failure);
    }
    const reply = parse(answer);
    if (reply.ok === true) return reply.value;
    throw text(reply.error);
  };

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
