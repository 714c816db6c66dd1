#pragma once

#include "demo-signal/DemoSignal.h"
#include "engine/GravityEngine.h"

#include <functional>
#include <memory>
#include <vector>

namespace velmora::test
{
using Parameters = GravityEngine::Parameters;

// The detector modes: Hit, Follow with the manual trigger, Follow with
// Auto-Track (the horizon following the tracked frequency), and that with
// Phase Align (Quadrature).
enum class DetectorMode { hit, followManual, autoTrack, phaseAlign };
constexpr DetectorMode kDetectorModes[] = { DetectorMode::hit, DetectorMode::followManual,
                                            DetectorMode::autoTrack, DetectorMode::phaseAlign };
Parameters withMode (Parameters p, DetectorMode mode);

// A stereo bass line on the main input and a mono kick on the sidechain.
using demo::DemoAudio;
using demo::makeDemoAudio;

// What one pass of the engine over a whole signal produced.
struct Run
{
    std::vector<float> left, right;
    std::vector<AnalysisFrame> frames;
    std::vector<float> trackedFreqAfterBlock; // only the last is block-independent
};

// Processes the whole signal in blocks of the sizes `nextBlock` returns,
// with the parameters set before every block (as the processor does).
Run runInBlocks (GravityEngine& engine, const Parameters& params, const DemoAudio& audio,
                 bool withSidechain, const std::function<int()>& nextBlock);
// The same with the parameters of each block from `nextParameters`.
Run runInBlocks (GravityEngine& engine, const DemoAudio& audio, bool withSidechain,
                 const std::function<int()>& nextBlock,
                 const std::function<const Parameters&()>& nextParameters);

// An engine on the heap (it is large) prepared for the rate with `params`.
std::unique_ptr<GravityEngine> makePreparedEngine (const Parameters& params, double sampleRate = 48000.0,
                                                   int channels = 2);

// Runs `source` through the engine one sample at a time on the main input
// (and on the sidechain when `sidechain` is given), calling `observe` after
// every sample.
template <typename Observe>
void runSampleBySample (GravityEngine& engine, const std::vector<float>& source,
                        const std::vector<float>* sidechain, Observe&& observe)
{
    for (size_t i = 0; i < source.size(); ++i)
    {
        float sample = source[i];
        float* main[] = { &sample };
        const float* side[] = { sidechain != nullptr ? sidechain->data() + i : nullptr };
        engine.process (main, 1, sidechain != nullptr ? side : nullptr, sidechain != nullptr ? 1 : 0, 1);
        observe (i);
    }
}

bool sameBits (float a, float b);
bool sameFrames (const AnalysisFrame& a, const AnalysisFrame& b);
} // namespace velmora::test
