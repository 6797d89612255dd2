// Asks a running qemu, through its QMP socket, for a screendump (PPM) of its
// first display.
//   node tools/kiosk-test/qmp-screendump.mjs <qmp socket> <file.ppm>
import { connect } from 'node:net';

const [socketPath, file] = process.argv.slice(2);
if (!socketPath || !file) {
  console.error('usage: qmp-screendump.mjs <qmp socket> <file.ppm>');
  process.exit(2);
}
const socket = connect(socketPath);
const timer = setTimeout(() => { console.error('qmp: no answer within 30 s'); process.exit(1); }, 30000);
let buffer = '';
let step = 0;
const send = (command) => socket.write(`${JSON.stringify(command)}\n`);
socket.setEncoding('utf8');
socket.on('data', (chunk) => {
  buffer += chunk;
  let newline;
  while ((newline = buffer.indexOf('\n')) >= 0) {
    const message = JSON.parse(buffer.slice(0, newline));
    buffer = buffer.slice(newline + 1);
    if (message.event) continue;
    if (message.error) {
      console.error(`qmp: ${message.error.desc}`);
      process.exit(1);
    }
    if (step === 0 && message.QMP) { step = 1; send({ execute: 'qmp_capabilities' }); }
    else if (step === 1 && message.return) { step = 2; send({ execute: 'screendump', arguments: { filename: file } }); }
    else if (step === 2 && message.return) { clearTimeout(timer); socket.end(); }
  }
});
socket.on('error', (error) => { console.error(`qmp: ${error.message}`); process.exit(1); });
