/*
 * Draws and clears a progress line that overwrites itself, rate-limited by an injected seconds
 * clock so the timing can be driven from outside. The constructor records the start time, update
 * rewrites the line with a carriage return and padding, and finish blanks whatever is still shown.
 */
#include "render/ProgressLine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <unistd.h>

namespace velmora::render
{
// The clock is read at construction only when enabled; this relies on enabled and clock being
// declared before started.
ProgressLine::ProgressLine (std::ostream& stream, bool onTerminal, Clock steadyClock)
    : out (stream), enabled (onTerminal), clock (std::move (steadyClock)), started (enabled ? clock() : 0.0)
{
}

void ProgressLine::update (std::int64_t done, std::int64_t total, double sampleRate)
{
    // A disabled line returns before reading the clock, and a total of zero or less would
    // otherwise divide by zero.
    if (! enabled || total <= 0)
        return;

    const auto now = clock();
    const auto elapsed = now - started;

    // Nothing appears before one second of rendering, then at most one line per quarter second;
    // lastShown of -1 means no line has been drawn yet.
    if (elapsed < firstShownAfter || (lastShown >= 0.0 && now - lastShown < refreshEvery))
        return;

    // 100 * done stays in 64 bits before the division, e.g. 12000 of 48000 samples gives 25.
    const auto percent = (int) (100 * done / total);
    // Rendered audio seconds over wall seconds, e.g. 96000 samples at 48000 Hz after 2 s gives
    // 1.0x; elapsed is at least one second here.
    const auto speed = (double) done / sampleRate / elapsed;

    // Written from a buffer on the stack: the line is refreshed from inside
    // the render loop, which allocates nothing once it runs.
    char text[96];
    const auto written = std::snprintf (text, sizeof text, "velmora-render: %3d %% of %.1f s, %.1fx real time", percent,
                                        (double) total / sampleRate, speed);
    // snprintf returns the untruncated length, or a negative number on error; the clamp keeps
    // length to what the buffer actually holds.
    const auto length = std::min ((std::size_t) std::max (0, written), sizeof text - 1);

    out << '\r' << text;
    // Spaces cover what a longer earlier line left behind.
    spaces (shownLength > length ? shownLength - length : 0);
    out << std::flush;
    // Remembered so the next update or finish knows how many columns to blank.
    shownLength = length;
    lastShown = now;
}

void ProgressLine::finish()
{
    // Only blanks when something was drawn, so a short render leaves the terminal untouched.
    if (shownLength > 0)
    {
        out << '\r';
        spaces (shownLength);
        // The second carriage return leaves the cursor at the start of the now empty line for
        // whatever is printed next.
        out << '\r' << std::flush;
    }

    shownLength = 0;
}

void ProgressLine::spaces (std::size_t count)
{
    // Writes the spaces straight into the stream's buffer without building a string.
    std::fill_n (std::ostreambuf_iterator<char> (out), count, ' ');
}

bool ProgressLine::standardErrorIsTerminal()
{
    return ::isatty (STDERR_FILENO) == 1;
}

double ProgressLine::steadySeconds()
{
    // Seconds since the steady clock's epoch; only differences between readings are used.
    return std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace velmora::render
