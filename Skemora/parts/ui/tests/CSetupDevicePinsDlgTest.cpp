// The device-pin command of a placed part through the real "Set up Device Pins" dialog, driven
// as a user drives it: the three lists, the matched pins, the line order, connecting,
// disconnecting, a special pin through the real "Add Pin" dialog, OK and Cancel.
#include "skemora/CSetupDevicePinsDlg.h"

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
#include <string>
#include <vector>

#include "PartsUiSupport.h"
#include "platform/TestSupport.h"
#include "skemora/CAddPinDlg.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPartPackage.h"
#include "skemora/DocumentContext.h"
#include "skemora/PartsContext.h"
#include "skemora/CSymbol.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using Lines = std::vector<std::string>;

// Checks how edits in the dialog reach the package pins of a placed instance. Make builds the
// instance and its part, Edit queues the user's actions and runs the modal command, and Pins
// flattens the pins into comparable values, either from the dialog's working instance or from u1.
// The working instance changes with the buttons pressed, while u1 takes over the result when the
// dialog ends with OK. Lists seen while the dialog is open are copied into locals, so they can be
// compared after it has closed.
struct DevicePin {
  std::string partPin, group, pad, name;
};

// Make may run more than once in a test, as the loops over rows do; package, u1 and chip then
// point to the newest objects.
class SetupDevicePinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    partsuitest::App();
    // Installs the real dialog as the handler of the part command. Edit relies on this to find a
    // CSetupDevicePinsDlg as the active modal window.
    Parts().devicePinsDialog = RunDevicePinsDialog;
    testing::AddSymbol(doc, "CHIP", {"1", "2", "3"});
  }

  // U1 on a package of the pad count with the device pins; its part CHIP1 has symbol pins
  // 1 to 3 and the parts per package given.
  void Make(int pads, const std::vector<DevicePin>& pins, int perPackage = 1) {
    package = new CPackage;
    package->m_name = "DIP" + std::to_string(pads);
    package->m_nPins = pads;
    u1 = new CPartPackage;
    u1->SetTitle("U1");
    u1->m_deviceTitle = "CHIP";
    // Titles, starts and counts run in parallel: group i covers m_groupCounts[i] slots from
    // m_groupStarts[i], and m_slotsInUse has one entry per slot over all groups. With perPackage 2
    // the one group covers slots 0 and 1, which are sections A and B.
    u1->m_groupTitles = {"CHIP"};
    u1->m_groupStarts = {0};
    u1->m_groupCounts = {static_cast<std::uint16_t>(perPackage)};
    u1->m_slotsInUse.assign(perPackage, 0);
    u1->m_doc = &doc;
    u1->SetDocument(&doc);
    u1->SetFootprint(package);
    // The pins go in in the order given; the comparisons of whole pin vectors depend on it.
    for (const DevicePin& p : pins) {
      auto pin = std::make_unique<CPackagePin>();
      pin->m_partPinName = p.partPin;
      pin->m_group = p.group;
      pin->m_padName = p.pad;
      pin->m_name = p.name;
      u1->AddPackagePin(std::move(pin));
    }
    u1->AddToList(doc.partPackages);
    u1->Retain();
    chip = testing::PlaceNamedPart(doc, new CPart(&doc), "CHIP1", "CHIP", {0, 0},
                                   testing::DeviceBehavior("RESISTOR"), {"1", "2", "3"});
    chip->m_parttitle = "CHIP";
    // Has to agree with the group count above. It also decides how lines read: with 1, symbol pin
    // 2 of section A is listed as 2, with 2 it is listed as A.2.
    chip->m_partsPerPkg = perPackage;
    // Slot 0 gives the part section letter A, on which the expected groups and prefixes rest. The
    // groups and the slot table must be set before this call.
    u1->AddPart(*chip, 0);
  }

  // Runs the device-pin command; while the dialog is open, does what the user does and then
  // presses OK or Cancel.
  bool Edit(const std::function<void(CSetupDevicePinsDlg&)>& user, bool ok) {
    // The timer fires in the dialog's own event loop, after EditPackagePins below has opened it.
    // Capturing by reference works because that call does not return until the dialog is closed.
    QTimer::singleShot(0, [&] {
      auto* dlg = dynamic_cast<CSetupDevicePinsDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      EXPECT_EQ(dlg->windowTitle().toStdString(), "Set up Device Pins");
      user(*dlg);
      auto* box = dlg->findChild<QDialogButtonBox*>();
      QTest::mouseClick(box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                        Qt::LeftButton);
    });
    // Blocks until the click above ends the dialog; the answer is true after OK and false after
    // Cancel.
    return chip->EditPackagePins();
  }

  static Lines Texts(const QListWidget* list) {
    Lines lines;
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
  }

  // Matches the whole text of a line, tab and parentheses included: a pad in use is found as (03),
  // not as 03. The item must also have become current, because the dialog fills its fields from
  // the selected line.
  static void ClickLine(QListWidget* list, const std::string& text) {
    const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    const QRect rect = list->visualItemRect(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_EQ(list->currentItem(), found.front());
  }

  // The dialog's controls carry their numeric id as Qt object name, so the decimal text of the id
  // finds them. Searching for QAbstractButton covers check boxes as well as push buttons.
  static void Click(QWidget& dlg, int id) {
    auto* button = dlg.findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // The id must belong to a QLineEdit of the dialog, since the result of the search is used at
  // once.
  static std::string Field(QWidget& dlg, int id) {
    return dlg.findChild<QLineEdit*>(QString::number(id))->text().toStdString();
  }

  std::vector<DevicePin> Pins() const { return Pins(*u1); }
  // Copies the strings out of the pins, so the result can still be compared when the dialog and
  // its working instance are gone.
  static std::vector<DevicePin> Pins(const CPartPackage& instance) {
    std::vector<DevicePin> pins;
    for (const CPackagePin* p : instance.GetPackagePins())
      pins.push_back({p->m_partPinName, p->m_group, p->m_padName, p->m_name});
    return pins;
  }

  CCktDoc doc;
  CPackage* package = nullptr;
  CPartPackage* u1 = nullptr;
  CPart* chip = nullptr;
};

// This operator and PrintTo stand in the namespace of DevicePin, where argument-dependent lookup
// from GoogleTest finds them. Comparing vectors of pins needs the first, readable failure messages
// the second.
bool operator==(const DevicePin& a, const DevicePin& b) {
  return a.partPin == b.partPin && a.group == b.group && a.pad == b.pad && a.name == b.name;
}
// A pin {"2", "A", "3", "IN"} prints as 2/A/3/IN.
void PrintTo(const DevicePin& p, std::ostream* os) {
  *os << p.partPin << "/" << p.group << "/" << p.pad << "/" << p.name;
}

TEST_F(SetupDevicePinsTest, PadsInUseAreListedInParenthesesOnlyWithShowMatchedPins) {
  Make(12, {{"1", "A", "2", ""}, {"3", "A", "11", ""}});
  Lines before, after, symbols;
  EXPECT_FALSE(Edit(
      [&](CSetupDevicePinsDlg& dlg) {
        before = Texts(dlg.PadList());
        symbols = Texts(dlg.SymbolPinList());
        Click(dlg, CSetupDevicePinsDlg::kShowMatchedCheck);
        after = Texts(dlg.PadList());
      },
      false));
  // 12 pads less the used pads 2 and 11 leave ten lines.
  EXPECT_EQ(before, (Lines{"01", "03", "04", "05", "06", "07", "08", "09", "10", "12"}));
  // The lines stand in text order, and an opening parenthesis sorts before the digits, so (02) and
  // (11) come ahead of 01.
  EXPECT_EQ(after,
            (Lines{"(02)", "(11)", "01", "03", "04", "05", "06", "07", "08", "09", "10", "12"}));
  // Symbol pins 1 and 3 have their pads; only 2 is left to connect.
  EXPECT_EQ(symbols, Lines{"2"});
}

TEST_F(SetupDevicePinsTest, APinOnAPadBeyondThePackageIsDroppedWithAMessage) {
  // With 14 pads, 15 and 16 lie past the limit and pad 1 stays. The user does nothing but read the
  // list, so the pins are dropped while the dialog is being filled; OK then stores the reduced set
  // in u1.
  Make(14, {{"2", "A", "15", ""},
            {"1", "A", "1", ""},
            {"3", "A", "0", ""},
            {"4", "A", "", ""},
            {"5", "A", "16", ""}});
  Lines connections;
  EXPECT_TRUE(
      Edit([&](CSetupDevicePinsDlg& dlg) { connections = Texts(dlg.ConnectionList()); }, true));
  // Pads 0 and none go without a message.
  EXPECT_EQ(Messages().Texts(),
            (Lines{"Pin name: 2, Pad: 15.   This pin's pad number is greater than the package's "
                   "number of pads.  This pin-pad relation will be cleared.",
                   "Pin name: 5, Pad: 16.   This pin's pad number is greater than the package's "
                   "number of pads.  This pin-pad relation will be cleared."}));
  EXPECT_EQ(connections, Lines{"01\t1"});
  EXPECT_EQ(Pins(), (std::vector<DevicePin>{{"1", "A", "1", ""}}));
}

TEST_F(SetupDevicePinsTest, TheLineOrderButtonPutsTheSymbolPinFirst) {
  // Two parts per package make the dialog write the section letter, so the swap is seen on a line
  // with the full form A.2.
  Make(14, {{"2", "A", "3", ""}}, 2);
  Lines first, second;
  std::string caption;
  Edit(
      [&](CSetupDevicePinsDlg& dlg) {
        first = Texts(dlg.ConnectionList());
        Click(dlg, CSetupDevicePinsDlg::kLineOrderButton);
        second = Texts(dlg.ConnectionList());
        caption =
            dlg.findChild<QPushButton*>(QString::number(CSetupDevicePinsDlg::kLineOrderButton))
                ->text()
                .toStdString();
      },
      false);
  EXPECT_EQ(first, Lines{"03\tA.2"});
  EXPECT_EQ(second, Lines{"A.2\t03"});
  EXPECT_EQ(caption, "Symbol Pin / Package Pin");
}

TEST_F(SetupDevicePinsTest, ConnectAddsAPinRefusesATakenPadAndDisconnectFreesIt) {
  Make(14, {});
  Lines afterConnect, padsAfterDisconnect;
  std::vector<DevicePin> connected, refusedToo;
  std::vector<std::string> refusal;
  Edit(
      [&](CSetupDevicePinsDlg& dlg) {
        ClickLine(dlg.SymbolPinList(), "2");
        ClickLine(dlg.PadList(), "03");
        EXPECT_EQ(Field(dlg, CSetupDevicePinsDlg::kSymbolPinNameEdit), "2");
        EXPECT_EQ(Field(dlg, CSetupDevicePinsDlg::kPackagePinEdit), "03");
        Click(dlg, CSetupDevicePinsDlg::kConnectButton);
        // The working instance is read here, before OK. The field shows 03, but the new pin is
        // stored with pad 3, the plain number; its own name is 2, like its symbol pin.
        connected = Pins(dlg.Working());
        afterConnect = Texts(dlg.ConnectionList());
        EXPECT_TRUE(Messages().messages.empty());
        // Pad 03 again, for symbol pin 1.
        Click(dlg, CSetupDevicePinsDlg::kShowMatchedCheck);
        ClickLine(dlg.SymbolPinList(), "1");
        // The used pad is now written in parentheses. Without the check box set just before, the
        // line would be missing and ClickLine would fail.
        ClickLine(dlg.PadList(), "(03)");
        Click(dlg, CSetupDevicePinsDlg::kConnectButton);
        refusal = Messages().Texts();
        refusedToo = Pins(dlg.Working());
        ClickLine(dlg.ConnectionList(), "03\t2");
        Click(dlg, CSetupDevicePinsDlg::kDisconnectButton);
        // Matched pins are hidden again, so a pad is listed only while it is free; finding 03 then
        // shows that Disconnect released it.
        Click(dlg, CSetupDevicePinsDlg::kShowMatchedCheck);
        padsAfterDisconnect = Texts(dlg.PadList());
        EXPECT_EQ(dlg.ConnectionList()->count(), 0);
      },
      true);
  // The next fill of the symbol pins puts the new pin in section A.
  EXPECT_EQ(connected, (std::vector<DevicePin>{{"2", "A", "3", "2"}}));
  EXPECT_EQ(afterConnect, Lines{"03\t2"});
  EXPECT_EQ(refusal, Lines{"Two distinct part pins with the same package pin name.  This is not "
                           "allowed.  Please check your specifications."});
  EXPECT_EQ(refusedToo.size(), 1u);
  EXPECT_NE(std::find(padsAfterDisconnect.begin(), padsAfterDisconnect.end(), "03"),
            padsAfterDisconnect.end());
  // The one pin made was also disconnected, so OK leaves u1 without pins.
  EXPECT_TRUE(Pins().empty());
}

TEST_F(SetupDevicePinsTest, AddSpecialPinThroughTheAddPinDialog) {
  Make(14, {});
  // What the user types into "Add Pin" the next time it opens, and the groups it offered.
  Lines offered;
  auto addPin = [&](const std::string& name, const std::string& pad) {
    // Must be queued before the click that opens "Add Pin", since that click blocks until the
    // nested dialog closes. name and pad are copied because addPin has returned by the time the
    // callback runs and its arguments are temporaries; offered lives in the test and can be taken
    // by reference.
    QTimer::singleShot(0, [&offered, name, pad] {
      auto* add = dynamic_cast<CAddPinDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(add, nullptr);
      EXPECT_EQ(add->windowTitle().toStdString(), "Add Pin");
      auto* groups = add->findChild<QComboBox*>(QString::number(CAddPinDlg::kGroupList));
      // The callback runs for two "Add Pin" dialogs, so the groups of the first are removed before
      // those of the second are collected.
      offered.clear();
      for (int i = 0; i < groups->count(); ++i)
        offered.push_back(groups->itemText(i).toStdString());
      QTest::keyClicks(add->findChild<QLineEdit*>(QString::number(CAddPinDlg::kPinNameEdit)),
                       QString::fromStdString(name));
      QTest::keyClicks(add->findChild<QLineEdit*>(QString::number(CAddPinDlg::kPackagePinEdit)),
                       QString::fromStdString(pad));
      auto* types = add->findChild<QComboBox*>(QString::number(CAddPinDlg::kPinTypeList));
      types->setCurrentText("Vcc");
      QTest::mouseClick(add->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                        Qt::LeftButton);
    });
  };
  Lines connections;
  std::vector<std::string> messages;
  EXPECT_TRUE(Edit(
      [&](CSetupDevicePinsDlg& dlg) {
        addPin("VCC", "14");
        Click(dlg, CSetupDevicePinsDlg::kAddSpecialPinButton);
        connections = Texts(dlg.ConnectionList());
        // Pad 0 lies outside 1 to 14. The refusal comes after "Add Pin" was accepted, and u1 ends
        // with the VCC pin alone.
        addPin("VDD", "0");
        Click(dlg, CSetupDevicePinsDlg::kAddSpecialPinButton);
        messages = Messages().Texts();
      },
      true));
  EXPECT_EQ(offered, (Lines{"COM", "A"}));
  EXPECT_EQ(connections, Lines{"14\tCOM.VCC"});
  EXPECT_EQ(messages, Lines{"Package pin not found.  Can't create this connection."});
  ASSERT_EQ(u1->GetPackagePins().size(), 1u);
  // The typed name becomes the part pin name and the pin's own name stays empty, while a pin made
  // with Connect gets a name of its own.
  EXPECT_EQ(Pins().front(), (DevicePin{"VCC", "COM", "14", ""}));
  EXPECT_EQ(u1->GetPackagePins().front()->m_pinType, "Vcc");
}

TEST_F(SetupDevicePinsTest, AllPotentialPinsListEverySlotOfEveryDevice) {
  // PWR has no part in U1 but a definition with pin VCC; CHIP's two slots follow it as B and C.
  Make(14, {{"1", "B", "4", ""}}, 2);
  // Replaces the layout from Make. PWR has 1 slot from 0 and CHIP has 2 slots from 1, so the slot
  // table needs 1 + 2 = 3 entries.
  u1->m_groupTitles = {"PWR", "CHIP"};
  u1->m_groupStarts = {0, 1};
  u1->m_groupCounts = {1, 2};
  u1->m_slotsInUse.assign(3, 0);
  CPartTemplate power;
  power.deviceName = "PWR";
  auto* vcc = new CPartPin;
  vcc->m_name = vcc->m_symbolPinName = "VCC";
  vcc->SetListIndex(power.partPins.Add(vcc));
  vcc->Retain();
  struct Row {
    bool withDefinition;
    Lines listed;
  };
  // B.1 is missing from both rows because it already has pad 4. Without a definition the pins of
  // PWR are unknown and section A gives no line, yet CHIP keeps the letters B and C, which follow
  // from the slots.
  const Row rows[] = {
      {true, {"A.VCC\tPWR", "B.2", "B.3", "C.1", "C.2", "C.3"}},
      {false, {"B.2", "B.3", "C.1", "C.2", "C.3"}},
  };
  for (const Row& r : rows) {
    DocContext().findPartTemplate = [&](std::string_view name) -> CPartTemplate* {
      return r.withDefinition && name == "PWR" ? &power : nullptr;
    };
    Lines listed;
    Edit(
        [&](CSetupDevicePinsDlg& dlg) {
          Click(dlg, CSetupDevicePinsDlg::kShowAllPotentialCheck);
          listed = Texts(dlg.SymbolPinList());
        },
        false);
    EXPECT_EQ(listed, r.listed) << r.withDefinition;
  }
  // The hook refers to locals of this test but is stored outside it, so it is cleared before the
  // test returns.
  DocContext().findPartTemplate = nullptr;
}

TEST_F(SetupDevicePinsTest, AcceptChangeReplacesTheSelectedConnectionByTheFields) {
  Make(14, {{"2", "A", "3", ""}});
  std::vector<DevicePin> changed;
  Edit(
      [&](CSetupDevicePinsDlg& dlg) {
        ClickLine(dlg.ConnectionList(), "03\t2");
        EXPECT_EQ(Field(dlg, CSetupDevicePinsDlg::kSymbolPinNameEdit), "2");
        EXPECT_EQ(Field(dlg, CSetupDevicePinsDlg::kPackagePinEdit), "03");
        auto* name =
            dlg.findChild<QLineEdit*>(QString::number(CSetupDevicePinsDlg::kDevicePinNameEdit));
        // keyClicks types into the text already there, so the field is emptied first to make the
        // name exactly IN.
        name->clear();
        QTest::keyClicks(name, "IN");
        Click(dlg, CSetupDevicePinsDlg::kAcceptChangeButton);
        changed = Pins(dlg.Working());
      },
      true);
  // Still one pin, with only its name changed: the selected connection does not count as a taken
  // pad against its own replacement.
  EXPECT_EQ(changed, (std::vector<DevicePin>{{"2", "A", "3", "IN"}}));
  EXPECT_EQ(Pins(), changed);
}

TEST_F(SetupDevicePinsTest, AnAcceptChangeThatMakesNoPinPutsTheOldConnectionBack) {
  struct Row {
    std::string connection, pad;  // the line chosen, then the pad line picked ("" none)
    Lines messages;
  };
  const Row rows[] = {
      // Pad 5 is taken by symbol pin 1: refused.
      {"03\t2",
       "(05)",
       {"Two distinct part pins with the same package pin name.  This is not allowed.  Please "
        "check your specifications."}},
      // A pin without symbol pin makes nothing when connected again.
      {"14\tVCC", "", {}},
  };
  // The third pin has no part pin name, only a name of its own, and is listed as pad 14 with VCC.
  const std::vector<DevicePin> pins{{"2", "A", "3", ""}, {"1", "A", "5", ""}, {"", "COM", "14", "VCC"}};
  for (const Row& r : rows) {
    Make(14, pins);
    // The message record is shared by the rows, so the texts of the row before are removed first.
    Messages().Clear();
    std::vector<DevicePin> after;
    Lines connections;
    EXPECT_TRUE(Edit(
        [&](CSetupDevicePinsDlg& dlg) {
          Click(dlg, CSetupDevicePinsDlg::kShowMatchedCheck);
          ClickLine(dlg.ConnectionList(), r.connection);
          // Picking a pad line replaces the pad in the field, so the first row tries symbol pin 2
          // on pad 5. Without a pick the fields stay as the connection line set them.
          if (!r.pad.empty()) ClickLine(dlg.PadList(), r.pad);
          Click(dlg, CSetupDevicePinsDlg::kAcceptChangeButton);
          after = Pins(dlg.Working());
          connections = Texts(dlg.ConnectionList());
        },
        true))
        << r.connection;
    EXPECT_EQ(Messages().Texts(), r.messages) << r.connection;
    // Vectors compare in order, so the pin on pad 3 has to be first again and not appended behind
    // the others.
    EXPECT_EQ(after, pins) << r.connection;
    EXPECT_EQ(connections, (Lines{"03\t2", "05\t1", "14\tVCC"})) << r.connection;
    // The dialog was ended with OK, so the restored set is also what u1 takes over.
    EXPECT_EQ(Pins(), pins) << r.connection;
  }
}

TEST_F(SetupDevicePinsTest, SpecialPinsAreCheckedAgainstTheDevicePins) {
  struct Row {
    std::string name, pad;
    Lines messages;
    // Kept apart from messages because a message can be a mere warning: VCC on pad 9 gives one and
    // is still added.
    bool added;
  };
  const Row rows[] = {
      // A pin without a pad would not be kept.
      {"VDD", "", {"Package pin must have a value."}, false},
      {"VDD", "13", {}, true},
      {"VCC",
       "9",
       {"Two device pins with the same pin name and different package pins.  This is allowed, "
        "but uncommon.  Please check your specifications."},
       true},
      {"VCC", "14", {"Can't have two device pins with the same name and package pin name."}, false},
      {"GND",
       "14",
       {"Two device pins with the same package pin name but different symbol pins.  This is not "
        "allowed."},
       false},
      {"GND", "15", {"Package pin not found.  Can't create this connection."}, false},
  };
  for (const Row& r : rows) {
    // Each row meets the same single pin, VCC on pad 14. That makes VCC on 14 a duplicate, GND on
    // 14 a clash over the pad, and pad 15 one past the end.
    Make(14, {{"VCC", "COM", "14", ""}});
    Messages().Clear();
    std::size_t count = 0;
    Edit(
        [&](CSetupDevicePinsDlg& dlg) {
          // A second timer, queued while the callback of the outer dialog runs. It fires in the
          // loop of the "Add Pin" dialog, which the click below starts and waits for.
          QTimer::singleShot(0, [&] {
            auto* add = dynamic_cast<CAddPinDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(add, nullptr);
            add->findChild<QLineEdit*>(QString::number(CAddPinDlg::kPinNameEdit))
                ->setText(QString::fromStdString(r.name));
            add->findChild<QLineEdit*>(QString::number(CAddPinDlg::kPackagePinEdit))
                ->setText(QString::fromStdString(r.pad));
            add->accept();
          });
          Click(dlg, CSetupDevicePinsDlg::kAddSpecialPinButton);
          count = dlg.Working().GetPackagePins().size();
        },
        false);
    EXPECT_EQ(Messages().Texts(), r.messages) << r.name << " " << r.pad;
    // The pin from Make plus an added one gives 2; a refusal leaves 1.
    EXPECT_EQ(count, r.added ? 2u : 1u) << r.name << " " << r.pad;
  }
}

TEST_F(SetupDevicePinsTest, CancelInTheAddPinDialogAddsNothing) {
  Make(14, {});
  // Starts at 1, so the expected 0 has to come from the dialog.
  std::size_t count = 1;
  Edit(
      [&](CSetupDevicePinsDlg& dlg) {
        QTimer::singleShot(0, [] {
          auto* add = dynamic_cast<CAddPinDlg*>(QApplication::activeModalWidget());
          ASSERT_NE(add, nullptr);
          // A name is entered before the reject, so an empty field cannot be the reason that
          // nothing is added.
          add->findChild<QLineEdit*>(QString::number(CAddPinDlg::kPinNameEdit))->setText("VCC");
          add->reject();
        });
        Click(dlg, CSetupDevicePinsDlg::kAddSpecialPinButton);
        count = dlg.Working().GetPackagePins().size();
      },
      true);
  EXPECT_EQ(count, 0u);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SetupDevicePinsTest, AMissingPackagePictureIsLookedForOnce) {
  Make(14, {});
  package->m_symbolName = "DIP14";
  std::vector<std::string> asked;
  // A null answer stands for a picture that does not exist; the names asked for are recorded to
  // count the searches.
  Parts().applicationSymbol = [&](const std::string& name) -> std::unique_ptr<CSymbol> {
    asked.push_back(name);
    return nullptr;
  };
  Edit(
      [&](CSetupDevicePinsDlg& dlg) {
        // grab() renders the dialog into a pixmap, which makes it paint the package. The second
        // grab would ask for DIP14 again if the failed search were not remembered.
        dlg.grab();
        dlg.grab();
      },
      false);
  EXPECT_EQ(asked, Lines{"DIP14"});
}

TEST_F(SetupDevicePinsTest, ASelectedSymbolPinLineGivesItsGroupPinAndPart) {
  Make(14, {});
  ASSERT_EQ(chip->m_sectionLetter, "A");
  struct Row {
    std::string line, group, pin, part;
  };
  // The text before the tab loses its parentheses and is split at the dot: (A.2) gives group A and
  // pin 2. The text after the tab is the part named by the line.
  const Row rows[] = {
      {"(A.2)\t7400", "A", "2", "CHIP"},  // the part in section A wins over the line's
      {"B.3\tOTHER", "B", "3", "OTHER"},  // no part in section B
      {"COM.VCC", "COM", "VCC", "CHIP"},  // the common pins go with section A
      {"_no_connection_", "", "", ""},
  };
  Edit(
      [&](CSetupDevicePinsDlg& dlg) {
        for (const Row& r : rows) {
          // Lines are added by hand to try forms this device would not list itself. Making the new
          // last row current sets off the same field filling as a selection by the user.
          dlg.SymbolPinList()->addItem(QString::fromStdString(r.line));
          dlg.SymbolPinList()->setCurrentRow(dlg.SymbolPinList()->count() - 1);
          EXPECT_EQ(Field(dlg, CSetupDevicePinsDlg::kGroupEdit), r.group) << r.line;
          EXPECT_EQ(Field(dlg, CSetupDevicePinsDlg::kSymbolPinNameEdit), r.pin) << r.line;
          EXPECT_EQ(Field(dlg, CSetupDevicePinsDlg::kPartEdit), r.part) << r.line;
        }
      },
      false);
}

TEST_F(SetupDevicePinsTest, PadNamesAreComparedAsPlainDecimalAndCommonBecomesCom) {
  Make(14, {{"1", "COMMON", "01", ""}});
  Lines pads, connections;
  EXPECT_TRUE(Edit(
      [&](CSetupDevicePinsDlg& dlg) {
        pads = Texts(dlg.PadList());
        connections = Texts(dlg.ConnectionList());
      },
      true));
  // "01" is not the plain text of pad 1, so pad 1 is listed as free.
  EXPECT_EQ(pads.front(), "01");
  EXPECT_EQ(pads.size(), 14u);
  EXPECT_EQ(connections, Lines{"01\tCOM.1"});
  // OK stores the group as COM but keeps the pad text 01 as it was.
  EXPECT_EQ(Pins(), (std::vector<DevicePin>{{"1", "COM", "01", ""}}));
}

TEST_F(SetupDevicePinsTest, ASecondPadForTheSameSymbolPinIsWarnedAboutAndMade) {
  Make(14, {{"2", "A", "5", ""}}, 2);
  std::vector<DevicePin> made;
  Edit(
      [&](CSetupDevicePinsDlg& dlg) {
        Click(dlg, CSetupDevicePinsDlg::kShowMatchedCheck);
        // Symbol pin 2 already has pad 5, so its line is in parentheses and is there only because
        // matched pins are shown.
        ClickLine(dlg.SymbolPinList(), "(A.2)");
        ClickLine(dlg.PadList(), "03");
        // The pin already connected gives its symbol pin as the device pin name.
        EXPECT_EQ(Field(dlg, CSetupDevicePinsDlg::kDevicePinNameEdit), "2");
        Click(dlg, CSetupDevicePinsDlg::kConnectButton);
        made = Pins(dlg.Working());
      },
      false);
  EXPECT_EQ(Messages().Texts(),
            Lines{"Two part pins with the same symbol pin and group.  This is allowed, but "
                  "uncommon.  Please check your specifications."});
  // Unlike a taken pad, a second pad for one symbol pin is not refused. The new pin goes behind
  // the old one and takes the name 2 from the field, while the old one keeps its empty name.
  EXPECT_EQ(made, (std::vector<DevicePin>{{"2", "A", "5", ""}, {"2", "A", "3", "2"}}));
}

TEST_F(SetupDevicePinsTest, AnotherActivePartTakesItsGroupsCountAndNamesTheOthersParts) {
  Make(14, {}, 2);
  // CHIP keeps slots 0 and 1 and PWR gets slot 2, so the slot table has 3 entries.
  u1->m_groupTitles = {"CHIP", "PWR"};
  u1->m_groupStarts = {0, 2};
  u1->m_groupCounts = {2, 1};
  u1->m_slotsInUse.assign(3, 0);
  Lines before, after;
  std::string perPackage;
  Edit(
      [&](CSetupDevicePinsDlg& dlg) {
        before = Texts(dlg.SymbolPinList());
        auto* active =
            dlg.findChild<QComboBox*>(QString::number(CSetupDevicePinsDlg::kActivePartList));
        EXPECT_EQ(active->currentText().toStdString(), "CHIP");
        // Index 1 is PWR. The change signal is handled within this call, so the count and the list
        // can be read right after it.
        active->setCurrentIndex(1);
        perPackage = Field(dlg, CSetupDevicePinsDlg::kPartsPerPackageEdit);
        after = Texts(dlg.SymbolPinList());
      },
      false);
  EXPECT_EQ(before, (Lines{"A.1", "A.2", "A.3"}));
  EXPECT_EQ(perPackage, "1");
  // Pins of the active part are listed without a part name. With PWR active, CHIP is another part,
  // so its title follows each pin after a tab.
  EXPECT_EQ(after, (Lines{"A.1\tCHIP", "A.2\tCHIP", "A.3\tCHIP"}));
}

TEST_F(SetupDevicePinsTest, CancelLeavesTheInstanceAsItWas) {
  Make(14, {{"1", "A", "1", ""}});
  EXPECT_FALSE(Edit(
      [&](CSetupDevicePinsDlg& dlg) {
        ClickLine(dlg.ConnectionList(), "01\t1");
        Click(dlg, CSetupDevicePinsDlg::kDisconnectButton);
        EXPECT_EQ(dlg.ConnectionList()->count(), 0);
      },
      false));
  // The dialog's own list was already empty, yet u1 keeps its pin because Cancel drops the working
  // instance.
  EXPECT_EQ(Pins(), (std::vector<DevicePin>{{"1", "A", "1", ""}}));
}

TEST_F(SetupDevicePinsTest, APartWithoutInstanceIsAskedToChooseAPackage) {
  CPart loose(&doc);
  // Called without Edit: the command returns before it opens a dialog, so no callback is needed to
  // close one.
  EXPECT_FALSE(loose.EditPackagePins());
  EXPECT_EQ(Messages().Texts(), Lines{"Choose a package first."});
}

}  // namespace
}  // namespace skemora
