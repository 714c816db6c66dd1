#include "render/ProgressLine.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace velmora::render
{
ProgressLine::ProgressLine (std::ostream& stream, bool onTerminal, Clock steadyClock)
    : out (stream), enabled (onTerminal), clock (std::move (steadyClock)), started (enabled ? clock() : 0.0)
{
}

void ProgressLine::update (std::int64_t done, std::int64_t total, double sampleRate)
{
    if (! enabled || total <= 0)
        return;

    const auto now = clock();
    const auto elapsed = now - started;

    if (elapsed < firstShownAfter || (lastShown >= 0.0 && now - lastShown < refreshEvery))
        return;

    const auto percent = (int) (100 * done / total);
    const auto speed = (double) done / sampleRate / elapsed;

    char text[96];
    std::snprintf (text, sizeof text, "velmora-render: %3d %% of %.1f s, %.1fx real time", percent,
                   (double) total / sampleRate, speed);

    const std::string line (text);
    // Spaces cover what a longer earlier line left behind.
    out << '\r' << line << std::string (shownLength > line.size() ? shownLength - line.size() : 0, ' ') << std::flush;
    shownLength = line.size();
    lastShown = now;
}

void ProgressLine::finish()
{
    if (shownLength > 0)
        out << '\r' << std::string (shownLength, ' ') << '\r' << std::flush;

    shownLength = 0;
}

bool ProgressLine::standardErrorIsTerminal()
{
    return ::isatty (STDERR_FILENO) == 1;
}

double ProgressLine::steadySeconds()
{
    return std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace velmora::render
