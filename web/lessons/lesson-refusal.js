// A lesson check refuses with exactly one fixed English message: the message
// of the first rule that fails. The refusal travels as an exception so that no
// later rule runs; callers read `message` and pass it on unchanged.
export class LessonRefusal extends Error {
  /** @param {string} message */
  constructor(message) {
    super(message);
    this.name = 'LessonRefusal';
  }
}

// The rule primitive: when the condition does not hold, the whole check stops
// here with the rule's message.
/**
 * @param {unknown} condition
 * @param {string} message
 * @returns {asserts condition}
 */
export function requireRule(condition, message) {
  if (!condition) throw new LessonRefusal(message);
}

/**
 * @param {unknown} error
 * @returns {error is LessonRefusal}
 */
export function isLessonRefusal(error) {
  return error instanceof LessonRefusal;
}
