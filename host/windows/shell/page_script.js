// The booth's page-to-host bridge on Windows, around WebView2's
// window.chrome.webview. The host adds it to every document the web view
// creates; it does its work only in the top frame of a page of the local
// origin. It publishes the same frozen global `tavixHost` as on Linux
// (host/bridge/README.md). The host fills in the two placeholders when it
// starts.
(() => {
  'use strict';
  if (window.top !== window || location.protocol !== 'tavix:' || location.host !== 'localhost') return;
  const webview = window.chrome && window.chrome.webview;
  if (!webview || typeof webview.postMessage !== 'function') return;
  const secret = __TAVIX_BRIDGE_SECRET__;
  const app = Object.freeze(__TAVIX_APP__);
  // Captured now, so later changes to the page's globals cannot reroute calls.
  const post = webview.postMessage.bind(webview);
  const listen = webview.addEventListener.bind(webview);
  const stringify = JSON.stringify;
  const text = String;
  const pending = new Map();
  let nextId = 1;

  // Answers come back as {id, ok, value | error}.
  listen('message', (event) => {
    const reply = event.data;
    if (!reply || typeof reply !== 'object' || typeof reply.id !== 'number') return;
    const waiting = pending.get(reply.id);
    if (!waiting) return;
    pending.delete(reply.id);
    if (reply.ok === true) waiting.resolve(reply.value);
    else waiting.reject(text(reply.error));
  });

  const argumentText = (args) => {
    try {
      return stringify(args === undefined || args === null ? {} : args);
    } catch {
      return undefined;
    }
  };

  // One message is "<id>:<secret>:<JSON>", so that the host checks the secret
  // and the size before it reads any of the request.
  const send = (request) =>
    new Promise((resolve, reject) => {
      const id = nextId++;
      pending.set(id, { resolve, reject });
      post(`${id}:${secret}:${stringify(request)}`);
    });

  const tavixHost = Object.freeze({
    invoke: (command, args) => send({ kind: 'invoke', command, args: argumentText(args) }),
    setFullscreen: (enabled) => send({ kind: 'setFullscreen', enabled }).then(() => undefined),
    windowState: () => send({ kind: 'windowState' }),
    app,
  });
  Object.defineProperty(window, 'tavixHost', {
    value: tavixHost,
    writable: false,
    enumerable: false,
    configurable: false,
  });
  // The page never prints (the browser's print keys are off as well).
  window.print = () => {};
})();
