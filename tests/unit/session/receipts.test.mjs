import { test } from 'node:test';
import assert from 'node:assert/strict';
import { completionReceiptAccepted, exitReceiptAccepted } from '../../../web/controller/session/receipts.js';

test('receipt rules: the launch assignment, in a state that fits the call', () => {
  // [receipt, assignmentId, completion accepted, exit accepted]
  const cases = [
    [{ id: 'A1', state: 'listening_completed' }, 'A1', true, true],
    [{ id: 'A1', state: 'exam_uploaded' }, 'A1', true, true],
    [{ id: 'A1', state: 'coach_confirmed' }, 'A1', true, true],
    [{ id: 'A1', state: 'completed' }, 'A1', true, true],
    [{ id: 'A1', state: 'ready_for_listening' }, 'A1', false, true],
    [{ id: 'A1', state: 'cancelled' }, 'A1', false, false],
    [{ id: 'A2', state: 'completed' }, 'A1', false, false],
    [{ id: 7, state: 'completed' }, '7', false, false],
    [{ id: 7, state: 'completed' }, 7, false, false],
    [{ id: '', state: 'completed' }, '', false, false],
    [{ state: 'completed' }, undefined, false, false],
    [null, 'A1', false, false],
    [[], 'A1', false, false],
  ];
  for (const [receipt, assignmentId, complete, exit] of cases) {
    const name = JSON.stringify([receipt, assignmentId]);
    assert.equal(completionReceiptAccepted(receipt, assignmentId), complete, `completion ${name}`);
    assert.equal(exitReceiptAccepted(receipt, assignmentId), exit, `exit ${name}`);
  }
});
