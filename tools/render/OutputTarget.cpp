/*
 * Checks an output path before anything is written, using POSIX stat so that links and differently
 * spelled paths to one file resolve to the same device and inode numbers.
 */
#include "render/OutputTarget.h"

#include <sys/stat.h>

namespace velmora::render
{
namespace
{
    bool statOf (const juce::File& file, struct stat& info)
    {
        // A false return covers a path that does not exist as well as any other stat failure.
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0;
    }
} // namespace

juce::Result checkOutputTarget (const juce::File& output, const std::vector<NamedInput>& inputs)
{
    const auto name = "the output " + output.getFullPathName().quoted();

    if (! output.getParentDirectory().isDirectory())
        return juce::Result::fail (name + " cannot be written: its folder does not exist");

    // Zero-initialised; when stat fails on the output below, the path is taken as not existing yet
    // and accepted.
    struct stat target {};

    // Following links on purpose: a link to an input is that input.
    if (! statOf (output, target))
        return juce::Result::ok();

    if (! S_ISREG (target.st_mode))
        return juce::Result::fail (name + " exists and is not a regular file ("
                                   + (S_ISDIR (target.st_mode) ? "a folder" : S_ISFIFO (target.st_mode) ? "a FIFO" : "a device or other special file")
                                   + "); nothing was written");

    for (const auto& input : inputs)
    {
        struct stat source {};

        // An input that stat cannot read is skipped rather than refused; a match needs both device
        // and inode, since inode numbers repeat across devices.
        if (statOf (input.file, source) && source.st_dev == target.st_dev && source.st_ino == target.st_ino)
            return juce::Result::fail (name + " is the same file as " + input.role + " "
                                       + input.file.getFullPathName().quoted() + "; choose another output");
    }

    return juce::Result::ok();
}
} // namespace velmora::render
