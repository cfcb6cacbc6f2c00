// "Match Simulation Model Pins with Symbol Pins" on a diode, on a real X display (a virtual one
// started by xvfb-run), grabbed whole from the screen; its lists and the symbol preview are
// compared with their own rendering.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "ScreenSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMatchModelPinsDlg.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/TLine.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

// Opens the pin matching dialog on a placed diode and compares its three lists and the symbol
// preview with their own rendering. The symbol is built from lines and pins and stored in the
// document before a part is placed that refers to it by the title "DIODE". One model pin is then
// given a symbol pin name that the symbol lacks, so the dialog starts with an incomplete match.
TEST(MatchPinsOnScreen, TheDiodesPinMatchingIsDrawn) {
  ASSERT_ON_X_DISPLAY();

  CCktDoc doc;
  CSymbol symbol;
  symbol.SetTitle("DIODE");
  symbol.InsertGraphicObject(-1, new TLine(0, 0, 64, 0));
  symbol.InsertGraphicObject(-1, new TLine(32, -16, 32, 16));
  symbol.InsertGraphicObject(-1, new TLine(32, -16, 48, 0));
  symbol.InsertGraphicObject(-1, new TLine(32, 16, 48, 0));
  symbol.InsertGraphicObject(-1, new TLine(48, -16, 48, 16));
  // The pins sit on the two ends of the 64-unit line above: A at x = 0 and K at x = 64.
  for (int k = 0; k < 2; ++k) {
    auto* pin = new CPin(k ? "K" : "A");
    pin->SetLocation(64 * k, 0);
    symbol.InsertGraphicObject(-1, pin);
  }
  doc.ReplaceSymbol(symbol);
  CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), "D1", "DIODE", CPoint{0, 0},
                                        testing::DeviceBehavior("DIODE"), {"A", "K"});
  // The symbol has only A and K, so "cathode" matches neither. It has to be set before the dialog
  // is built on the part.
  part->GetBehavior()->GetModelPin(1)->symbolPin = "cathode";

  CMatchModelPinsDlg dialog(*part);
  ASSERT_TRUE(screentest::ShowPainted(dialog));
  const QPixmap grab = screentest::GrabAndKeep(dialog, "match-model-pins.png");
  ASSERT_FALSE(grab.isNull());

  // The casts give the list one element type; without them the braces would mix QListWidget* and
  // QWidget*.
  for (QWidget* w :
       {static_cast<QWidget*>(dialog.ModelPinList()), static_cast<QWidget*>(dialog.SymbolPinList()),
        static_cast<QWidget*>(dialog.ConnectionList()), dialog.Preview()})
    screentest::ExpectShownAsOwn(grab, w, false);
  // Step 1 looks at every pixel, since a line one pixel wide could fall between the samples of the
  // default step 2.
  const QImage preview = dialog.Preview()->grab().toImage();
  EXPECT_TRUE(screentest::Drawn(preview, 1)) << "the symbol preview is of one colour";
}

}  // namespace
}  // namespace skemora
