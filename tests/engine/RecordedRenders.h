#pragma once

#include "EngineTestSupport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velmora::test
{
// Fixed renders in every detector mode, crossover mode and slope, with and
// without a sidechain, mono and stereo, and one that switches modes as it
// goes. Their hashes are recorded, so a restructured engine can be checked
// against the bits the engine produced before.
struct RenderCase
{
    std::string name;
    double sampleRate = 48000.0;
    int channels = 2;
    bool sidechain = true;
    int blockSize = 500;
    // The parameters of each stretch of the render, in turn; one entry for a
    // render without changes.
    std::vector<Parameters> stretches;
    int blocksPerStretch = 1 << 30;
};

std::vector<RenderCase> recordedRenderCases();

// The recorded hash of each case, by name.
const std::map<std::string, uint64_t>& recordedHashes();

// Renders 1.5 seconds of the fixed audio through a freshly prepared engine
// (with the sample loops for any x86-64 processor when `portableLoops`).
Run render (const RenderCase& renderCase, bool portableLoops = false);

// FNV-1a over the bits of the output, the frames and the tracked frequency
// after every block.
uint64_t hashOf (const Run& run);

// The largest difference between two renders' output samples.
float largestDifference (const Run& a, const Run& b);
} // namespace velmora::test
