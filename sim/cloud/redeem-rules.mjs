// What a redeem request body must hold.
import { brokenRules, isNonEmptyText, isObject } from './body-rules.mjs';
import { isEnrollmentCode, normaliseEnrollmentCode } from './enrollment-code.mjs';

const installationIdPattern = /^[A-Za-z0-9._:-]{8,120}$/;

const rules = [
  [(b) => isEnrollmentCode(normaliseEnrollmentCode(b.activationCode)), '激活码格式不正确'],
  [(b) => typeof b.installationId === 'string' && installationIdPattern.test(b.installationId), '安装标识格式不正确'],
  [(b) => isNonEmptyText(b.clientBuild) && b.clientBuild.length <= 64, '客户端版本缺失'],
];

export function redeemBodyProblems(body) {
  if (!isObject(body)) return ['请求体必须是 JSON 对象'];
  return brokenRules(body, rules);
}
