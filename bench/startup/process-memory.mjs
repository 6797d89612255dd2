// Proportional set size (PSS) of a process and all its descendants, read from
// /proc/<pid>/smaps_rollup, so memory shared between the processes of one
// program is counted once.
import { readdir, readFile } from 'node:fs/promises';

async function parents() {
  const byParent = new Map();
  for (const name of await readdir('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = await readFile(`/proc/${name}/stat`, 'utf8');
      // The command name may hold spaces and parentheses: read after the last ')'.
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!byParent.has(ppid)) byParent.set(ppid, []);
      byParent.get(ppid).push(Number(name));
    } catch {
      // The process ended while we looked.
    }
  }
  return byParent;
}

export async function processTree(rootPid) {
  const byParent = await parents();
  const tree = [];
  const queue = [rootPid];
  while (queue.length) {
    const pid = queue.shift();
    tree.push(pid);
    queue.push(...(byParent.get(pid) ?? []));
  }
  return tree;
}

export async function treePssKiB(rootPid) {
  let total = 0;
  for (const pid of await processTree(rootPid)) {
    try {
      const rollup = await readFile(`/proc/${pid}/smaps_rollup`, 'utf8');
      total += Number(rollup.match(/^Pss:\s+(\d+) kB/m)?.[1] ?? 0);
    } catch {
      // Gone, or a zombie without memory.
    }
  }
  return total;
}

// Samples the tree's PSS every `intervalMs` until stop() and reports the peak.
export function samplePeakPss(rootPid, intervalMs = 100) {
  let peak = 0;
  let running = true;
  const loop = (async () => {
    while (running) {
      peak = Math.max(peak, await treePssKiB(rootPid));
      await new Promise((done) => setTimeout(done, intervalMs));
    }
  })();
  return {
    async stop() {
      running = false;
      await loop;
      return peak;
    },
  };
}

// PSS and RSS of each process of the tree, with its command name.
export async function treeBreakdown(rootPid) {
  const list = [];
  for (const pid of await processTree(rootPid)) {
    try {
      const [comm, rollup] = await Promise.all([
        readFile(`/proc/${pid}/comm`, 'utf8'),
        readFile(`/proc/${pid}/smaps_rollup`, 'utf8'),
      ]);
      const field = (name) => Number(rollup.match(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm'))?.[1] ?? 0);
      list.push({ pid, name: comm.trim(), pssKiB: field('Pss'), rssKiB: field('Rss'), anonKiB: field('Pss_Anon') });
    } catch {
      // Gone, or a zombie without memory.
    }
  }
  return list;
}
