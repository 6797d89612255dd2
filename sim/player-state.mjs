// How the word-lab stand-in behaves (test mode, pace) and what it saw: page
// loads with their query, and the events the page reports back.
import { PLAYER_MODES } from './word-lab/player-evidence.mjs';

export const PLAYER_PACES = ['fast', 'real'];
const LOG_LIMIT = 200;

export function createPlayerState({ mode = 'normal', pace = 'fast', segmentMs = 0 } = {}) {
  const initial = { mode, pace, segmentMs };
  let settings, loads, events;
  function reset() {
    settings = { ...initial };
    loads = [];
    events = [];
  }
  reset();
  const keep = (list, entry) => {
    list.push(entry);
    if (list.length > LOG_LIMIT) list.shift();
  };
  return {
    reset,
    settings: () => ({ ...settings }),
    // Changes mode, pace or segment length; returns a problem text or null.
    set(change = {}) {
      if (change.mode !== undefined && !PLAYER_MODES.includes(change.mode)) return `mode must be one of ${PLAYER_MODES.join(', ')}`;
      if (change.pace !== undefined && !PLAYER_PACES.includes(change.pace)) return `pace must be one of ${PLAYER_PACES.join(', ')}`;
      if (change.segmentMs !== undefined && !(Number.isInteger(change.segmentMs) && change.segmentMs >= 0 && change.segmentMs <= 10000)) {
        return 'segmentMs must be a whole number from 0 to 10000';
      }
      for (const key of ['mode', 'pace', 'segmentMs']) if (change[key] !== undefined) settings[key] = change[key];
      return null;
    },
    recordLoad: (query) => keep(loads, { at: new Date().toISOString(), query }),
    recordEvent: (event) => keep(events, event),
    snapshot: () => ({ ...settings, loads: structuredClone(loads), events: structuredClone(events) }),
  };
}
