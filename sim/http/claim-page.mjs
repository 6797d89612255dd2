// A page where a person (or a test) plays the student's app: pick the QR code
// shown on a booth, a lesson and a name, and claim it. Plain HTML forms,
// no script.
import { readFile } from 'node:fs/promises';
import { CloudError } from '../cloud/cloud-error.mjs';
import { bytesPlan, textPlan } from './response-plan.mjs';
import { readRawBody } from './request-body.mjs';

const escapeHtml = (value) => String(value ?? '').replace(/[&<>"']/g, (c) => ({
  '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;',
}[c]));

const pagePolicy = "default-src 'none'; style-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";
const htmlPlan = (status, body) => textPlan(status, body, 'text/html; charset=utf-8', {
  'content-security-policy': pagePolicy, 'cache-control': 'no-store',
});

function page(title, body) {
  return `<!doctype html><html lang="zh-CN"><head><meta charset="utf-8"><title>${escapeHtml(title)}</title>`
    + `<link rel="stylesheet" href="/claim/claim.css"></head><body><main>${body}</main></body></html>`;
}

function claimForm({ handoffs, lessons, selected }) {
  const open = handoffs.filter((h) => h.status === 'open' && !h.expired);
  const handoffOptions = open.length
    ? open.map((h, i) => `<label><input type="radio" name="handoffId" value="${escapeHtml(h.handoffId)}"${(selected ? h.handoffId === selected : i === open.length - 1) ? ' checked' : ''}> `
      + `<code>${escapeHtml(h.handoffId)}</code> · 学习舱 <code>${escapeHtml(h.deviceId)}</code> · 有效至 ${escapeHtml(h.expiresAt)}</label>`).join('')
    : '<p class="hint">当前没有可认领的二维码：请先让学习舱显示二维码，然后刷新本页。</p>';
  const lessonOption = (l, checked) => `<label class="${l.valid ? '' : 'broken'}"><input type="radio" name="lesson" value="${escapeHtml(l.kind)}"${checked ? ' checked' : ''}> `
    + `${escapeHtml(l.label)} <code>${escapeHtml(l.kind)}</code></label>`;
  const valid = lessons.filter((l) => l.valid);
  const broken = lessons.filter((l) => !l.valid);
  const lessonOptions = lessons.length === 0
    ? '<p class="hint">课程内容准备中，请稍后刷新本页。</p>'
    : valid.map((l, i) => lessonOption(l, i === 0)).join('');
  return page('认领学习舱二维码', `<h1>模拟学生扫码</h1>
<form method="post" action="/claim">
<fieldset><legend>二维码</legend>${handoffOptions}
<label>或粘贴二维码内容：<input name="qrPayload" size="48" placeholder="ZQ1:…"></label></fieldset>
<fieldset><legend>学生</legend>
<label>姓名：<input name="studentName" value="测试学生" maxlength="60"></label>
<label>语速：<select name="speedMultiplier"><option value="0.75">0.75</option><option value="1" selected>1</option><option value="1.25">1.25</option></select></label>
<label><input type="checkbox" name="listeningEvidenceSupported" value="true" checked> 播放器提供播放证据</label></fieldset>
<fieldset><legend>词表</legend>${lessonOptions}</fieldset>
<p><button type="submit">认领并开始</button></p>
${broken.length ? `<details><summary>损坏的词表（学习舱应拒绝开始）</summary><fieldset>${broken.map((l) => lessonOption(l, false)).join('')}</fieldset></details>` : ''}
</form>`);
}

export function createClaimPage({ cloud, lessons }) {
  const cssFile = new URL('../claim/claim.css', import.meta.url);
  return {
    async handle(req, url) {
      if (url.pathname === '/claim/claim.css') return bytesPlan(200, await readFile(cssFile), 'text/css; charset=utf-8');
      if (url.pathname !== '/claim') return textPlan(404, 'not found\n');
      if (req.method === 'GET' || req.method === 'HEAD') {
        return htmlPlan(200, claimForm({
          handoffs: cloud.snapshotState().handoffs, lessons: lessons.list(), selected: url.searchParams.get('handoff'),
        }));
      }
      if (req.method !== 'POST') return textPlan(405, 'method not allowed\n', 'text/plain; charset=utf-8', { allow: 'GET, POST' });
      const form = new URLSearchParams((await readRawBody(req, 64 * 1024)).toString('utf8'));
      const qrPayload = form.get('qrPayload')?.trim();
      try {
        const claimed = cloud.claim({
          handoffId: qrPayload ? undefined : form.get('handoffId') || undefined,
          qrPayload: qrPayload || undefined,
          lesson: form.get('lesson') || 'chinese',
          studentName: form.get('studentName')?.trim() || undefined,
          speedMultiplier: Number(form.get('speedMultiplier')) || 1,
          listeningEvidenceSupported: form.get('listeningEvidenceSupported') === 'true',
        });
        return htmlPlan(200, page('已认领', `<h1>已认领</h1><p class="result">学习舱 <code>${escapeHtml(claimed.deviceId)}</code> 将在下次查询时开始听词任务。</p>
<p>听词任务 <code>${escapeHtml(claimed.listeningSessionId)}</code> · 作业 <code>${escapeHtml(claimed.assignmentId)}</code></p>
<p><a href="/claim">返回</a></p>`));
      } catch (error) {
        if (!(error instanceof CloudError)) throw error;
        return htmlPlan(error.status, page('认领失败', `<h1>认领失败</h1><p class="result error">${escapeHtml(error.message)}</p><p><a href="/claim">返回</a></p>`));
      }
    },
  };
}
