// Certificates for TLS tests, made with openssl at test time in a folder of
// the caller's: a test certificate authority, and server certificates for a
// host name that are good (signed by that authority), self-signed, for
// another host, or expired (valid for one day in 2020).
//
//   const certs = makeTestCertificates(folder, 'cloud.booth.test');
//   certs.caFile                       // the authority's certificate (PEM), for a trust bundle
//   certs.servers.good                 // { key, cert } PEM texts for tls.createSecureContext
//   certs.servers.selfSigned / wrongHost / expired
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';

const openssl = (args, cwd) => execFileSync('openssl', args, { cwd, stdio: ['ignore', 'ignore', 'pipe'] });
const KEY = ['-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes'];
const serverExtensions = (name) => [
  `subjectAltName = DNS:${name}`,
  'basicConstraints = critical, CA:FALSE',
  'keyUsage = critical, digitalSignature',
  'extendedKeyUsage = serverAuth',
].join('\n');

export function makeTestCertificates(folder, hostName, { wrongHostName = `wrong-${hostName}` } = {}) {
  mkdirSync(folder, { recursive: true });
  const file = (name) => join(folder, name);

  openssl(['req', '-x509', ...KEY, '-keyout', 'ca.key', '-out', 'ca.crt', '-days', '2', '-subj', '/CN=Booth test CA',
    '-addext', 'basicConstraints = critical, CA:TRUE', '-addext', 'keyUsage = critical, keyCertSign, cRLSign'], folder);

  const request = (name, subject) => openssl(['req', '-new', ...KEY, '-keyout', `${name}.key`, '-out', `${name}.csr`,
    '-subj', `/CN=${subject}`], folder);
  const signed = (name, subject) => {
    request(name, subject);
    writeFileSync(file(`${name}.ext`), serverExtensions(subject));
    openssl(['x509', '-req', '-in', `${name}.csr`, '-CA', 'ca.crt', '-CAkey', 'ca.key', '-set_serial', '0x' + Date.now().toString(16),
      '-days', '2', '-extfile', `${name}.ext`, '-out', `${name}.crt`], folder);
  };
  signed('good', hostName);
  signed('wrong-host', wrongHostName);

  // Valid from/until dates in the past take openssl's small certificate authority.
  request('expired', hostName);
  writeFileSync(file('expired.ext'), serverExtensions(hostName));
  writeFileSync(file('index.txt'), '');
  mkdirSync(file('issued'), { recursive: true });
  writeFileSync(file('ca.cnf'), [
    '[ca]', 'default_ca = test', '[test]', 'database = index.txt', 'new_certs_dir = issued', 'serial = serial',
    'default_md = sha256', 'policy = anything', 'unique_subject = no', '[anything]', 'commonName = supplied', '',
  ].join('\n'));
  writeFileSync(file('serial'), '01\n');
  openssl(['ca', '-batch', '-notext', '-config', 'ca.cnf', '-cert', 'ca.crt', '-keyfile', 'ca.key', '-in', 'expired.csr',
    '-startdate', '20200101000000Z', '-enddate', '20200102000000Z', '-extfile', 'expired.ext', '-out', 'expired.crt'], folder);

  openssl(['req', '-x509', ...KEY, '-keyout', 'self-signed.key', '-out', 'self-signed.crt', '-days', '2',
    '-subj', `/CN=${hostName}`, '-addext', `subjectAltName = DNS:${hostName}`], folder);

  const pair = (name) => ({ key: readFileSync(file(`${name}.key`), 'utf8'), cert: readFileSync(file(`${name}.crt`), 'utf8') });
  return {
    caFile: file('ca.crt'),
    servers: { good: pair('good'), selfSigned: pair('self-signed'), wrongHost: pair('wrong-host'), expired: pair('expired') },
  };
}
