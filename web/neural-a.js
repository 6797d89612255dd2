// Dark "neural" theme layer: brain scenes with a softly blinking synapse
// canvas, the slogan on the QR screen and one motion toggle.
// Presentation only: no network, no storage, no host calls, no timers; the
// canvases are drawn from animation frames within a fixed frame budget and
// a fixed number of points, so nothing accumulates over a long day.
(function () {
  'use strict';

  var THEME = 'A-green';
  var SLOGAN = '把单词“存”如大脑！';
  var REDUCED_MOTION = '(prefers-reduced-motion: reduce)';
  var DECORATIONS = '.na-home-banner, .na-brain, .na-motion-toggle';
  var FRAME_BUDGET_MS = 48; // at most one drawing per 48 ms: 21 drawings a second
  var MAX_FPS = 21;
  var POINTS = 24;
  var GOLDEN_ANGLE = 2.39996;
  var MAX_PIXEL_RATIO = 1.5;

  var doc = document;
  var win = window;
  var body = doc.body;
  if (!body) return;

  var earlier = win.__naVisualController;
  if (earlier && typeof earlier.dispose === 'function') {
    try { earlier.dispose(); } catch (err) { /* an older layer's fault must not stop this one */ }
  }
  Array.prototype.forEach.call(doc.querySelectorAll(DECORATIONS), function (el) { el.remove(); });

  body.classList.add('neural-a');

  var clientKind = doc.getElementById('waiting') ? 'cabin'
    : doc.getElementById('publicLoginForm') ? 'cloud'
    : 'platform';
  body.setAttribute('data-neural-client', clientKind);

  /** @type {HTMLCanvasElement[]} */
  var canvases = [];
  /** @type {Map<HTMLCanvasElement, boolean>} */
  var visible = new Map(); // canvas -> whether it intersects the viewport
  var manualPause = false;
  var pageHidden = false; // set by pagehide, cleared by pageshow
  var frameId = 0;
  var lastDraw = -Infinity;
  var frames = 0;
  /** @type {HTMLButtonElement[]} */
  var toggles = [];

  /**
   * @template {keyof HTMLElementTagNameMap} K
   * @param {K} tag
   * @param {string} [className]
   * @returns {HTMLElementTagNameMap[K]}
   */
  function element(tag, className) {
    var el = doc.createElement(tag);
    if (className) el.className = className;
    return el;
  }

  /** @param {string} [extraClass] */
  function brainScene(extraClass) {
    var scene = element('div', extraClass ? 'na-brain ' + extraClass : 'na-brain');
    scene.setAttribute('aria-hidden', 'true');
    scene.appendChild(element('div', 'na-orbit na-orbit-one'));
    scene.appendChild(element('div', 'na-orbit na-orbit-two'));
    scene.appendChild(element('div', 'na-brain-image'));
    var canvas = element('canvas', 'na-synapses');
    scene.appendChild(canvas);
    canvases.push(canvas);
    return scene;
  }

  if (clientKind === 'cabin') {
    var copy = doc.querySelector('#waiting .waiting-copy');
    if (copy) {
      copy.prepend(brainScene());
      var title = copy.querySelector('h1, h2');
      if (title) {
        title.textContent = SLOGAN;
        title.classList.add('na-slogan');
      }
    }
  }

  ['#studentHome', '.admin-stage'].forEach(function (selector) {
    var host = doc.querySelector(selector);
    if (!host) return;
    var banner = element('div', 'na-home-banner');
    var strong = element('strong');
    strong.textContent = SLOGAN;
    banner.appendChild(strong);
    banner.appendChild(brainScene());
    host.prepend(banner);
  });

  var memorizeHeader = doc.querySelector('#memorizeView .memorize-view-header');
  if (memorizeHeader) memorizeHeader.appendChild(brainScene('na-learning-scene'));

  function makeToggle() {
    var toggle = element('button', 'na-motion-toggle');
    toggle.type = 'button';
    toggle.textContent = '静态';
    toggle.setAttribute('aria-pressed', 'false');
    toggle.setAttribute('aria-label', '关闭背景动效');
    toggle.addEventListener('click', function () {
      manualPause = !manualPause;
      sync();
    });
    toggles.push(toggle);
    return toggle;
  }

  var headerHost = clientKind === 'cabin'
    ? doc.querySelector('.header-actions')
    : doc.querySelector('.topbar') || doc.querySelector('header');
  if (headerHost) headerHost.appendChild(makeToggle());
  var homeBanner = doc.querySelector('#studentHome .na-home-banner');
  if (homeBanner) homeBanner.appendChild(makeToggle());

  var reducedMotion = typeof win.matchMedia === 'function' ? win.matchMedia(REDUCED_MOTION) : null;

  function prefersReducedMotion() {
    return Boolean(reducedMotion && reducedMotion.matches);
  }

  // ---- canvas drawing ----

  function pixelRatio() {
    return Math.min(win.devicePixelRatio || 1, MAX_PIXEL_RATIO);
  }

  /** @param {HTMLCanvasElement} canvas */
  function resizeCanvas(canvas) {
    var ratio = pixelRatio();
    var width = Math.max(0, Math.round(canvas.clientWidth * ratio));
    var height = Math.max(0, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
  }

  function resizeAll() {
    canvases.forEach(resizeCanvas);
  }

  /** @param {HTMLCanvasElement} canvas */
  function isOnScreen(canvas) {
    if (visible.has(canvas)) return visible.get(canvas);
    if (!canvas.isConnected) return false;
    var box = canvas.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && box.bottom > 0 && box.right > 0 &&
      box.top < win.innerHeight && box.left < win.innerWidth;
  }

  /**
   * @param {HTMLCanvasElement} canvas
   * @param {number} t frame time, ms
   */
  function drawCanvas(canvas, t) {
    var width = canvas.width;
    var height = canvas.height;
    if (!width || !height) return;
    var ctx = canvas.getContext('2d');
    if (!ctx) return;
    ctx.clearRect(0, 0, width, height);
    var cx = width / 2;
    var cy = height / 2;
    var dot = Math.max(1, 0.002 * width);
    ctx.lineWidth = 0.6;
    for (var n = 0; n < POINTS; n += 1) {
      var angle = n * GOLDEN_ANGLE;
      var radius = 0.16 + (n % 7) * 0.039;
      var x = cx + Math.cos(angle) * radius * width;
      var y = cy + Math.sin(angle) * radius * height * 0.9;
      var alpha = 0.12 + 0.6 * Math.max(0, Math.sin(t * 0.00065 + n));
      if (n % 3 === 0) {
        ctx.strokeStyle = 'rgba(150, 248, 220, ' + (alpha * 0.23).toFixed(3) + ')';
        ctx.beginPath();
        ctx.moveTo(x, y);
        ctx.lineTo(cx, cy);
        ctx.stroke();
      }
      ctx.fillStyle = 'rgba(150, 248, 220, ' + alpha.toFixed(3) + ')';
      ctx.beginPath();
      ctx.arc(x, y, dot, 0, Math.PI * 2);
      ctx.fill();
    }
  }

  /** @param {number} t frame time, ms */
  function onFrame(t) {
    frameId = 0;
    if (!shouldRun()) return;
    if (t - lastDraw >= FRAME_BUDGET_MS) {
      lastDraw = t;
      frames += 1;
      canvases.forEach(function (canvas) {
        if (isOnScreen(canvas)) drawCanvas(canvas, t);
      });
    }
    frameId = win.requestAnimationFrame(onFrame);
  }

  function shouldRun() {
    return !manualPause && !prefersReducedMotion() && doc.hidden !== true && !pageHidden &&
      canvases.length > 0 && typeof win.requestAnimationFrame === 'function';
  }

  function stopLoop() {
    if (frameId && typeof win.cancelAnimationFrame === 'function') win.cancelAnimationFrame(frameId);
    frameId = 0;
  }

  function startLoop() {
    if (frameId || !shouldRun()) return;
    resizeAll();
    frameId = win.requestAnimationFrame(onFrame);
  }

  /** @type {IntersectionObserver | null} */
  var observer = null;
  if (typeof win.IntersectionObserver === 'function') {
    var watcher = new win.IntersectionObserver(function (entries) {
      entries.forEach(function (entry) {
        if (entry.target instanceof HTMLCanvasElement) visible.set(entry.target, entry.isIntersecting);
      });
    });
    canvases.forEach(function (canvas) { watcher.observe(canvas); });
    observer = watcher;
  }

  // ---- motion sync ----

  function sync() {
    var paused = manualPause || prefersReducedMotion();
    body.classList.toggle('na-motion-paused', paused || doc.hidden === true);
    toggles.forEach(function (toggle) {
      toggle.textContent = paused ? '动态' : '静态';
      toggle.setAttribute('aria-pressed', paused ? 'true' : 'false');
      toggle.setAttribute('aria-label', paused ? '开启背景动效' : '关闭背景动效');
    });
    if (shouldRun()) startLoop();
    else stopLoop();
  }

  function onPageShow() {
    pageHidden = false;
    sync();
  }

  function onPageHide() {
    pageHidden = true;
    stopLoop();
  }

  /**
   * @param {MediaQueryList | null} list
   * @param {() => void} handler
   * @param {boolean} add
   */
  function listenToMedia(list, handler, add) {
    if (!list) return;
    if (typeof list.addEventListener === 'function') {
      list[add ? 'addEventListener' : 'removeEventListener']('change', handler);
    } else if (typeof list.addListener === 'function') {
      list[add ? 'addListener' : 'removeListener'](handler);
    }
  }

  doc.addEventListener('visibilitychange', sync);
  listenToMedia(reducedMotion, sync, true);
  win.addEventListener('pageshow', onPageShow);
  win.addEventListener('pagehide', onPageHide);
  win.addEventListener('resize', resizeAll);

  win.__naVisualController = {
    dispose: function () {
      doc.removeEventListener('visibilitychange', sync);
      listenToMedia(reducedMotion, sync, false);
      win.removeEventListener('pageshow', onPageShow);
      win.removeEventListener('pagehide', onPageHide);
      win.removeEventListener('resize', resizeAll);
      if (observer) observer.disconnect();
      stopLoop();
    },
  };

  win.VELMO_VISUAL_DIAGNOSTICS = function () {
    return {
      theme: THEME,
      canvases: canvases.length,
      frames: frames,
      paused: frameId === 0,
      maxFps: MAX_FPS,
      maxNodesPerCanvas: POINTS,
    };
  };

  sync();
})();
