// The text an operator sees for a failure: a request failure's message, or the
// bare text a host command rejects with.

/**
 * @param {unknown} error
 * @returns {string}
 */
export function failureText(error) {
  if (typeof error === 'string') return error;
  const message = error ? /** @type {{ message?: unknown }} */ (error).message : undefined;
  if (typeof message === 'string') return message;
  return String(error);
}

/**
 * The HTTP status a request failure carries, if any.
 * @param {unknown} error
 * @returns {number | undefined}
 */
export function failureStatus(error) {
  const status = error ? /** @type {{ status?: unknown }} */ (error).status : undefined;
  return typeof status === 'number' ? status : undefined;
}
