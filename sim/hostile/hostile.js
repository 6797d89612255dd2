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
  // The bridge channel the engine exposes to every frame, and what it answers.
  const channel = window.webkit?.messageHandlers?.tavixHost;
  const post = async (step, message) => {
    const started = performance.now();
    try {
      const answer = String(await channel.postMessage(message));
      report(step, { answer, ms: performance.now() - started });
    } catch (error) {
      report(step, { error: String(error), ms: performance.now() - started });
    }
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
    'guessed-secret': async () => {
      report('channel', { present: typeof channel?.postMessage === 'function' });
      const clear = { kind: 'invoke', command: 'clear_cabin_activation', args: '{}' };
      await post('zeros', { ...clear, secret: '0'.repeat(64) });
      await post('letters', { ...clear, secret: 'a'.repeat(64) });
      await post('none', clear);
      await post('text', 'clear_cabin_activation');
      await post('window', { kind: 'setFullscreen', enabled: true, secret: 'f'.repeat(64) });
    },
    oversized: async () => {
      const big = 'x'.repeat(8 * 1024 * 1024);
      await post('text', big);
      await post('args', { kind: 'invoke', command: 'load_cabin_activation', args: big, secret: '0'.repeat(64) });
      await post('secret', { kind: 'invoke', command: 'load_cabin_activation', secret: big });
      await post('members', { kind: 'invoke', command: 'load_cabin_activation', secret: '0'.repeat(64), ...Object.fromEntries(Array.from({ length: 50000 }, (_, i) => [`m${i}`, i])) });
    },
  };

  const run = cases[name];
  if (!run) {
    report('done', { unknown: true });
    return;
  }
  Promise.resolve().then(run).then(() => report('done'), (error) => report('done', { error: String(error) }));
})();
