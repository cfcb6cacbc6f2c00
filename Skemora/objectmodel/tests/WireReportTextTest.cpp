// The net's block of a structure report.
#include <gtest/gtest.h>

#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CWire.h"

namespace skemora {
namespace {

TEST(WireReportText, ListsEachModelPinWithItsBehaviourAndEndsWithABlankLine) {
  // The pins outlive the net that lists them.
  CBehavior behavior;
  behavior.refname = "U3";
  behavior.title = "NAND2";
  CBehPin owned("A");
  owned.owner = &behavior;
  CBehPin loose("B");
  CWire wire;
  wire.SetPlainName("N1");
  EXPECT_EQ(wire.GetReportText(2), "Wire: N1\nlevel: 2\n\n");

  wire.AddModelPinRef(&owned);
  wire.AddModelPinRef(&loose);
  EXPECT_EQ(wire.GetReportText(0),
            "Wire: N1\nlevel: 0\n"
            "  PinName: A\n  Model RefName: U3\n  Model title: NAND2\n"
            "  PinName: B\n \n");
  EXPECT_EQ(wire.GetModelPins().size(), 2u);  // the net is not changed
}

}  // namespace
}  // namespace skemora
