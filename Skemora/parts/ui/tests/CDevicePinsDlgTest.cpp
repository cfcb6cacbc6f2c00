// "Set up Device Pins" over a part definition (the library editor's forms), driven as a user
// drives it while the dialog runs: the pad, connection and symbol pin lists, "Show used pins",
// the column order, the pins beyond the package and the groups the lists normalise.
#include "skemora/CDevicePinsDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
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
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using Lines = std::vector<std::string>;

struct Pin {
  std::string symbolPin, group, pad, name;
};
bool operator==(const Pin& a, const Pin& b) {
  return a.symbolPin == b.symbolPin && a.group == b.group && a.pad == b.pad && a.name == b.name;
}
void PrintTo(const Pin& p, std::ostream* os) {
  *os << p.symbolPin << "/" << p.group << "/" << p.pad << "/" << p.name;
}

class DefinitionPinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    partsuitest::App();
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
    const int sections = part->partsPerPackage;
    CDevicePinsDlg dlg(CDevicePinsDlg::Form::SinglePart, std::move(part));
    dlg.SetPadCount(pads);
    dlg.SetPartsPerPackage(sections);
    QTimer::singleShot(0, [&] {
      EXPECT_EQ(QApplication::activeModalWidget(), &dlg);
      user(dlg);
      auto* box = dlg.findChild<QDialogButtonBox*>();
      QTest::mouseClick(box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                        Qt::LeftButton);
    });
    result = dlg.exec();
    std::vector<Pin> pins;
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
    auto* button = dlg.findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  static std::string Caption(QWidget& dlg, int id) {
    return dlg.findChild<QAbstractButton*>(QString::number(id))->text().toStdString();
  }

  int result = -1;
};

TEST_F(DefinitionPinsTest, PadsListFreePadsThenNoConnectionAndUsedOnesWithShowUsedPins) {
  Lines before, after, symbols;
  Run(Part(8, {{"5", "A", "5", "OUT"}}), 8, [&](CDevicePinsDlg& dlg) {
    before = Texts(dlg, CDevicePinsDlg::kPadList);
    symbols = Texts(dlg, CDevicePinsDlg::kSymbolPinList);
    Click(dlg, CDevicePinsDlg::kShowUsedCheck);
    after = Texts(dlg, CDevicePinsDlg::kPadList);
  });
  EXPECT_EQ(before, (Lines{"01", "02", "03", "04", "06", "07", "08", "_no_connection_"}));
  EXPECT_EQ(after,
            (Lines{"(05)", "01", "02", "03", "04", "06", "07", "08", "_no_connection_"}));
  EXPECT_EQ(symbols, (Lines{"1.A", "2.A", "3.A", "4.A", "_no_connection_"}));
}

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
  EXPECT_EQ(second, (Lines{"\t01", "\t02", "\t04", "IN\t03"}));
  EXPECT_EQ(captionAfter, "Symbol Pin / Package Pin");
  EXPECT_EQ(third, first);
  EXPECT_EQ(captionBack, "Package Pin / Symbol Pin");
}

TEST_F(DefinitionPinsTest, APinBeyondThePackageIsReportedAndGone) {
  const std::vector<Pin> pins =
      Run(Part(10, {{"", "A", "12", "VEE"}, {"1", "A", "2", "X"}}), 10, [](CDevicePinsDlg&) {});
  EXPECT_EQ(Messages().Texts(),
            (Lines{"Pin name: VEE, Pad: 12.   This pin's pad number is greater than the "
                   "package's number of pads.  This pin-pad relation will be cleared."}));
  EXPECT_EQ(pins, (std::vector<Pin>{{"1", "A", "2", "X"}}));
}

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
    picked = click(3);
    none = click(pads->count() - 1);
  });
  EXPECT_EQ(picked, "04");
  EXPECT_EQ(none, "");
}

}  // namespace
}  // namespace skemora
