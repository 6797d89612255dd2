// The controls the controller itself answers: enrollment, the QR code
// buttons and the fullscreen toggle.
import { submitEnrollment } from './enrollment.js';
import { refreshQr } from './qr-refresh.js';

export function wireControllerHandlers(ctx) {
  const on = (id, type, handler) => ctx.document.getElementById(id)?.addEventListener(type, handler);
  const refresh = () => { void refreshQr(ctx); };
  on('backToScan', 'click', refresh);
  on('refreshQr', 'click', refresh);
  on('nextStudent', 'click', refresh);
  on('activationForm', 'submit', (event) => { void submitEnrollment(ctx, event); });
  on('toggleFullscreen', 'click', (event) => {
    const pressed = event.currentTarget.getAttribute('aria-pressed') === 'true';
    void ctx.ui.setFullscreen(!pressed);
  });
}
