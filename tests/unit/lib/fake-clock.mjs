// Timers that run only when a test says so, on a clock that moves with them.
// Nothing in the unit tests waits on real time.

// Lets every pending promise chain (fetch bodies included) run to its end.
export async function settle(rounds = 20) {
  for (let i = 0; i < rounds; i += 1) await new Promise((resolve) => setImmediate(resolve));
}

export function fakeClock(start = Date.UTC(2025, 0, 31, 8, 0, 0)) {
  let now = start;
  let nextId = 1;
  const pending = new Map();
  const add = (fn, ms, every) => {
    const id = nextId++;
    pending.set(id, { fn, at: now + Math.max(0, Number(ms) || 0), every });
    return id;
  };
  const timers = {
    setTimeout: (fn, ms) => add(fn, ms, 0),
    setInterval: (fn, ms) => add(fn, ms, Math.max(1, Number(ms) || 0)),
    clearTimeout: (id) => { pending.delete(id); },
    clearInterval: (id) => { pending.delete(id); },
  };
  // The earliest timer due by `end`; of two due at once, the older.
  function nextDue(end) {
    let found = null;
    for (const entry of pending) {
      if (entry[1].at <= end && (!found || entry[1].at < found[1].at)) found = entry;
    }
    return found;
  }
  return {
    timers,
    now: () => now,
    // What is pending: { delay, every } each, every 0 for a one-shot timer.
    pending: () => [...pending.values()].map(({ at, every }) => ({ delay: at - now, every })),
    // Runs every timer due within ms, in time order, letting promises settle
    // before, between and after them.
    async advance(ms) {
      const end = now + ms;
      await settle();
      for (let due = nextDue(end); due; due = nextDue(end)) {
        const [id, timer] = due;
        now = timer.at;
        if (timer.every) timer.at += timer.every;
        else pending.delete(id);
        timer.fn();
        await settle();
      }
      now = end;
      await settle();
    },
    // Fires the one pending one-shot timer of the given delay right away.
    fire(delay) {
      const entry = [...pending.entries()].find(([, t]) => !t.every && t.at - now === delay);
      if (!entry) throw new Error(`no pending ${delay} ms timer`);
      pending.delete(entry[0]);
      entry[1].fn();
    },
  };
}
