// Memory and CPU time of a process and all its descendants, from /proc:
// proportional set size (PSS, /proc/<pid>/smaps_rollup), so memory shared
// between the processes of one program is counted once, and user + system
// CPU time (/proc/<pid>/stat).
import { readdir, readFile } from 'node:fs/promises';

const TICKS_PER_SECOND = 100; // USER_HZ on Linux

async function childrenOf(pid) {
  const children = [];
  let tasks;
  try {
    tasks = await readdir(`/proc/${pid}/task`);
  } catch {
    return children; // gone
  }
  for (const task of tasks) {
    try {
      const list = await readFile(`/proc/${pid}/task/${task}/children`, 'utf8');
      for (const child of list.split(' ')) if (child.trim()) children.push(Number(child));
    } catch {
      // The thread ended while we looked.
    }
  }
  return children;
}

export async function processTree(rootPid) {
  const tree = [];
  const queue = [rootPid];
  while (queue.length) {
    const pid = queue.shift();
    tree.push(pid);
    queue.push(...(await childrenOf(pid)));
  }
  return tree;
}

const rollupField = (rollup, name) => Number(rollup.match(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm'))?.[1] ?? 0);

// CPU time (user + system) of one process in ms, its own threads only.
async function cpuMs(pid) {
  const stat = await readFile(`/proc/${pid}/stat`, 'utf8');
  // The command name may hold spaces and parentheses: read after the last ')'.
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return ((Number(fields[11]) + Number(fields[12])) * 1000) / TICKS_PER_SECOND;
}

// PSS and RSS (KiB) and CPU time (ms) summed over the tree.
export async function treeUsage(rootPid) {
  let pssKiB = 0;
  let rssKiB = 0;
  let cpu = 0;
  for (const pid of await processTree(rootPid)) {
    try {
      const [rollup, ms] = await Promise.all([readFile(`/proc/${pid}/smaps_rollup`, 'utf8'), cpuMs(pid)]);
      pssKiB += rollupField(rollup, 'Pss');
      rssKiB += rollupField(rollup, 'Rss');
      cpu += ms;
    } catch {
      // Gone, or a zombie without memory.
    }
  }
  return { pssKiB, rssKiB, cpuMs: cpu };
}

export async function treePssKiB(rootPid) {
  return (await treeUsage(rootPid)).pssKiB;
}

// Samples the tree every `intervalMs` until stop(), which resolves the peak
// PSS and the peak RSS sum (KiB) and the CPU time series [{ at: wall-clock ms, cpuMs }].
// PSS depends on what else runs (pages shared with other programs are charged
// in part); the RSS sum does not, but counts pages shared between the
// program's own processes once per process.
export function sampleTree(rootPid, intervalMs = 100) {
  let peakKiB = 0;
  let peakRssKiB = 0;
  const cpu = [];
  let running = true;
  const loop = (async () => {
    while (running) {
      const usage = await treeUsage(rootPid);
      peakKiB = Math.max(peakKiB, usage.pssKiB);
      peakRssKiB = Math.max(peakRssKiB, usage.rssKiB);
      cpu.push({ at: Date.now(), cpuMs: usage.cpuMs });
      await new Promise((done) => setTimeout(done, intervalMs));
    }
  })();
  return {
    async stop() {
      running = false;
      await loop;
      return { peakKiB, peakRssKiB, cpu };
    },
  };
}

// The tree's CPU time at wall-clock moment `at`, read off the series (linear
// between the samples around it).
export function cpuAt(series, at) {
  const after = series.findIndex((s) => s.at >= at);
  if (after <= 0) return after === 0 ? series[0].cpuMs : series.at(-1)?.cpuMs ?? null;
  const a = series[after - 1];
  const b = series[after];
  return a.cpuMs + ((b.cpuMs - a.cpuMs) * (at - a.at)) / (b.at - a.at);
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
      list.push({
        pid, name: comm.trim(),
        pssKiB: rollupField(rollup, 'Pss'), rssKiB: rollupField(rollup, 'Rss'), anonKiB: rollupField(rollup, 'Pss_Anon'),
      });
    } catch {
      // Gone, or a zombie without memory.
    }
  }
  return list;
}
