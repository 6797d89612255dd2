// Where the word-lab player is loaded from, and the origin it must speak from.
import { formatSpeed } from './player-speed.js';

const PLAYER_BUILD = '055';

// A member the snapshot lacks is sent empty rather than as "undefined".
const queryText = (value) => (value === undefined || value === null ? '' : String(value));

// The word-lab URL with its whole query replaced by the launch's members;
// scheme, host, port, path and fragment stay.
export function buildPlayerUrl(wordLabUrl, snapshot) {
  const url = new URL(wordLabUrl);
  const query = new URLSearchParams();
  query.set('course', queryText(snapshot.courseId));
  query.set('unit', queryText(snapshot.unitId));
  query.set('speed', formatSpeed(snapshot.speedMultiplier));
  query.set('assignmentId', queryText(snapshot.assignmentId));
  query.set('cabin', '1');
  query.set('playerBuild', PLAYER_BUILD);
  url.search = query.toString();
  return url.href;
}

// The word-lab origin (scheme, host and port), or null when the URL is unusable.
export function wordLabOrigin(wordLabUrl) {
  try {
    const { origin } = new URL(wordLabUrl);
    return origin && origin !== 'null' ? origin : null;
  } catch {
    return null;
  }
}
