// Its own executable: it links the allocation counter, which replaces the
// global operator new for the whole program.

#include "AllocationCounter.h"
#include "KickScript.h"
#include "editor/GravityWellComponent.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST (GravityWellAllocations, ARefreshWithAFullBatchAllocatesNothing)
{
    velmora::GravityWellComponent well;
    well.setSize (509, 198);
    velmora::test::KickScript kick;

    std::vector<velmora::AnalysisFrame> batch (256);
    for (auto& frame : batch)
        frame = kick.next();

    // Warm up: a paint fills every path once.
    juce::Image picture (juce::Image::ARGB, 509, 198, true, juce::SoftwareImageType());
    {
        juce::Graphics g (picture);
        well.paintEntireComponent (g, true);
    }

    double clockMs = 1000.0;
    velmora::test::ScopedAllocationCounter counter;
    for (int refresh = 0; refresh < 20; ++refresh)
    {
        well.pushFrames (batch.data(), static_cast<int> (batch.size()));
        well.advanceAnimation (clockMs += 10.0);
    }
    EXPECT_EQ (counter.count(), 0);
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
