// Answers for media files with byte ranges, as media elements ask for them.
import { bytesPlan } from './response-plan.mjs';

// Parses a single "bytes=a-b" range; null when absent, 'invalid' when it
// cannot be served.
function parseRange(header, size) {
  if (!header) return null;
  const match = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!match || (match[1] === '' && match[2] === '')) return 'invalid';
  let start;
  let end;
  if (match[1] === '') {
    start = Math.max(0, size - Number(match[2]));
    end = size - 1;
  } else {
    start = Number(match[1]);
    end = match[2] === '' ? size - 1 : Math.min(Number(match[2]), size - 1);
  }
  return start > end || start >= size ? 'invalid' : { start, end };
}

export function mediaPlan(req, bytes, type, headers = {}) {
  const common = { 'accept-ranges': 'bytes', 'cache-control': 'public, max-age=300', ...headers };
  const range = parseRange(req.headers.range, bytes.length);
  if (range === 'invalid') {
    return bytesPlan(416, Buffer.alloc(0), type, { ...common, 'content-range': `bytes */${bytes.length}` });
  }
  if (range === null) return bytesPlan(200, bytes, type, common);
  return bytesPlan(206, bytes.subarray(range.start, range.end + 1), type, {
    ...common, 'content-range': `bytes ${range.start}-${range.end}/${bytes.length}`,
  });
}
