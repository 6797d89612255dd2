// Small statistics for the benchmarks' reports.
const round = (value, digits = 3) => (Number.isFinite(value) ? Number(value.toFixed(digits)) : value);

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Median with the smallest and largest value and the count.
export function spread(values) {
  if (!values.length) return { median: null, min: null, max: null, n: 0 };
  return { median: round(median(values)), min: round(Math.min(...values)), max: round(Math.max(...values)), n: values.length };
}

// A ratio of two medians, with the spread of the paired per-run ratios.
export function ratio(numerator, denominator, pairs) {
  return { ofMedians: round(numerator / denominator), perRun: spread(pairs) };
}

// Least-squares line y = intercept + slope * x with the slope's standard
// error and the residuals' standard deviation.
export function linearFit(xs, ys) {
  const n = xs.length;
  if (n < 3) return null;
  const mx = xs.reduce((a, b) => a + b, 0) / n;
  const my = ys.reduce((a, b) => a + b, 0) / n;
  let sxx = 0;
  let sxy = 0;
  for (let i = 0; i < n; i++) {
    sxx += (xs[i] - mx) ** 2;
    sxy += (xs[i] - mx) * (ys[i] - my);
  }
  const slope = sxy / sxx;
  const intercept = my - slope * mx;
  let sse = 0;
  for (let i = 0; i < n; i++) sse += (ys[i] - intercept - slope * xs[i]) ** 2;
  const residualSd = Math.sqrt(sse / (n - 2));
  return { slope, intercept, slopeStdError: residualSd / Math.sqrt(sxx), residualSd, n };
}
