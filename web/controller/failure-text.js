// The text an operator sees for a failure: a request failure's message, or the
// bare text a host command rejects with.
export function failureText(error) {
  if (typeof error === 'string') return error;
  if (error && typeof error.message === 'string') return error.message;
  return String(error);
}
