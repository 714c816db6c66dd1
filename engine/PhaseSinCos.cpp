/*
 * Fills the 64-entry step table that sinCosOfPhase reads.
 */
#include "engine/PhaseSinCos.h"

namespace velmora::maths::detail
{
namespace
{
PhaseStepTable makePhaseStepTable() noexcept
{
    PhaseStepTable table {};
    for (int j = 0; j < kPhaseSteps; ++j)
    {
        const auto sc = sinCos (static_cast<double> (j) * (6.283185307179586 / kPhaseSteps));
        // Entry j holds the sin and cos of j times 2 pi / 64, then cos and -sin of that angle.
        table.steps[j] = { { sc.sin, sc.cos }, { sc.cos, -sc.sin } };
    }
    return table;
}
} // namespace

const PhaseStepTable kPhaseStepTable = makePhaseStepTable();
} // namespace velmora::maths::detail
