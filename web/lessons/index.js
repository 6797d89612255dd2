// Lesson content checks of the booth: pure functions over the launch snapshot.
export { requireRule, LessonRefusal, isLessonRefusal } from './lesson-refusal.js';
export { isBoundedText, isSha256Hex, isSafeIdentifier } from './value-rules.js';
export { isTimestamp } from './time-rules.js';
export { canonicalJson } from './canonical-json.js';
export { explanationLanguages, audioRoles, voiceLocalesByLanguage } from './lesson-tables.js';
export { validateLanguageLesson } from './language-lesson.js';
export { validateRetrainingLesson } from './retraining-lesson.js';
export { validateLessonAudioClip } from './lesson-audio-clip.js';
export { __ChineseStaffReviewDeferralV1 } from './staff-review-deferral.js';
export { chineseLaunchLesson, selectedLaunchLesson, launchMayStart } from './launch-lesson.js';
