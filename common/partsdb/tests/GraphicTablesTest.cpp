/*
 * Checks the choice between the plain and the conditional graphics table. For shape types 1, 2, 3
 * and 9 a single non-empty condition text out of the four is enough to choose the conditional one.
 */
#include <gtest/gtest.h>

#include "common/GraphicTables.h"

namespace {

TEST(GraphicTablesTest, AnyConditionTextOfAShapeChoosesTheConditionalTable) {
  struct Case {
    int shapeType;
    const char* opPin;
    const char* condParam;
    const char* opState;
    const char* condPin;
    bool conditional;
  };
  for (const Case& c : {Case{1, "", "", "", "", false}, Case{1, "", "", "RUN", "", true},
                        Case{2, "Q", "", "", "", true}, Case{3, "", "P", "", "", true},
                        Case{9, "", "", "", "EN", true},
                        // Polygons, pins, text fields and groups have tables of their own.
                        Case{8, "Q", "P", "S", "EN", false}, Case{4, "Q", "", "", "", false},
                        Case{5, "", "", "S", "", false}, Case{6, "", "", "", "EN", false}}) {
    // Type 8 has all four texts filled and still expects false: the shape type outranks the texts.
    EXPECT_EQ(common::UsesConditionalTable(c.shapeType, c.opPin, c.condParam, c.opState, c.condPin),
              c.conditional)
        << c.shapeType;
  }
}

}  // namespace
