// Eagle pins and pads found as part pins and package pins through the [Eagle Pin Map] rows of a
// real parts database file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PartTestSupport.h"
#include "PartsDbFixture.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackagePin.h"
#include "skemora/PartPackageBase.h"

namespace skemora {
namespace {

using parttest::MakeSymbol;
using parttest::TestBehavior;

// A package whose pins and footprint are set directly by the test. It owns its pins, and
// GetPackagePins hands out plain pointers that are valid only while pins keeps them. The
// footprint's pin count is a separate field, so it can be set without any footprint.
class InstanceDouble : public CPartPackageBase {
 public:
  std::string GetTitle() const override { return "U1"; }
  int GetGroupCount(std::string_view) const override { return 1; }
  CElementInList* GetFootprint() const override { return footprint; }
  void SetFootprint(CElementInList* package) override { footprint = package; }
  std::vector<CPackagePin*> GetPackagePins() const override {
    std::vector<CPackagePin*> out;
    for (const auto& pin : pins) out.push_back(pin.get());
    return out;
  }
  int GetFootprintPinCount() const override { return footprintPins; }

  CElementInList* footprint = nullptr;
  std::vector<std::unique_ptr<CPackagePin>> pins;
  int footprintPins = 0;
};

class EaglePinsTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    // This is the name that the [qv part name] column of a row has to hold for the row to apply to
    // the part.
    part.m_libraryPartName = "OPAMP";
  }

  // The arguments go into the SQL text as they are. An apostrophe in a name must therefore be
  // doubled by the caller, and partner is a whole SQL expression with its own quotes, which is
  // what lets a test pass NULL. The parameter part hides the fixture's member of that name.
  void Row(const std::string& part, const std::string& eaglePin, const std::string& pin,
           const char* partner = "''") {
    Sql("INSERT INTO [Eagle Pin Map] ([eagle part name], [eagle pin name], [qv part name], [qv "
        "pin name], partner_name) VALUES ('X', '" +
        eaglePin + "', '" + part + "', '" + pin + "', " + partner + ");");
  }

  CMiniPartPin* AddPartPin(const std::string& name, const std::string& symbolPin = "",
                           const std::string& pad = "") {
    auto* pin = new CMiniPartPin;
    pin->m_name = name;
    pin->m_symbolPinName = symbolPin;
    pin->m_eaglePadName = pad;
    part.AddPartPin(pin);
    // The owner is cleared after adding, so a test can tell whether a search set it again.
    pin->SetPart(nullptr);
    return pin;
  }

  void AddPackagePin(const std::string& name, const std::string& pad) {
    instance.pins.push_back(std::make_unique<CPackagePin>(name, pad));
  }

  CPart part;
  InstanceDouble instance;
};

TEST_F(EaglePinsTest, AMappedEaglePinGivesThePartPinNowOwnedByThePart) {
  Row("OPAMP", "1", "IN+");
  AddPartPin("OUT");
  CMiniPartPin* in = AddPartPin("IN+");
  EXPECT_EQ(part.FindPartPinForEaglePin("1"), in);
  EXPECT_EQ(in->m_part, &part);
  // Pin 0 is OUT, which was not the pin searched for; it has the part as its owner as well.
  EXPECT_EQ(part.GetPartPin(0)->m_part, &part);
  // Quoted names are looked up without their apostrophes.
  EXPECT_EQ(part.FindPartPinForEaglePin(" '1' "), in);
}

TEST_F(EaglePinsTest, PartPinsByNameThenBySymbolPinName) {
  CMiniPartPin* a = AddPartPin("A", "X");
  // B's symbol pin bears the name of pin A, so "a" fits both pins and the match by name has to
  // win. "x" fits only through A's symbol pin. Letter case does not count.
  CMiniPartPin* b = AddPartPin("B", "A");
  EXPECT_EQ(part.FindPartPinForEaglePin("a"), a);
  EXPECT_EQ(part.FindPartPinForEaglePin("'A'"), a);
  EXPECT_EQ(part.FindPartPinForEaglePin("x"), a);
  EXPECT_EQ(a->m_part, nullptr);  // without a row no pin changes owner
  EXPECT_NE(b, nullptr);
  Row("OPAMP", "special", "NOPE");
  // A row that leads to a pin the part does not have gives null, not some other pin.
  EXPECT_EQ(part.FindPartPinForEaglePin("special"), nullptr);
}

TEST_F(EaglePinsTest, ATwoPinResistorTakesPinsOneAndTwoFromItsSymbol) {
  AddGlobalSymbol(MakeSymbol("RES", {"1", "2"}));
  part.m_symbolname = "RES";
  auto* r = new TestBehavior;
  r->resistor = true;
  part.SetBehavior(r);
  // Neither P nor N is called "1" or "2", so only the order of the symbol's pins can lead to them:
  // "1" gives the first part pin and "2" the second.
  CMiniPartPin* p = AddPartPin("P");
  CMiniPartPin* n = AddPartPin("N");
  EXPECT_EQ(part.FindPartPinForEaglePin("1"), p);
  EXPECT_EQ(part.FindPartPinForEaglePin("2"), n);
  EXPECT_EQ(part.FindPartPinForEaglePin("3"), nullptr);
  // The same search fails once the behaviour is no resistor, so the rule does not hold for just
  // any part with two pins.
  r->resistor = false;
  EXPECT_EQ(part.FindPartPinForEaglePin("2"), nullptr);
  // One part pin on a one-pin symbol is the pin for any name.
  AddGlobalSymbol(MakeSymbol("TP", {"T"}));
  CPart probe;
  probe.m_symbolname = "TP";
  auto* only = new CMiniPartPin;
  only->m_name = "T";
  probe.AddPartPin(only);
  EXPECT_EQ(probe.FindPartPinForEaglePin("anything"), only);
}

TEST_F(EaglePinsTest, PartnerNamesAndApostrophesInThePartName) {
  Row("OPAMP", "1", "IN+", "NULL");
  Row("OPAMP", "2", "IN-", "'OTHER'");
  Row("O''AMP", "3", "OUT");  // SQL text of the name O'AMP
  AddPartPin("IN+");
  AddPartPin("IN-");
  AddPartPin("OUT");
  EXPECT_EQ(part.FindPartPinForEaglePin("1")->m_name, "IN+");  // a null partner matches
  EXPECT_EQ(part.FindPartPinForEaglePin("2"), nullptr);        // one naming a partner does not
  // With the new name only the third row applies. The apostrophe must be handled when the name
  // goes into the query, or the statement would break at it.
  part.m_libraryPartName = "O'AMP";
  EXPECT_EQ(part.FindPartPinForEaglePin("3")->m_name, "OUT");
}

TEST_F(EaglePinsTest, PackagePinOfAMappedPin) {
  part.m_partPackage = &instance;
  AddPackagePin("IN-", "2");
  AddPackagePin("IN+", "3");
  Row("OPAMP", "1", "in+");
  // The row's "in+" finds "IN+" whatever the letter case. Pad "9" belongs to neither pin, so the
  // result can only come from the row.
  EXPECT_EQ(part.FindPackagePinForEaglePin("1", "9"), instance.pins[1].get());
  // A row whose pin names no package pin: none for "special", without trying pads.
  Row("OPAMP", "special", "NOPE");
  // Starts as true so that the check below proves the call itself writes false.
  bool made = true;
  EXPECT_EQ(part.FindPackagePinForEaglePin("SPECIAL", "2", &made), nullptr);
  EXPECT_FALSE(made);
  // instance is declared after part and so destroyed before it; clearing the pointer keeps the
  // part from holding a package that is gone.
  part.m_partPackage = nullptr;
}

TEST_F(EaglePinsTest, PackagePinsByPadThroughTheEagleAlias) {
  part.m_partPackage = &instance;
  part.m_eaglePackage = "DIP8";
  part.m_eagleLibrary = "lib";
  // Any list element can serve as the footprint here; only its address is compared.
  CPart footprint;
  instance.footprint = &footprint;
  AddPackagePin("B", "2");
  AddPackagePin("A", "1");
  std::string seen;
  // Turns pad "1" into "A1" and leaves other pads alone, while recording the language, alias and
  // library it was called with.
  Parts().remapPadName = [&](const CElementInList& package, const std::string& language,
                             const std::string& pad, const std::string& alias,
                             const std::string& library) {
    EXPECT_EQ(&package, &footprint);
    seen = language + "/" + alias + "/" + library;
    return pad == "1" ? std::string("A1") : pad;
  };
  // Pin A has pad "1", which the remapping turns into "A1", and that equals "a1" apart from letter
  // case. Its index is 1 because B was added first.
  EXPECT_EQ(part.FindPackagePinForEaglePin("x", "a1"), instance.pins[1].get());
  EXPECT_EQ(seen, "Eagle/DIP8/lib");
  EXPECT_EQ(part.FindPackagePinForEaglePin("x", "7"), nullptr);
  // Without a footprint the pin names are compared.
  instance.footprint = nullptr;
  EXPECT_EQ(part.FindPackagePinForEaglePin("b", "7"), instance.pins[0].get());
  part.m_partPackage = nullptr;
}

TEST_F(EaglePinsTest, AOnePinPartInAOnePinPackageGetsANewPackagePin) {
  part.m_partPackage = &instance;
  instance.footprintPins = 1;
  CMiniPartPin* pin = AddPartPin("T", "", "P1");
  bool made = false;
  // The new pin is not put into instance.pins, so the caller has to own it; made tells this case
  // from a found pin.
  std::unique_ptr<CPackagePin> fresh(part.FindPackagePinForEaglePin("Q", "Q", &made));
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(made);
  EXPECT_EQ(fresh->m_name, "T");
  // The name comes from the one part pin and the pad from that pin's Eagle pad name, not from the
  // "Q" asked for.
  EXPECT_EQ(fresh->m_padName, "P1");
  EXPECT_EQ(pin->m_part, &part);
  instance.footprintPins = 2;
  // The part still has one pin but the footprint now has two, so the match is no longer certain
  // and no pin is made.
  EXPECT_EQ(part.FindPackagePinForEaglePin("Q", "Q"), nullptr);
  part.m_partPackage = nullptr;
}

}  // namespace
}  // namespace skemora
