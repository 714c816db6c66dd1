#include "editor/GravityWellReadouts.h"
#include "editor/HorizonResponse.h"
#include "editor/Palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{
namespace readout = velmora::wellReadout;
namespace theme = velmora::theme;

TEST (GravityWellReadouts, DopplerReadsSemitonesWithASignAndWarnsWhenBentDown)
{
    struct Case { float rate; const char* text; juce::Colour colour; };
    const Case cases[] = {
        { 1.0f, "+0.0 st", theme::accentOutput },
        { 0.5f, "-12.0 st", theme::accentWarning },
        { 2.0f, "+12.0 st", theme::accentOutput },
        { 0.0f, "-51.9 st", theme::accentWarning },  // below 0.05 counts as 0.05
        { -1.0f, "-51.9 st", theme::accentWarning },
        { 0.999f, "-0.0 st", theme::accentOutput },  // bent down by less than 0.05 st
        { 0.99f, "-0.2 st", theme::accentWarning },
        { 1.06f, "+1.0 st", theme::accentOutput },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (readout::dopplerText (c.rate), juce::String (c.text)) << c.rate;
        EXPECT_EQ (readout::dopplerColour (c.rate), c.colour) << c.rate;
    }
}

TEST (GravityWellReadouts, FrequencySwitchesToKilohertzAtOneThousand)
{
    EXPECT_EQ (readout::frequencyText (999.6f), juce::String ("1000 Hz"));
    EXPECT_EQ (readout::frequencyText (1000.0f), juce::String ("1.00 kHz"));
    EXPECT_EQ (readout::frequencyText (1800.0f), juce::String ("1.80 kHz"));
    EXPECT_EQ (readout::frequencyText (87.4f), juce::String ("87 Hz"));
    // Shown as given, even outside the axis.
    EXPECT_EQ (readout::frequencyText (10.0f), juce::String ("10 Hz"));
    EXPECT_EQ (readout::frequencyText (30000.0f), juce::String ("30.00 kHz"));
}

TEST (GravityWellReadouts, TitleNamesTheClampedModeAndTheSlope)
{
    EXPECT_EQ (readout::horizonTitle (0, 0), juce::String ("HORIZON  LOW  12 dB"));
    EXPECT_EQ (readout::horizonTitle (1, 1), juce::String ("HORIZON  HIGH  24 dB"));
    EXPECT_EQ (readout::horizonTitle (2, 0), juce::String ("HORIZON  BAND  12 dB"));
    EXPECT_EQ (readout::horizonTitle (7, 3), juce::String ("HORIZON  BAND  24 dB"));
    EXPECT_EQ (readout::horizonTitle (-1, 0), juce::String ("HORIZON  LOW  12 dB"));
    EXPECT_EQ (readout::massText (1.234f), juce::String ("1.23"));
    EXPECT_EQ (readout::massText (0.0f), juce::String ("0.00"));
}

// The analogue prototype of the crossover's state-variable filter,
// H(s) = N(s) / (s^2 + k s + 1) with s = j f / fc, in double.
double prototypeDb (int mode, int slope, double fc, double f)
{
    const double k = mode == 2 ? 1.0 : std::sqrt (2.0);
    const std::complex<double> s (0.0, f / fc);
    const auto numerator = mode == 0 ? std::complex<double> (1.0) : (mode == 1 ? s * s : k * s);
    auto h = std::abs (numerator / (s * s + k * s + 1.0));
    if (slope == 1)
        h *= h;
    return std::clamp (20.0 * std::log10 (std::max (h, 1e-4)), -36.0, 0.0);
}

TEST (HorizonResponse, FollowsTheCrossoversPrototypeInEveryModeAndSlope)
{
    const float fcs[] = { 60.0f, 1800.0f, 12000.0f };
    const float fs[] = { 20.0f, 55.0f, 200.0f, 1000.0f, 1800.0f, 4000.0f, 19000.0f };
    for (int mode = 0; mode <= 2; ++mode)
        for (int slope = 0; slope <= 1; ++slope)
            for (auto fc : fcs)
                for (auto f : fs)
                    EXPECT_NEAR (velmora::horizonResponseDb (mode, slope, fc, f), prototypeDb (mode, slope, fc, f), 1e-3)
                        << "mode " << mode << " slope " << slope << " fc " << fc << " f " << f;
}

TEST (HorizonResponse, KnownPointsOfTheCurve)
{
    // Low and high pass are 3 dB down at the horizon (6 dB at 24 dB/oct);
    // the band pass peaks at 0 dB there.
    EXPECT_NEAR (velmora::horizonResponseDb (0, 0, 1000.0f, 1000.0f), -3.0103f, 1e-3f);
    EXPECT_NEAR (velmora::horizonResponseDb (1, 1, 1000.0f, 1000.0f), -6.0206f, 1e-3f);
    EXPECT_NEAR (velmora::horizonResponseDb (2, 0, 1000.0f, 1000.0f), 0.0f, 1e-4f);
    // Three decades above a low pass: far below the floor, clamped.
    EXPECT_EQ (velmora::horizonResponseDb (0, 0, 20.0f, 20000.0f), -36.0f);
    // The horizon is clamped to the axis: 10 Hz acts as 20 Hz.
    EXPECT_EQ (velmora::horizonResponseDb (1, 0, 10.0f, 100.0f), velmora::horizonResponseDb (1, 0, 20.0f, 100.0f));
    EXPECT_EQ (velmora::horizonResponseDb (0, 0, 30000.0f, 5000.0f), velmora::horizonResponseDb (0, 0, 20000.0f, 5000.0f));
}
} // namespace
