// "Set up Device Pins" over part definitions the started library editor restores from a copy of
// the starter database with the test's own symbols, package and parts: the device form of a
// part with a sub-part (its "Active Part" choice, the sub-part's sections, connecting one, the
// pins it drops at opening, the names it fills), the single-part form on the same rows, and the
// pictures of the part's and the package's symbols.
#include <QImage>
#include <QPainter>

#include "DevicePinsFixture.h"
#include "skemora/CSymbolTemplate.h"

namespace kettrin_test::device_pins_test {
namespace {

TEST_F(DevicePinsTest, TheDeviceFormListsThePartThenItsSubPartAndTheSubPartsSections) {
  Lines parts, symbols, pads, connections;
  std::string device, sections, package;
  const auto part = Restored("QUAD_T");
  ASSERT_EQ(part->subParts.size(), 1u);
  const auto taken = Run(CDevicePinsDlg::Form::Device, *part, [&](CDevicePinsDlg& d) {
    EXPECT_EQ(d.objectName(), "23068");
    auto* combo = Control<QComboBox>(d, CDevicePinsDlg::kActivePartList);
    for (int i = 0; i < combo->count(); ++i) parts.push_back(combo->itemText(i).toStdString());
    symbols = Texts(d, CDevicePinsDlg::kSymbolPinList);
    pads = Texts(d, CDevicePinsDlg::kPadList);
    connections = Texts(d, CDevicePinsDlg::kConnectionList);
    device = Field(d, CDevicePinsDlg::kDeviceNameEdit);
    sections = Field(d, CDevicePinsDlg::kPartsPerPackageEdit);
    package = Field(d, CDevicePinsDlg::kPackageEdit);
  });
  EXPECT_EQ(parts, (Lines{"QUAD_T", "gate_b"}));
  EXPECT_EQ(device, "QUAD_T");
  EXPECT_EQ(sections, "2");
  EXPECT_EQ(package, "DIP8_T");
  // Section letters run on across the sub-part: its sections are C and D, with its name.
  EXPECT_EQ(symbols, (Lines{"A.OUT", "B.-IN", "B.OUT", "C.A\tgate_b", "C.Y\tgate_b", "D.A\tgate_b",
                            "D.B\tgate_b", "D.Y\tgate_b"}));
  EXPECT_EQ(pads, (Lines{"04", "06", "07", "08"}));
  EXPECT_EQ(connections, (Lines{"01\tIN1", "02\tIN2", "03\tIN1B", "05\tGB"}));
  // Opening dropped OUT of section A, which had no pad; the single-part form keeps it.
  EXPECT_EQ(PinsOf(*taken), (Pins{{"+IN", "A", "1", "IN1"}, {"-IN", "A", "2", "IN2"}, {"+IN", "B", "3", "IN1B"},
                                  {"B", "C", "5", "GB"}}));
  const auto single = Run(CDevicePinsDlg::Form::SinglePart, *part, [](CDevicePinsDlg&) {});
  EXPECT_EQ(PinsOf(*single).size(), 5u);
  EXPECT_EQ(PinsOf(*single)[2], (Pin{"OUT", "A", "", "OUT"}));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(DevicePinsTest, ConnectingASubPartsSectionAddsThePinToTheWorkingPart) {
  const auto part = Restored("QUAD_T");
  struct Case {
    std::string typed;  // the device pin name typed before "==>"; "-" leaves the proposed one
    std::string name;   // the name the new pin ends with
  };
  for (const Case& c : {Case{"-", "C.A"}, Case{"", "C.A"}, Case{"GATE_IN", "GATE_IN"}}) {
    std::string group, symbolPin, partField, proposed;
    Lines connections;
    const auto taken = Run(CDevicePinsDlg::Form::Device, *part, [&](CDevicePinsDlg& d) {
      ClickLine(d, CDevicePinsDlg::kSymbolPinList, "C.A\tgate_b");
      group = Field(d, CDevicePinsDlg::kGroupEdit);
      symbolPin = Field(d, CDevicePinsDlg::kSymbolPinNameEdit);
      partField = Field(d, CDevicePinsDlg::kPartEdit);
      proposed = Field(d, CDevicePinsDlg::kDevicePinNameEdit);
      ClickLine(d, CDevicePinsDlg::kPadList, "06");
      if (c.typed != "-") TypeName(d, c.typed);
      Press(d, CDevicePinsDlg::kConnectButton);
      connections = Texts(d, CDevicePinsDlg::kConnectionList);
    });
    EXPECT_EQ(group, "C");
    EXPECT_EQ(symbolPin, "A");
    EXPECT_EQ(partField, "gate_b");
    EXPECT_EQ(proposed, "C.A");
    EXPECT_EQ(connections, (Lines{"01\tIN1", "02\tIN2", "03\tIN1B", "05\tGB", "06\t" + c.name})) << c.typed;
    const Pins pins = PinsOf(*taken);
    ASSERT_EQ(pins.size(), 5u) << c.typed;
    EXPECT_EQ(pins.back(), (Pin{"A", "C", "6", c.name}));
    // The sub-part's template pin gave its values (its model's pin A); the sub-part's own pins
    // are untouched.
    const CPartPin* made = taken->partPins.GetElement(taken->partPins.GetSize() - 1);
    EXPECT_EQ(made->m_modelPinName, "A");
    EXPECT_EQ(made->m_type, "Input");
    EXPECT_EQ(made->m_active, 1);
    EXPECT_EQ(PinsOf(*taken->subParts[0]), PinsOf(*part->subParts[0]));
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(DevicePinsTest, TheDeviceFormsConnectChecksThePadsAndNames) {
  const auto part = Restored("QUAD_T");
  struct Case {
    std::string symbol, pad, name;  // name "-" leaves the proposed one
    Lines messages;
    std::size_t pins;
  };
  const std::vector<Case> cases{
      {"C.Y\tgate_b", "(05)", "-",
       {"Two distinct part pins with the same package pin name.  This is not allowed.  Please check your "
        "specifications."},
       4},
      {"C.Y\tgate_b", "07", "IN2", {"Two part pins with the same device pin name.  This is not allowed."}, 4},
      {"(C.B)\tgate_b", "(05)", "-",
       {"Can't have two part pins with the same symbol pin, group, and package pin name."}, 4},
      {"(C.B)\tgate_b", "07", "GB2",
       {"Two part pins with the same symbol pin and group.  This is allowed, but uncommon.  Please check your "
        "specifications."},
       5},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    Lines messages;
    const auto taken = Run(CDevicePinsDlg::Form::Device, *part, [&](CDevicePinsDlg& d) {
      Press(d, CDevicePinsDlg::kShowUsedCheck);
      ClickLine(d, CDevicePinsDlg::kSymbolPinList, c.symbol);
      ClickLine(d, CDevicePinsDlg::kPadList, c.pad);
      if (c.name != "-") TypeName(d, c.name);
      Press(d, CDevicePinsDlg::kConnectButton);
      messages = Messages().Texts();
    });
    EXPECT_EQ(messages, c.messages) << c.symbol << " " << c.pad;
    EXPECT_EQ(PinsOf(*taken).size(), c.pins) << c.symbol << " " << c.pad;
  }
}

TEST_F(DevicePinsTest, AConnectionShowsItsSectionsPartAndAcceptChangeMovesIt) {
  const auto part = Restored("QUAD_T");
  std::string symbolPin, group, partField, pad, name;
  std::string selectedSymbol;
  const auto taken = Run(CDevicePinsDlg::Form::Device, *part, [&](CDevicePinsDlg& d) {
    Press(d, CDevicePinsDlg::kShowUsedCheck);
    ClickLine(d, CDevicePinsDlg::kConnectionList, "05\tGB");
    symbolPin = Field(d, CDevicePinsDlg::kSymbolPinNameEdit);
    group = Field(d, CDevicePinsDlg::kGroupEdit);
    partField = Field(d, CDevicePinsDlg::kPartEdit);
    pad = Field(d, CDevicePinsDlg::kPackagePinEdit);
    name = Field(d, CDevicePinsDlg::kDevicePinNameEdit);
    selectedSymbol = Control<QListWidget>(d, CDevicePinsDlg::kSymbolPinList)->currentItem()->text().toStdString();
    ClickLine(d, CDevicePinsDlg::kPadList, "08");
    Press(d, CDevicePinsDlg::kAcceptChangeButton);
  });
  EXPECT_EQ(symbolPin, "B");
  EXPECT_EQ(group, "C");
  EXPECT_EQ(partField, "gate_b");
  EXPECT_EQ(pad, "05");
  EXPECT_EQ(name, "GB");
  EXPECT_EQ(selectedSymbol, "(C.B)\tgate_b");
  EXPECT_EQ(PinsOf(*taken), (Pins{{"+IN", "A", "1", "IN1"}, {"-IN", "A", "2", "IN2"}, {"+IN", "B", "3", "IN1B"},
                                  {"B", "C", "8", "GB"}}));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(DevicePinsTest, DisconnectInTheDeviceFormFreesTheSubPartsPinAndItsPad) {
  const auto part = Restored("QUAD_T");
  Lines symbols, pads, connections;
  const auto taken = Run(CDevicePinsDlg::Form::Device, *part, [&](CDevicePinsDlg& d) {
    ClickLine(d, CDevicePinsDlg::kConnectionList, "05\tGB");
    Press(d, CDevicePinsDlg::kDisconnectButton);
    symbols = Texts(d, CDevicePinsDlg::kSymbolPinList);
    pads = Texts(d, CDevicePinsDlg::kPadList);
    connections = Texts(d, CDevicePinsDlg::kConnectionList);
  });
  EXPECT_EQ(symbols, (Lines{"A.OUT", "B.-IN", "B.OUT", "C.A\tgate_b", "C.B\tgate_b", "C.Y\tgate_b",
                            "D.A\tgate_b", "D.B\tgate_b", "D.Y\tgate_b"}));
  EXPECT_EQ(pads, (Lines{"04", "05", "06", "07", "08"}));
  EXPECT_EQ(connections, (Lines{"01\tIN1", "02\tIN2", "03\tIN1B"}));
  EXPECT_EQ(PinsOf(*taken), (Pins{{"+IN", "A", "1", "IN1"}, {"-IN", "A", "2", "IN2"}, {"+IN", "B", "3", "IN1B"}}));
  // Cancel hands nothing back: the caller's part is as it was restored.
  Run(CDevicePinsDlg::Form::Device, *part, [&](CDevicePinsDlg& d) {
    ClickLine(d, CDevicePinsDlg::kConnectionList, "01\tIN1");
    Press(d, CDevicePinsDlg::kDisconnectButton);
  }, false);
  EXPECT_EQ(PinsOf(*part).size(), 5u);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(DevicePinsTest, TwoSubPartsOfOneNameMakeTheLaterActive) {
  const auto part = Restored("TWIN_T");
  ASSERT_EQ(part->subParts.size(), 2u);
  ASSERT_EQ(part->subParts[1]->partsPerPackage, 3);
  std::string sections;
  bool later = false;
  const auto taken = Run(CDevicePinsDlg::Form::Device, *part, [&](CDevicePinsDlg& d) {
    auto* combo = Control<QComboBox>(d, CDevicePinsDlg::kActivePartList);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);  // "gate_b", the first of the two
    sections = Field(d, CDevicePinsDlg::kPartsPerPackageEdit);
    later = d.ActivePart() == d.Working().subParts[1].get();
  });
  EXPECT_EQ(sections, "3");
  EXPECT_TRUE(later);
  // The caller takes the working part's own sections, not the active sub-part's.
  EXPECT_EQ(sectionsTaken, 1);
}

TEST_F(DevicePinsTest, NoSectionsAnywhereGiveAnEmptySymbolPinList) {
  auto part = Restored("QUAD_T");
  part->partsPerPackage = 0;
  part->subParts[0]->partsPerPackage = 0;
  Lines device, single;
  Run(CDevicePinsDlg::Form::Device, *part,
      [&](CDevicePinsDlg& d) { device = Texts(d, CDevicePinsDlg::kSymbolPinList); });
  Run(CDevicePinsDlg::Form::SinglePart, *part,
      [&](CDevicePinsDlg& d) { single = Texts(d, CDevicePinsDlg::kSymbolPinList); });
  EXPECT_EQ(device, Lines{});
  EXPECT_EQ(single, Lines{"_no_connection_"});
}

TEST_F(DevicePinsTest, TheSinglePartFormConnectsARestoredPartsSymbolPin) {
  const auto part = Restored("QUAD_T");
  Lines symbols, refused;
  std::string proposed;
  const auto taken = Run(CDevicePinsDlg::Form::SinglePart, *part, [&](CDevicePinsDlg& d) {
    EXPECT_EQ(d.objectName(), "23066");
    symbols = Texts(d, CDevicePinsDlg::kSymbolPinList);
    ClickLine(d, CDevicePinsDlg::kSymbolPinList, "-IN.B");
    proposed = Field(d, CDevicePinsDlg::kDevicePinNameEdit);
    ClickLine(d, CDevicePinsDlg::kPadList, "04");
    // The template pin's name is section A's pin's already.
    Press(d, CDevicePinsDlg::kConnectButton);
    refused = Messages().Texts();
    TypeName(d, "IN2B");
    Press(d, CDevicePinsDlg::kConnectButton);
  });
  // Pin first in this form; OUT of section A has no pad but is its pin, so it is in use.
  EXPECT_EQ(symbols, (Lines{"-IN.B", "OUT.B", "_no_connection_"}));
  EXPECT_EQ(proposed, "IN2");
  EXPECT_EQ(refused, Lines{"Two part pins with the same device pin name.  This is not allowed."});
  const Pins pins = PinsOf(*taken);
  ASSERT_EQ(pins.size(), 6u);
  EXPECT_EQ(pins.back(), (Pin{"-IN", "B", "4", "IN2B"}));
  EXPECT_EQ(sectionsTaken, 2);
}

// The frame's pixels as the dialog shows them, and the same symbol drawn into the same
// rectangle on the dialog's face.
void ExpectPicture(QWidget& d, int frameId, const skemora::CSymbolTemplate& symbol) {
  const QImage shown = d.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect area = d.findChild<QWidget*>(QString::number(frameId))->geometry().adjusted(5, 5, -5, -5);
  QImage expected(d.size(), QImage::Format_RGB32);
  expected.fill(shown.pixel(area.topLeft() - QPoint(3, 3)));
  {
    QPainter painter(&expected);
    painter.setClipRect(area);
    symbol.Draw(painter, area);
  }
  int differing = 0, drawn = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if (shown.pixel(x, y) != expected.pixel(x, y)) ++differing;
      if (expected.pixel(x, y) != expected.pixel(area.topLeft())) ++drawn;
    }
  EXPECT_GT(drawn, 50) << frameId;
  EXPECT_EQ(differing, 0) << frameId;
}

TEST_F(DevicePinsTest, TheFramesShowTheActivePartsSymbolAndThePackagesSymbol) {
  const auto part = Restored("QUAD_T");
  ASSERT_NE(part->GetSymbol(), nullptr);
  ASSERT_NE(part->subParts[0]->GetSymbol(), nullptr);
  skemora::CSymbolTemplate package;
  ASSERT_TRUE(package.Restore(std::string("DIP8_SYM")));
  Run(CDevicePinsDlg::Form::Device, *part, [&](CDevicePinsDlg& d) {
    ExpectPicture(d, CDevicePinsDlg::kSymbolFrame, *part->GetSymbol());
    ExpectPicture(d, CDevicePinsDlg::kPackageFrame, package);
    auto* combo = Control<QComboBox>(d, CDevicePinsDlg::kActivePartList);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    ExpectPicture(d, CDevicePinsDlg::kSymbolFrame, *part->subParts[0]->GetSymbol());
  });
}

}  // namespace
}  // namespace kettrin_test::device_pins_test
