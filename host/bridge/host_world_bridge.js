// The booth's page-to-host bridge, host side in the page: injected by the
// host into the top frame of pages of the local origin, in a script world of
// the host's own. Only this world sees the host's message channel
// (window.webkit.messageHandlers.tavixHost) and this run's secret; no page
// script and no frame does. It hands the page's half of the bridge
// (page_bridge.js) one private MessagePort and carries each call from that
// port to the host with the secret added, and the host's answer back.
// The host fills in the placeholder when it starts.
(() => {
  'use strict';
  const secret = __TAVIX_BRIDGE_SECRET__;
  if (window.top !== window) return;
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tavixHost;
  if (!channel || typeof channel.postMessage !== 'function') return;
  const post = channel.postMessage.bind(channel);
  const text = String;
  const { port1, port2 } = new MessageChannel();

  port1.onmessage = async ({ data }) => {
    if (typeof data !== 'object' || data === null || typeof data.request !== 'object' || data.request === null) return;
    const { id, request } = data;
    let reply;
    try {
      reply = { id, answer: text(await post({ ...request, secret })) };
    } catch (failure) {
      reply = { id, failure: text(failure && typeof failure === 'object' && 'message' in failure ? failure.message : failure) };
    }
    port1.postMessage(reply);
  };
  window.postMessage('tavix-host-bridge', '*', [port2]);

  // The player frame's address as the page sets it: the host hears when a
  // visit's player is loaded and when the frame is blanked at the visit's end.
  const frames = window.webkit.messageHandlers.tavixPlayerFrame;
  if (!frames || typeof frames.postMessage !== 'function') return;
  const tellHost = frames.postMessage.bind(frames);
  document.addEventListener('DOMContentLoaded', () => {
    const frame = document.getElementById('wordLab');
    if (!frame) return;
    let wasBlank = null;
    new MutationObserver(() => {
      const address = frame.getAttribute('src') ?? '';
      const blank = address === '' || address === 'about:blank';
      if (blank === wasBlank) return;
      wasBlank = blank;
      tellHost(blank ? 'blank' : 'player');
    }).observe(frame, { attributes: true, attributeFilter: ['src'] });
  }, { once: true });
})();
