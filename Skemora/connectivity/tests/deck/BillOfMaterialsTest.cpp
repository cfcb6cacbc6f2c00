// The bill of materials of circuits drawn in code: the tab layout the host gets, the fixed-width
// layout, and the document's command that hands the bill to the host.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PcbCircuit.h"
#include "platform/TestSupport.h"
#include "skemora/DocumentCommands.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora::pcbtest {
namespace {

// The heading of the tab layout, down to the column titles. The fixed-width layout spells its
// titles a little differently and so cannot share it.
constexpr const char* kHeader =
    "Bill of Materials: Divider\n\n"
    "device name\tDevice Title\tPackage\tProp. Value\tPart Instances\n";

// The divider's ground as the circuit of the bill has it: G1, titled Ground, in no instance.
void GroundG1(Divider& d) {
  CPart* ground = d.doc.FindPartByRefName("GND1");
  // A failed ASSERT leaves only this helper, not the test that called it; it also needs a function
  // returning void.
  ASSERT_NE(ground, nullptr);
  ground->SetRefName("G1");
  ground->m_parttitle = "Ground";
}

// The lines of the fixed-width layout as the C library formats them.
std::string Five(const char* a, const char* b, const char* c, const char* d, const char* e) {
  // The five widths add up to 80 columns. They are minimum widths: a longer text is written whole
  // and pushes the rest of the line to the right.
  char line[512];
  std::snprintf(line, sizeof line, "%15s%20s%15s%15s%15s\n", a, b, c, d, e);
  return line;
}
std::string Loose(const char* title, const char* name) {
  char line[512];
  // 35 is 15 + 20, so the title ends in the same column as the titles of the instance lines; 45
  // more brings the name to column 80.
  std::snprintf(line, sizeof line, "%35s%45s\n", title, name);
  return line;
}
std::string Loose(const char* title, const char* value, const char* name) {
  char line[512];
  std::snprintf(line, sizeof line, "%35s%30s%15s\n", title, value, name);
  // The value ends at column 65, that is 35 + 30, under the values of the instance lines, and the
  // name again at 80.
  return line;
}

TEST(BillOfMaterials, TheDividerWithItsGroundGivesOneLinePerInstanceThenTheLooseParts) {
  Divider d;
  GroundG1(d);
  // Instances come first, then an empty line, then the parts in no instance. A loose part's line
  // starts with a tab because its device name is empty, and its package and value columns are
  // empty as well.
  EXPECT_EQ(d.doc.CreateBillOfMaterials(),
            std::string(kHeader) +
                "R1\tResistor\tRES400\t1k\tR1\nR2\tResistor\tRES400\t2k\tR2\n\n\tGround\t\t\tG1\n");
}

TEST(BillOfMaterials, InstanceValuesPackagesAndLoosePartsFollowTheirRules) {
  struct Case {
    const char* what;
    void (*draw)(CCktDoc& doc);
    const char* line;
  };
  const Case cases[] = {
      {"two sections list both, the value of the last",
       [](CCktDoc& doc) {
         // Both sections belong to U1, so they share one line: the names are joined by a comma,
         // and of the values 10 and 20 the later one is shown.
         CPartPackage* u1 = Instance(doc, "U1", "7400", Package("DIP14", 14, {}), {}, "IN", 2);
         Section(doc, u1, "U1A", "RES", {0, 384}, testing::DeviceBehavior("RESISTOR"), {"1", "2"},
                 2)
             ->SetParamValue("resistance", "10");
         Section(doc, u1, "U1B", "RES", {192, 384}, testing::DeviceBehavior("RESISTOR"), {"1", "2"},
                 2)
             ->SetParamValue("resistance", "20");
       },
       "U1\t7400\tDIP14\t20\tU1A, U1B\n"},
      {"no package and no value",
       [](CCktDoc& doc) {
         CPartPackage* u3 = Instance(doc, "U3", "7400", nullptr, {});
         Section(doc, u3, "U3A", "CHIP", {0, 384}, testing::DeviceBehavior("DIODE"), {});
       },
       "U3\t7400\t\t\tU3A\n"},
      {"no package, the value the last part shows",
       [](CCktDoc& doc) {
         CPartPackage* u4 = Instance(doc, "U4", "Resistor", nullptr, {});
         Section(doc, u4, "R4", "RES", {0, 384}, testing::DeviceBehavior("RESISTOR"), {"1", "2"})
             ->SetParamValue("resistance", "3k");
       },
       "U4\tResistor\t\t3k\tR4\n"},
      {"the package's value when the last part shows none",
       [](CCktDoc& doc) {
         CPackage* dip = Package("DIP14", 14, {});
         // The diode section shows no value of its own, so the package's text fills the column; a
         // value on the last part would go before it.
         dip->m_valueText = "4.7u";
         CPartPackage* u5 = Instance(doc, "U5", "7400", dip, {});
         Section(doc, u5, "U5A", "CHIP", {0, 384}, testing::DeviceBehavior("DIODE"), {});
       },
       "U5\t7400\tDIP14\t4.7u\tU5A\n"},
  };
  for (const Case& c : cases) {
    Divider d;
    GroundG1(d);
    c.draw(d.doc);
    const std::string bill = d.doc.CreateBillOfMaterials();
    const std::string instances = "R1\tResistor\tRES400\t1k\tR1\nR2\tResistor\tRES400\t2k\tR2\n";
    // The added instance follows R1 and R2 and stands before the empty line, so the ground's line
    // stays last in each case.
    EXPECT_EQ(bill, std::string(kHeader) + instances + c.line + "\n\tGround\t\t\tG1\n") << c.what;
  }

  // A part in no instance with a value: title, value and name after the empty line.
  Divider d;
  GroundG1(d);
  CPart* r9 = Section(d.doc, nullptr, "R9", "RES", {0, 384}, testing::DeviceBehavior("RESISTOR"),
                      {"1", "2"});
  r9->m_parttitle = "Resistor";
  r9->SetParamValue("resistance", "5k");
  const std::string bill = d.doc.CreateBillOfMaterials();
  // The heading also holds an empty line, but a letter follows it. Searching for the tab as well
  // finds the gap before the loose parts.
  EXPECT_EQ(bill.substr(bill.find("\n\n\t")), "\n\n\tGround\t\t\tG1\n\tResistor\t\t5k\tR9\n");

  CCktDoc empty;
  empty.SetTitle("Divider");
  // Without instances or loose parts, the empty line that divides the two groups is still written.
  EXPECT_EQ(empty.CreateBillOfMaterials(), std::string(kHeader) + "\n");
}

TEST(BillOfMaterials, TheFixedWidthLayoutRightAlignsItsFieldsAndWritesLongTextsWhole) {
  Divider d;
  GroundG1(d);
  // The name has 20 letters for a field of 15, so this line runs 5 columns longer than the others.
  d.res2->SetTitle("R2_OF_TWENTY_LETTERS");
  CPart* r9 = Section(d.doc, nullptr, "R9", "RES", {0, 384}, testing::DeviceBehavior("RESISTOR"),
                      {"1", "2"});
  r9->m_parttitle = "Resistor";
  r9->SetParamValue("resistance", "5k");
  const std::string expected =
      std::string("Bill of Materials: Divider\n\n") +
      "   device name         Device Title        Package    Prop Value   Part Instances\n" +
      Five("R1", "Resistor", "RES400", "1k", "R1") +
      Five("R2_OF_TWENTY_LETTERS", "Resistor", "RES400", "2k", "R2") + "\n" +
      Loose("Ground", "G1") + Loose("Resistor", "5k", "R9");
  EXPECT_EQ(d.doc.CreateBillOfMaterials(CCktDoc::BillLayout::kFixedWidth), expected);
  // The long name shifts the rest of its line.
  EXPECT_NE(expected.find("\nR2_OF_TWENTY_LETTERS            Resistor"), std::string::npos);
  EXPECT_NE(expected.find("\n             R1            Resistor"), std::string::npos);
}

TEST(BillOfMaterials, TheCommandRebuildsTheWiringAndHandsTheBillToTheHostOncePerUse) {
  testing::RecordingControlEvents events;
  Divider d;
  GroundG1(d);
  d.doc.m_pControl = &events;
  d.doc.m_bWiresDirty = 1;
  ASSERT_TRUE(RunDocumentCommand(d.doc, kIdCreateBillOfMaterials));
  // The cleared flag shows that the command brought the wiring up to date itself; the test never
  // asks for a rebuild.
  EXPECT_EQ(d.doc.m_bWiresDirty, 0);
  ASSERT_EQ(events.bills.size(), 1u);
  EXPECT_EQ(events.bills[0], d.doc.CreateBillOfMaterials());
  // Searching backwards from position 0 can match only at the start, so this tests that the bill
  // begins with the heading.
  EXPECT_EQ(events.bills[0].rfind(kHeader, 0), 0u);
  // The first document is detached, so the second bill counted below can come only from the empty
  // one.
  d.doc.m_pControl = nullptr;

  CCktDoc empty;
  empty.m_pControl = &events;
  empty.SetTitle("Divider");
  ASSERT_TRUE(RunDocumentCommand(empty, kIdCreateBillOfMaterials));
  ASSERT_EQ(events.bills.size(), 2u);
  EXPECT_EQ(events.bills[1], std::string(kHeader) + "\n");
  empty.m_pControl = nullptr;
  // Neither command shows a message, not even for the document that has no parts and no ground.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora::pcbtest
