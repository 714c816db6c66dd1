/*
 * Chooses the plug-in bundle to load when none is given: the installed one under the home folder
 * first, then, only when the build defines a relative path, a bundle found from the running
 * executable's folder. A folder counts as a bundle when it has a Contents subfolder.
 */
#include "render/PluginBundle.h"

#include <climits>
#include <unistd.h>

namespace velmora::render
{
namespace
{
    // The executable itself, however it was started (not argv[0], which may
    // be a bare name found on PATH).
    juce::File runningExecutable()
    {
        char path[PATH_MAX];
        // readlink does not null-terminate, so one byte is held back and the returned length
        // builds the string; a failure (-1) or empty result gives the empty File, meaning no
        // location is known.
        const auto length = ::readlink ("/proc/self/exe", path, sizeof path - 1);

        if (length <= 0)
            return {};

        return juce::File (juce::String::fromUTF8 (path, (int) length));
    }

    bool isBundle (const juce::File& folder)
    {
        return folder.getChildFile ("Contents").isDirectory();
    }
} // namespace

BundleChoice findDefaultBundle (const juce::File& home, const juce::File& executable)
{
    // An empty home File yields no installed choice, even though the child path is computed first.
    if (const auto installed = home.getChildFile (".vst3").getChildFile ("Velmora.vst3"); home != juce::File() && isBundle (installed))
        return { installed, "installed" };

   #ifdef VELMORA_BUNDLE_FROM_TOOL
    // An unknown executable location skips this search, leaving the empty choice that callers read
    // as nothing found.
    if (executable != juce::File())
        if (const auto built = executable.getParentDirectory().getChildFile (VELMORA_BUNDLE_FROM_TOOL); isBundle (built))
            return { built, "built beside this tool" };
   #endif

    return {};
}

BundleChoice findDefaultBundle()
{
    return findDefaultBundle (juce::File::getSpecialLocation (juce::File::userHomeDirectory), runningExecutable());
}
} // namespace velmora::render
