// A placed part's device-pin command through what the module's start-up installs: the real
// "Set up Device Pins" dialog, whose OK puts the new connection into the document's instance.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ModuleRestoreFixture.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CSetupDevicePinsDlg.h"
#include "skemora/PartsContext.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using ModuleDevicePinsTest = ModuleRestoreTest;

// The text must match whole, so "2" cannot pick a longer entry. The click goes to the viewport
// because item rectangles are in its coordinates.
void ClickLine(QListWidget* list, const QString& text) {
  const auto found = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(found.front()).center());
}

TEST_F(ModuleDevicePinsTest, TheInstalledDialogConnectsASymbolPinToAPad) {
  // Start-up installs the dialog hook that EditPackagePins goes through, so it has to run before
  // the part is edited.
  StartModule();
  ASSERT_TRUE(Parts().devicePinsDialog);
  testing::AddSymbol(*doc, "CHIP", {"1", "2"});
  auto* package = new CPackage;
  package->m_name = "DIP8";
  package->m_nPins = 8;
  CPart* chip = testing::PlaceNamedPart(*doc, new CPart(doc), "CHIP1", "CHIP", {0, 0},
                                        testing::DeviceBehavior("RESISTOR"), {"1", "2"});
  // This instance belongs to the document, and it is where the connection must arrive after OK.
  CPartPackage* u1 = testing::OneSectionInstance(*doc, "U1", "CHIP", *chip, package);

  std::string packageShown;
  // EditPackagePins does not return until the dialog closes. The timer is therefore set before the
  // call and fires inside the dialog's own event loop, where the lambda can reach it as the active
  // modal widget.
  QTimer::singleShot(0, [&] {
    auto* dlg = dynamic_cast<CSetupDevicePinsDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    packageShown = dlg->findChild<QLineEdit*>(QString::number(CSetupDevicePinsDlg::kPackageEdit))
                       ->text()
                       .toStdString();
    ClickLine(dlg->SymbolPinList(), "2");
    // The list shows the pad with two digits, while the stored connection holds "5".
    ClickLine(dlg->PadList(), "05");
    QTest::mouseClick(
        dlg->findChild<QPushButton*>(QString::number(CSetupDevicePinsDlg::kConnectButton)),
        Qt::LeftButton);
    QTest::mouseClick(dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  // True because the dialog was closed with OK.
  EXPECT_TRUE(chip->EditPackagePins());
  EXPECT_EQ(packageShown, "DIP8");
  const auto pins = u1->GetPackagePins();
  ASSERT_EQ(pins.size(), 1u);
  EXPECT_EQ(pins[0]->m_partPinName, "2");
  EXPECT_EQ(pins[0]->m_padName, "5");
  // Leaving the module must take the hook out again.
  App().ExitInstance();
  EXPECT_FALSE(Parts().devicePinsDialog);
}

}  // namespace
}  // namespace skemora
