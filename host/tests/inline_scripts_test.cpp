// Finding inline scripts in a page, and their hash sources.

#include <gtest/gtest.h>
#include <sodium.h>

#include <string>
#include <vector>

#include "inline_scripts.h"
#include "script_hash.h"

using tavix::buildtool::inline_script_texts;
using tavix::buildtool::script_hash_source;

TEST(InlineScripts, FindsTheExactTextOfEachInlineScriptInOrder) {
  struct Case {
    const char* name;
    const char* html;
    std::vector<std::string> scripts;
  };
  // The text has to be kept to the byte, line breaks and spaces included, because a browser hashes
  // exactly what stands between the tags. A script with src is left out even if it has text, since
  // browsers do not run that text. A ">" inside a quoted attribute does not end the tag, and
  // "<div>" inside script text is not markup.
  const Case cases[] = {
      {"plain", "<p>x</p><script>\n  run();\n</script>", {"\n  run();\n"}},
      {"two in order", "<script>a()</script><div></div><script type=\"module\">b()</script>", {"a()", "b()"}},
      {"external scripts skipped", "<script src=\"config.js\"></script><script src=x.js>ignored()</script>", {}},
      {"empty skipped", "<script></script><script>c()</script>", {"c()"}},
      {"upper case tags", "<SCRIPT>d()</SCRIPT >", {"d()"}},
      {"comments skipped", "<!-- <script>hidden()</script> --><script>e()</script>", {"e()"}},
      {"quoted > in attributes", "<script data-x=\"a>b\">f()</script>", {"f()"}},
      {"src in an attribute value is not src", "<script data-note=\"src\">g()</script>", {"g()"}},
      {"markup inside script text", "<script>if (a < b) x = '<div>';</script>", {"if (a < b) x = '<div>';"}},
      {"not a script tag", "<scripts>h()</scripts><noscript>i</noscript>", {}},
      {"unclosed script ignored", "<script>never closed", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(inline_script_texts(c.html), c.scripts);
  }
}

TEST(ScriptHash, IsTheQuotedBase64OfTheSha256Digest) {
  // The hashing relies on libsodium, which has to be initialised first.
  ASSERT_GE(sodium_init(), 0);
  // printf 'alert(1)' | sha256sum | xxd -r -p | base64
  EXPECT_EQ(script_hash_source("alert(1)"), "'sha256-bhHHL3z2vDgxUt0W3dWQOrprscmda2Y5pLsLg4GF+pI='");
  // The length of the digest does not depend on the text, so even an empty one gives a source of
  // full size.
  EXPECT_EQ(script_hash_source("").size(), 53u);
}
