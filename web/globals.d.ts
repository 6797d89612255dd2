// What the booth's page finds around its scripts: the build's substitutions,
// the globals of the screen document and the host, and the QR encoder module
// the build compiles from libqrencode.

/** The cloud origin, substituted by tools/build-web.mjs. */
declare const __TAVIX_CLOUD_ORIGIN__: string | undefined;

interface Window {
  /** The build string, set by config.js. */
  TAVIX_CABIN_BUILD?: string;
  /** The page-to-host command bridge; present in the booth only. */
  tavixHost?: import('./controller/core/context.js').HostBridge;
}

declare module 'tavix-qrencode' {
  /** The Emscripten module factory of libqrencode. */
  const createQrencodeModule: () => Promise<import('./controller/handoff/encoder.js').QrencodeModule>;
  export default createQrencodeModule;
}

interface Window {
  /** The running theme layer (bluewhite.js or neural-a.js), replaced when a layer runs again. */
  __naVisualController?: { dispose(): void };
  /** The theme layer's state, for the theme tests. */
  VELMO_VISUAL_DIAGNOSTICS?: () => Record<string, unknown>;
}
