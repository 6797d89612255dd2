// A TLS front for a plain-http service on loopback, as a cloud behind a real
// certificate would look to the booth. Which server it plays can be switched
// at any time and counts for the next connection:
//   'good', 'selfSigned', 'wrongHost', 'expired': a handshake with that
//       certificate (makeTestCertificates: { key, cert }), then the connection is passed to
//       the service unchanged;
//   'stalled': the connection is accepted and never answered.
//
//   const front = await startTlsFront({ port, target: sim.port, servers: certs.servers });
//   front.play('expired');
//   front.counts()   // { handshakes: {good: n, ...}, plainText: n, stalled: n, lastConnectionAt: ms }
//   await front.close();
//
// plainText counts connections that spoke plain http to the TLS port, which a
// booth must never do.
import { createServer, connect } from 'node:net';
import { Server as TlsServer } from 'node:tls';

export async function startTlsFront({ port = 0, host = '127.0.0.1', target, servers }) {
  let mode = 'good';
  const sockets = new Set();
  const counts = { handshakes: {}, plainText: 0, stalled: 0, lastConnectionAt: 0 };
  const track = (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
    socket.on('error', () => {});
  };

  const tlsServers = Object.fromEntries(Object.entries(servers).map(([name, pair]) => {
    const server = new TlsServer({ key: pair.key, cert: pair.cert });
    server.on('secureConnection', (secure) => {
      counts.handshakes[name] = (counts.handshakes[name] ?? 0) + 1;
      track(secure);
      const service = connect(target, '127.0.0.1');
      track(service);
      secure.pipe(service).pipe(secure);
      service.on('close', () => secure.destroy());
      secure.on('close', () => service.destroy());
    });
    server.on('tlsClientError', (error, socket) => {
      if (/http request/i.test(error.message)) counts.plainText += 1;
      socket.destroy();
    });
    return [name, server];
  }));

  const front = createServer((socket) => {
    counts.lastConnectionAt = Date.now();
    track(socket);
    if (mode === 'stalled') {
      counts.stalled += 1;
      return;
    }
    tlsServers[mode].emit('connection', socket);
  });
  await new Promise((resolve, reject) => {
    front.once('error', reject);
    front.listen(port, host, resolve);
  });

  return {
    port: /** @type {import('node:net').AddressInfo} */ (front.address()).port,
    play(next) {
      if (next !== 'stalled' && !tlsServers[next]) throw new Error(`tls-front: no server '${next}'`);
      mode = next;
    },
    counts: () => structuredClone(counts),
    async close() {
      for (const socket of sockets) socket.destroy();
      await new Promise((resolve) => front.close(resolve));
    },
  };
}
