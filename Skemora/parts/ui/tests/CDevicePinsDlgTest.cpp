// "Set up Device Pins" over a part definition (the library editor's forms), driven as a user
// drives it while the dialog runs: the pad, connection and symbol pin lists, "Show used pins",
// the column order, the pins beyond the package and the groups the lists normalise.
#include "skemora/CDevicePinsDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PartsUiSupport.h"
#include "platform/TestSupport.h"
#include "skemora/CAddPinDlg.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using Lines = std::vector<std::string>;

// A plain copy of four fields of a part pin, so that pins can be compared by value after the
// dialog that held them is gone. The two functions below let EXPECT_EQ compare such pins and print
// them readably.
struct Pin {
  std::string symbolPin, group, pad, name;
};
bool operator==(const Pin& a, const Pin& b) {
  return a.symbolPin == b.symbolPin && a.group == b.group && a.pad == b.pad && a.name == b.name;
}
void PrintTo(const Pin& p, std::ostream* os) {
  *os << p.symbolPin << "/" << p.group << "/" << p.pad << "/" << p.name;
}

// The tests build a part with Part, hand it to Run, and act on the open dialog with Click and
// ClickLine. Lists read with Texts must be copied inside the user step, because the dialog no
// longer exists when Run returns.
class DefinitionPinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    partsuitest::App();
    // The message log is reached through a global function, so texts left by an earlier test would
    // otherwise turn up in this one's expectations.
    Messages().Clear();
  }

  // A part "QUAD" of symbol pins 1 to 5 on a package of the pad count, with the part pins.
  static std::unique_ptr<CPartTemplate> Part(int pads, const std::vector<Pin>& pins,
                                             int sections = 1) {
    auto part = std::make_unique<CPartTemplate>();
    part->deviceName = "QUAD";
    part->partsPerPackage = sections;
    auto* package = new CPackage;
    package->m_name = "DIP" + std::to_string(pads);
    package->m_nPins = pads;
    part->SetPackage(package);
    for (int n = 1; n <= 5; ++n) {
      auto* tp = new CMiniPartPin;
      // Both names get the same bare number, "1" to "5". The group letter seen in list lines such
      // as "1.A" is not part of the template pin.
      tp->m_name = tp->m_symbolPinName = std::to_string(n);
      tp->m_active = 1;
      part->templatePins.Add(tp);
    }
    for (const Pin& p : pins) {
      auto* pin = new CPartPin;
      pin->m_symbolPinName = p.symbolPin;
      pin->m_group = p.group;
      pin->m_packagePins = p.pad;
      pin->m_name = p.name;
      part->partPins.Add(pin);
    }
    return part;
  }

  // Runs the single-part form on the part; while it is open, does what the user does and
  // then presses OK or Cancel. Returns the part pins the dialog's working part ends with.
  std::vector<Pin> Run(std::unique_ptr<CPartTemplate> part, int pads,
                       const std::function<void(CDevicePinsDlg&)>& user, bool ok = true) {
    // Read before the move below, after which the part pointer is null.
    const int sections = part->partsPerPackage;
    CDevicePinsDlg dlg(CDevicePinsDlg::Form::SinglePart, std::move(part));
    dlg.SetPadCount(pads);
    dlg.SetPartsPerPackage(sections);
    // exec() blocks until the dialog closes, so the user step is queued first and runs from the
    // dialog's own event loop. The captured references stay valid because exec() returns before
    // this function does.
    QTimer::singleShot(0, [&] {
      EXPECT_EQ(QApplication::activeModalWidget(), &dlg);
      user(dlg);
      // This click is what ends exec(). A failed ASSERT inside Click or ClickLine leaves just that
      // helper, so the step goes on and still reaches this button.
      auto* box = dlg.findChild<QDialogButtonBox*>();
      QTest::mouseClick(box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                        Qt::LeftButton);
    });
    result = dlg.exec();
    std::vector<Pin> pins;
    // The pins are read from the working part after either button, so a cancelled run also returns
    // the edited pins. Null elements are skipped.
    for (int i = 0; i < dlg.Working().partPins.GetSize(); ++i)
      if (const CPartPin* p = dlg.Working().partPins.GetElement(i))
        pins.push_back({p->m_symbolPinName, p->m_group, p->m_packagePins, p->m_name});
    return pins;
  }

  static Lines Texts(QWidget& dlg, int id) {
    Lines lines;
    const auto* list = dlg.findChild<QListWidget*>(QString::number(id));
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
  }

  static void Click(QWidget& dlg, int id) {
    // Looking for QAbstractButton lets the one helper serve push buttons and the "Show used pins"
    // check box alike.
    auto* button = dlg.findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  static void ClickLine(QWidget& dlg, int id, const std::string& text) {
    auto* list = dlg.findChild<QListWidget*>(QString::number(id));
    // The text must match one line exactly, with its brackets or tab: "(04)" does not find "04",
    // and a connection is named as "04\t3.A". No match or a duplicate stops the helper.
    const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    // The click position is in viewport coordinates, so a line scrolled out of sight has to be
    // brought into view first or the click would miss it.
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
    // Confirms that the click really selected the line, so that a later Connect or Disconnect does
    // not act on another one.
    ASSERT_EQ(list->currentItem(), found.front()) << text;
  }

  static std::string Caption(QWidget& dlg, int id) {
    return dlg.findChild<QAbstractButton*>(QString::number(id))->text().toStdString();
  }

  // The code of the last exec() made by Run. It starts at -1, which is neither Accepted nor
  // Rejected, so a test can't pass on it without a run.
  int result = -1;
};

// Pin 5 of group A sits on pad 5, so "05" is missing from the free pads and "5.A" from the symbol
// pins. The stored pad is "5", while the list shows it padded to two digits.
TEST_F(DefinitionPinsTest, PadsListFreePadsThenNoConnectionAndUsedOnesWithShowUsedPins) {
  Lines before, after, symbols;
  Run(Part(8, {{"5", "A", "5", "OUT"}}), 8, [&](CDevicePinsDlg& dlg) {
    before = Texts(dlg, CDevicePinsDlg::kPadList);
    symbols = Texts(dlg, CDevicePinsDlg::kSymbolPinList);
    Click(dlg, CDevicePinsDlg::kShowUsedCheck);
    after = Texts(dlg, CDevicePinsDlg::kPadList);
  });
  EXPECT_EQ(before, (Lines{"01", "02", "03", "04", "06", "07", "08", "_no_connection_"}));
  // A used pad appears in brackets, and "(" sorts before the digits, so "(05)" leads the list
  // instead of standing between "04" and "06". The underscore sorts after digits and keeps
  // "_no_connection_" last.
  EXPECT_EQ(after,
            (Lines{"(05)", "01", "02", "03", "04", "06", "07", "08", "_no_connection_"}));
  EXPECT_EQ(symbols, (Lines{"1.A", "2.A", "3.A", "4.A", "_no_connection_"}));
}

// Of four pads just pad 3 has a pin, so pads 1, 2 and 4 each give a line without a name. The
// button swaps the columns on one click and swaps them back on the next.
TEST_F(DefinitionPinsTest, ConnectionsListThePinsThenOneEntryPerFreePadInEitherColumnOrder) {
  Lines first, second, third;
  std::string captionBefore, captionAfter, captionBack;
  Run(Part(4, {{"2", "A", "3", "IN"}, {"1", "A", "", "NC"}}), 4, [&](CDevicePinsDlg& dlg) {
    first = Texts(dlg, CDevicePinsDlg::kConnectionList);
    captionBefore = Caption(dlg, CDevicePinsDlg::kLineOrderButton);
    Click(dlg, CDevicePinsDlg::kLineOrderButton);
    second = Texts(dlg, CDevicePinsDlg::kConnectionList);
    captionAfter = Caption(dlg, CDevicePinsDlg::kLineOrderButton);
    Click(dlg, CDevicePinsDlg::kLineOrderButton);
    third = Texts(dlg, CDevicePinsDlg::kConnectionList);
    captionBack = Caption(dlg, CDevicePinsDlg::kLineOrderButton);
  });
  // The pin without a pad stays in the part but is not listed.
  EXPECT_EQ(first, (Lines{"01", "02", "03\tIN", "04"}));
  EXPECT_EQ(captionBefore, "Package Pin / Part Pin");
  // With the name first, a free pad's line begins with the tab, which sorts before letters. That
  // puts the three free pads ahead of "IN".
  EXPECT_EQ(second, (Lines{"\t01", "\t02", "\t04", "IN\t03"}));
  EXPECT_EQ(captionAfter, "Symbol Pin / Package Pin");
  EXPECT_EQ(third, first);
  // Two clicks restore the lines but not the first caption: the button now says "Symbol Pin" where
  // it said "Part Pin" at the start.
  EXPECT_EQ(captionBack, "Package Pin / Symbol Pin");
}

// Pad 12 exceeds the 10 pads of the package. The user step is empty, so opening the dialog and
// pressing OK is enough to report the pin and drop it entirely, not merely blank its pad. The pin
// on pad 2 is untouched.
TEST_F(DefinitionPinsTest, APinBeyondThePackageIsReportedAndGone) {
  const std::vector<Pin> pins =
      Run(Part(10, {{"", "A", "12", "VEE"}, {"1", "A", "2", "X"}}), 10, [](CDevicePinsDlg&) {});
  EXPECT_EQ(Messages().Texts(),
            (Lines{"Pin name: VEE, Pad: 12.   This pin's pad number is greater than the "
                   "package's number of pads.  This pin-pad relation will be cleared."}));
  EXPECT_EQ(pins, (std::vector<Pin>{{"1", "A", "2", "X"}}));
}

// The user step does nothing, so these changes come from opening and accepting the dialog alone:
// "common" becomes "COM" and an empty group becomes "A".
TEST_F(DefinitionPinsTest, GroupsCommonAndEmptyComeBackAsComAndA) {
  const std::vector<Pin> pins =
      Run(Part(8, {{"1", "common", "1", "P1"}, {"2", "", "2", ""}}), 8, [](CDevicePinsDlg&) {});
  ASSERT_EQ(result, QDialog::Accepted);
  // A pin without a device pin name takes its symbol pin and group.
  EXPECT_EQ(pins, (std::vector<Pin>{{"1", "COM", "1", "P1"}, {"2", "A", "2", "2.A"}}));
}

TEST_F(DefinitionPinsTest, ChoosingAPadFillsThePackagePinField) {
  std::string picked, none;
  Run(Part(8, {}), 8, [&](CDevicePinsDlg& dlg) {
    auto* pads = dlg.findChild<QListWidget*>(QString::number(CDevicePinsDlg::kPadList));
    const auto click = [&](int row) {
      QTest::mouseClick(pads->viewport(), Qt::LeftButton, {},
                        pads->visualItemRect(pads->item(row)).center());
      return dlg.findChild<QLineEdit*>(QString::number(CDevicePinsDlg::kPackagePinEdit))
          ->text()
          .toStdString();
    };
    // Without connected pins the list runs from "01" to "08" and then "_no_connection_". Row 3 is
    // therefore "04", and the last row gives an empty field rather than its own text.
    picked = click(3);
    none = click(pads->count() - 1);
  });
  EXPECT_EQ(picked, "04");
  EXPECT_EQ(none, "");
}

TEST_F(DefinitionPinsTest, TypedSectionsPerPackageRebuildTheSymbolPinsAndComeBackAfterOk) {
  Lines two, refused;
  int taken = -1;
  {
    // The dialog is run by hand here because the test needs PartsPerPackage() after OK, while Run
    // hands back just the pins.
    CDevicePinsDlg dlg(CDevicePinsDlg::Form::SinglePart, Part(8, {{"1", "A", "1", "P1"}}));
    dlg.SetPadCount(8);
    dlg.SetPartsPerPackage(1);
    QTimer::singleShot(0, [&] {
      auto* field = dlg.findChild<QLineEdit*>(QString::number(CDevicePinsDlg::kPartsPerPackageEdit));
      field->selectAll();
      // Typing over the selection replaces the old "1". The list is read straight after the key,
      // before OK, so the rebuild has to happen as the text changes.
      QTest::keyClicks(field, "2");
      two = Texts(dlg, CDevicePinsDlg::kSymbolPinList);
      // Not an unsigned whole number: the value stays 2.
      field->selectAll();
      QTest::keyClicks(field, "-x");
      refused = Texts(dlg, CDevicePinsDlg::kSymbolPinList);
      QTest::mouseClick(dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    taken = dlg.PartsPerPackage();
  }
  // Five symbol pins in two sections make ten entries. "1.A" is already connected and left out,
  // which leaves nine and the no-connection line.
  EXPECT_EQ(two, (Lines{"1.B", "2.A", "2.B", "3.A", "3.B", "4.A", "4.B", "5.A", "5.B", "_no_connection_"}));
  EXPECT_EQ(refused, two);
  EXPECT_EQ(taken, 2);
}

// Pin 3 of group A on pad 4 and pin 5 on pad 5, of an 8-pad package; "Show used pins" on.
const std::vector<Pin> kConnected{{"3", "A", "4", "3.A"}, {"5", "A", "5", "5.A"}};

// Each case starts from a new part holding the two connected pins, chooses one symbol pin and one
// pad, and presses Connect. The expected pins tell a refusal, which leaves kConnected as it is,
// from a notice that still lets the pin be made.
TEST_F(DefinitionPinsTest, ConnectMakesChecksAndRefusesAsTheOtherPinsSay) {
  const std::string twoOnOnePad =
      "Two distinct part pins with the same package pin name.  This is not allowed.  Please "
      "check your specifications.";
  struct Case {
    std::string symbol, pad;
    Lines messages;
    std::vector<Pin> pins;
  };
  // A made pin is appended, with the bare symbol pin as its name and the pad without its leading
  // zero: "2.A" on "06" gives name "2" and pad "6". Reusing "(3.A)" on a free pad reports a
  // message yet adds the pin, whereas sharing both symbol pin and pad is refused.
  const std::vector<Case> cases{
      {"1.A", "(04)", {twoOnOnePad}, kConnected},
      {"2.A", "06", {}, {kConnected[0], kConnected[1], {"2", "A", "6", "2"}}},
      // Pad text "05" against the stored "5".
      {"4.A", "(05)", {twoOnOnePad}, kConnected},
      {"(3.A)",
       "06",
       {"Two part pins with the same symbol pin and group.  This is allowed, but uncommon.  "
        "Please check your specifications."},
       {kConnected[0], kConnected[1], {"3", "A", "6", "3"}}},
      {"(3.A)", "(04)", {"Can't have two part pins with the same symbol pin, group, and package "
                         "pin name."}, kConnected},
      {"1.A", "_no_connection_", {"Package pin must have a value."}, kConnected},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    Lines messages;
    const std::vector<Pin> pins = Run(Part(8, kConnected), 8, [&](CDevicePinsDlg& dlg) {
      // Bracketed lines such as "(3.A)" and "(04)" are offered only while used pins are shown, so
      // the box is ticked before any line is chosen.
      Click(dlg, CDevicePinsDlg::kShowUsedCheck);
      ClickLine(dlg, CDevicePinsDlg::kSymbolPinList, c.symbol);
      ClickLine(dlg, CDevicePinsDlg::kPadList, c.pad);
      Click(dlg, CDevicePinsDlg::kConnectButton);
      // Copied before Run presses OK, so the expectation covers what Connect reported and nothing
      // that closing the dialog might add.
      messages = Messages().Texts();
    });
    EXPECT_EQ(messages, c.messages) << c.symbol << " " << c.pad;
    EXPECT_EQ(pins, c.pins) << c.symbol << " " << c.pad;
  }
}

TEST_F(DefinitionPinsTest, APadBeyondThePackageIsNotConnected) {
  Lines messages;
  const std::vector<Pin> pins = Run(Part(8, {}), 8, [&](CDevicePinsDlg& dlg) {
    // A valid symbol pin is chosen first, so that pad 9 of an 8-pad package is what the refusal is
    // about.
    ClickLine(dlg, CDevicePinsDlg::kSymbolPinList, "1.A");
    // No list offers pad 9; the field stands for a pad text from elsewhere.
    dlg.findChild<QLineEdit*>(QString::number(CDevicePinsDlg::kPackagePinEdit))->setText("9");
    Click(dlg, CDevicePinsDlg::kConnectButton);
    messages = Messages().Texts();
  });
  EXPECT_EQ(messages, Lines{"Package pin not found.  Can't create this connection."});
  EXPECT_TRUE(pins.empty());
}

TEST_F(DefinitionPinsTest, DisconnectAndAcceptChangeWorkOnTheSelectedConnection) {
  struct Case {
    std::string pad;  // empty: Disconnect
    Lines messages;
    std::vector<Pin> pins;
  };
  // An accepted change removes the old pin and appends the new one: 3.A moves from pad 4 to pad 7
  // and now follows 5.A, keeping its name. A refused change must leave the order alone too, which
  // the vector comparison checks.
  const std::vector<Case> cases{
      {"", {}, {kConnected[1]}},
      {"07", {}, {kConnected[1], {"3", "A", "7", "3.A"}}},
      // Refused: the old connection stays, in its place.
      {"(05)",
       {"Two distinct part pins with the same package pin name.  This is not allowed.  Please "
        "check your specifications."},
       kConnected},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    Lines messages;
    const std::vector<Pin> pins = Run(Part(8, kConnected), 8, [&](CDevicePinsDlg& dlg) {
      Click(dlg, CDevicePinsDlg::kShowUsedCheck);
      // Selecting the connection comes before choosing the new pad, since both buttons act on the
      // selected connection.
      ClickLine(dlg, CDevicePinsDlg::kConnectionList, "04\t3.A");
      if (c.pad.empty()) {
        Click(dlg, CDevicePinsDlg::kDisconnectButton);
      } else {
        ClickLine(dlg, CDevicePinsDlg::kPadList, c.pad);
        Click(dlg, CDevicePinsDlg::kAcceptChangeButton);
      }
      messages = Messages().Texts();
    });
    EXPECT_EQ(messages, c.messages) << c.pad;
    EXPECT_EQ(pins, c.pins) << c.pad;
  }
}

TEST_F(DefinitionPinsTest, CancelLeavesTheCallersPartAsItWas) {
  const auto part = Part(8, kConnected);
  std::vector<Pin> before;
  for (int i = 0; i < part->partPins.GetSize(); ++i) {
    const CPartPin* p = part->partPins.GetElement(i);
    before.push_back({p->m_symbolPinName, p->m_group, p->m_packagePins, p->m_name});
  }
  // The dialog takes ownership of what it is given, so it gets a copy and the original remains
  // here for comparison. If the copy shared its pin objects, an edit in the dialog could show up
  // in the original.
  Run(std::unique_ptr<CPartTemplate>(new CPartTemplate(*part)), 8,
      [&](CDevicePinsDlg& dlg) {
        ClickLine(dlg, CDevicePinsDlg::kConnectionList, "04\t3.A");
        Click(dlg, CDevicePinsDlg::kDisconnectButton);
      },
      false);
  EXPECT_EQ(result, QDialog::Rejected);
  std::vector<Pin> after;
  for (int i = 0; i < part->partPins.GetSize(); ++i) {
    const CPartPin* p = part->partPins.GetElement(i);
    after.push_back({p->m_symbolPinName, p->m_group, p->m_packagePins, p->m_name});
  }
  EXPECT_EQ(after, before);
}

// "Add Special Pin..." through the real "Add Pin" dialog: the name, type and pad typed.
void AddSpecialPin(CDevicePinsDlg& dlg, const std::string& name, const std::string& type,
                   const std::string& pad) {
  // Queued before the button is pressed, because that click opens a modal dialog and does not
  // return until it closes. The step then runs inside the inner dialog's event loop, where the
  // active modal widget is "Add Pin".
  QTimer::singleShot(0, [&] {
    auto* add = dynamic_cast<CAddPinDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(add, nullptr);
    const auto type_in = [&](int id, const std::string& text) {
      auto* field = add->findChild<QWidget*>(QString::number(id));
      ASSERT_NE(field, nullptr) << id;
      QWidget* target = field;
      // An editable combo box takes its typing in an inner line edit, so the keys are sent there
      // instead of to the combo itself.
      if (auto* combo = qobject_cast<QComboBox*>(field)) target = combo->lineEdit();
      QTest::keyClicks(target, QString::fromStdString(text));
    };
    type_in(CAddPinDlg::kLibraryPinNameEdit, name);
    type_in(CAddPinDlg::kLibraryPinTypeCombo, type);
    type_in(CAddPinDlg::kLibraryPackagePinEdit, pad);
    QTest::mouseClick(add->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  auto* button = dlg.findChild<QAbstractButton*>(QString::number(CDevicePinsDlg::kAddSpecialPinButton));
  QTest::mouseClick(button, Qt::LeftButton);
}

// Special pins have no symbol pin, so their name and pad are what gets compared. Steps of one case
// run in the same dialog, each checked against the pins the earlier ones left.
TEST_F(DefinitionPinsTest, SpecialPinsAreCheckedAgainstThePartPinsAndKeptByAcceptChange) {
  struct Step {
    std::string name, pad;
    Lines messages;
  };
  struct Case {
    std::vector<Step> steps;
    std::vector<Pin> pins;  // besides kConnected; the lists give an empty group "A"
  };
  // The same name on another pad is reported but added, while another name on a taken pad is
  // refused. Two empty pads count as the same pad, so "GND" without a pad is refused after "VCC"
  // without one.
  const std::vector<Case> cases{
      {{{"VCC", "8", {}}}, {{"", "A", "8", "VCC"}}},
      {{{"VCC", "8", {}},
        {"VCC", "8", {"Can't have two device pins with the same name and package pin name."}}},
       {{"", "A", "8", "VCC"}}},
      {{{"VCC", "8", {}},
        {"VCC", "7", {"Two device pins with the same pin name and different package pins.  This is "
                      "allowed, but uncommon.  Please check your specifications."}}},
       {{"", "A", "8", "VCC"}, {"", "A", "7", "VCC"}}},
      {{{"VCC", "8", {}},
        {"GND", "8", {"Two device pins with the same package pin name but different symbol "
                      "pins.  This is not allowed."}}},
       {{"", "A", "8", "VCC"}}},
      {{{"VCC", "", {}},
        {"GND", "", {"Two device pins with the same package pin name but different symbol "
                     "pins.  This is not allowed."}}},
       {{"", "A", "", "VCC"}}},
      {{{"VCC", "9", {"Package pin not found.  Can't create this connection."}}}, {}},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    std::string type;
    std::vector<Pin> expected = kConnected;
    expected.insert(expected.end(), c.pins.begin(), c.pins.end());
    CPartTemplate* working = nullptr;
    const std::vector<Pin> pins = Run(Part(8, kConnected), 8, [&](CDevicePinsDlg& dlg) {
      working = &dlg.Working();
      for (const Step& s : c.steps) {
        // Cleared for each step, so that the second "VCC" is compared with its own message alone.
        Messages().Clear();
        AddSpecialPin(dlg, s.name, "Power (+)", s.pad);
        EXPECT_EQ(Messages().Texts(), s.messages) << s.name << " " << s.pad;
      }
      // Elements 0 and 1 are the two connected pins, so element 2 is the first special pin. It is
      // read here because the working part goes away with the dialog.
      if (working->partPins.GetSize() > 2) type = working->partPins.GetElement(2)->m_type;
    });
    EXPECT_EQ(pins, expected) << c.steps.back().name << " " << c.steps.back().pad;
    // When every step was refused there is no third pin, and the type was never read.
    if (!c.pins.empty()) {
      EXPECT_EQ(type, "Power (+)");
    }
  }

  // Accept Change on a special pin makes nothing, and the pin stays where it was.
  const std::vector<Pin> pins = Run(Part(8, kConnected), 8, [&](CDevicePinsDlg& dlg) {
    AddSpecialPin(dlg, "VCC", "Power (+)", "8");
    ClickLine(dlg, CDevicePinsDlg::kConnectionList, "08\tVCC");
    Click(dlg, CDevicePinsDlg::kAcceptChangeButton);
  });
  EXPECT_EQ(pins, (std::vector<Pin>{kConnected[0], kConnected[1], {"", "A", "8", "VCC"}}));
}

}  // namespace
}  // namespace skemora
