// The progress line, on a clock the test moves: nothing off a terminal,
// nothing during the first second, then the share done and the speed,
// refreshed at most four times a second and cleared at the end.
#include "render/ProgressLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velmora::render
{
TEST (ProgressLine, ShowsShareAndSpeedOnlyOnATerminalAndOnlyForLongRenders)
{
    double now = 100.0;
    const auto clock = [&now] { return now; };
    constexpr double rate = 48000.0;
    constexpr std::int64_t total = 60 * 48000; // a 60 s render

    std::ostringstream offTerminal;
    ProgressLine silent (offTerminal, false, clock);
    now = 130.0;
    silent.update (total / 2, total, rate);
    silent.finish();
    EXPECT_EQ (offTerminal.str(), "");

    now = 100.0;
    std::ostringstream terminal;
    ProgressLine line (terminal, true, clock);

    now = 100.5;
    line.update (total / 8, total, rate);
    EXPECT_EQ (terminal.str(), "") << "a render that ends within a second shows nothing";

    now = 102.0;
    line.update (total / 4, total, rate); // 15 s of audio in 2 s
    EXPECT_EQ (terminal.str(), "\rvelmora-render:  25 % of 60.0 s, 7.5x real time");

    now = 102.1;
    line.update (total / 2, total, rate);
    EXPECT_EQ (terminal.str().find ("50 %"), std::string::npos) << "refreshed within a quarter second";

    now = 104.0;
    line.update (total, total, rate); // 60 s in 4 s
    EXPECT_NE (terminal.str().find ("\rvelmora-render: 100 % of 60.0 s, 15.0x real time"), std::string::npos);

    const auto shown = terminal.str().size();
    line.finish();
    const auto cleared = terminal.str().substr (shown);
    EXPECT_EQ (cleared, "\r" + std::string (cleared.size() - 2, ' ') + "\r");
    EXPECT_GE (cleared.size() - 2, std::string ("velmora-render: 100 % of 60.0 s, 15.0x real time").size());
}
} // namespace velmora::render
