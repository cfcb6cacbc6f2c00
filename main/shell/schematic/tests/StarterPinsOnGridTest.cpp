// Every part of the starter parts database placed in the program as it starts, chosen by name
// and dropped by a click with the grid's snap on: it is placed, and each of its pins lands on a
// grid point, where a wire drawn with snap and perpendicular lines ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "DrawnByClicks.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNoAnalogModel =
    "This is part doesn't have an analog model.  The circuit is currently in analog mode.";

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
    // Chosen by name and dropped by a click, the pointer coming from above left; a part of the
    // logic simulator alone, refused in the program's analog circuit, in a digital one.
    const auto place = [&] {
      Choose(device);
      ClickAt(QPoint(200, 200), QPoint(-30, -30));
    };
    place();
    const bool digital =
        Ctl()->GetPartsListCount() == 0 &&
        platform::testing::Messages().Texts() == std::vector<std::string>{kNoAnalogModel};
    if (digital) {
      platform::testing::Messages().Clear();
      ASSERT_TRUE(Ctl()->control()->InvokeByName("SetDigitalMode", {}).ok());
      place();
    }
    ASSERT_EQ(Ctl()->GetPartsListCount(), 1) << "nothing placed";
    platform::testing::Messages().Clear();
    const std::string ref(Ctl()->GetPartRefname(0));
    for (const auto& [pin, at] : PinVertices(Text(), ref)) {
      EXPECT_EQ(at.x() % grid, 0) << pin << " at " << at.x() << "," << at.y();
      EXPECT_EQ(at.y() % grid, 0) << pin << " at " << at.x() << "," << at.y();
    }
    // The sheet emptied for the next part, an analog circuit again.
    Ctl()->DoOnSelectAll();
    Ctl()->DoOnClear();
    if (digital) {
      ASSERT_TRUE(Ctl()->control()->InvokeByName("SetAnalogMode", {}).ok());
    }
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace zxtest
