// Every part of the starter parts database placed in the program as it starts, chosen by name
// and dropped by a click with the grid's snap on: it is placed, and each of its pins lands on a
// grid point, where a wire drawn with snap and perpendicular lines ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "DrawnByClicks.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

class StarterPinsOnGrid : public NewcomerWalk {};

TEST_F(StarterPinsOnGrid, EveryStarterPartIsPlacedWithEveryPinOnAGridPoint) {
  if (HasFatalFailure()) return;
  // The schematic's grid pitch, as its circuit text gives it (96 as the program starts).
  const std::string text = Text();
  const std::string key = "(property gridspacing (value (prop strValue ";
  const std::size_t at = text.find(key);
  ASSERT_NE(at, std::string::npos);
  const int grid = std::atoi(text.c_str() + at + key.size());
  ASSERT_GT(grid, 0);
  std::ifstream listing(fs::path(ZX_STARTER_SOURCE) / "listing.txt");
  ASSERT_TRUE(listing.good());
  for (std::string line; std::getline(listing, line);) {
    const std::string device = line.substr(line.find(',') + 1);
    SCOPED_TRACE(device);
    platform::testing::Messages().Clear();
    // Chosen by name and dropped by a click, the pointer coming from above left.
    Choose(device);
    ClickAt(QPoint(200, 200), QPoint(-30, -30));
    ASSERT_EQ(Ctl()->GetPartsListCount(), 1) << "nothing placed";
    const std::string ref(Ctl()->GetPartRefname(0));
    for (const auto& [pin, at] : PinVertices(Text(), ref)) {
      EXPECT_EQ(at.x() % grid, 0) << pin << " at " << at.x() << "," << at.y();
      EXPECT_EQ(at.y() % grid, 0) << pin << " at " << at.x() << "," << at.y();
    }
    // The sheet emptied for the next part.
    Ctl()->DoOnSelectAll();
    Ctl()->DoOnClear();
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace zxtest
