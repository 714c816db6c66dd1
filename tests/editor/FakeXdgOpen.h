#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

namespace velmora::test
{
/** Puts a stand-in `xdg-open` first on PATH for its lifetime. The stand-in
    writes the arguments it was given, NUL-separated, to a record file. */
class FakeXdgOpen
{
public:
    FakeXdgOpen();
    ~FakeXdgOpen();

    /** The arguments of the first run, once it has run; nullopt if it has not
        run within a generous wait (it runs detached, so it may lag behind). */
    std::optional<std::vector<std::string>> waitForArguments() const;

    /** Whether the stand-in has run at all so far. */
    bool hasRun() const;

    juce::File folder;

private:
    juce::File record;
    std::optional<std::string> savedPath;
};
} // namespace velmora::test
