#include "message_gate.h"

namespace tavix::bridge {

std::string_view message_gate_script() {
  // The walk keeps its own list instead of recursing, and stops at the limit,
  // so a deep, cyclic or huge message costs no more than `limit` steps.
  static constexpr std::string_view kScript = R"tavixjs(({
  secretOf(message, length) {
    'use strict';
    if (typeof message !== 'object' || message === null) return null;
    const member = Object.getOwnPropertyDescriptor(message, 'secret');
    const secret = member && member.value;
    return typeof secret === 'string' && secret.length === length ? secret : null;
  },
  sizeOf(message, limit) {
    'use strict';
    let size = 0;
    const pending = [message];
    while (pending.length > 0) {
      const value = pending.pop();
      if (typeof value === 'string') {
        size += value.length + 2;
      } else if (typeof value === 'object' && value !== null) {
        size += 2;
        for (const key in value) {
          size += key.length + 3;
          if (size > limit) return -1;
          pending.push(value[key]);
        }
      } else {
        size += 8;
      }
      if (size > limit) return -1;
    }
    return size;
  },
}))tavixjs";
  return kScript;
}

}  // namespace tavix::bridge
