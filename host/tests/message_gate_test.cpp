// The host's first look at a bridge message, run in a real script context the
// way the bridge runs it: the secret read from the message object itself, and
// the size counted without copying anything out, stopping at the limit.

#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include <memory>
#include <optional>
#include <string>

#include "bridge/bridge_request.h"
#include "bridge/message_gate.h"

namespace {

struct Unref {
  void operator()(gpointer object) const noexcept {
    if (object) g_object_unref(object);
  }
};
template <class T>
using Ptr = std::unique_ptr<T, Unref>;

class MessageGate : public ::testing::Test {
 protected:
  // The gate script evaluates to an object, whose secretOf and sizeOf the helpers below call. The
  // fatal assertion keeps a test body from running with a null gate_.
  void SetUp() override {
    const auto script = tavix::bridge::message_gate_script();
    gate_.reset(jsc_context_evaluate(context_.get(), script.data(), static_cast<gssize>(script.size())));
    ASSERT_TRUE(gate_ && jsc_value_is_object(gate_.get()));
  }

  // The length -1 means the expression is NUL-terminated. Checking for an exception here keeps a
  // mistyped expression from passing as a refused message.
  Ptr<JSCValue> message(const char* expression) {
    Ptr<JSCValue> value(jsc_context_evaluate(context_.get(), expression, -1));
    EXPECT_EQ(jsc_context_get_exception(context_.get()), nullptr) << expression;
    return value;
  }

  // Whatever secretOf returns that is not a string becomes nullopt, so a refusal cannot be
  // confused with an empty text.
  std::optional<std::string> secret_of(const char* expression, int length = 64) {
    auto value = message(expression);
    Ptr<JSCValue> found(jsc_value_object_invoke_method(gate_.get(), "secretOf", JSC_TYPE_VALUE, value.get(), G_TYPE_INT,
                                                       length, G_TYPE_NONE));
    EXPECT_EQ(jsc_context_get_exception(context_.get()), nullptr) << expression;
    if (!jsc_value_is_string(found.get())) return std::nullopt;
    // jsc_value_to_string hands over a newly allocated string, which has to go back through
    // g_free.
    std::unique_ptr<char, decltype(&g_free)> text(jsc_value_to_string(found.get()), g_free);
    return std::string(text.get());
  }

  double size_of(const char* expression, int limit = static_cast<int>(tavix::bridge::kMostMessageChars)) {
    auto value = message(expression);
    Ptr<JSCValue> size(jsc_value_object_invoke_method(gate_.get(), "sizeOf", JSC_TYPE_VALUE, value.get(), G_TYPE_INT,
                                                      limit, G_TYPE_NONE));
    EXPECT_EQ(jsc_context_get_exception(context_.get()), nullptr) << expression;
    return jsc_value_to_double(size.get());
  }

  // Declared before gate_, so it is destroyed after it: members go in reverse order, and the value
  // is released while the fixture still holds its context.
  Ptr<JSCContext> context_{jsc_context_new()};
  Ptr<JSCValue> gate_;
};

TEST_F(MessageGate, TheSecretIsTheMessagesOwnTextOfTheRightLength) {
  EXPECT_EQ(secret_of("({ kind: 'invoke', secret: 'a'.repeat(64) })"), std::string(64, 'a'));
  // Each entry breaks one condition: not an object, no secret, one character short or long, or not
  // a string. The array would turn into exactly 64 characters if converted, so the type must be
  // checked first. The Object.create entry has a fitting secret, but only on its prototype.
  const char* refused[] = {
      "'a'.repeat(64)",
      "null",
      "42",
      "({ kind: 'invoke' })",
      "({ secret: 'a'.repeat(63) })",
      "({ secret: 'a'.repeat(65) })",
      "({ secret: 'x'.repeat(8 * 1024 * 1024) })",
      "({ secret: 64 })",
      "({ secret: ['a'.repeat(64)] })",
      "Object.create({ secret: 'a'.repeat(64) })",
  };
  for (const char* expression : refused) EXPECT_EQ(secret_of(expression), std::nullopt) << expression;
}

TEST_F(MessageGate, SizeCountsTextsAndNamesAndStopsAtTheLimit) {
  // Names and texts come to 143 characters here: 10 for kind, 28 for command, 35 for args and 70
  // for secret. The bounds below leave room for whatever else is counted, without fixing the exact
  // sum.
  const double command = size_of(
      "({ kind: 'invoke', command: 'save_cabin_activation', args: JSON.stringify({ activation: { deviceId: 'd' } }),"
      " secret: 'a'.repeat(64) })");
  EXPECT_GT(command, 100);
  EXPECT_LT(command, 400);
  EXPECT_GE(size_of("({ args: 'x'.repeat(200 * 1024) })"), 200 * 1024);

  // Together with the 200 * 1024 text accepted above, the first entry brackets the default limit
  // between 204800 and 263168 characters. The others reach it through many small entries, a cycle
  // that never ends by itself, and nesting deep enough to exhaust a recursive walk.
  const char* over[] = {
      "({ args: 'x'.repeat(257 * 1024) })",
      "({ args: 'x'.repeat(8 * 1024 * 1024) })",
      "'x'.repeat(300 * 1024)",
      "({ args: Array.from({ length: 100000 }, (_, i) => i) })",
      "Object.fromEntries(Array.from({ length: 100000 }, (_, i) => ['k' + i, true]))",
      "(() => { const m = { kind: 'invoke' }; m.self = m; return m; })()",
      "(() => { let m = {}; for (let i = 0; i < 200000; i++) m = { m }; return m; })()",
  };
  for (const char* expression : over) EXPECT_EQ(size_of(expression), -1) << expression;
}

}  // namespace
