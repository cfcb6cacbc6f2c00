/*
 * Puts kinds of document and page codes to the rules that settle the side page when a document
 * becomes active, with no window or fixture. The first two tests ask separately what may be
 * reopened and what may stay open, and the third asks for the choice itself. That choice is either
 * no value, which leaves the shown page alone, or the code of the page to go to.
 */
#include <gtest/gtest.h>

#include "SidePages.h"

namespace zxtest {
namespace {

using namespace zantrax::shell;

TEST(SidePages, WhatEachKindMayRestore) {
  struct Case {
    MenuKind kind;
    int code;
    bool withSchematic;
    bool restores;
  };
  // The two Graph rows with kSideTests differ just in the schematic flag and expect opposite
  // answers. The Text row with kSideTests expects false although its flag is set.
  for (Case c : {Case{MenuKind::Schematic, 2, false, true},
                 Case{MenuKind::Schematic, kSideAnimation, false, false},
                 Case{MenuKind::Schematic, kSideLegend, false, false},
                 Case{MenuKind::Netlist, kSideWizards, false, true},
                 Case{MenuKind::Netlist, kSideParts, false, false},
                 Case{MenuKind::Graph, kSideLegend, false, true},
                 Case{MenuKind::Graph, kSideTests, false, false},
                 Case{MenuKind::Graph, kSideTests, true, true},
                 Case{MenuKind::Graph, kSideCircuit, true, true},
                 Case{MenuKind::Table, kSideEditPlots, false, true},
                 Case{MenuKind::Table, kSideLegend, true, false},
                 Case{MenuKind::Table, kSideCircuit, true, true},
                 Case{MenuKind::Text, kSideWorkspace, false, true},
                 Case{MenuKind::Text, kSideTests, true, false},
                 Case{MenuKind::Main, kSideWorkspace, false, false}})
    EXPECT_EQ(MayRestoreSidePage(c.kind, c.code, c.withSchematic), c.restores)
        << static_cast<int>(c.kind) << " " << c.code << " " << c.withSchematic;
}

// Keeping is wider than restoring: a schematic keeps Animation but may not restore it, and a text
// window does the same with Tests.
TEST(SidePages, WhatEachKindKeepsShown) {
  EXPECT_TRUE(KeepsSidePage(MenuKind::Schematic, kSideAnimation, false));
  EXPECT_FALSE(KeepsSidePage(MenuKind::Schematic, kSideLegend, false));
  EXPECT_TRUE(KeepsSidePage(MenuKind::Text, kSideTests, false));
  EXPECT_FALSE(KeepsSidePage(MenuKind::Graph, kSideTests, false));
  EXPECT_TRUE(KeepsSidePage(MenuKind::Graph, kSideTests, true));
  EXPECT_FALSE(KeepsSidePage(MenuKind::Netlist, kSideTests, true));
}

TEST(SidePages, TheChoiceOnActivation) {
  // A kept page stays.
  EXPECT_EQ(ChooseSidePage(MenuKind::Graph, kSideLegend, kSideEditPlots, -1, false), std::nullopt);
  // A page the kind does not keep: the document's code, then the project's, then Hide.
  EXPECT_EQ(ChooseSidePage(MenuKind::Graph, kSideParts, kSideEditPlots, kSideWorkspace, false),
            kSideEditPlots);
  // The document's own code is the very page being left, so it is passed over for the project's.
  EXPECT_EQ(ChooseSidePage(MenuKind::Graph, kSideParts, kSideParts, kSideWorkspace, false),
            kSideWorkspace);
  EXPECT_EQ(ChooseSidePage(MenuKind::Graph, kSideParts, kSideParts, kSideParts, false), kSideHide);
  // No page shown: a remembered one comes back.
  EXPECT_EQ(ChooseSidePage(MenuKind::Text, kSideNone, kSideWorkspace, -1, false), kSideWorkspace);
  // A schematic's remembered code 2 is restorable.
  EXPECT_EQ(ChooseSidePage(MenuKind::Schematic, kSideLegend, 2, kSideParts, false), 2);
  // Tests come back to a graph only with a schematic.
  EXPECT_EQ(ChooseSidePage(MenuKind::Graph, kSideParts, kSideTests, -1, true), kSideTests);
  // Tests is refused without a schematic and -1 offers nothing, which leaves Hide.
  EXPECT_EQ(ChooseSidePage(MenuKind::Graph, kSideParts, kSideTests, -1, false), kSideHide);
}

}  // namespace
}  // namespace zxtest
