// Real-time factor (seconds of audio per CPU second) of the engine in each
// detector mode, stereo at 48 kHz, beside a plain copy of the same audio as
// the floor. Run a Release build pinned to one core, e.g.
//   taskset -c 2 build/bench/velmora_bench

#include "engine/GravityEngine.h"

#include "demo-signal/DemoSignal.h"

#include <benchmark/benchmark.h>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using velmora::GravityEngine;

constexpr double kSampleRate = 48000.0;
constexpr int kSeconds = 2;
constexpr int kLength = static_cast<int> (kSampleRate) * kSeconds;

enum class Mode { hit, followManual, autoTrack, autoTrackPhaseAlign };

using Audio = velmora::demo::DemoAudio;

const Audio& demoAudio()
{
    static const Audio audio = velmora::demo::makeDemoAudio (kSampleRate, kLength);
    return audio;
}

GravityEngine::Parameters parametersFor (Mode mode)
{
    GravityEngine::Parameters p;
    p.pull = 0.8f;
    if (mode != Mode::hit)
    {
        p.detectMode = 1;
        p.freqSource = mode == Mode::followManual ? 0 : 1;
        p.horizonSource = mode == Mode::followManual ? 0 : 1;
    }
    if (mode == Mode::autoTrackPhaseAlign)
        p.alignMode = 1;
    return p;
}

void reportRealTimeFactor (benchmark::State& state)
{
    const double audioSeconds = static_cast<double> (state.iterations()) * kSeconds;
    state.counters["realtime"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
}

// Both benchmarks copy each block of the source into the working buffer;
// the copy alone is the floor the engine's figure can be compared with.
// The processor runs the engine with flush-to-zero and denormals-are-zero.
void flushDenormalsToZero()
{
#if defined(__SSE__)
    _mm_setcsr (_mm_getcsr() | 0x8040);
#endif
}

template <typename ProcessBlock>
void runBlocks (benchmark::State& state, int blockSize, ProcessBlock&& processBlock)
{
    flushDenormalsToZero();
    const Audio& audio = demoAudio();
    std::vector<float> left (static_cast<size_t> (blockSize)), right (static_cast<size_t> (blockSize));
    for (auto _ : state)
    {
        for (int start = 0; start < kLength; start += blockSize)
        {
            const int n = std::min (blockSize, kLength - start);
            std::copy_n (audio.left.data() + start, n, left.data());
            std::copy_n (audio.right.data() + start, n, right.data());
            processBlock (left.data(), right.data(), audio.kick.data() + start, n);
            benchmark::DoNotOptimize (left.data());
            benchmark::DoNotOptimize (right.data());
            benchmark::ClobberMemory();
        }
    }
    reportRealTimeFactor (state);
}

void engineBenchmark (benchmark::State& state, Mode mode)
{
    const int blockSize = static_cast<int> (state.range (0));
    const auto params = parametersFor (mode);
    const bool sidechain = mode != Mode::autoTrack;
    auto engine = std::make_unique<GravityEngine>();
    engine->setParameters (params);
    engine->prepare (kSampleRate, 2);

    runBlocks (state, blockSize, [&] (float* l, float* r, const float* kick, int n)
    {
        float* main[] = { l, r };
        const float* side[] = { kick };
        engine->setParameters (params);
        engine->process (main, 2, sidechain ? side : nullptr, sidechain ? 1 : 0, n);
    });
}

void copyFloor (benchmark::State& state)
{
    runBlocks (state, static_cast<int> (state.range (0)), [] (float*, float*, const float*, int) {});
}
} // namespace

// Other processes on a shared machine slow single passes down; the median of
// several is the figure to read.
#define VELMORA_REPEATED(bench) bench->Arg (512)->Arg (32)->Repetitions (9)->ReportAggregatesOnly (true)
VELMORA_REPEATED (BENCHMARK (copyFloor));
VELMORA_REPEATED (BENCHMARK_CAPTURE (engineBenchmark, Hit, Mode::hit));
VELMORA_REPEATED (BENCHMARK_CAPTURE (engineBenchmark, FollowManual, Mode::followManual));
VELMORA_REPEATED (BENCHMARK_CAPTURE (engineBenchmark, FollowAutoTrack, Mode::autoTrack));
VELMORA_REPEATED (BENCHMARK_CAPTURE (engineBenchmark, FollowAutoTrackPhaseAlign, Mode::autoTrackPhaseAlign));

BENCHMARK_MAIN();
