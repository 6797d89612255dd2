// The cloud's receipts for a completion report and for a session exit: the
// student's assignment after the call. A receipt counts only when it names
// the launch's own assignment and leaves it in a state that fits the call.
import { isJsonObject } from '../../lessons/json-values.js';

/** @type {unknown[]} */
const COMPLETED_STATES = ['listening_completed', 'exam_uploaded', 'coach_confirmed', 'completed'];
/** @type {unknown[]} */
const EXIT_STATES = ['ready_for_listening', ...COMPLETED_STATES];

/**
 * @param {unknown} receipt
 * @param {unknown} assignmentId
 * @returns {receipt is { id: string, state?: unknown }}
 */
const namesAssignment = (receipt, assignmentId) =>
  typeof assignmentId === 'string' && assignmentId !== '' &&
  isJsonObject(receipt) && receipt.id === assignmentId;

export const COMPLETION_RECEIPT_MISMATCH = '完成回执与当前任务不一致，结果尚未确认';
export const EXIT_RECEIPT_MISMATCH = '退出回执与当前任务不一致，结果尚未确认';

/**
 * @param {unknown} receipt
 * @param {unknown} assignmentId
 */
export function completionReceiptAccepted(receipt, assignmentId) {
  return namesAssignment(receipt, assignmentId) && COMPLETED_STATES.includes(receipt.state);
}

/**
 * @param {unknown} receipt
 * @param {unknown} assignmentId
 */
export function exitReceiptAccepted(receipt, assignmentId) {
  return namesAssignment(receipt, assignmentId) && EXIT_STATES.includes(receipt.state);
}
