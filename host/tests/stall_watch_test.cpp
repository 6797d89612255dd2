// When a page process that stopped answering is ended, and how that counts
// against the crash budget (a clock of our own: no waiting).

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/crash_budget.h"
#include "app/stall_watch.h"

using tavix::app::CrashBudget;
using tavix::app::StallWatch;
using namespace std::chrono_literals;

namespace {
const auto kStart = StallWatch::Clock::time_point{} + 1000h;
}

TEST(StallWatch, AQuestionUnansweredForTenSecondsIsOverdue) {
  // One step: at `at` (since the start), something happens, then the watch is
  // read at the same moment.
  enum class Step { ask, answer, look };
  struct Case {
    const char* what;
    std::vector<std::pair<Step, std::chrono::milliseconds>> steps;
    std::vector<bool> overdue;  // one per look
  };
  const Case cases[] = {
      {"nothing asked is never overdue", {{Step::look, 0s}, {Step::look, 3600s}}, {false, false}},
      {"unanswered just short of the bound", {{Step::ask, 0s}, {Step::look, 9999ms}}, {false}},
      {"unanswered for the bound", {{Step::ask, 0s}, {Step::look, 10s}}, {true}},
      {"answered in time", {{Step::ask, 0s}, {Step::answer, 9s}, {Step::look, 30s}}, {false}},
      {"asked again while waiting: the first question counts",
       {{Step::ask, 0s}, {Step::ask, 5s}, {Step::look, 10s}},
       {true}},
      {"an answer starts the count afresh",
       {{Step::ask, 0s}, {Step::answer, 8s}, {Step::ask, 9s}, {Step::look, 18s}, {Step::look, 19s}},
       {false, true}},
      {"a slow but steady process is never overdue",
       {{Step::ask, 0s}, {Step::answer, 6s}, {Step::ask, 7s}, {Step::answer, 13s}, {Step::ask, 14s}, {Step::look, 20s}},
       {false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StallWatch watch;
    std::vector<bool> overdue;
    for (const auto& [step, at] : c.steps) {
      switch (step) {
        case Step::ask:
          watch.asked(kStart + at);
          break;
        case Step::answer:
          watch.answered();
          break;
        case Step::look:
          overdue.push_back(watch.overdue(kStart + at));
          break;
      }
    }
    EXPECT_EQ(overdue, c.overdue);
  }
}

TEST(StallWatch, AFrozenPlayerOnEveryVisitSpendsTheCrashBudget) {
  // A booth whose player freezes on every visit: each freeze is ended at the
  // bound and the start page comes back; the next visit starts a few seconds
  // later and freezes again. The fourth freeze within five minutes ends the
  // booth, as a fourth crash does. Visits further apart never do.
  struct Case {
    const char* what;
    std::chrono::seconds between_visits;  // from a reload to the next freeze
    int visits;
    std::optional<int> gives_up_at;  // the visit whose freeze ends the booth
  };
  const Case cases[] = {
      {"a visit every few seconds", 3s, 6, 4},
      {"a new student straight away", 1s, 6, 4},
      {"a visit every twenty seconds", 20s, 6, 4},
      {"a visit every two minutes", 120s, 8, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StallWatch watch;
    CrashBudget budget;
    auto now = kStart;
    std::optional<int> gave_up;
    for (int visit = 1; visit <= c.visits && !gave_up; ++visit) {
      now += c.between_visits;
      watch.asked(now);  // the player freezes: the next question is never answered
      while (!watch.overdue(now)) now += 1s;
      watch.answered();  // the frozen process is ended; its questions with it
      if (!budget.admit(now)) gave_up = visit;
    }
    EXPECT_EQ(gave_up, c.gives_up_at);
  }
}
