// Test pages only: a misbehaving player (sim/hostile/) for the booth's
// hostile-player and download tests, served from the cloud origin so that the
// booth frames it like the real player. Loopback callers only.
import { readFile } from 'node:fs/promises';
import { bytesPlan, redirectPlan, textPlan } from './response-plan.mjs';
import { isLoopbackAddress } from './loopback.mjs';

const folder = new URL('../hostile/', import.meta.url);
const files = {
  'player.html': 'text/html; charset=utf-8',
  'nested.html': 'text/html; charset=utf-8',
  'hostile.js': 'text/javascript; charset=utf-8',
};

export function createHostileRoutes() {
  // Returns { endpoint, plan() } for a path it serves, or null.
  function route(req, url) {
    if (!url.pathname.startsWith('/hostile/') || !isLoopbackAddress(req.socket.remoteAddress)) return null;
    const name = url.pathname.slice('/hostile/'.length);
    const plan = async () => {
      if (name === 'attachment.txt') {
        return textPlan(200, 'an attachment from the player\n', 'text/plain; charset=utf-8', {
          'content-disposition': 'attachment; filename="from-the-player.txt"',
        });
      }
      if (name === 'redirect') {
        // Only to another test page of this server.
        const to = url.searchParams.get('to') ?? '';
        return to.startsWith('/hostile/') ? redirectPlan(302, to) : textPlan(400, 'bad redirect\n');
      }
      if (!Object.hasOwn(files, name)) return textPlan(404, 'not found\n');
      return bytesPlan(200, await readFile(new URL(name, folder)), files[name], { 'cache-control': 'no-store' });
    };
    return { endpoint: 'hostile', plan };
  }
  return { route };
}
