// Feeds arbitrary bytes to the renderer's WAV input as a file. Whatever the
// file holds, opening it must not crash or allocate what a lying header
// claims, a file that opens must be within the limits the tool promises,
// and reading it through to the end must stay within its channels.

#include "render/WavInput.h"

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace
{
void require (bool condition)
{
    if (! condition)
        std::abort();
}

const juce::File& scratchFile()
{
    static const juce::File file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getChildFile ("velmora-wav-fuzz-" + juce::String (::getpid()) + ".wav");
    return file;
}

// Enough to walk any header and the start of the data; longer files are
// read no differently.
constexpr juce::int64 maxSamplesRead = 1 << 16;
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto& file = scratchFile();
    require (file.replaceWithData (data, size));

    std::unique_ptr<velmora::render::WavInput> input;
    if (velmora::render::WavInput::open (file, "the input", input).failed())
    {
        require (input == nullptr);
        return 0;
    }

    require (input != nullptr);
    require (input->getNumChannels() == 1 || input->getNumChannels() == 2);
    require (input->getSampleRate() >= velmora::render::minSampleRate
             && input->getSampleRate() <= velmora::render::maxSampleRate);
    require (input->getLength() >= 0);

    // Two channels even for a mono file: the reader repeats its last one.
    juce::AudioBuffer<float> block (2, 4096);
    for (juce::int64 done = 0; done < std::min (input->getLength() + 4096, maxSamplesRead); done += 4096)
        input->readNext (block, 4096);
    return 0;
}
