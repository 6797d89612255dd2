// A lesson catalogue that may still be in preparation: until its source is
// ready, claims are refused with 503 and no clip is served.
import { CloudError } from '../cloud/cloud-error.mjs';
import { createLessonCatalogue } from './catalogue.mjs';

export function createDeferredCatalogue(sourcePromise, { onReady = () => {}, onFailure = () => {} } = {}) {
  let catalogue = null;
  let failure = null;
  const ready = sourcePromise.then((source) => {
    catalogue = createLessonCatalogue(source);
    onReady(catalogue);
    return catalogue;
  }, (error) => {
    failure = error;
    onFailure(error);
    throw error;
  });
  ready.catch(() => {});
  const unavailable = () => new CloudError(503, failure ? '课程内容加载失败' : '课程内容准备中，请稍后再认领');
  return {
    ready,
    get source() { return catalogue?.source ?? (failure ? 'failed' : 'preparing'); },
    list: () => catalogue?.list() ?? [],
    get(kind) {
      if (!catalogue) throw unavailable();
      return catalogue.get(kind);
    },
    clipFile: (path) => catalogue?.clipFile(path) ?? null,
  };
}
