// CPU time of each process of a program's tree over a window, grouped by the
// job the process does for the program: window (the program's own process),
// page (web content), network, gpu (chromium's compositor process) and other.
import { readFile } from 'node:fs/promises';
import { processTree } from '../startup/process-memory.mjs';

const TICKS_PER_SECOND = 100; // USER_HZ on Linux

async function processCpu(pid) {
  const [stat, cmdline] = await Promise.all([
    readFile(`/proc/${pid}/stat`, 'utf8'),
    readFile(`/proc/${pid}/cmdline`, 'utf8'),
  ]);
  // The command name may hold spaces and parentheses: read after the last ')'.
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
  // Chromium rewrites its processes' titles into one line: split on spaces too.
  return { pid, name, args: cmdline.split(/[\0 ]/), ms: ((Number(fields[11]) + Number(fields[12])) * 1000) / TICKS_PER_SECOND };
}

// The job of one process: WebKitGTK names its helpers, chromium passes --type.
export function roleOf({ pid, name, args }, rootPid) {
  if (pid === rootPid) return 'window';
  if (/WebKitWebProces/.test(name)) return 'page';
  if (/WebKitNetworkPr/.test(name)) return 'network';
  const type = args.find((a) => a.startsWith('--type='))?.slice(7);
  if (type === 'renderer') return 'page';
  if (type === 'gpu-process') return 'gpu';
  if (type === 'utility' && args.some((a) => a.includes('network.mojom.NetworkService'))) return 'network';
  return 'other';
}

async function snapshot(rootPid) {
  const list = new Map();
  for (const pid of await processTree(rootPid)) {
    try {
      list.set(pid, await processCpu(pid));
    } catch {
      // Gone while we looked.
    }
  }
  return list;
}

// Starts a window now; end() returns the share of one core (percent) of the
// whole tree and of each role over the wall-clock time between the two.
// A process started inside the window counts from zero.
export async function cpuWindow(rootPid) {
  const before = await snapshot(rootPid);
  const started = process.hrtime.bigint();
  return {
    async end() {
      const after = await snapshot(rootPid);
      const wallMs = Number(process.hrtime.bigint() - started) / 1e6;
      const byRole = { window: 0, page: 0, network: 0, gpu: 0, other: 0 };
      for (const [pid, now] of after) {
        const spent = now.ms - (before.get(pid)?.ms ?? 0);
        byRole[roleOf(now, rootPid)] += spent;
      }
      const share = (ms) => Math.round((ms / wallMs) * 10000) / 100;
      const total = Object.values(byRole).reduce((a, b) => a + b, 0);
      return {
        wallMs: Math.round(wallMs),
        total: share(total),
        byRole: Object.fromEntries(Object.entries(byRole).map(([role, ms]) => [role, share(ms)])),
      };
    },
  };
}
