#pragma once
// The host's first look at a bridge message, run as script in the context the
// message arrives in, so that nothing is copied out of a message before its
// secret has matched and its size is known. The script is one object with
// two methods:
//   secretOf(message, length): the message's own "secret" member when it is a
//     text of exactly `length` characters, else null;
//   sizeOf(message, limit): the characters of every text and member name in
//     the message (a few for any other value), or -1 as soon as the count
//     passes `limit`.

#include <string_view>

namespace tavix::bridge {

std::string_view message_gate_script();

}  // namespace tavix::bridge
