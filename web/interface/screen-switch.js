// Shows exactly the named screen; every other screen gets class "hidden".
/**
 * @param {Document} document
 * @param {string} screenId
 */
export function showScreen(document, screenId) {
  for (const screen of document.querySelectorAll('.screen')) {
    screen.classList.toggle('hidden', screen.id !== screenId);
  }
}
