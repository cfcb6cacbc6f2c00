// The very first start, with no parts database at the settings' path: the program installs the
// starter database there before its first schematic's control opens it, so the newcomer's
// first part from the Common Parts menu is placed, with its name drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "PaintedTexts.h"
#include "StarterProgramFixture.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

class FirstStartPlacing : public StarterProgram {
 protected:
  // The program started with its settings naming a database file that is not there yet.
  void SetUp() override {
    QtApp();
    const fs::path folder =
        TestDir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    database = folder / "Parts_final.mdb";
    RealProgram::SetUp();
  }
};

TEST_F(FirstStartPlacing, TheFirstSchematicPlacesAStarterPartOnTheFirstStart) {
  ASSERT_TRUE(fs::exists(database));
  EXPECT_TRUE(startupMessages.empty()) << startupMessages.front();
  Activate();
  if (HasFatalFailure()) return;
  form->RunMenuHandler("ResistorsimpleR1Click");
  ClickAt({200, 160}, QPoint(-36, -24));
  FailOnMessages();
  ASSERT_EQ(Ctl()->GetPartsListCount(), 1);
  QApplication::processEvents();
  EXPECT_NE(FindPainted(PaintedTextsOf(Port()), "R1"), nullptr);
}

}  // namespace
}  // namespace zxtest
