// Timers that run only when a test says so, with a clock that moves with them.
export function manualTimers(start = Date.parse('2026-03-02T08:00:00.000Z')) {
  let now = start;
  let nextId = 1;
  const pending = new Map();
  const timers = {
    setTimeout(fn, ms) {
      const id = nextId++;
      pending.set(id, { fn, at: now + ms, every: 0 });
      return id;
    },
    setInterval(fn, ms) {
      const id = nextId++;
      pending.set(id, { fn, at: now + ms, every: ms });
      return id;
    },
    clearTimeout(id) { pending.delete(id); },
    clearInterval(id) { pending.delete(id); },
  };
  return {
    timers,
    now: () => now,
    pending: () => [...pending.values()].map(({ at, every }) => ({ delay: at - now, every })),
    // Runs every timer due within ms, in time order, letting promises settle between them.
    async advance(ms) {
      const until = now + ms;
      for (;;) {
        const due = [...pending.entries()].filter(([, t]) => t.at <= until).sort((a, b) => a[1].at - b[1].at)[0];
        if (!due) break;
        const [id, t] = due;
        now = t.at;
        if (t.every) t.at += t.every;
        else pending.delete(id);
        t.fn();
        await settle();
      }
      now = until;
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

export async function settle(rounds = 20) {
  for (let i = 0; i < rounds; i += 1) await new Promise((resolve) => setImmediate(resolve));
}
