// An answer the stand-in cloud gives instead of a result: an HTTP status with
// a JSON body whose `message` is a Chinese text or a list of texts, the shape
// the booth shows verbatim to the operator.
export class CloudError extends Error {
  constructor(status, message) {
    super(Array.isArray(message) ? message.join('；') : message);
    this.status = status;
    this.body = { statusCode: status, message };
  }
}

export const badRequest = (messages) => new CloudError(400, messages);
export const unauthorized = (message = '设备凭据无效或设备已停用') => new CloudError(401, message);
export const notFound = (message) => new CloudError(404, message);
export const conflict = (message) => new CloudError(409, message);
export const gone = (message) => new CloudError(410, message);
