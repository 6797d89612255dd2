// Asks the test build's control channel (host/test_hook/control_channel.h)
// for things the end-to-end driver has no method for, such as the start
// moments ("marks"), over the same socket. Answers are matched by a text id,
// which the driver (numeric ids) ignores.
let nextId = 1;

export function boothRequest(booth, op, fields = {}, timeout = 10000) {
  const control = booth.process.stdio[3];
  const id = `bench-${nextId++}`;
  return new Promise((resolve, reject) => {
    let buffer = '';
    const onData = (chunk) => {
      buffer += chunk;
      let newline;
      while ((newline = buffer.indexOf('\n')) >= 0) {
        const line = buffer.slice(0, newline);
        buffer = buffer.slice(newline + 1);
        if (!line.includes(id)) continue;
        const message = JSON.parse(line);
        if (message.id !== id) continue;
        finish();
        if (message.ok) resolve(message.value);
        else reject(new Error(`booth: ${message.error}`));
      }
    };
    const timer = setTimeout(() => {
      finish();
      reject(new Error(`booth: ${op} timed out after ${timeout} ms`));
    }, timeout);
    const finish = () => {
      clearTimeout(timer);
      control.off('data', onData);
    };
    control.on('data', onData);
    control.write(`${JSON.stringify({ id, op, ...fields })}\n`);
  });
}
