// Builds the floor program (floor/floor.cpp) next to the booth build under
// test, with pkg-config, when it is missing or older than its source, and
// starts it the way the benchmark starts the booth.
import { execFile, spawn } from 'node:child_process';
import { mkdir, stat } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const run = promisify(execFile);
const source = resolve(dirname(fileURLToPath(import.meta.url)), 'floor', 'floor.cpp');

const modified = (path) => stat(path).then((s) => s.mtimeMs, () => -1);

export async function ensureFloor(buildDir) {
  const binary = join(buildDir, 'bench', 'tavix-floor');
  if ((await modified(binary)) > (await modified(source))) return binary;
  await mkdir(dirname(binary), { recursive: true });
  const { stdout: flags } = await run('pkg-config', ['--cflags', '--libs', 'webkit2gtk-4.1']);
  await run('c++', ['-std=c++23', '-O2', '-Wall', '-Wextra', source, ...flags.trim().split(/\s+/), '-o', binary]);
  return binary;
}

// Starts the floor on `webFolder` with the environment the booth driver gives
// the booth. Resolves the page's timing once loaded; marks and requests are
// collected as they arrive.
export function launchFloor(binary, webFolder, env) {
  const child = spawn(binary, [webFolder], { env, stdio: ['ignore', 'pipe', 'ignore'] });
  const marks = {};
  const requests = [];
  let buffer = '';
  const timing = new Promise((done, fail) => {
    child.on('exit', (code, signal) => fail(new Error(`floor exited early (code ${code}, signal ${signal})`)));
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (chunk) => {
      buffer += chunk;
      let newline;
      while ((newline = buffer.indexOf('\n')) >= 0) {
        const message = JSON.parse(buffer.slice(0, newline));
        buffer = buffer.slice(newline + 1);
        if (message.mark) marks[message.mark] = message.ms;
        if (message.request) requests.push({ uri: message.request, ms: message.ms });
        if (message.timing !== undefined) done(message.timing);
      }
    });
  });
  timing.catch(() => {});
  const exited = new Promise((done) => child.on('exit', done));
  return {
    child,
    timing,
    marks,
    requests,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    },
  };
}
