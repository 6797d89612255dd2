// Constant tables of the lesson formats.

// Explanation languages by short key; a lesson names its language by the
// tagged value, never by the key.
export const explanationLanguages = Object.freeze({
  kk: 'kk-Cyrl', // Kazakh, Cyrillic
  ky: 'ky-Cyrl', // Kyrgyz, Cyrillic
  uz: 'uz-Latn', // Uzbek, Latin
  tg: 'tg-Cyrl', // Tajik, Cyrillic
  tk: 'tk-Latn', // Turkmen, Latin
});

/** @type {Set<string>} */
const explanationLanguageTags = new Set(Object.values(explanationLanguages));

/** @param {unknown} value */
export function isExplanationLanguage(value) {
  return typeof value === 'string' && explanationLanguageTags.has(value);
}

// The three clips of a word's audio, in the order they are checked.
export const audioRoles = Object.freeze(['target', 'syllables', 'meaning']);

// Voice locales a clip may carry for its language; a language outside the
// table allows none.
/** @type {Readonly<Record<string, readonly unknown[]>>} */
export const voiceLocalesByLanguage = Object.freeze(Object.assign(Object.create(null), {
  'kk-Cyrl': Object.freeze(['kk-KZ']),
  'ky-Cyrl': Object.freeze(['ky-KG']),
  'uz-Latn': Object.freeze(['uz-UZ']),
  'tg-Cyrl': Object.freeze(['tg-TJ']),
  'tk-Latn': Object.freeze(['tk-TM']),
  'zh-CN': Object.freeze(['zh-CN']),
}));

/**
 * @param {unknown} language
 * @param {unknown} voiceLocale
 */
export function voiceLocaleAllowed(language, voiceLocale) {
  return typeof language === 'string'
    && Object.hasOwn(voiceLocalesByLanguage, language)
    && voiceLocalesByLanguage[language].includes(voiceLocale);
}
