// Checks the engine's own maths functions (engine/Maths.h) against a
// high-precision reference and prints the largest error in ulps:
//   - the float functions over every float (or every n-th: --stride n),
//   - the double functions on a random sample of their working range.
// Usage: velmora_maths_check [--stride n] [--threads n] [function...]
// with functions among tanh tan log2 exp2 log10 pow10 double (all by default).

#include "ExactReference.h"

#include "engine/Maths.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace velmora::mathscheck
{
namespace
{
// One float function under test: odd marks those expected to give f(-x) = -f(x) bit for bit, and
// inDomain filters inputs before they are counted.
struct FloatFunction
{
    const char* name;
    Function function;
    bool odd;
    bool (*inDomain) (float);
};

bool everywhere (float) { return true; }
// tan is checked only below 2^20 in magnitude; NaN inputs stay in, so their handling is still
// checked.
bool belowTwoToThe20 (float x) { return std::isnan (x) || std::fabs (x) < 0x1p20f; }

const FloatFunction kFloatFunctions[] = {
    { "tanh", Function::tanh, true, everywhere },
    { "tan", Function::tan, true, belowTwoToThe20 },
    { "log2", Function::log2, false, everywhere },
    { "exp2", Function::exp2, false, everywhere },
    { "log10", Function::log10, false, everywhere },
    { "pow10", Function::pow10, false, everywhere },
};

using maths::detail::bitsOf;
using maths::detail::fromBits;

// Counts for one range of inputs; largestAt holds the worst input's bit pattern, not its value.
struct Tally
{
    uint64_t inputs = 0, notCorrectlyRounded = 0, overOneUlp = 0, notOdd = 0;
    double largest = 0.0;
    uint32_t largestAt = 0;

    // On equal largest errors the tally already held keeps its input, since only a strictly larger
    // error replaces it.
    void add (const Tally& o)
    {
        inputs += o.inputs;
        notCorrectlyRounded += o.notCorrectlyRounded;
        overOneUlp += o.overOneUlp;
        notOdd += o.notOdd;
        if (o.largest > largest)
        {
            largest = o.largest;
            largestAt = o.largestAt;
        }
    }
};

// Walks bit patterns first, first + stride and onward below end, so at stride 1 every pattern in
// the range, NaNs, infinities and negatives included, is tried.
Tally checkRange (const FloatFunction& f, uint64_t first, uint64_t end, uint64_t stride)
{
    Tally t;
    for (uint64_t b = first; b < end; b += stride)
    {
        const float x = fromBits (static_cast<uint32_t> (b));
        if (! f.inDomain (x))
            continue;
        ++t.inputs;
        const float result = engineValue (f.function, x);
        double error = ulpError (result, referenceOf (f.function, x));
        // The long double error is kept unless it lies within 2^-30 of the 0.5 or 1 thresholds or
        // already exceeds 0.5; only those cases pay for the MPFR recomputation.
        if (tooCloseToCall (error, 0.5) || tooCloseToCall (error, 1.0) || error > 0.5)
            error = exactUlpError (f.function, x, result, error);
        t.notCorrectlyRounded += error > 0.5;
        t.overOneUlp += error > 1.0;
        if (error > t.largest)
        {
            t.largest = error;
            t.largestAt = static_cast<uint32_t> (b);
        }
        // Oddness requires -x to give exactly the result with its sign bit flipped, so the sign of
        // zero must mirror as well; NaN inputs are skipped.
        if (f.odd && ! std::isnan (x) && bitsOf (engineValue (f.function, -x)) != (bitsOf (result) ^ 0x80000000u))
            ++t.notOdd;
    }
    return t;
}

void checkFloatFunction (const FloatFunction& f, uint64_t stride, unsigned threads)
{
    // The pattern index runs in 64 bits so that the end, 2^32, is representable and the loop
    // cannot wrap.
    const uint64_t total = 1ull << 32;
    // One tally per worker, each written only by its own thread, so nothing is shared until the
    // joins.
    std::vector<Tally> tallies (threads);
    std::vector<std::thread> workers;
    // Interleaved chunks keep the threads equally busy over the range.
    for (unsigned w = 0; w < threads; ++w)
        workers.emplace_back ([&, w] {
            // A chunk spans 65536 visited inputs, and worker w takes chunks w, w + threads and so
            // on; with 4 threads and stride 1, worker 1 starts at 65536, then 327680. Chunk starts
            // are multiples of the stride, so the grid lines up across chunks.
            const uint64_t chunk = stride * 65536;
            for (uint64_t start = w * chunk; start < total; start += threads * chunk)
                tallies[w].add (checkRange (f, start, std::min (total, start + chunk), stride));
        });
    for (auto& worker : workers)
        worker.join();
    // Merged in worker order, only after every worker has joined.
    Tally all;
    for (const auto& t : tallies)
        all.add (t);
    // The worst input is printed both as a hex float and as its bit pattern; for odd functions the
    // line also says whether every checked input mirrored to the bit.
    std::printf ("%-6s %11" PRIu64 " inputs: largest error %.4f ulp at %a (0x%08x), not correctly rounded %" PRIu64
                 " (%.4f%%), over 1 ulp %" PRIu64 "%s\n",
                 f.name, all.inputs, all.largest, static_cast<double> (fromBits (all.largestAt)), all.largestAt,
                 all.notCorrectlyRounded, 100.0 * static_cast<double> (all.notCorrectlyRounded) / static_cast<double> (all.inputs),
                 all.overOneUlp, f.odd ? (all.notOdd == 0 ? ", odd to the bit" : ", NOT ODD") : "");
    // Flushed so that each function's line appears as soon as its long run ends, even when stdout
    // is not a terminal.
    std::fflush (stdout);
}

// Checked exactly, not in ulps: tanh of +0 and -0 must keep their sign bits, the infinities must
// give exactly plus and minus one, and NaN must stay NaN.
bool tanhSpecialValuesHold()
{
    const float inf = std::numeric_limits<float>::infinity();
    return bitsOf (maths::tanh (0.0f)) == 0u && bitsOf (maths::tanh (-0.0f)) == 0x80000000u
        && maths::tanh (inf) == 1.0f && maths::tanh (-inf) == -1.0f
        && std::isnan (maths::tanh (std::numeric_limits<float>::quiet_NaN()));
}

// Double ulp error against long double (good to about 1/2000 of an ulp).
double doubleUlpError (double result, long double truth)
{
    // Both NaN counts as no error; only one NaN counts as infinitely wrong.
    if (std::isnan (truth) || std::isnan (result))
        return std::isnan (truth) && std::isnan (result) ? 0.0 : INFINITY;
    int exponent = 0;
    frexpl (fabsl (truth), &exponent);
    // The double ulp of the binade holding |truth|, floored at the subnormal ulp 2^-1074; for
    // example truth 3 has frexpl exponent 2, so its ulp is 2^(1-52) = 2^-51.
    const long double ulp = ldexpl (1.0L, std::max (exponent - 1, -1022) - 52);
    return static_cast<double> (fabsl (static_cast<long double> (result) - truth) / ulp);
}

void checkDoubleFunctions (unsigned samples)
{
    // A fixed seed makes every run sample the same inputs, so results repeat from run to run.
    std::mt19937_64 rng (2024);
    const auto uniform = [&rng] (double lo, double hi) { return std::uniform_real_distribution<double> (lo, hi) (rng); };
    // at2 holds the second argument, which only atan2 uses.
    struct Worst { const char* name; double error = 0.0; double at = 0.0; double at2 = 0.0; };
    Worst worst[] = { { "exp" }, { "log10" }, { "sin" }, { "cos" }, { "atan2" }, { "acos" } };
    // Keeps, for each function, the first sample with the largest error.
    const auto note = [] (Worst& w, double error, double x, double y = 0.0) {
        if (error > w.error)
            w = { w.name, error, x, y };
    };
    for (unsigned i = 0; i < samples; ++i)
    {
        // This range keeps exp's results finite, reaching down into the subnormals.
        const double e = uniform (-745.0, 709.0);
        note (worst[0], doubleUlpError (maths::detail::exp (e), expl (e)), e);
        // Log-uniform sampling: the exponent is drawn evenly, so each binade from about 2^-1070 to
        // 2^1020 is sampled alike.
        const double l = std::exp2 (uniform (-1070.0, 1020.0));
        note (worst[1], doubleUlpError (maths::log10 (l), log10l (l)), l);
        // Angles in [0, 6.3) cover just over one full turn.
        const double angle = uniform (0.0, 6.3);
        const auto sc = maths::detail::sinCos (angle);
        note (worst[2], doubleUlpError (sc.sin, sinl (angle)), angle);
        note (worst[3], doubleUlpError (sc.cos, cosl (angle)), angle);
        // Each coordinate gets a random sign and a magnitude up to 2^31 and down far below 2^-30,
        // so every quadrant and widely differing ratios are reached.
        const double y = uniform (-2.0, 2.0) * std::exp2 (uniform (-30.0, 30.0));
        const double x = uniform (-2.0, 2.0) * std::exp2 (uniform (-30.0, 30.0));
        note (worst[4], doubleUlpError (maths::detail::atan2 (y, x), atan2l (y, x)), y, x);
        const double q = uniform (-1.0, 1.0);
        note (worst[5], doubleUlpError (maths::detail::acos (q), acosl (q)), q);
    }
    for (const auto& w : worst)
        std::printf ("double %-6s %u samples: largest error %.3f ulp at %a %a\n", w.name, samples, w.error, w.at, w.at2);
}
} // namespace
} // namespace velmora::mathscheck

int main (int argc, char** argv)
{
    using namespace velmora::mathscheck;
    uint64_t stride = 1;
    // At least one thread, since hardware_concurrency may report 0.
    unsigned threads = std::max (1u, std::thread::hardware_concurrency());
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // A flag without a following value, like any other argument, is taken as a function name;
        // names matching no check select nothing.
        if (arg == "--stride" && i + 1 < argc)
            stride = std::max<uint64_t> (1, std::strtoull (argv[++i], nullptr, 10));
        else if (arg == "--threads" && i + 1 < argc)
            threads = static_cast<unsigned> (std::max (1, std::atoi (argv[++i])));
        else
            wanted.push_back (arg);
    }
    // Giving no names selects every check.
    const auto selected = [&wanted] (const char* name) {
        return wanted.empty() || std::find (wanted.begin(), wanted.end(), name) != wanted.end();
    };

    std::printf ("reference: long double%s; floats at a stride of %" PRIu64 ", %u threads\n",
                 haveMpfr() ? ", MPFR at 200 bits where it is too close to call" : " only", stride, threads);
    if (selected ("tanh"))
        std::printf ("tanh special values (+-0, +-inf, NaN): %s\n", tanhSpecialValuesHold() ? "as required" : "WRONG");
    for (const auto& f : kFloatFunctions)
        if (selected (f.name))
            checkFloatFunction (f, stride, threads);
    if (selected ("double"))
        checkDoubleFunctions (stride == 1 ? 20000000u : 1000000u);
    return 0;
}
