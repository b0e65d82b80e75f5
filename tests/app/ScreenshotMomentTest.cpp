/*
 * Plays short made-up runs, given as a table of log lines and frame end times, against a
 * ScreenshotMoment and checks which frame it first calls due. Each run starts the watch, writes
 * one frame's lines to the shared Log, then asks Due with that frame's end time, so the moment
 * hears of the lines through the log alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/ScreenshotMoment.h"
#include "platform/Log.h"

namespace {

using morvane::ScreenshotMoment;
using morvane::platform::Log;
using morvane::platform::LogLevel;

// One frame of a run: the lines logged during it, and the unscaled time at its end.
struct Frame {
    std::vector<std::string> lines;
    double endsAt;
};

struct Case {
    const char* name;
    std::vector<std::string> fragments;
    // Seconds counted from the end of the frame that logged the last line: with 0.5, a line in the
    // frame ending at 1.0 is due at 1.5, not yet at 1.4.
    double after;
    std::vector<Frame> frames;
    int dueFrame; // the first frame whose picture is taken, -1 for none
};

const std::vector<Case> kCases = {
    {"the frame after the line's",
     {"UIStats.Shown"},
     0.0,
     {{{"UIStats.Open"}, 0.1}, {{"UIStats.Shown"}, 0.2}, {{}, 0.3}, {{}, 0.4}},
     2},
    {"the time after the line, in the game's unscaled seconds",
     {"UIItemShop.Open"},
     0.5,
     {{{"UIItemShop.Open"}, 1.0}, {{}, 1.1}, {{}, 1.4}, {{}, 1.5}, {{}, 1.6}},
     3},
    {"the lines in their order: an earlier second line does not count",
     {"GameLogMain.Init", "GlobalRankMain: rows 3"},
     0.0,
     {{{"GlobalRankMain: rows 3"}, 0.1},
      {{"GameLogMain.Init"}, 0.2},
      {{}, 0.3},
      {{"GlobalRankMain: rows 3"}, 0.4},
      {{}, 0.5}},
     4},
    {"one line is one step, even when it holds both fragments",
     {"line", "line"},
     0.0,
     {{{"line line"}, 0.1}, {{}, 0.2}, {{"a line"}, 0.3}, {{}, 0.4}},
     3},
    {"the line as printed, without its markup",
     {"a red x"},
     0.0,
     {{{"a <color=red>red</color> x"}, 0.1}, {{}, 0.2}},
     1},
    {"a moment that never comes", {"UIRaceDetail.Open"}, 0.0, {{{"UIClassDetail.Open"}, 0.1}, {{}, 0.2}}, -1},
};

TEST(ScreenshotMoment, IsTheFirstFrameDrawnAfterItsLinesAndItsWait) {
    // The checks in the loop are non-fatal, so a failed case still leads on to the call that
    // restores the echo.
    Log::SetEcho(false);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Lines before the watch starts do not count.
        Log::Write(LogLevel::Debug, c.fragments.front());
        ScreenshotMoment moment(c.fragments, c.after);
        moment.Start();
        int due = -1;
        for (size_t f = 0; f < c.frames.size() && due < 0; ++f) {
            for (const std::string& line : c.frames[f].lines)
                Log::Write(LogLevel::Debug, line);
            // Asked once the frame's lines are logged, yet a line in frame 1 with no wait makes
            // frame 2 due, not frame 1.
            if (moment.Due(c.frames[f].endsAt))
                due = int(f);
        }
        EXPECT_EQ(due, c.dueFrame);
        if (c.dueFrame < 0) {
            // The wording belongs to the one case with -1; a second such case would need its own
            // text here.
            EXPECT_NE(moment.Waiting().find("never said \"UIRaceDetail.Open\" (0 of 1"), std::string::npos)
                << moment.Waiting();
        }
    }
    Log::SetEcho(true);
}

} // namespace
