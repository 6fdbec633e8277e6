/*
 * Runs tables of scripted steps through a PrintErrorPolicy and checks how often each step was
 * tried, whether it completed and how many messages were shown. Each row gets its own policy and
 * boxes, because the single retry is spent per command and must not carry over. The steps of a row
 * share one policy and run in order, so an early failure decides how later ones are treated.
 */
#include "ladomer/printing/print_error_policy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "print_fakes.h"

namespace ladomer::printing {
namespace {

using testing::RecordedBoxes;

// Each step fails its first `failures` attempts (with a std::exception, or anything else).
struct Step {
    // No step here is tried more than twice, so 99 stands for a step that never succeeds.
    int failures = 0;
    bool foreignException = false;
};

struct Case {
    const char* what;
    std::vector<Step> steps;
    int messages;
    std::vector<int> attempts;    // per step
    std::vector<bool> completed;  // per step
};

TEST(PrintErrorPolicy, RetriesOnlyTheFirstFailureOfACommandAndSkipsEveryLaterOne) {
    // In "every later failure" the first step fails, is retried and fails again, then the next two
    // fail once each: 2 + 1 + 1 = 4 messages.
    const Case cases[] = {
        {"no failure", {{}, {}, {}}, 0, {1, 1, 1}, {true, true, true}},
        {"a step that fails once", {{}, {1}, {}}, 1, {1, 2, 1}, {true, true, true}},
        {"a step that keeps failing", {{}, {99}, {}}, 2, {1, 2, 1}, {true, false, true}},
        {"a second failing step is not retried",
         {{1}, {}, {1}, {}},
         2,
         {2, 1, 1, 1},
         {true, true, false, true}},
        {"every later failure shows its message",
         {{99}, {99}, {99}, {}},
         4,
         {2, 1, 1, 1},
         {false, false, false, true}},
        {"anything thrown is a failure", {{1, true}, {99, true}}, 2, {2, 1}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedBoxes boxes;
        PrintErrorPolicy policy(boxes);
        std::vector<int> attempts(c.steps.size());
        std::vector<bool> completed;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            completed.push_back(policy.run([&, i] {
                // Counts the attempt even when it throws; with failures = 1 the first call
                // compares 0 < 1 and throws, the second 1 < 1 and succeeds.
                if (attempts[i]++ < c.steps[i].failures) {
                    if (c.steps[i].foreignException) {
                        throw 42;
                    }
                    throw std::runtime_error("printer step failed");
                }
            }));
        }
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(policy.failures(), c.messages);
        EXPECT_EQ(boxes.checkPrinterBoxes(), c.messages);
    }
}

}  // namespace
}  // namespace ladomer::printing
