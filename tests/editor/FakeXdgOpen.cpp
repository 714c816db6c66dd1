/*
 * Fakes xdg-open for tests: a shell script in a fresh temporary folder is put at the front of
 * PATH. The script writes each argument with a NUL after it to a record file, using a scratch name
 * and a rename so the record appears whole. waitForArguments polls for that file and splits it
 * back into arguments. The destructor restores PATH and removes the folder.
 */
#include "FakeXdgOpen.h"

#include "TemporaryHome.h"

#include <sys/stat.h>

namespace velmora::test
{
FakeXdgOpen::FakeXdgOpen()
    : folder (createUniqueTempFolder ("velmora-fake-xdg-open")),
      record (folder.getChildFile ("arguments")),
      savedPath (getEnvironment ("PATH"))
{
    const auto script = folder.getChildFile ("bin").getChildFile ("xdg-open");
    script.getParentDirectory().createDirectory();
    // Written to a scratch name first so a reader never sees half a record.
    script.replaceWithText ("#!/bin/sh\n"
                            "printf '%s\\0' \"$@\" > '" + record.getFullPathName() + ".part'\n"
                            "mv '" + record.getFullPathName() + ".part' '" + record.getFullPathName() + "'\n",
                            false, false, "\n");
    ::chmod (script.getFullPathName().toRawUTF8(), 0755);
    // When PATH was unset, a fixed fallback follows the script's folder so that sh and mv can
    // still be found.
    setEnvironment ("PATH", script.getParentDirectory().getFullPathName().toStdString() + ":" + savedPath.value_or ("/usr/bin:/bin"));
}

FakeXdgOpen::~FakeXdgOpen()
{
    setEnvironment ("PATH", savedPath);
    folder.deleteRecursively();
}

bool FakeXdgOpen::hasRun() const
{
    return record.existsAsFile();
}

std::optional<std::vector<std::string>> FakeXdgOpen::waitForArguments() const
{
    // Polls up to 1000 times at 10 ms intervals, about ten seconds, since the launcher does not
    // wait for xdg-open.
    for (int i = 0; i < 1000 && ! hasRun(); ++i)
        juce::Thread::sleep (10);
    if (! hasRun())
        return std::nullopt;

    juce::MemoryBlock bytes;
    record.loadFileAsData (bytes);
    std::vector<std::string> arguments;
    std::string current;
    for (size_t i = 0; i < bytes.getSize(); ++i)
    {
        const char c = static_cast<const char*> (bytes.getData())[i];
        // Each argument ends with a NUL, so empty arguments survive and any bytes after the last
        // NUL are dropped.
        if (c == '\0')
            arguments.push_back (std::exchange (current, {}));
        else
            current += c;
    }
    return arguments;
}
} // namespace velmora::test
