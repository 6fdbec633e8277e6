// The monkey: random use of the real program's windows, checked against a model of the sheet.
//
//   Monkey.Regressions  replays every action list of regressions.txt, each on a fresh program.
//   Monkey.Watch        a seeded run for LADOMER_MONKEY_SECONDS (default 40) in a child process
//                       of this program; on a fault, or a crash of the child, it shrinks the
//                       actions to the fewest that still show the same fault and prints them.
//
// LADOMER_MONKEY_SEED=<n> repeats a seed; LADOMER_MONKEY_REPLAY=<file> replays an action list
// (as printed on a fault) instead of a seed. LADOMER_MONKEY_WM=1 adds the window manager's
// checks (its CTest run under openbox sets it).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "actions.h"
#include "watch.h"

namespace ladomer::monkey {
namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteActions(const std::string& path, const std::vector<Action>& actions) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Action& a : actions) {
        out << Format(a) << '\n';
    }
}

// The fallback also serves when the variable is set to something that is not a number.
double EnvNumber(const char* name, double fallback) {
    const QByteArray v = qgetenv(name);
    bool ok = false;
    const double n = v.toDouble(&ok);
    return ok ? n : fallback;
}

WatchOptions Options() {
    return WatchOptions{qEnvironmentVariableIntValue("LADOMER_MONKEY_WM") == 1};
}

// RunChild finds the fault's kind by this exact form, between "FAULT " and the first colon, so a
// kind must not contain a colon. HangGuard writes its own line the same way.
std::string Describe(const Fault& f) {
    return "FAULT " + f.kind + ": " + f.detail;
}

TEST(Monkey, Regressions) {
    const auto regressions = ParseRegressions(ReadFile(LADOMER_MONKEY_REGRESSIONS));
    for (const Regression& r : regressions) {
        SCOPED_TRACE(r.name);
        std::size_t i = 0;
        // Made inside the loop, as the index is, so that no regression starts from what the one
        // before it left behind.
        Watch watch(Options());
        const auto fault = watch.run(
            [&]() -> std::optional<Action> {
                return i < r.actions.size() ? std::optional(r.actions[i++]) : std::nullopt;
            },
            [](const Action&) {});
        EXPECT_FALSE(fault) << (fault ? Describe(*fault) : "");
    }
}

// --- The child: one watch, each action written down before it is done ----------------------

// Ends the process when no action has begun for a minute: the program hangs.
class HangGuard {
public:
    HangGuard() : thread_([this] { watch(); }) {}
    // The thread sees stop_ only after its current sleep, so the join can take about 200 ms.
    ~HangGuard() {
        stop_ = true;
        thread_.join();
    }
    // Called from the test's thread while the guard's thread reads the value, hence the atomic.
    void beat() { last_ = Now(); }

private:
    static long long Now() {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void watch() {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (Now() - last_ > 60) {
                std::fprintf(stderr, "FAULT hang: no action could begin for 60 s\n");
                std::fflush(stderr);
                // The main thread is stuck and cannot unwind, so the process ends here without
                // destructors or exit handlers; that is why stderr is flushed first.
                std::_Exit(3);
            }
        }
    }
    std::atomic<long long> last_{Now()};
    std::atomic<bool> stop_{false};
    // Declared last because members are initialised in order of declaration: the thread reads
    // last_ and stop_ as soon as it starts.
    std::thread thread_;
};

TEST(MonkeyChild, Run) {
    const QByteArray recordPath = qgetenv("LADOMER_MONKEY_CHILD_RECORD");
    // Without a record path this is an ordinary run of the test program, where the child's part
    // has nothing to do.
    if (recordPath.isEmpty()) {
        GTEST_SKIP() << "run by Monkey.Watch";
    }
    std::FILE* record = std::fopen(recordPath.constData(), "wb");
    ASSERT_NE(record, nullptr);
    const QByteArray replay = qgetenv("LADOMER_MONKEY_CHILD_REPLAY");
    std::vector<Action> actions;
    std::size_t i = 0;
    ActionStream stream(qgetenv("LADOMER_MONKEY_CHILD_SEED").toULongLong());
    const double seconds = EnvNumber("LADOMER_MONKEY_CHILD_SECONDS", 40);
    if (!replay.isEmpty()) {
        actions = ParseAll(ReadFile(replay.toStdString()));
    }
    QElapsedTimer clock;
    clock.start();
    // Made before the watch and so destroyed after it: the program's start and its closing are
    // guarded as well, each counted from the last beat.
    HangGuard guard;
    Watch watch(Options());
    const auto fault = watch.run(
        [&]() -> std::optional<Action> {
            guard.beat();
            if (!replay.isEmpty()) {
                return i < actions.size() ? std::optional(actions[i++]) : std::nullopt;
            }
            // Looked at only between actions, and only for a seed; a replay ends with its list,
            // however long that takes.
            if (static_cast<double>(clock.elapsed()) > seconds * 1000) {
                return std::nullopt;
            }
            return stream.next();
        },
        [record](const Action& a) {
            std::fputs((Format(a) + "\n").c_str(), record);
            // Flushed for each action, before it is done, so that after a crash the last line in
            // the record is the action that was under way.
            std::fflush(record);
        });
    std::fclose(record);
    const double took = static_cast<double>(clock.elapsed()) / 1000;
    std::printf("monkey: %zu actions done (of %zu drawn) in %.1f s, %.1f actions/s: %s\n",
                watch.actionsDone(), watch.actionsDrawn(), took,
                static_cast<double>(watch.actionsDone()) / took, watch.summary().c_str());
    if (fault) {
        std::fprintf(stderr, "%s\n", Describe(*fault).c_str());
        std::fflush(stderr);
        // Leaves at once with a failing exit code, so no exit handler can add a report of its own
        // after the fault's line.
        std::_Exit(1);
    }
}

// --- The parent: a seeded watch in a child, shrunk on a fault -----------------------------

struct ChildResult {
    bool ok = false;
    std::string kind;  // of the fault: an invariant's, "asan", "ubsan", "leak", "crash", "hang"
    // Both output streams of the child; empty when it ran out of time.
    std::string output;
};

ChildResult RunChild(const QProcessEnvironment& extra, const std::string& recordPath,
                     double timeoutSeconds) {
    QProcess child;
    // The child inherits the parent's environment, LADOMER_MONKEY_WM included, and the extra
    // values replace any of the same name.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : extra.keys()) {
        env.insert(key, extra.value(key));
    }
    env.insert(QStringLiteral("LADOMER_MONKEY_CHILD_RECORD"), QString::fromStdString(recordPath));
    child.setProcessEnvironment(env);
    // Faults and sanitizer reports go to stderr and the count of actions to stdout; merged, one
    // string can be searched for all of them.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=MonkeyChild.Run")});
    ChildResult r;
    if (!child.waitForFinished(static_cast<int>(timeoutSeconds * 1000))) {
        child.kill();
        child.waitForFinished();
        r.kind = "hang";
        return r;
    }
    r.output = child.readAll().toStdString();
    r.ok = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (r.ok) {
        return r;
    }
    // The order matters: a leak report under AddressSanitizer names both tools in its text, so the
    // leak is looked for first. The fault's own line comes before either.
    if (const auto at = r.output.find("FAULT "); at != std::string::npos) {
        const auto colon = r.output.find(':', at);
        // For "FAULT field: ..." at position 0 the colon is at 11, and the 5 characters from 6 on
        // give "field".
        r.kind = r.output.substr(at + 6, colon - at - 6);
    } else if (r.output.find("LeakSanitizer") != std::string::npos) {
        r.kind = "leak";
    } else if (r.output.find("AddressSanitizer") != std::string::npos) {
        r.kind = "asan";
    } else if (r.output.find("runtime error:") != std::string::npos) {
        r.kind = "ubsan";
    } else {
        r.kind = "crash";
    }
    return r;
}

// The fewest actions (by removing runs of them, then single ones) that still end the same way.
std::vector<Action> Shrink(std::vector<Action> actions, const std::string& kind,
                           const std::string& folder, double seconds) {
    QElapsedTimer clock;
    clock.start();
    const std::string listPath = folder + "/candidate.txt";
    const std::string recordPath = folder + "/candidate-record.txt";
    int replays = 0;
    // Only the kind is compared, not the detail, so the list may shrink towards another fault of
    // the same kind. A run that passes has an empty kind and does not match. Each call starts a
    // whole new child.
    const auto same = [&](const std::vector<Action>& candidate) {
        WriteActions(listPath, candidate);
        QProcessEnvironment env;
        env.insert(QStringLiteral("LADOMER_MONKEY_CHILD_REPLAY"), QString::fromStdString(listPath));
        ++replays;
        return RunChild(env, recordPath, 180).kind == kind;
    };
    // Most faults need only the last few actions: the shortest tail that shows it first.
    for (std::size_t tail = 1; tail < actions.size(); tail *= 2) {
        // With 10 actions this tries the last 1, 2, 4 and 8. If none fails alike, the full list
        // goes on to the next stage.
        const std::vector<Action> candidate(actions.end() - static_cast<std::ptrdiff_t>(tail),
                                            actions.end());
        if (same(candidate)) {
            actions = candidate;
            break;
        }
    }
    std::size_t parts = 2;
    while (actions.size() >= 2 && static_cast<double>(clock.elapsed()) < seconds * 1000) {
        // Rounded up so that the chunks cover the whole list: 10 actions in 4 parts give chunks of
        // 3, starting at 0, 3, 6 and 9, the last holding a single action.
        const std::size_t chunk = (actions.size() + parts - 1) / parts;
        bool smaller = false;
        for (std::size_t start = 0; start < actions.size(); start += chunk) {
            std::vector<Action> candidate(actions.begin(),
                                          actions.begin() + static_cast<std::ptrdiff_t>(start));
            // Everything but the chunk at start. The minimum keeps the last chunk inside the list:
            // 9 + 3 is 12, past the end of 10.
            candidate.insert(candidate.end(),
                             actions.begin() + static_cast<std::ptrdiff_t>(
                                                   std::min(actions.size(), start + chunk)),
                             actions.end());
            if (same(candidate)) {
                actions = std::move(candidate);
                // One chunk is gone, so one part fewer keeps the chunk size about the same: 10
                // actions in 4 parts become 7 in 3, still chunks of 3. The search then starts
                // again from the front of the shorter list.
                parts = std::max<std::size_t>(parts - 1, 2);
                smaller = true;
                break;
            }
            if (static_cast<double>(clock.elapsed()) >= seconds * 1000) {
                break;
            }
        }
        if (!smaller) {
            // At this point each chunk was a single action and none could be left out, unless the
            // time ran out first.
            if (parts >= actions.size()) {
                break;
            }
            // Finer chunks for the next round, at most one part for each action: for 10 actions 2,
            // 4, 8, then 10.
            parts = std::min(actions.size(), parts * 2);
        }
    }
    std::printf("monkey: shrunk in %d replays, %.0f s\n", replays,
                static_cast<double>(clock.elapsed()) / 1000);
    return actions;
}

TEST(Monkey, Watch) {
    std::uint64_t seed = std::random_device{}();
    // Two draws of 32 bits make one seed of 64.
    seed = (seed << 32U) ^ std::random_device{}();
    if (const QByteArray s = qgetenv("LADOMER_MONKEY_SEED"); !s.isEmpty()) {
        seed = s.toULongLong();
    }
    const double seconds = EnvNumber("LADOMER_MONKEY_SECONDS", 40);
    const QByteArray replay = qgetenv("LADOMER_MONKEY_REPLAY");
    if (replay.isEmpty()) {
        std::printf("monkey: seed %llu for %.0f s (LADOMER_MONKEY_SEED=%llu repeats it)\n",
                    static_cast<unsigned long long>(seed), seconds,
                    static_cast<unsigned long long>(seed));
    } else {
        std::printf("monkey: replaying %s\n", replay.constData());
    }
    // Flushed before the long wait for the child, so the seed is on screen even if this run is
    // stopped.
    std::fflush(stdout);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string recordPath = folder.filePath(QStringLiteral("record.txt")).toStdString();
    QProcessEnvironment env;
    // Passed on even for a replay, where the child takes its actions from the list and leaves seed
    // and time unused.
    env.insert(QStringLiteral("LADOMER_MONKEY_CHILD_SEED"), QString::number(seed));
    env.insert(QStringLiteral("LADOMER_MONKEY_CHILD_SECONDS"), QString::number(seconds));
    if (!replay.isEmpty()) {
        env.insert(QStringLiteral("LADOMER_MONKEY_CHILD_REPLAY"), QString::fromLocal8Bit(replay));
    }
    // Time beyond the run itself for starting and closing the program: 40 s of actions may take
    // 160 s in all before the child counts as hung.
    const ChildResult result = RunChild(env, recordPath, seconds + 120);
    if (const auto at = result.output.find("monkey: "); at != std::string::npos) {
        std::cout << result.output.substr(at, result.output.find('\n', at) - at) << std::endl;
    }
    if (result.ok) {
        return;
    }
    // Read before Shrink and the last replay, which the child's record no longer matters to; the
    // final replay writes over the same file.
    const std::vector<Action> done = ParseAll(ReadFile(recordPath));
    std::cout << "monkey: seed " << seed << " failed after " << done.size() << " actions ("
              << result.kind << ")" << std::endl;
    // The fault's own line, or the sanitizer's report, rather than Qt's warnings before it.
    auto from = result.output.find("FAULT ");
    if (from == std::string::npos) {
        from = result.output.find("==ERROR");
    }
    // With neither mark found, as in a plain crash, the output is printed from its start.
    std::cout << result.output.substr(from == std::string::npos ? 0 : from, 6000) << std::endl;
    const std::vector<Action> shrunk = Shrink(done, result.kind, folder.path().toStdString(),
                                              EnvNumber("LADOMER_MONKEY_SHRINK_SECONDS", 240));
    std::ostringstream list;
    for (const Action& a : shrunk) {
        list << Format(a) << '\n';
    }
    // What the shortest list shows, which may say it more plainly than the whole run did.
    const std::string shrunkPath = folder.filePath(QStringLiteral("shrunk.txt")).toStdString();
    WriteActions(shrunkPath, shrunk);
    QProcessEnvironment again;
    again.insert(QStringLiteral("LADOMER_MONKEY_CHILD_REPLAY"), QString::fromStdString(shrunkPath));
    const ChildResult replayed = RunChild(again, recordPath, 180);
    if (const auto at = replayed.output.find("FAULT "); at != std::string::npos) {
        list << replayed.output.substr(at, 3000);
    }
    // The list goes into the message itself because the temporary folder is removed when the test
    // ends. If no shorter list failed alike, it is the whole recorded run.
    ADD_FAILURE() << "seed " << seed << ": " << result.kind << " fault; the " << shrunk.size()
                  << " actions that show it (add them to tests/app/monkey/regressions.txt once "
                     "mended):\n"
                  << list.str();
}

}  // namespace
}  // namespace ladomer::monkey
