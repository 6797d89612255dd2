#!/usr/bin/env node
// Starts the local cloud simulator.
//   node sim/server.mjs [--port 8787] [--host 127.0.0.1] [--announce]
//                       [--allow-origin <origin>]... [--public-origin <origin>]
//                       [--player-pace real|fast] [--player-mode <mode>]
//                       [--handoff-ttl <seconds>] [--lessons course|simulator]
//                       [--edition kk|ky|uz|tg|tk] [--log]
// --announce prints the addresses, a fresh enrollment code and the claim page.
import { parseArgs } from 'node:util';
import { startSimulator } from './simulator.mjs';
import { LESSON_SOURCES } from './lessons/lesson-source.mjs';

const { values: args } = parseArgs({
  options: {
    port: { type: 'string', default: '8787' },
    host: { type: 'string', default: '127.0.0.1' },
    announce: { type: 'boolean', default: false },
    'allow-origin': { type: 'string', multiple: true, default: [] },
    'public-origin': { type: 'string' },
    'player-pace': { type: 'string', default: 'real' },
    'player-mode': { type: 'string', default: 'normal' },
    'handoff-ttl': { type: 'string' },
    lessons: { type: 'string', default: 'course' },
    edition: { type: 'string', default: 'kk' },
    log: { type: 'boolean', default: false },
    help: { type: 'boolean', default: false },
  },
});

if (args.help) {
  console.log('usage: node sim/server.mjs [--port 8787] [--host 127.0.0.1] [--announce] [--allow-origin <origin>]...\n'
    + '                          [--public-origin <origin>] [--player-pace real|fast] [--player-mode <mode>]\n'
    + '                          [--handoff-ttl <seconds>] [--lessons course|simulator] [--edition kk|ky|uz|tg|tk] [--log]');
  process.exit(0);
}

const port = Number(args.port);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`simulator: --port must be a port number, not ${args.port}`);
  process.exit(2);
}
const handoffTtl = args['handoff-ttl'] === undefined ? undefined : Number(args['handoff-ttl']);
if (handoffTtl !== undefined && !(handoffTtl > 0)) {
  console.error('simulator: --handoff-ttl must be a positive number of seconds');
  process.exit(2);
}

if (!LESSON_SOURCES.includes(args.lessons)) {
  console.error(`simulator: --lessons must be one of ${LESSON_SOURCES.join(', ')}`);
  process.exit(2);
}

let sim;
try {
  sim = await startSimulator({
    port,
    host: args.host,
    allowOrigins: args['allow-origin'],
    publicOrigin: args['public-origin'],
    handoffTtlMs: handoffTtl === undefined ? undefined : handoffTtl * 1000,
    player: { pace: args['player-pace'], mode: args['player-mode'] },
    lessons: args.lessons,
    edition: args.edition,
    // The booth may ask right away; lessons (and on a first start their
    // clips) are prepared while the API already answers.
    waitForLessons: false,
    logRequest: args.log ? (line) => console.log(line) : null,
  });
} catch (error) {
  console.error(`simulator: cannot start on ${args.host}:${port}: ${error.message}`);
  process.exit(1);
}
try {
  sim.control.setPlayer({ pace: args['player-pace'], mode: args['player-mode'] });
} catch (error) {
  console.error(`simulator: ${error.message}`);
  await sim.close();
  process.exit(2);
}

console.log(`Tavix cloud simulator: ${sim.origin}`);
if (args.announce) {
  const { code, expiresAt } = sim.control.createEnrollmentCode();
  console.log(`  API base:         ${sim.apiBase}`);
  console.log(`  word-lab player:  ${sim.wordLabUrl}`);
  console.log(`  claim page:       ${sim.claimUrl}`);
  console.log(`  control API:      ${sim.origin}/__sim/state`);
  console.log(`  enrollment code:  ${code}  (valid until ${expiresAt})`);
}

sim.lessonsReady.then(
  () => console.log(`  lessons ready (${sim.control.state().lessonSource}); claim them at ${sim.claimUrl}`),
  (error) => console.error(`simulator: lessons could not be prepared: ${error.message}`),
);

const stop = async () => {
  await sim.close();
  process.exit(0);
};
process.on('SIGINT', stop);
process.on('SIGTERM', stop);
