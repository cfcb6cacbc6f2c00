// The Eagle script blocks of packages and devices, the Eagle package key and the pin types a
// symbol takes from its part. Expected scripts are written from the command formats by hand:
// gates 25.4 apart from (-5.08 -5.08), shared gate one step after the last, a line feed at the
// end of each appended piece widened to CR LF by the buffer.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PackageStoreFixture.h"
#include "PartDefinitionFixture.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/EagleScripts.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SymbolStore.h"
#include "platform/TestSupport.h"
#include "skemora/CChangingString.h"
#include "skemora/CPackage.h"
#include "skemora/TLine.h"

namespace {

using namespace partdeftest;
using kettrin::KettrinContext;
using packagestoretest::MakeAlias;
using skemora::CPackage;
using skemora::CPartTemplate;
using Log = std::vector<std::string>;

// Device fills in the fields quoted here, so an exact comparison holds only for parts that keep
// its defaults. A part built with another description has to be searched for pieces instead.
const std::string kDescription = "Description 'Test.  Category: Analog:Op-amps  Manufacturer: Zeta Devices';\r\n";

// A package of n pins with the aliases; the part keeps the one reference.
CPackage* Package(const std::string& name, int pins,
                  std::vector<std::shared_ptr<skemora::CPackageAlias>> aliases = {}) {
  // The raw pointer must find an owner: the device tests hand it to SetPackage, the package tests
  // wrap it in a unique_ptr.
  auto* package = new CPackage();
  package->m_name = name;
  package->m_nPins = pins;
  // The aliases are added in list order, and the order counts: with several Eagle aliases it
  // decides which one gives the name and which the pads.
  for (auto& alias : aliases) package->AddAlias(std::move(alias));
  return package;
}

// Builds a part without a package or part pins, so the caller adds both before writing a full
// script. The symbol name goes to the symbol and to the part's own field alike, and sections
// becomes partsPerPackage.
std::unique_ptr<CPartTemplate> Device(const std::string& name, const std::vector<std::string>& symbolPins,
                                      const std::string& symbolName, int sections) {
  auto part = std::make_unique<CPartTemplate>();
  part->deviceName = name;
  part->refRoot = "U";
  part->description = "Test";
  part->category = "Analog:Op-amps";
  part->manufacturer = "Zeta Devices";
  part->partsPerPackage = sections;
  part->SetSymbol(SymbolWithPins(symbolPins, symbolName));
  part->symbolName = symbolName;
  return part;
}

// Writing changes the part: its device name gets underscores for blanks and a section symbol can
// lose its supply pins. So a test that needs a second script builds a fresh part. The text buffer
// is new on each call, but the error log and the export run's state live in the context and carry
// over.
std::string Script(CPartTemplate& part) {
  skemora::CChangingString text;
  kettrin::WriteEagleDeviceScript(part, text);
  return text.GetText();
}

// Returns the context's own log by reference, so clearing it here clears it for the writer too.
// Lines from an earlier Script call in the same test stay until then.
Log& ErrorLog() { return KettrinContext::Get().g_errorLog; }

class EagleDeviceTest : public PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    // The key is the alias DIL 8 of ref.lbr in the form MakeEagleKey gives: blank as underscore,
    // lower case, library cut before its extension. The value must be the part's package name,
    // DIP8, or the writer logs a mismatch.
    KettrinContext::Get().eaglePackageMap = {{"dil_8//ref", "DIP8"}};
  }
  // The device name and the symbol name each hold a blank, so both show up in the script with an
  // underscore, as R1_X and Res_sym.
  static std::unique_ptr<CPartTemplate> ResistorPair() {
    auto part = Device("R1 X", {"a", "b"}, "Res sym", 1);
    AddPartPin(*part, "a", "A", "1");
    AddPartPin(*part, "b", "A", "2");
    part->SetPackage(Package("DIP8", 8, {MakeAlias("Eagle", "DIL 8", {}, "ref.lbr")}));
    return part;
  }
  // Three signal pins in each of two sections and two shared supply pins fill the eight pads: 2 *
  // 3 + 2 = 8. The pins are added in pad order, and the Connect line keeps that order, not the
  // order of the symbol's pins.
  static std::unique_ptr<CPartTemplate> DualOpAmp(const std::string& description = "Test") {
    auto part = Device("OPA2", {"+in", "-in", "out", "+vs", "-vs"}, "Op Amp 5-pin", 2);
    part->description = description;
    AddPartPin(*part, "out", "A", "1");
    AddPartPin(*part, "-in", "A", "2");
    AddPartPin(*part, "+in", "A", "3");
    AddPartPin(*part, "-vs", "Com", "4");
    AddPartPin(*part, "+in", "B", "5");
    AddPartPin(*part, "-in", "B", "6");
    AddPartPin(*part, "out", "B", "7");
    AddPartPin(*part, "+vs", "Com", "8");
    part->SetPackage(Package("DIP8", 8, {MakeAlias("Eagle", "DIL 8", {}, "ref.lbr")}));
    return part;
  }
  // The shared op-amp symbol: pins P at (0, 0) and N at (0, 64).
  void StoreSharedOpAmpSymbol() {
    // The two pins lie 64 units apart, which the script writes as 5.08. The symbol is centred and
    // its y turned over: the middle is 32, so P at 0 comes out at 2.54 and N at 64 at -2.54.
    Exec("INSERT INTO Symbols (id, [symbol name]) VALUES (7, 'op-amp (3)');"
         "INSERT INTO Sym_Pins (ID, SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) "
         "VALUES (71, 7, 'P', 0, 0, 0, -1), (72, 7, 'N', 0, 64, 0, -1);");
  }
};

TEST_F(EagleDeviceTest, AOneSectionDeviceHasOneGateItsEaglePackageAndAnEntryPerPin) {
  auto part = ResistorPair();
  EXPECT_EQ(Script(*part),
            "\nEdit R1_X.dev;\r\n"
            "Prefix 'U';\r\n" +
                kDescription +
                "Value Off;\r\n"
                "Add Res_sym 'A' Next 0 (-5.08 -5.08);\r\n"
                "Package 'DIL_8';\r\n"
                "Connect 'A.a' '1' 'A.b' '2';\r\n");
  // The new name is stored in the part itself, not just written to the script.
  EXPECT_EQ(part->deviceName, "R1_X");
  // The streamed message is evaluated only when the expectation fails, so front() is not reached
  // with an empty log.
  EXPECT_TRUE(ErrorLog().empty()) << ErrorLog().front();

  // With the map empty the same alias finds no entry. The log was empty up to here, so the one
  // line expected below comes from the second script alone.
  KettrinContext::Get().eaglePackageMap.clear();
  auto unmapped = ResistorPair();
  Script(*unmapped);
  EXPECT_EQ(ErrorLog(), (Log{"Part R1_X\tPackage doesn't match.\tpart's original package DIP8\talias\t "
                             "eagle un-alias DIL_8\t"}));
}

TEST_F(EagleDeviceTest, ADualOpAmpUsesTheSharedOpAmpSymbolOncePerExportRun) {
  StoreSharedOpAmpSymbol();
  const std::string sharedSymbol =
      "\nEdit op-amp_(3).sym;\r\n"
      "Pin  'P'  None Point R0 Off 0 (0.00 2.54);\r\n"
      "Pin  'N'  None Point R0 Off 0 (0.00 -2.54);\r\n"
      "Layer 94;\r\nLayer 95;\r\nLayer 96;\r\n";
  // The shared gate follows two sections: -5.08 + 2 * 25.4 = 45.72. Both supply pins connect
  // through it, once each, while the signal pins appear once per section.
  const std::string device =
      "\nEdit OPA2.dev;\r\n"
      "Prefix 'U';\r\n" +
      kDescription +
      "Value Off;\r\n"
      "Add op-amp_(3) 'A' Next 0 (-5.08 -5.08);\r\n"
      "Add op-amp_(3) 'B' Next 0 (-5.08 20.32);\r\n"
      "Add opamp_common 'Com' Request 0 (-5.08 45.72);\r\n"
      "Package 'DIL_8';\r\n"
      "Connect 'A.out' '1' 'A.-in' '2' 'A.+in' '3' 'Com.-vs' '4' 'B.+in' '5' 'B.-in' '6' 'B.out' '7' "
      "'Com.+vs' '8';\r\n";
  // Starts a new export run, so that the first op-amp has to bring the shared symbol's block
  // along.
  KettrinContext::Get().ResetEagleExportRun();
  auto first = DualOpAmp();
  EXPECT_EQ(Script(*first), sharedSymbol + device);
  // The gates name the shared symbol, but the part keeps its own; the replacement is made in the
  // output only.
  EXPECT_EQ(first->GetSymbol()->GetName(), "Op Amp 5-pin");
  EXPECT_TRUE(ErrorLog().empty()) << ErrorLog().front();

  // No reset comes between this part and the first, so its script is the device block alone. After
  // the reset below, the shared symbol is written again.
  auto second = DualOpAmp();
  EXPECT_EQ(Script(*second), device);
  KettrinContext::Get().ResetEagleExportRun();
  auto third = DualOpAmp();
  EXPECT_EQ(Script(*third), sharedSymbol + device);
}

TEST_F(EagleDeviceTest, OnlyADescriptionNamingEagleAfterItsStartWritesNothing) {
  // Marks the shared symbol as written already, because this test stores no op-amp symbol in the
  // database.
  KettrinContext::Get().eagleOpAmpSymbolWritten = true;
  // Here the word starts at position 14 of the description and suppresses the script; in "Eagle
  // part" it starts at position 0 and does not.
  auto imported = DualOpAmp("Imported from Eagle");
  EXPECT_EQ(Script(*imported), "");
  auto named = DualOpAmp("Eagle part");
  EXPECT_NE(Script(*named).find("Description 'Eagle part."), std::string::npos);
}

TEST_F(EagleDeviceTest, ASupplyPinOutsideTheSharedGroupIsReported) {
  KettrinContext::Get().eagleOpAmpSymbolWritten = true;
  auto part = DualOpAmp();
  // The name differs in case from the symbol's +vs and still counts as a supply pin. The log
  // quotes it as spelled here, and the two supply pins that do sit in Com add no line.
  AddPartPin(*part, "+VS", "B", "9");
  Script(*part);
  EXPECT_EQ(ErrorLog(), (Log{"Part OPA2\tpartPin (+VS)\tSHOULD BE COMMON"}));
}

// Sections A to D of a, b, y, and the supply pins in "Common"; the symbol's line 1 ends on the
// first supply pin, line 2 touches no pin.
std::unique_ptr<CPartTemplate> QuadGate(const char* high, const char* low) {
  auto part = Device("74HC00Q", {"a", "b", "y", high, low}, "nand", 4);
  auto* symbol = part->GetSymbol();
  // SymbolWithPins puts the pins 20 apart on y 0: the fourth is at (60, 0).
  symbol->AddGraphic(-1, new skemora::TLine(60, 0, 60, -30));
  // Runs from x 5 to 15, between the pins at 0 and 20 and above them, so it has to survive when
  // the supply pins go.
  symbol->AddGraphic(-1, new skemora::TLine(5, 5, 15, 5));
  // Pads run on from section to section: A has 1 to 3, B 4 to 6, C 7 to 9 and D 10 to 12.
  int pad = 1;
  for (const char* section : {"A", "B", "C", "D"})
    for (const char* pin : {"a", "b", "y"}) AddPartPin(*part, pin, section, std::to_string(pad++));
  AddPartPin(*part, high, "Common", "14");
  AddPartPin(*part, low, "Common", "7");
  // The package has no alias, so the Package line shows its own name, DIP14.
  part->SetPackage(Package("DIP14", 14));
  return part;
}

TEST_F(EagleDeviceTest, AQuadGateDropsItsSupplyPinsFromTheSectionSymbolAndAddsTheSupplyGate) {
  auto part = QuadGate("vcc", "gnd");
  // The script must be written before the symbol is looked at, since writing is what takes the
  // supply pins out of it.
  const std::string script = Script(*part);
  // Four sections put the supply gate at -5.08 + 4 * 25.4 = 96.52. The section gates use a symbol
  // named after the device, not "nand", and the group "Common" becomes the gate 'Com'.
  EXPECT_NE(script.find("Value Off;\r\n"
                        "Add 74HC00Q_symbol 'A' Next 0 (-5.08 -5.08);\r\n"
                        "Add 74HC00Q_symbol 'B' Next 0 (-5.08 20.32);\r\n"
                        "Add 74HC00Q_symbol 'C' Next 0 (-5.08 45.72);\r\n"
                        "Add 74HC00Q_symbol 'D' Next 0 (-5.08 71.12);\r\n"
                        "Add digpwr_common 'Com' Request 0 (-5.08 96.52);\r\n"
                        "Package 'DIP14';\r\n"),
            std::string::npos)
      << script;
  EXPECT_NE(script.find(" 'Com.vcc' '14' 'Com.gnd' '7';\r\n"), std::string::npos) << script;
  const skemora::CSymbolTemplate& symbol = *part->GetSymbol();
  std::vector<std::string> pins;
  std::vector<skemora::CPoint> lineStarts;
  // The object list can hold empty slots, which are skipped. The casts below rely on IsPin being
  // asked first.
  for (const auto& object : symbol.Objects()) {
    if (!object) continue;
    if (object->IsPin()) pins.push_back(static_cast<const skemora::CPin&>(*object).GetName());
    if (object->IsLine()) lineStarts.push_back(object->GetPoint1());
  }
  EXPECT_EQ(pins, (std::vector<std::string>{"a", "b", "y"}));
  // The line from (60, 0) went with the supply pin it touched; the free line is the one left.
  EXPECT_EQ(lineStarts, (std::vector<skemora::CPoint>{{5, 5}}));
  // Unlike the object list, the drawing order must have no empty entry after the removal.
  for (const auto* drawn : symbol.DrawingOrder()) EXPECT_TRUE(drawn);

  // The other pair of supply names selects another shared gate symbol, at the same place.
  auto cmos = QuadGate("vss", "vdd");
  EXPECT_NE(Script(*cmos).find("Add digvssvdd_common 'Com' Request 0 (-5.08 96.52);\r\n"), std::string::npos);
}

// The names vp and vn match no supply pair the writer has a shared symbol for, so the part needs a
// common symbol of its own. The pin types set here decide the directions written in it.
std::unique_ptr<CPartTemplate> DualWithOwnSupply() {
  auto part = Device("DUALX", {"a", "vp", "vn"}, "dual", 2);
  AddPartPin(*part, "a", "A", "1");
  AddPartPin(*part, "a", "B", "2");
  AddPartPin(*part, "vp", "Com", "8")->m_type = "PWR+";
  AddPartPin(*part, "vn", "Com", "4")->m_type = "PWR-";
  part->SetPackage(Package("DIP8", 8));
  return part;
}

TEST_F(EagleDeviceTest, SharedPinsOfNoKnownSupplyGetTheDevicesOwnCommonSymbol) {
  auto part = DualWithOwnSupply();
  // The common symbol comes before the device block that refers to it. Two shared pins stand at
  // -2.54 and 2.54, each with a wire 2.54 long starting at the pin, and PWR+ and PWR- both become
  // PWR.
  EXPECT_EQ(Script(*part),
            "Edit DUALX_common.sym;\r\n"
            "Pin 'vp' PWR None Point R0 Pad 0 (0 -2.54);\r\n"
            "Wire  0.1524 (0.00 -2.54) (2.54 -2.54);\r\n"
            "Pin 'vn' PWR None Point R0 Pad 0 (0 2.54);\r\n"
            "Wire  0.1524 (0.00 2.54) (2.54 2.54);\r\n"
            "\nEdit DUALX.dev;\r\n"
            "Prefix 'U';\r\n" +
                kDescription +
                "Value Off;\r\n"
                "Add DUALX_symbol 'A' Next 0 (-5.08 -5.08);\r\n"
                "Add DUALX_symbol 'B' Next 0 (-5.08 20.32);\r\n"
                "Add DUALX_common 'Com' Request 0 (-5.08 45.72);\r\n"
                "Package 'DIP8';\r\n"
                "Connect 'A.a' '1' 'B.a' '2' 'Com.vp' '8' 'Com.vn' '4';\r\n");
}

TEST_F(EagleDeviceTest, ASharedPinOfAnotherTypeGetsItsOwnDirectionNotThePreviousOne) {
  auto part = DualWithOwnSupply();
  // An unknown type right after two supply pins: it must come out as PAS, not as the PWR of the
  // pin before it. IO becomes I/O and OC stays as it is.
  AddPartPin(*part, "en", "Com", "5")->m_type = "XYZ";
  AddPartPin(*part, "dq", "Com", "6")->m_type = "IO";
  AddPartPin(*part, "q", "Com", "3")->m_type = "OC";
  const std::string script = Script(*part);
  // Five shared pins: m = 3, so y runs from -7.62 in steps of 5.08.
  EXPECT_NE(script.find("Pin 'vp' PWR None Point R0 Pad 0 (0 -7.62);\r\n"), std::string::npos) << script;
  // The third of the five pins: -7.62 + 2 * 5.08 = 2.54. The fourth and fifth follow at 7.62 and
  // 12.70.
  EXPECT_NE(script.find("Pin 'en' PAS None Point R0 Pad 0 (0 2.54);\r\n"), std::string::npos) << script;
  EXPECT_NE(script.find("Pin 'dq' I/O None Point R0 Pad 0 (0 7.62);\r\n"), std::string::npos) << script;
  EXPECT_NE(script.find("Pin 'q' OC None Point R0 Pad 0 (0 12.70);\r\n"), std::string::npos) << script;
  EXPECT_NE(script.find("Wire  0.1524 (0.00 -2.54) (2.54 -2.54);\r\n"), std::string::npos) << script;
}

// One variation on a common base part. The change is a plain function pointer, so the lambdas in
// the table can't capture anything, and the log is compared whole, so an empty list means that
// nothing may be reported.
struct Finding {
  const char* what;
  void (*make)(CPartTemplate&);
  std::vector<std::string> log;
  const char* written;  // a piece the script holds, or "" for none to check
};

TEST_F(EagleDeviceTest, Findings) {
  // The base part has one section, with a on pad 1 and b on pad 2; the symbol's pin c stays free
  // for the rows that need it. A second pad for a pin is reported and the first one kept, an
  // apostrophe turns into an underscore, a pin without pads is left out, and a pin without a group
  // goes to gate A.
  const Finding findings[] = {
      {"no sections per package", [](CPartTemplate& p) { p.partsPerPackage = 0; },
       {"Part X\tpartsPerPkg == 0.", "Part X\tpartsPerPkg (0) != highestGroup+1 (1)."}, "Add sym 'A' Next 0"},
      {"more sections than per package",
       [](CPartTemplate& p) {
         // The highest group decides the count: C has index 2, so 2 + 1 = 3 sections stand against
         // the 2 declared.
         p.partsPerPackage = 2;
         AddPartPin(p, "a", "B", "3");
         AddPartPin(p, "a", "C", "4");
       },
       {"Part X\tpartsPerPkg (2) != highestGroup+1 (3)."}, ""},
      {"a second pin to the same symbol pin",
       [](CPartTemplate& p) { AddPartPin(p, "a", "A", "3")->m_name = "2"; },
       {"duplicate part pin? Part X\tpad 'A.a'\tpin 2"}, "Connect 'A.a' '1' 'A.b' '2';"},
      {"an apostrophe in a symbol pin", [](CPartTemplate& p) { AddPartPin(p, "o'k", "A", "3"); }, {},
       "Connect 'A.a' '1' 'A.b' '2' 'A.o_k' '3';"},
      {"a pin without pads", [](CPartTemplate& p) { AddPartPin(p, "c", "", ""); }, {},
       "Connect 'A.a' '1' 'A.b' '2';"},
      {"no group", [](CPartTemplate& p) { AddPartPin(p, "c", "", "3"); }, {}, "'A.c' '3';"},
  };
  for (const Finding& f : findings) {
    SCOPED_TRACE(f.what);
    // The log outlives each row, so without this the lines of one row would fail the next.
    ErrorLog().clear();
    auto part = Device("X", {"a", "b", "c"}, "sym", 1);
    // Gives the first pin a name other than that of the row's second pin on a, so the report's
    // "pin 2" shows that the later pin is the one named.
    AddPartPin(*part, "a", "A", "1")->m_name = "1";
    AddPartPin(*part, "b", "A", "2");
    part->SetPackage(Package("P8", 8));
    // Without an alias the key comes from the package's own name in lower case, with no library
    // after the slashes.
    KettrinContext::Get().eaglePackageMap = {{"p8//", "P8"}};
    // Runs last, so the pins a row adds come after a and b in the part and in the Connect line.
    f.make(*part);
    const std::string script = Script(*part);
    EXPECT_EQ(ErrorLog(), f.log);
    EXPECT_NE(script.find(f.written), std::string::npos) << script;
  }
}

TEST_F(EagleDeviceTest, APartWithoutPackageWritesNothingAndIsReported) {
  auto part = Device("X", {"a"}, "sym", 1);
  AddPartPin(*part, "a", "A", "1");
  EXPECT_EQ(Script(*part), "");
  EXPECT_EQ(ErrorLog(), (Log{"Part X.  No Package."}));
}

TEST_F(EagleDeviceTest, WithoutPackagesEveryPinGoesToItsNumberedDummyPad) {
  auto part = Device("X Y", {"a", "b", "c"}, "sym", 0);
  // Group B and pad 9 are there to be ignored: this form puts each pin on gate A and numbers the
  // dummy pads from 0.
  for (const char* pin : {"a", "b", "c"}) AddPartPin(*part, pin, "B", "9")->m_active = 1;
  // The fourth pin isn't in the symbol. It still counts towards the package name, dummy_4, but
  // gets no place in the Connect line and is reported instead.
  auto* inactive = AddPartPin(*part, "d", "A", "");
  inactive->m_name = "d";
  skemora::CChangingString text;
  kettrin::WriteEagleDeviceScriptNoPackage(*part, text);
  EXPECT_EQ(text.GetText(),
            "Edit X_Y.dev;\r\n"
            "Prefix 'U';\r\n" +
                kDescription +
                "Value Off;\r\n"
                "Add sym 'A' Next 0 (-5.08 -5.08);\r\n"
                "Package 'dummy_4';\r\n"
                "Connect 'A.a' '0' 'A.b' '1' 'A.c' '2';\r\n");
  EXPECT_EQ(ErrorLog(), (Log{"duplicate part pin? Part X_Y\tpad 'A.d'\tpin d"}));
  // The writer has raised the section count of 0 to 1 in the part itself.
  EXPECT_EQ(part->partsPerPackage, 1);
}

TEST_F(EagleDeviceTest, TheFileFormWritesTheBuffersBytes) {
  // Two equal parts, because the first script written would already have changed a shared one.
  auto forBuffer = ResistorPair();
  auto forFile = ResistorPair();
  std::ostringstream file;
  kettrin::WriteEagleDeviceScriptToFile(*forFile, file);
  EXPECT_EQ(file.str(), Script(*forBuffer));
  // The comparison above would also pass if both forms wrote bare line feeds; this pins the line
  // ends down.
  EXPECT_NE(file.str().find("\r\n"), std::string::npos);
}

TEST(EagleKeyTest, NamesAndLibrariesAreTrimmedLowerCasedAndCutAtTheLibraryExtension) {
  struct Case {
    const char *name, *library, *key;
  };
  // The library is cut at the extension wherever it stands, so a.lbr.old gives a. An extension at
  // the very start is kept, as otherwise no library name would be left: .lbr stays .lbr.
  for (const Case& c : {Case{"DIL_8", " Ref.LBR ", "dil_8//ref"}, Case{"x", ".lbr", "x//.lbr"},
                        Case{"SO8", "a.lbr.old", "so8//a"}, Case{" LQFP64 ", "my.lbr.old", "lqfp64//my"},
                        Case{"Q", "", "q//"}})
    EXPECT_EQ(kettrin::MakeEagleKey(c.name, c.library), c.key) << c.name << " " << c.library;
}

// ---- package ----

std::string PackageWritten(CPackage& package) {
  // The stream form leaves line feeds as they are, so the package texts below expect \n where the
  // buffer form has \r\n.
  std::ostringstream out;
  kettrin::WriteEagleScript(package, out);
  return out.str();
}

TEST(EaglePackageTest, PadsRunDownwardUnderTheEagleAliasName) {
  // No part takes this package, so the test owns it. Pad y is -2.54 times the index from 0, which
  // puts the fourth at -7.62, and the first must read 0.00 without a minus sign.
  std::unique_ptr<CPackage> dip4(Package("DIP4", 4, {MakeAlias("Eagle", "DIL 4", {})}));
  EXPECT_EQ(PackageWritten(*dip4),
            "Edit DIL_4.pac;\n# qv package: DIP4\n"
            "Pad '1' Octagon 1.6002 (0 0.00);\n# qv pin: 1\n"
            "Pad '2' Octagon 1.6002 (0 -2.54);\n# qv pin: 2\n"
            "Pad '3' Octagon 1.6002 (0 -5.08);\n# qv pin: 3\n"
            "Pad '4' Octagon 1.6002 (0 -7.62);\n# qv pin: 4\n");
  skemora::CChangingString text;
  kettrin::AppendEagleScript(*dip4, text);
  // The first 36 characters end just before the second line's line end. They show what the buffer
  // form adds: a leading line feed and CR LF after the first line.
  EXPECT_EQ(text.GetText().substr(0, 36), "\nEdit DIL_4.pac;\r\n# qv package: DIP4");

  // With no pins the header is the whole script.
  std::unique_ptr<CPackage> none(Package("P0", 0, {MakeAlias("Eagle", "E0", {})}));
  EXPECT_EQ(PackageWritten(*none), "Edit E0.pac;\n# qv package: P0\n");
}

TEST(EaglePackageTest, PadListsAliasChoicesAndNames) {
  // A "-" in the pad list means that no pad is given, so the second pad falls back to its pin
  // number, 2.
  std::unique_ptr<CPackage> listed(Package("L2", 2, {MakeAlias("Eagle", "L2", {"A", "-"})}));
  EXPECT_EQ(PackageWritten(*listed),
            "Edit L2.pac;\n# qv package: L2\nPad 'A' Octagon 1.6002 (0 0.00);\n# qv pin: 1\n"
            "Pad '2' Octagon 1.6002 (0 -2.54);\n# qv pin: 2\n");

  // The name from the last primary alias, the pads from the first primary one.
  std::unique_ptr<CPackage> two(Package("T1", 1, {MakeAlias("Eagle", "FIRST", {"F"}, "", true),
                                                  MakeAlias("Eagle", "SECOND", {"S"}, "", true)}));
  EXPECT_EQ(PackageWritten(*two), "Edit SECOND.pac;\n# qv package: T1\nPad 'F' Octagon 1.6002 (0 0.00);\n# qv pin: 1\n");
  // Neither primary: the name from the first, the pads from the last.
  std::unique_ptr<CPackage> plain(Package("T1", 1, {MakeAlias("Eagle", "FIRST", {"F"}), MakeAlias("Eagle", "SECOND", {"S"})}));
  EXPECT_EQ(PackageWritten(*plain), "Edit FIRST.pac;\n# qv package: T1\nPad 'S' Octagon 1.6002 (0 0.00);\n# qv pin: 1\n");

  // Blanks at the ends of the package name go and the one inside stays. The trimmed name is also
  // stored in the package.
  std::unique_ptr<CPackage> blanks(Package(" DIP 4 ", 0, {MakeAlias("Eagle", "D4", {})}));
  EXPECT_EQ(PackageWritten(*blanks), "Edit D4.pac;\n# qv package: DIP 4\n");
  EXPECT_EQ(blanks->m_name, "DIP 4");

  // An alias for another layout program counts for neither the name nor the pads, so both fall
  // back to the package's own.
  std::unique_ptr<CPackage> noAlias(Package("DIP4", 2, {MakeAlias("cadstar", "C4", {"X", "Y"})}));
  EXPECT_EQ(PackageWritten(*noAlias),
            "Edit DIP4.pac;\n# qv package: DIP4\nPad '1' Octagon 1.6002 (0 0.00);\n# qv pin: 1\n"
            "Pad '2' Octagon 1.6002 (0 -2.54);\n# qv pin: 2\n");
}

// ---- pin types from the part ----

class PinTypesFromPartTest : public PartDbTest {};

TEST_F(PinTypesFromPartTest, TheSymbolTakesTheTypesOfTheLowestNumberedPartThatUsesIt) {
  // Part 5 is inserted before part 1, so taking the first row inserted would give GND and OUT and
  // fail. The part pins spell v+ in lower case, so the match with the symbol's V+ has to ignore
  // case.
  Exec("INSERT INTO Symbols (id, [symbol name]) VALUES (3, 'SUP'), (9, 'UNUSED');"
       "INSERT INTO Sym_Pins (ID, SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) "
       "VALUES (11, 3, 'V+', 0, 0, 0, -1), (12, 3, 'io', 32, 0, 0, -1), (91, 9, 'k', 0, 0, 0, -1);"
       "INSERT INTO Parts (id, [Device Name], SymbolID, modelID, PartsPerPkg) VALUES (5, 'LATER', 3, -1, 1);"
       "INSERT INTO Parts (id, [Device Name], SymbolID, modelID, PartsPerPkg) VALUES (1, 'FIRST', 3, -1, 1);"
       "INSERT INTO partPins (partID, modelPinID, symbolPinID, packagePins, [group], SymbolBitNum, type, name) "
       "VALUES (5, -1, 11, '1', 'A', 0, 'GND', 'v+'), (5, -1, 12, '2', 'A', 0, 'OUT', 'io'),"
       "(1, -1, 11, '1', 'A', 0, '', 'v+'), (1, -1, 12, '2', 'A', 0, 'IO', 'io');");
  glyfedx::CSymbolTemplate symbol;
  ASSERT_TRUE(kettrin::RestoreDB(symbol, 3));
  kettrin::TakePinTypesFromPart(symbol);
  // The checks below dereference what FindPin returns, so a missing pin has to end the test here.
  ASSERT_TRUE(symbol.FindPin("V+") && symbol.FindPin("io"));
  EXPECT_EQ(symbol.FindPin("V+")->m_strPinType, "PWR+");
  EXPECT_EQ(symbol.FindPin("io")->m_strPinType, "IO");

  glyfedx::CSymbolTemplate unused;
  ASSERT_TRUE(kettrin::RestoreDB(unused, 9));
  // A marker that is no pin type: no part uses symbol 9, so the call must leave it alone.
  unused.FindPin("k")->m_strPinType = "keep";
  kettrin::TakePinTypesFromPart(unused);
  EXPECT_EQ(unused.FindPin("k")->m_strPinType, "keep");
}

}  // namespace
