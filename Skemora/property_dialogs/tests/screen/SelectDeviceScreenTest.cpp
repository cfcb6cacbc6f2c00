// "Select Device" over a parts database file with a device selected, on a real X display (a
// virtual one started by xvfb-run), grabbed whole from the screen; its device list and symbol
// preview are compared with their own rendering.
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPixmap>

#include <string>

#include "PartsDbFixture.h"
#include "ScreenSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CSelectDeviceDlg.h"

namespace skemora {
namespace {

// Fills a parts database file with two devices, opens the selection dialog with a name already
// entered and checks which device it picks and what it draws. The fixture creates the file, Sql
// adds rows to it, and only then is the database pointed at that path. The device list and the
// preview are compared with the screen and, separately, required to hold more than one colour.
class SelectDeviceOnScreen : public partsdbtest::PartsDbTest {
 protected:
  void SetUp() override {
    // The base SetUp has to come first, as the new file is made in the fixture's dir.
    PartsDbTest::SetUp();
    path = partsdbtest::NewPartsFile(dir);
  }
  void Sql(const std::string& rows) { partsdbtest::SqlRows(path, rows); }
  std::string path;
};

TEST_F(SelectDeviceOnScreen, TheSelectedDeviceIsListedAndItsSymbolDrawn) {
  ASSERT_ON_X_DISPLAY();
  // Both parts use symbol 3, model 20 and category 3, which hangs under root 1, so the device name
  // is what tells them apart in the search.
  Sql("INSERT INTO categories (id, name, bCategory, bOpen) VALUES (1, 'root', 1, 1), "
      "(3, 'Passive', 1, 0);"
      "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 3, 0);"
      "INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (20, 'RMOD', 4);"
      "INSERT INTO Symbols (id, [symbol name]) VALUES (3, 'RES');"
      "INSERT INTO Sym_Pins (ID, SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) VALUES "
      "(11, 3, '1', 0, 8, 0, -1), (12, 3, '2', 32, 8, 0, -1);"
      "INSERT INTO GraphicObjects (SymbolID, ShapeType, Point1x, Point1y, Point2x, Point2y, "
      "drawOrder, thickness, color) VALUES (3, 2, 4, 4, 28, 12, -1, 1, 0);"
      "INSERT INTO Parts (id, [Device Name], SymbolID, modelID, CategoryID, Package, "
      "Description) VALUES (1, 'Resistor_generic', 3, 20, 3, '', 'Resistor'), "
      "(2, 'Capacitor_generic', 3, 20, 3, '', 'Capacitor');");
  pdb->SetDatabase(path);
  CCktDoc doc;
  CSelectDeviceDlg dialog(&doc, {});
  dialog.m_bShowSymbol = true;
  // Set before the dialog is shown, since the selection follows from it: "Res" fits the start of
  // Resistor_generic and not Capacitor_generic.
  dialog.m_strName = "Res";
  ASSERT_TRUE(screentest::ShowPainted(dialog));
  // Has to stop the test when nothing is selected, because the current item is dereferenced below.
  ASSERT_NE(dialog.DeviceList()->currentItem(), nullptr);
  EXPECT_EQ(dialog.m_strPreviewCategory, "Passive");
  // The parts rows above name no manufacturer, so the preview's is empty.
  EXPECT_EQ(dialog.m_strPreviewManufacturer, "");
  EXPECT_EQ(dialog.DeviceList()->currentItem()->text(), "Resistor_generic");
  const QPixmap grab = screentest::GrabAndKeep(dialog, "select-device.png");
  ASSERT_FALSE(grab.isNull());
  for (QWidget* w : {static_cast<QWidget*>(dialog.DeviceList()), dialog.Preview()})
    screentest::ExpectShownAsOwn(grab, w, false);
  // ExpectShownAsOwn was told not to check colours, so a blank widget that matches its blank area
  // on screen would pass without these two lines.
  EXPECT_FALSE(platform::testing::OneColour(dialog.Preview()->grab().toImage()));
  EXPECT_FALSE(platform::testing::OneColour(dialog.DeviceList()->grab().toImage()));
}

}  // namespace
}  // namespace skemora
