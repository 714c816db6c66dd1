/*
 * Builds the demo buffers: sizes a two-channel bass buffer and a one-channel kick buffer to
 * numSamples, then has the demo generator fill all three channels.
 */
#include "render/DemoInput.h"

#include "demo-signal/DemoSignal.h"

namespace velmora::render
{
DemoInput makeDemoInput (double sampleRate, int numSamples)
{
    DemoInput demo;
    demo.bass.setSize (2, numSamples);
    demo.kick.setSize (1, numSamples);

    velmora::demo::renderDemo (sampleRate, numSamples, demo.bass.getWritePointer (0), demo.bass.getWritePointer (1),
                               demo.kick.getWritePointer (0));
    return demo;
}
} // namespace velmora::render
