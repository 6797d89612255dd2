// Where the booth is (its phase) and which asynchronous operations may still
// act on their answers. Every operation takes a token when it starts; its
// answer is applied only while that token is current. A token stops being
// current when a newer operation of the same kind starts, when an operation
// that replaces it starts (the table below), when the enrollment record in use
// changes, or when the operation itself finishes. No other rule decides
// whether a late answer still counts.

/**
 * The booth's phase:
 * - `booting`: the page has started and the enrollment record is loading;
 * - `recovering`: the boot asks the cloud to release what it holds open
 *   (stays after a failed recovery until the operator asks for a code);
 * - `enrolling`: the enrollment screen, the booth has no usable record;
 * - `codeShown`: the student QR code is being fetched or shown;
 * - `inSession`: a listening session runs;
 * - `ending`: a completion report or an exit is in flight, or the session
 *   has been completed and the booth waits for the next student.
 * @typedef {'booting' | 'recovering' | 'enrolling' | 'codeShown' | 'inSession' | 'ending'} Phase
 */

/**
 * @typedef {'boot' | 'enrollment' | 'recovery' | 'refresh' | 'claimPoll' | 'terminal' |
 *   'heartbeat' | 'acceptanceSync' | 'calmProbe' | 'fullscreen'} OperationKind
 */

/**
 * One started operation. Identity tells one from another; `seq` orders them
 * (a later start has a larger one); `kind` says more where the operation has
 * variants (the terminal operation: "complete" or "cancel").
 * @typedef {{ readonly op: OperationKind, readonly seq: number, readonly kind: string }} OperationToken
 */

/**
 * The current token of each kind of operation in flight.
 * @typedef {object} Operations
 * @property {number} count tokens handed out so far
 * @property {Partial<Record<OperationKind, OperationToken>>} current the token of each kind still current
 */

/** @type {Readonly<Partial<Record<OperationKind, readonly OperationKind[]>>>} */
const REPLACES = Object.freeze({
  // A new code owns the waiting screen: the old code's poll, the recovery's
  // texts, the boot's wait for recovery (and its request for a first code),
  // and anything ending a session of an older code no longer count.
  refresh: ['claimPoll', 'recovery', 'boot', 'terminal'],
});

// Everything that was started for the record in use; a new record or none
// makes their answers meaningless.
/** @type {readonly OperationKind[]} */
const RECORD_BOUND = ['refresh', 'claimPoll', 'terminal'];

/** @returns {Operations} */
export function createOperations() {
  return { count: 0, current: {} };
}

/**
 * @param {Operations} operations
 * @param {readonly OperationKind[]} kinds
 */
function retire(operations, kinds) {
  for (const kind of kinds) delete operations.current[kind];
}

/**
 * Starts an operation: the token it holds, current until superseded.
 * @param {{ operations: Operations }} holder
 * @param {OperationKind} op
 * @param {string} [kind]
 * @returns {OperationToken}
 */
export function beginOperation({ operations }, op, kind = op) {
  retire(operations, REPLACES[op] ?? []);
  const token = Object.freeze({ op, seq: ++operations.count, kind });
  operations.current[op] = token;
  return token;
}

/**
 * The one rule: an answer applies only while its operation's token is current.
 * @param {{ operations: Operations }} holder
 * @param {OperationToken} token
 */
export function isCurrent({ operations }, token) {
  return operations.current[token.op] === token;
}

/**
 * The operation has applied its answer. True when it was still current.
 * @param {{ operations: Operations }} holder
 * @param {OperationToken} token
 */
export function finishOperation({ operations }, token) {
  if (operations.current[token.op] !== token) return false;
  delete operations.current[token.op];
  return true;
}

/**
 * The token of the operation of this kind in flight, or null.
 * @param {{ operations: Operations }} holder
 * @param {OperationKind} op
 */
export function currentOperation({ operations }, op) {
  return operations.current[op] ?? null;
}

/**
 * The enrollment record in use was replaced or dropped: answers to what was
 * started for the old one no longer count. The boot's own decision also
 * overrides an enrollment the operator started before it.
 * @param {{ operations: Operations }} holder
 * @param {{ byBoot?: boolean }} [options]
 */
export function recordChanged({ operations }, { byBoot = false } = {}) {
  retire(operations, byBoot ? [...RECORD_BOUND, 'enrollment'] : RECORD_BOUND);
}

/**
 * The booth moves to another phase.
 * @param {{ phase: Phase }} state
 * @param {Phase} phase
 */
export function enterPhase(state, phase) {
  state.phase = phase;
}
