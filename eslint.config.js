// Lint of the booth's JavaScript: the web interface, the simulator, the
// course builders, the tools and the tests. Beyond the recommended rules it
// keeps the module graph free of circles and the controller's features apart:
// a feature reaches another only through the core's seams (ctx.hooks), so
// each can be read, tested and changed on its own.
import js from '@eslint/js';
import importPlugin from 'eslint-plugin-import';
import globals from 'globals';

const controller = './web/controller';
const features = ['enrollment', 'handoff', 'session', 'player'].map((name) => `${controller}/${name}`);
const acceptance = './web/interface/acceptance';
const composition = [`${controller}/wiring.js`, `${controller}/main.js`];

// Each feature (and the acceptance) may import the core, the screen helpers
// and the lessons; never another feature, nor the modules that join them.
const featureZones = [...features, acceptance].map((target) => ({
  target,
  from: [...features, acceptance, ...composition].filter((from) => from !== target),
  message: 'A feature reaches another feature only through ctx.hooks (web/controller/core/context.js).',
}));

const boundaryZones = [
  ...featureZones,
  {
    target: `${controller}/core`,
    from: [...features, acceptance, ...composition],
    message: 'The core imports no feature; features fill its seams (ctx.hooks).',
  },
  {
    target: './web/interface/*.js',
    from: [controller, acceptance],
    message: 'The screen helpers know nothing of the controller or the acceptance.',
  },
  {
    target: './web/lessons',
    from: [controller, './web/interface'],
    message: 'The lesson checks are pure and stand alone.',
  },
];

export default [
  {
    ignores: ['node_modules/**', 'build*/**', 'artifacts/**', '.cache/**', 'host/**', 'bench/**', 'kiosk/**', 'packaging/**'],
  },
  js.configs.recommended,
  importPlugin.flatConfigs.recommended,
  {
    languageOptions: {
      ecmaVersion: 2024,
      sourceType: 'module',
      globals: { ...globals.node },
    },
    settings: {
      // The QR encoder module is compiled by the build and aliased in by esbuild.
      'import/core-modules': ['tavix-qrencode'],
    },
    rules: {
      'import/no-cycle': ['error', { ignoreExternal: true }],
      'import/no-self-import': 'error',
      'import/no-useless-path-segments': 'error',
      'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none', ignoreRestSiblings: true }],
      // What .editorconfig asks of every text file, checked for the JavaScript.
      'eol-last': 'error',
      'no-trailing-spaces': 'error',
      'linebreak-style': ['error', 'unix'],
      'no-tabs': 'error',
    },
  },
  {
    files: ['web/**/*.js'],
    languageOptions: { globals: { ...globals.browser } },
    rules: {
      'import/no-restricted-paths': ['error', { zones: boundaryZones }],
    },
  },
  {
    // Code that runs in a page: the simulator's served pages and the
    // functions the browser tests hand to the page they drive.
    files: ['sim/**', 'tests/e2e/**'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
  {
    // The theme layer is two classic scripts, run before the interface script.
    files: ['web/bluewhite.js', 'web/neural-a.js'],
    languageOptions: { sourceType: 'script' },
  },
];
