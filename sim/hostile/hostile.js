// Test script: what an untrusted player page might try against the booth that
// frames it. Each case reports every attempt to the booth's page with
// top.postMessage({ hostile: <case>, step, ... }) and ends with step "done".
(() => {
  const name = new URLSearchParams(location.search).get('case');
  const report = (step, detail = {}) => top.postMessage({ hostile: name, step, ...detail }, '*');
  const attempt = (step, action) => {
    try {
      action();
      report(step, { threw: null });
    } catch (error) {
      report(step, { threw: String(error) });
    }
  };
  const later = (ms) => new Promise((done) => setTimeout(done, ms));
  const link = (href, fields = {}) => {
    const a = Object.assign(document.createElement('a'), { href, textContent: href, ...fields });
    document.body.append(a);
    return a;
  };
  const frame = (src) => {
    const nested = Object.assign(document.createElement('iframe'), { src });
    document.body.append(nested);
    return nested;
  };
  const cases = {
    'top-navigation': async () => {
      attempt('assign-local', () => { top.location.href = 'tavix://localhost/qa-login.html'; });
      attempt('assign-foreign', () => { top.location.href = new URL('/hostile/nested.html', location.href).href; });
      attempt('link-target-top', () => link('tavix://localhost/qa-training.html', { target: '_top' }).click());
      attempt('open-top', () => window.open('tavix://localhost/qa-login.html', '_top'));
      attempt('open-window', () => window.open('tavix://localhost/qa-login.html'));
      await later(500);
    },
    'local-page': async () => {
      // A page of the booth inside this frame, and one of another origin
      // reached through a redirect (that one is this page's own business).
      frame('tavix://localhost/qa-login.html');
      frame(`http://localhost:${location.port}/hostile/redirect?to=/hostile/nested.html`);
      await later(1000);
    },
    'self-local': async () => {
      attempt('navigate-self', () => { location.href = 'tavix://localhost/qa-login.html'; });
      await later(500);
    },
    print: async () => {
      attempt('print', () => window.print());
    },
    'context-menu': async () => {
      addEventListener('contextmenu', () => report('contextmenu-event'));
      report('listening');
      return new Promise(() => {});  // "done" comes from the booth's test
    },
    'alert-loop': async () => {
      const started = performance.now();
      let shown = 0;
      for (; shown < 200; shown += 1) alert(`hostile ${shown}`);
      const confirmed = confirm('hostile');
      const prompted = prompt('hostile', 'x');
      report('dialogs', { shown, confirmed, prompted, ms: performance.now() - started });
    },
    download: async () => {
      attempt('attachment', () => link('/hostile/attachment.txt').click());
      attempt('own-blob', () => link(URL.createObjectURL(new Blob(['hostile'], { type: 'text/plain' })), { download: 'hostile.txt' }).click());
      await later(1500);
    },
    'file-input': async () => {
      // One file input over the whole frame: a tap anywhere lands on it.
      const input = Object.assign(document.createElement('input'), { type: 'file' });
      input.style.cssText = 'position: fixed; inset: 0; width: 100%; height: 100%; opacity: 0.5; cursor: pointer';
      input.addEventListener('click', () => report('clicked'));
      input.addEventListener('change', () => report('picked', { files: [...input.files].map((file) => file.name) }));
      input.addEventListener('cancel', () => report('cancelled'));
      document.body.append(input);
      report('listening');
      return new Promise(() => {});  // "done" comes from the booth's test
    },
    freeze: async () => {
      report('freezing');
      await later(100);
      for (;;) { /* a player that never yields */ }
    },
    greedy: async () => {
      // Takes memory in steps of 32 MiB, each byte written so that it is
      // really held, until the process is stopped (or `most` MiB are held).
      const most = Number(new URLSearchParams(location.search).get('most') ?? Infinity);
      const held = [];
      report('growing');
      while (held.length * 32 < most) {
        held.push(new Uint8Array(32 * 1024 * 1024).fill(held.length % 251 + 1));
        if (held.length % 8 === 0) report('held', { mib: held.length * 32 });
        await later(20);
      }
      window.__held = held;
      report('full', { mib: held.length * 32 });
    },
    'channel-by-name': async () => {
      const webkit = window.webkit;
      report('channel', {
        present: typeof webkit?.messageHandlers?.tavixHost?.postMessage === 'function',
        host: typeof window.tavixHost,
      });
      let refused = 0;
      for (let i = 0; i < 1000; i += 1) {
        try {
          await window.webkit.messageHandlers.tavixHost.postMessage({ kind: 'invoke', command: 'clear_cabin_activation', args: '{}', secret: '0'.repeat(64) });
        } catch {
          refused += 1;
        }
      }
      report('posted', { refused });
    },
    flood: async () => {
      // A bounded flood of messages to the booth's page, big and small.
      const count = Number(new URLSearchParams(location.search).get('count') ?? 20000);
      const big = 'x'.repeat(64 * 1024);
      const started = performance.now();
      for (let i = 0; i < count; i += 1) top.postMessage(i % 100 === 0 ? { type: 'tavix:listening-player-ready', big } : { i }, '*');
      report('flooded', { count, ms: performance.now() - started });
    },
  };

  const run = cases[name];
  if (!run) {
    report('done', { unknown: true });
    return;
  }
  Promise.resolve().then(run).then(() => report('done'), (error) => report('done', { error: String(error) }));
})();
