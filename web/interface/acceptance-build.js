// The acceptance report of this moment, from the controller state.
import { buildAcceptanceReport } from './acceptance-report.js';

export function currentAcceptanceReport(ctx) {
  const { state } = ctx;
  return buildAcceptanceReport({
    build: ctx.buildString(),
    record: state.acceptance,
    platformConnected: state.platformConnected,
    calmResourceReady: state.calmResourceReady,
    now: ctx.now(),
  });
}
