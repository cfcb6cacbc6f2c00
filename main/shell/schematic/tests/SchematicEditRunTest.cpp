// The main window's schematic commands on the real schematic control of the start-up tab,
// driven as a user drives them: a resistor picked by a click in the control's view turns by
// the edit menu and comes back by its undo; the tool buttons pick the control's tool.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <regex>
#include <sqlite3.h>
#include <string>

#include "DrawnDivider.h"
#include "RealControlFixture.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

using zantrax::TSchematicForm;

// The orientation written for the part of the circuit text.
int Orientation(const std::string& text, const std::string& part) {
  const std::regex row("\\(part [^\n]*\\(prop refname \"" + part +
                       "\"\\)[^\n]*\\(prop orientation (-?\\d+)\\)");
  std::smatch m;
  return std::regex_search(text, m, row) ? std::stoi(m[1]) : -1;
}

class SchematicEditRuns : public RealProgram {
 protected:
  TSchematicForm* StartupForm() { return StartupSchematicForm(*form); }
  static QAbstractScrollArea* View(TSchematicForm* f) { return CircuitViewOf(f); }
  void LoadStartup(TSchematicForm* f, const std::string& text) { LoadCircuit(*form, f, text); }
  QAction* Item(const QString& caption) {
    for (QAction* a : form->KindMenu(zantrax::shell::MenuKind::Schematic)->findChildren<QAction*>())
      if (a->text() == caption) return a;
    return nullptr;
  }
  QToolButton* Button(const char* name) {
    return form->TabSheetSchematic->findChild<QToolButton*>(name);
  }
};

TEST_F(SchematicEditRuns, RotateClockwiseTurnsThePickedResistorAndUndoGivesTheTextBack) {
  TSchematicForm* f = StartupForm();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(View(f), nullptr);
  const std::string divider = DrawnDivider();
  ASSERT_FALSE(divider.empty());
  LoadStartup(f, divider);
  zantrax::SchematicControl* ctl = f->Document()->Ctl();
  ASSERT_EQ(ctl->GetPartsListCount(), 4);

  const std::string resistor = PickResistor(f);
  ASSERT_FALSE(resistor.empty()) << "no click picked a resistor";
  const std::string before(ctl->GetEdifText());
  ASSERT_EQ(Orientation(before, resistor), 0) << before;

  QAction* rotate = Item("&Rotate Clockwise");
  ASSERT_NE(rotate, nullptr);
  rotate->trigger();
  QApplication::processEvents();
  const std::string turned(ctl->GetEdifText());
  EXPECT_EQ(Orientation(turned, resistor), 1) << turned;
  // Only the picked part turned.
  for (const char* other : {"R1", "R2", "V1", "GND1"})
    if (other != resistor) {
      EXPECT_EQ(Orientation(turned, other), 0) << other;
    }

  // The edit menu's own undo, not that of the text windows' menu.
  QAction* undo = form->findChild<QAction*>("Undo1");
  ASSERT_NE(undo, nullptr);
  // Captioned with the command it undoes.
  EXPECT_TRUE(undo->text().startsWith("&Undo")) << undo->text().toStdString();
  EXPECT_TRUE(undo->isEnabled());
  undo->trigger();
  QApplication::processEvents();
  EXPECT_EQ(std::string(ctl->GetEdifText()), before);
}

TEST_F(SchematicEditRuns, TheWireButtonPicksTheControlsWireToolAndReleasingLeavesTheHiddenOne) {
  TSchematicForm* f = StartupForm();
  ASSERT_NE(f, nullptr);
  zantrax::SchematicControl* ctl = f->Document()->Ctl();
  ASSERT_EQ(ctl->GiveActiveCursor(), 0);
  ASSERT_TRUE(Button("LMDSpeedButtonSelectTool")->isChecked());

  QTest::mouseClick(Button("SpeedButtonWireTool"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(ctl->GiveActiveCursor(), 1);
  EXPECT_TRUE(Button("SpeedButtonWireTool")->isChecked());
  const char* others[] = {"LMDSpeedButtonSelectTool", "SpeedButtonMagGlass", "SpeedButtonText",
                          "LMDSpeedButtonProbe", "LMDSpeedButtonMagGlassNeg"};
  for (const char* name : others) EXPECT_FALSE(Button(name)->isChecked()) << name;

  form->ReleaseSchematicToolButtons();
  EXPECT_FALSE(Button("SpeedButtonWireTool")->isChecked());
  for (const char* name : others) EXPECT_FALSE(Button(name)->isChecked()) << name;
  EXPECT_TRUE(Button("LMDSpeedButtonHidden")->isChecked());
}

// The program started on a parts database holding "Resistor_generic": a 4.7k resistor on symbol
// "RES", a box between its pins, reference root "R".
class PlacementRuns : public SchematicEditRuns {
 protected:
  void SetUp() override {
    database =
        TestDir() /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".mdb");
    std::filesystem::remove(database);
    {
      platform::db::Database db;
      common::CreatePartsDatabase(db, database.string());
      char* error = nullptr;
      const int rc = sqlite3_exec(db.handle(), kResistorRows, nullptr, nullptr, &error);
      ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
    }
    SchematicEditRuns::SetUp();
  }
  // The program's own settings name the database, as a user's do; the program reads the path
  // from them at start, not from the shared registry file.
  void PrepareSettings(platform::Settings& settings) override {
    settings.SetString(kDatabaseKey, "PathName", database.string());
  }

  static constexpr const char* kDatabaseKey =
      "Software\\Tarnwick Software\\Zantrax5\\Settings\\Database";
  std::filesystem::path database;

  static constexpr const char* kResistorRows =
      "INSERT INTO SimModels (id, Name, [Internal Type], gutsID) VALUES (20, 'R4K7', 4, 5);"
      "INSERT INTO PrimSimModels (id, [Model Type], parentID, SpiceModelID) VALUES (5, 4, 20, -1);"
      "INSERT INTO ParamValues2 (bGiven, bSpecified, floatVal, model_type, modelClass, ownerID, "
      "paramID, stringVal, valueType, intVal, arrayIndex) VALUES (1, 1, 4700, 4, 0, 5, 0, '4.7k', "
      "4, 0, 0);"
      "INSERT INTO Pins (id, name, num, ord, parentID, active) VALUES (100, '1;1', -1, 0, 20, 1), "
      "(101, '2;2', -1, 1, 20, 1);"
      "INSERT INTO Symbols (id, [symbol name]) VALUES (3, 'RES');"
      "INSERT INTO Sym_Pins (ID, SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) VALUES "
      "(11, 3, '1', 0, 8, 0, -1), (12, 3, '2', 32, 8, 0, -1);"
      "INSERT INTO GraphicObjects (SymbolID, ShapeType, Point1x, Point1y, Point2x, Point2y, "
      "drawOrder, thickness, color) VALUES (3, 2, 4, 4, 28, 12, -1, 1, 0);"
      "INSERT INTO Parts (id, [Device Name], SymbolID, modelID, [Sch Name], PartsPerPkg) VALUES "
      "(1, 'Resistor_generic', 3, 20, 'R', 1);"
      "INSERT INTO partPins (partID, modelPinID, symbolPinID, packagePins, [group], SymbolBitNum, "
      "type, name) VALUES (1, 100, 11, '1', 'A', 0, 'IN', ''), (1, 101, 12, '2', 'A', 0, 'IN', "
      "'');";
};

TEST_F(PlacementRuns, TheSimpleResistorItemPlacesTheDatabasesResistorWhereTheViewIsClicked) {
  ASSERT_TRUE(form->m_database.IsOpen());
  TSchematicForm* f = StartupForm();
  ASSERT_NE(f, nullptr);
  QAbstractScrollArea* view = View(f);
  ASSERT_NE(view, nullptr);
  zantrax::SchematicControl* ctl = f->Document()->Ctl();
  const std::int32_t before = ctl->GetPartsListCount();
  platform::testing::Messages().Clear();

  QAction* resistor = Item("Resistor (simple) (&R)");
  ASSERT_NE(resistor, nullptr);
  resistor->trigger();
  QApplication::processEvents();
  // Placing: the part follows the mouse and is not in the circuit yet.
  EXPECT_EQ(ctl->GetPartsListCount(), before);
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;

  QApplication::setActiveWindow(view->window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
  const QPoint at = view->viewport()->rect().center();
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  EXPECT_EQ(ctl->GetPartsListCount(), before + 1);
  const std::string text(ctl->GetEdifText());
  EXPECT_NE(text.find("(prop parttitle \"Resistor_generic\")"), std::string::npos) << text;
  EXPECT_NE(text.find("(prop refname \"R1\")"), std::string::npos) << text;
  // The resistor is this database's 4.7k one, not the starter database's 1k.
  EXPECT_EQ(app().m_databasePath, database.string());
  EXPECT_NE(text.find("(prop strValue \"4.7k\")"), std::string::npos) << text;
}

}  // namespace
}  // namespace zxtest
