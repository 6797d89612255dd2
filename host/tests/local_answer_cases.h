#pragma once
// Every asset of the local origin as the web view asks for it, and what it is
// answered with: one table for the Linux and the Windows host tests.

namespace tavix::test {

struct LocalAnswerCase {
  const char* uri;
  const char* key;  // the asset whose bytes are answered
  const char* mime_type;
  bool page;  // answered with the page's content security policy header
};

inline constexpr LocalAnswerCase kLocalAnswerCases[] = {
    {"tavix://localhost/index.html", "/index.html", "text/html", true},
    {"tavix://localhost/", "/index.html", "text/html", true},
    {"tavix://localhost", "/index.html", "text/html", true},
    {"tavix://localhost/qa-login.html", "/qa-login.html", "text/html", true},
    {"tavix://localhost/qa-training.html", "/qa-training.html", "text/html", true},
    {"tavix://localhost/qa-training", "/qa-training.html", "text/html", true},
    {"tavix://localhost/visual/bluewhite.js", "/index.html", "text/html", true},
    {"tavix://localhost/config.js", "/config.js", "text/javascript", false},
    {"tavix://localhost/app.js", "/app.js", "text/javascript", false},
    {"tavix://localhost/styles.css", "/styles.css", "text/css", false},
    {"tavix://localhost/bluewhite.css?v=20261029-bluewhite-v1", "/bluewhite.css", "text/css", false},
    {"tavix://localhost/bluewhite.js?v=20261029-bluewhite-v1", "/bluewhite.js", "text/javascript", false},
    {"tavix://localhost/neural-a.css", "/neural-a.css", "text/css", false},
    {"tavix://localhost/neural-a.js", "/neural-a.js", "text/javascript", false},
    {"tavix://localhost/neural-brain.webp", "/neural-brain.webp", "image/webp", false},
};

}  // namespace tavix::test
