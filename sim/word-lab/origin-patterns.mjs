// Matches page origins against allow-list entries: an exact origin, or an
// origin whose port is "*" (any port, or none). Shared by the simulator's
// server and the player page.
export function originMatcher(patterns) {
  const matchers = patterns.map((pattern) => {
    if (pattern.endsWith(':*')) {
      const prefix = pattern.slice(0, -2);
      return (origin) => origin === prefix || (origin.startsWith(`${prefix}:`) && /^\d{1,5}$/.test(origin.slice(prefix.length + 1)));
    }
    return (origin) => origin === pattern;
  });
  return (origin) => typeof origin === 'string' && matchers.some((matches) => matches(origin));
}

// The origin of a URL text, also for schemes that URL.origin calls opaque
// (the booth's own "tavix:" scheme).
export function originOf(urlText) {
  try {
    const url = new URL(urlText);
    return url.host ? `${url.protocol}//${url.host}` : null;
  } catch {
    return null;
  }
}
