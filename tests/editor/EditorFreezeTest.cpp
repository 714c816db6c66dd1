// A double click where no control takes it freezes the gravity well when
// it lands on the well: its left and top edges inside, its right and bottom
// edges outside, at every window width.
#include "EditorFixture.h"

namespace
{
using WellFreeze = velmora::test::EditorFixture;

TEST_F (WellFreeze, ADoubleClickOnTheWellFreezesIt)
{
    auto& e = openEditor();
    doubleClickAt ({ 251.0f, 70.0f }); // the well's top-left corner is inside
    EXPECT_TRUE (e.gravityWell.frozen);
    doubleClickAt ({ 760.0f, 100.0f }); // its right edge is outside
    doubleClickAt ({ 300.0f, 268.0f }); // so is its bottom edge
    doubleClickAt ({ 40.0f, 20.0f });   // the logo
    EXPECT_TRUE (e.gravityWell.frozen);
    doubleClickAt ({ 600.0f, 200.0f });
    EXPECT_FALSE (e.gravityWell.frozen);
}

// Scaled, a point converts to surface units within float rounding: points a
// twentieth of a unit either side of the edges.
TEST_F (WellFreeze, TheWellsEdgesStayPutAtEveryWidth)
{
    auto& e = openEditor();
    for (const int width : { 468, 1000, 1560 })
    {
        SCOPED_TRACE (width);
        e.setSize (width, width * 656 / 780);
        doubleClickAt ({ 251.05f, 70.05f });
        EXPECT_TRUE (e.gravityWell.frozen);
        doubleClickAt ({ 250.95f, 100.0f });
        doubleClickAt ({ 760.05f, 100.0f });
        doubleClickAt ({ 300.0f, 69.95f });
        doubleClickAt ({ 300.0f, 268.05f });
        EXPECT_TRUE (e.gravityWell.frozen);
        doubleClickAt ({ 759.95f, 267.95f });
        EXPECT_FALSE (e.gravityWell.frozen);
    }
}
} // namespace
