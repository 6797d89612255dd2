// Gives the booth's window an exact inner size, out of its maximized state.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export async function sizeWindow(booth, width, height) {
  const id = String(booth.xid);
  // The window manager may still be maximizing the new window: ask again until it holds.
  for (let i = 0; i < 10; i++) {
    await run('wmctrl', ['-i', '-r', id, '-b', 'remove,maximized_vert,maximized_horz']);
    await run('xdotool', ['windowsize', id, String(width), String(height)]);
    for (let j = 0; j < 10; j++) {
      await sleep(100);
      if (await booth.evaluate(`innerWidth === ${width} && innerHeight === ${height}`)) return;
    }
  }
  throw new Error(`the window did not take ${width}×${height}: ${await booth.evaluate('`${innerWidth}×${innerHeight}`')}`);
}
