#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>

namespace velmora::render
{
// The progress of a long render on one terminal line, rewritten in place:
// the share done and the speed as a multiple of real time. It appears only
// once a render has run for a second (a short one shows nothing), and never
// when standard error is not a terminal, so logs and pipes stay clean.
class ProgressLine
{
public:
    // Seconds on a steady clock.
    using Clock = std::function<double()>;

    ProgressLine (std::ostream& out, bool onTerminal, Clock clock);

    // `done` of `total` output samples at `sampleRate` are rendered.
    void update (std::int64_t done, std::int64_t total, double sampleRate);

    // Clears the line, if one is showing.
    void finish();

    // Whether standard error is a terminal.
    static bool standardErrorIsTerminal();

    // A steady clock for real use.
    static double steadySeconds();

    static constexpr double firstShownAfter = 1.0; // seconds of rendering
    static constexpr double refreshEvery = 0.25;

private:
    void spaces (std::size_t count);

    std::ostream& out;
    const bool enabled;
    const Clock clock;
    const double started;
    double lastShown = -1.0;
    std::size_t shownLength = 0;
};
} // namespace velmora::render
