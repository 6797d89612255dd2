// The message line under the enrollment form.
export function setActivationStatus(ctx, text) {
  const status = ctx.document.getElementById('activationStatus');
  if (status) status.textContent = text;
}
