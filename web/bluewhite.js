// Blue-and-white theme layer: the brain scenes, the slogan on the QR screen
// and the motion toggles that pause the decorative animation.
// Presentation only: no network, no storage, no host calls, no timers.
// Classic script, so it runs as soon as it is parsed, before the interface
// module wires its handlers.
(function () {
  'use strict';

  var THEME = 'bluewhite';
  var SLOGAN = '把单词“存”入大脑';
  var REDUCED_MOTION = '(prefers-reduced-motion: reduce)';
  var DECORATIONS = '.na-home-banner, .na-brain, .na-motion-toggle';

  var doc = document;
  var win = window;
  var body = doc.body;
  if (!body) return;

  // Running the layer again replaces the earlier decorations instead of
  // adding a second set.
  var earlier = win.__naVisualController;
  if (earlier && typeof earlier.dispose === 'function') {
    try { earlier.dispose(); } catch (err) { /* an older layer's fault must not stop this one */ }
  }
  Array.prototype.forEach.call(doc.querySelectorAll(DECORATIONS), function (el) { el.remove(); });

  body.classList.remove('neural-a');
  body.classList.add('neural-bluewhite');

  var clientKind = doc.getElementById('waiting') ? 'cabin'
    : doc.getElementById('publicLoginForm') ? 'cloud'
    : 'platform';
  body.setAttribute('data-neural-client', clientKind);

  var scenes = 0;
  var manualPause = false;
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
    for (var i = 0; i < 3; i += 1) scene.appendChild(element('i', 'na-pulse'));
    scenes += 1;
    return scene;
  }

  // Cabin: the brain stands over the QR screen's left column, the slogan
  // replaces its title.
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

  var training = doc.getElementById('training');
  if (training) training.appendChild(brainScene('na-training-scene'));

  var memorizeHeader = doc.querySelector('#memorizeView .memorize-view-header');
  if (memorizeHeader) memorizeHeader.appendChild(brainScene('na-learning-scene'));

  // Toggle hosts, in order: header, student home banner, memorise header,
  // training bar.
  var headerHost = clientKind === 'cabin'
    ? doc.querySelector('.header-actions')
    : doc.querySelector('.topbar') || doc.querySelector('header');
  [
    headerHost,
    doc.querySelector('#studentHome .na-home-banner'),
    memorizeHeader,
    doc.querySelector('#training .training-bar'),
  ].forEach(function (host) {
    if (!host) return;
    var toggle = element('button', 'na-motion-toggle');
    toggle.type = 'button';
    toggle.addEventListener('click', function () {
      manualPause = !manualPause;
      sync();
    });
    host.appendChild(toggle);
    toggles.push(toggle);
  });

  var reducedMotion = typeof win.matchMedia === 'function' ? win.matchMedia(REDUCED_MOTION) : null;

  function prefersReducedMotion() {
    return Boolean(reducedMotion && reducedMotion.matches);
  }

  function sync() {
    var paused = manualPause || prefersReducedMotion() || doc.hidden === true;
    body.classList.toggle('na-motion-paused', paused);
    toggles.forEach(function (toggle) {
      toggle.textContent = paused ? '动态' : '静态';
      toggle.setAttribute('aria-pressed', paused ? 'true' : 'false');
      toggle.setAttribute('aria-label', paused ? '开启背景动效' : '关闭背景动效');
    });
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
      // Older engines only know the legacy listener form.
      list[add ? 'addListener' : 'removeListener'](handler);
    }
  }

  doc.addEventListener('visibilitychange', sync);
  listenToMedia(reducedMotion, sync, true);
  win.addEventListener('pageshow', sync);

  win.__naVisualController = {
    dispose: function () {
      doc.removeEventListener('visibilitychange', sync);
      listenToMedia(reducedMotion, sync, false);
      win.removeEventListener('pageshow', sync);
    },
  };

  win.VELMO_VISUAL_DIAGNOSTICS = function () {
    return {
      theme: THEME,
      scenes: scenes,
      canvasCount: 0,
      timers: 0,
      paused: body.classList.contains('na-motion-paused'),
      slogan: SLOGAN,
    };
  };

  sync();
})();
