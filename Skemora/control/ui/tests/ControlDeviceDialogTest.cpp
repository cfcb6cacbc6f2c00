// "Select Device" as a user meets it through the view's category browse command, the control
// made by the module's class factory on a parts database whose rows the sqlite3 tool wrote:
// the model-kind box preset by the circuit's mode, a name filter, the preview of a selection,
// "Select" and a double click placing the device, the refusals of OK and the cache.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSelectDeviceDlg.h"
#include "skemora/ChoosePartDialog.h"
#include "skemora/PartsDatabase.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartChoice.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/CPart.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentHosting.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::OneColour;
using platform::testing::WhenModalUp;
using platform::testing::WhenShown;
using Names = std::vector<std::string>;

// Sent through the frame's signal. The dialog it opens has "Gates" in its category box, which is
// category 3 of the rows below.
constexpr int kGatesBrowseCommand = 40307;

// Symbol 3 "RES" (pins 1 and 2, a box between them) and symbol 4 "ODD" (pin Z). Model 20 is a
// resistor (kind 4), model 30 a kind-43 primitive; both have pins 1 and 2. Devices 7400 and
// 7404 (Gates) on model 30, R1 on model 20; X1 has no symbol, N1 no model, BAD1 maps its model
// pins to a pin of another symbol.
constexpr const char* kRows =
    "INSERT INTO categories (id, name, bCategory, bOpen) VALUES (1, 'root', 1, 1), "
    "(3, 'Gates', 1, 0);"
    "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 3, 0);"
    "INSERT INTO Manufacturer (id, Manufacturer) VALUES (1, 'Acme');"
    "INSERT INTO SimModels (id, Name, [Internal Type], gutsID) VALUES (20, 'R4K7', 4, 5), "
    "(30, 'NANDMOD', 43, 6);"
    "INSERT INTO PrimSimModels (id, [Model Type], parentID, SpiceModelID) VALUES (5, 4, 20, -1), "
    "(6, 43, 30, -1);"
    "INSERT INTO ParamValues2 (bGiven, bSpecified, floatVal, model_type, modelClass, ownerID, "
    "paramID, stringVal, valueType, intVal, arrayIndex) VALUES (1, 1, 4700, 4, 0, 5, 0, '4.7k', "
    "4, 0, 0);"
    "INSERT INTO Pins (id, name, num, ord, parentID, active) VALUES (100, '1;1', -1, 0, 20, 1), "
    "(101, '2;2', -1, 1, 20, 1), (102, '1;1', -1, 0, 30, 1), (103, '2;2', -1, 1, 30, 1);"
    "INSERT INTO Symbols (id, [symbol name]) VALUES (3, 'RES'), (4, 'ODD');"
    "INSERT INTO Sym_Pins (ID, SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) VALUES "
    "(11, 3, '1', 0, 8, 0, -1), (12, 3, '2', 32, 8, 0, -1), (13, 4, 'Z', 0, 0, 0, -1);"
    "INSERT INTO GraphicObjects (SymbolID, ShapeType, Point1x, Point1y, Point2x, Point2y, "
    "drawOrder, thickness, color) VALUES (3, 2, 4, 4, 28, 12, -1, 1, 0);"
    "INSERT INTO Parts (id, [Device Name], SymbolID, modelID, [Sch Name], PartsPerPkg, "
    "CategoryID, ManufacturerID, Package, Description) VALUES "
    "(1, '7400', 3, 30, 'U', 1, 3, 1, 'DIP14', 'Quad NAND'), "
    "(2, '7404', 3, 30, 'U', 1, 3, 1, 'DIP14', 'Hex inverter'), "
    "(3, 'R1', 3, 20, 'R', 1, 0, 0, '', 'resistor'), "
    "(4, 'X1', -1, 20, 'X', 1, 0, 0, '', 'no symbol'), "
    "(5, 'N1', 3, -1, 'N', 1, 0, 0, '', 'no model'), "
    "(6, 'BAD1', 3, 20, 'B', 1, 0, 0, '', 'odd pins');"
    "INSERT INTO partPins (partID, modelPinID, symbolPinID, packagePins, [group], SymbolBitNum, "
    "type, name) VALUES (1, 102, 11, '1', 'A', 0, 'IN', ''), (1, 103, 12, '2', 'A', 0, 'IN', ''), "
    "(2, 102, 11, '1', 'A', 0, 'IN', ''), (2, 103, 12, '2', 'A', 0, 'IN', ''), "
    "(3, 100, 11, '1', 'A', 0, 'IN', ''), (3, 101, 12, '2', 'A', 0, 'IN', ''), "
    "(5, 100, 11, '1', 'A', 0, 'IN', ''), (5, 101, 12, '2', 'A', 0, 'IN', ''), "
    "(6, 100, 13, '1', 'A', 0, 'IN', ''), (6, 101, 13, '2', 'A', 0, 'IN', '');";

// Holds the frame, view and document of a control running on the rows above. A test usually sets a
// mode, acts in the dialog through Browse, places the chosen part with Drop once the dialog is
// closed, and reads the document's parts.
class ControlDeviceDialogTest : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    // The rows are written before the module starts, so the control meets a filled database from
    // its first query on.
    Sql(kRows);
    StartModule();
    auto* ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
    ASSERT_NE(ctrl, nullptr);
    frame = ctrl->GetFrame();
    ASSERT_NE(frame, nullptr);
    view = qobject_cast<CCircuitView*>(frame->GetView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    doc->showBorder = 0;
    doc->showGrid = 0;
  }
  // 0 is a digital circuit, 1 an analog one and 2 one that is not simulated: mode 2 clears all
  // three flags, mode 0 sets the simulated and the digital flag. The dialog's box 3044 starts out
  // checked in mode 0 and unchecked in mode 2.
  void Mode(int mode) {
    doc->m_bSimulated = mode != 2;
    doc->m_bDigitalSim = mode == 0;
    doc->m_bAnalogSim = mode == 1;
  }
  // The browse command with the dialog acted on once it shows.
  void Browse(std::function<void(QDialog&)> act) {
    bool shown = false;
    // Registered before the command, because the dialog runs modally and the action has to happen
    // inside its loop. The locals are captured by reference, which works because Browse does not
    // return before the dialog has been dealt with.
    WhenShown([&, act](QDialog& d) {
      shown = true;
      EXPECT_EQ(d.windowTitle(), "Select Device");
      act(d);
      // A dialog the action left open is cancelled here, so that its modal loop ends and the test
      // goes on. Tests of a refusal rely on this and need no Cancel of their own.
      if (d.isVisible()) d.reject();
    });
    emit frame->commandRequested(kGatesBrowseCommand);
    QApplication::processEvents();
    EXPECT_TRUE(shown);
  }
  void Drop(CPoint at) {
    // The point is given in the drawing's units while QTest wants pixels of the viewport, so it
    // goes through the view's own mapping and holds at whatever zoom and scroll position the view
    // has.
    const QPoint device = view->OnPrepareDC().ToDevice(at);
    QTest::mouseMove(view->viewport(), device);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, device);
  }
  // Goes through the slots in order, skipping empty ones and elements that are not parts, so two
  // placed devices are compared in that order as well.
  Names PlacedTitles() const {
    Names out;
    for (CElementInList* e : doc->parts.Slots())
      if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e)->m_parttitle);
    return out;
  }

  // BAD1's definition as the cache holds it, the cache switched on: its part pin names a
  // symbol pin "Z" that its symbol (without pins) lacks.
  void CacheMismatchedBad1() {
    App().settings.useCache = 1;
    // The symbol is made without pins, so the part pin's "Z" below finds no partner and the
    // definition is refused when it is chosen.
    auto* bad = new CPartTemplate(std::make_unique<CSymbolTemplate>("RES"), doc);
    bad->deviceName = "BAD1";
    bad->SetBehavior(testing::DeviceBehavior("RESISTOR"));
    auto* pin = new CPartPin();
    pin->m_group = "A";
    pin->m_active = 1;
    pin->m_modelPinName = "1";
    pin->m_symbolPinName = "Z";
    pin->Retain();
    bad->partPins.Add(pin);
    // The helper holds a reference of its own while it hands the definition to the cache and gives
    // it up afterwards. The cache's reference is then the only one, a count of 1, which a later
    // test checks after a refusal.
    bad->Retain();
    AddCachedDefinition(bad);
    bad->Release();
  }

  static QListWidget* List(QDialog& d) { return d.findChild<QListWidget*>("2192"); }
  static std::string Label(QDialog& d, const char* id) {
    return d.findChild<QLabel*>(id)->text().toStdString();
  }
  static Names Entries(QDialog& d) {
    Names out;
    for (int row = 0; row < List(d)->count(); ++row)
      out.push_back(List(d)->item(row)->text().toStdString());
    return out;
  }
  // Types into the name field over what is there and presses "Apply Filter".
  static void Filter(QDialog& d, const char* name) {
    // The category has to be emptied first: the dialog opens on "Gates", and R1, X1, N1 and BAD1
    // belong to category 0, so a filter on their names would list nothing.
    d.findChild<QComboBox*>("2109")->setEditText("");
    auto* edit = d.findChild<QLineEdit*>("2128");
    // Selecting the old text lets the typed keys replace it; otherwise a second filter would be
    // appended to the first.
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QTest::mouseClick(d.findChild<QPushButton*>("2425"), Qt::LeftButton);
  }
  static QListWidgetItem* Item(QDialog& d, const char* name) {
    const auto found = List(d)->findItems(name, Qt::MatchExactly);
    // Null for no match and also for several, so a test cannot act on the wrong one of two equal
    // lines.
    return found.size() == 1 ? found.front() : nullptr;
  }
  static void Pick(QDialog& d, const char* name) {
    QListWidgetItem* item = Item(d, name);
    ASSERT_NE(item, nullptr) << name;
    // A real click at the middle of the line, in viewport coordinates as visualItemRect gives
    // them, so the dialog gets its selection the way a user makes it.
    QTest::mouseClick(List(d)->viewport(), Qt::LeftButton, {},
                      List(d)->visualItemRect(item).center());
  }
  static void Select(QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("1"), Qt::LeftButton); }

  CChildFrame* frame = nullptr;
  CCircuitView* view = nullptr;
};

TEST_F(ControlDeviceDialogTest, ADigitalCircuitFiltersPreviewsAndPlacesTheDevice) {
  Mode(0);
  bool previewDrawn = false;
  Browse([&](QDialog& d) {
    EXPECT_TRUE(d.findChild<QCheckBox*>("3044")->isChecked());
    EXPECT_FALSE(d.findChild<QCheckBox*>("3041")->isChecked());
    EXPECT_EQ(d.findChild<QComboBox*>("2109")->currentText(), "Gates");
    Filter(d, "74");
    EXPECT_EQ(Entries(d), (Names{"7400", "7404"}));
    // Picking 7404 first makes the click on 7400 a change of selection, so the labels below have
    // to follow the last click.
    Pick(d, "7404");
    Pick(d, "7400");
    EXPECT_EQ(Label(d, "2213"), "NANDMOD");
    EXPECT_EQ(Label(d, "2595"), "Gates");
    EXPECT_EQ(Label(d, "2212"), "Acme");
    EXPECT_EQ(Label(d, "2598"), "DIP14");
    // The only label that tells the two devices apart: 7400 and 7404 share model, category,
    // manufacturer and package, but 7404 is described as "Hex inverter".
    EXPECT_EQ(Label(d, "2596"), "Quad NAND");
    // A preview without a symbol is of one colour, so a second colour in the grabbed image shows
    // that something was drawn.
    previewDrawn = !OneColour(d.findChild<QWidget*>("2055")->grab().toImage());
    Select(d);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_TRUE(previewDrawn);
  // Closing the dialog places nothing by itself; the device lands with the click in the view.
  Drop(CPoint{960, 960});
  EXPECT_EQ(PlacedTitles(), Names{"7400"});
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // A double click on a line acts as "Select".
  Browse([&](QDialog& d) {
    Filter(d, "74");
    ASSERT_NE(Item(d, "7404"), nullptr);
    const QPoint at = List(d)->visualItemRect(Item(d, "7404")).center();
    // A user's double click reaches the widget as a plain click followed by the double-click
    // event, and both are sent here in that order.
    QTest::mouseClick(List(d)->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(List(d)->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(d.isVisible());
  });
  Drop(CPoint{1920, 960});
  EXPECT_EQ(PlacedTitles(), (Names{"7400", "7404"}));
}

TEST_F(ControlDeviceDialogTest, ThePreviewNamesAMissingSymbolAndAMissingModel) {
  Mode(2);
  Browse([&](QDialog& d) {
    EXPECT_FALSE(d.findChild<QCheckBox*>("3044")->isChecked());
    // No Pick is needed: X1 is the only line left by the filter, and the preview is filled for it
    // at once.
    Filter(d, "X1");
    EXPECT_EQ(Messages().Texts(), Names{"No symbol defined for part X1"});
    EXPECT_TRUE(OneColour(d.findChild<QWidget*>("2055")->grab().toImage()));
    Messages().Clear();
    Filter(d, "N1");
    // A missing model is only written into the label, without a message, whereas the missing
    // symbol above brought one.
    EXPECT_EQ(Label(d, "2213"), "**** NULL ****");
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  });
  EXPECT_TRUE(PlacedTitles().empty());
}

TEST_F(ControlDeviceDialogTest, OkRefusesAnUnknownNameAndMismatchedPins) {
  Mode(2);
  // Puts the bad definition into the cache before the dialog opens, so that choosing BAD1 by name
  // meets it there.
  CacheMismatchedBad1();

  Browse([&](QDialog& d) {
    Filter(d, "Nothing");
    EXPECT_TRUE(Entries(d).empty());
    // Nothing is listed, so there is no device to choose; the dialog says so and stays open for
    // another try.
    Select(d);
    EXPECT_EQ(Messages().Texts(), Names{"No part specified"});
    EXPECT_TRUE(d.isVisible());
    Messages().Clear();
    Filter(d, "BAD1");
    Select(d);
    const Names texts = Messages().Texts();
    ASSERT_FALSE(texts.empty());
    // Only the last message is compared, so others may come before the refusal.
    EXPECT_EQ(texts.back(),
              "Illegal part - BAD1- symbol pins don't match simulation model pins.");
    EXPECT_TRUE(d.isVisible());
    // A refused definition must not stay in the dialog, where the placing code could take it for
    // the choice.
    EXPECT_EQ(static_cast<CSelectDeviceDlg&>(d).m_pPartTemplate, nullptr);
  });
  EXPECT_TRUE(PlacedTitles().empty());
}

// A name longer than the list shows is listed shortened; that line previews nothing, and OK
// with the whole name typed chooses it.
TEST_F(ControlDeviceDialogTest, ALongDeviceNameIsChosenByItsTypedName) {
  const std::string name = "R" + std::string(48, 'x') + "END";  // 52 characters
  Sql("INSERT INTO Parts (id, [Device Name], SymbolID, modelID, [Sch Name], PartsPerPkg) VALUES "
      "(7, '" + name + "', 3, 20, 'R', 1);"
      "INSERT INTO partPins (partID, modelPinID, symbolPinID, packagePins, [group], "
      "SymbolBitNum, type, name) VALUES (7, 100, 11, '1', 'A', 0, 'IN', ''), "
      "(7, 101, 12, '2', 'A', 0, 'IN', '');");
  Mode(2);
  Browse([&](QDialog& d) {
    Filter(d, "Rx");
    // The list keeps the first 49 characters: "R" and the 48 x's, without "END". The shortened
    // text names no device, which is why the label and the preview stay empty.
    ASSERT_EQ(Entries(d), Names{name.substr(0, 49)});
    EXPECT_EQ(Label(d, "2213"), "");
    EXPECT_TRUE(OneColour(d.findChild<QWidget*>("2055")->grab().toImage()));
    auto* edit = d.findChild<QLineEdit*>("2128");
    edit->selectAll();
    // The whole name is typed over the filter and chosen at once, without applying the filter
    // again, so the choice comes from the field and not from the shortened line.
    QTest::keyClicks(edit, QString::fromStdString(name));
    Select(d);
    EXPECT_FALSE(d.isVisible());
  });
  Drop(CPoint{960, 960});
  EXPECT_EQ(PlacedTitles(), Names{name});
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ControlDeviceDialogTest, WithTheCacheOnTheSecondChoiceIsNotRestoredAgain) {
  Mode(2);
  App().settings.useCache = 1;
  Browse([&](QDialog& d) {
    Filter(d, "R1");
    Select(d);
  });
  Drop(CPoint{960, 960});
  // A change in the database after the first choice does not reach the second.
  Sql("UPDATE Parts SET [Sch Name] = 'Q' WHERE id = 3;");
  Browse([&](QDialog& d) {
    Filter(d, "R1");
    Select(d);
  });
  Drop(CPoint{1920, 960});
  Names refs;
  for (CElementInList* e : doc->parts.Slots())
    if (e && e->IsPart()) refs.push_back(static_cast<CPart*>(e)->m_refroot);
  // Each part takes its reference root from the definition. Had the second choice read the
  // database again, it would have brought the updated 'Q' in place of the second "R".
  EXPECT_EQ(refs, (Names{"R", "R"}));
  const auto& held = App().partTemplateCache->Slots();
  // One filled slot after two choices: the second found the entry of the first and added none.
  EXPECT_EQ(std::count_if(held.begin(), held.end(), [](const CElementInList* e) { return e; }), 1);
}

// "Choose Part" (616) as the document's Choose Part command opens it, on the same database.
class ControlChoosePartTest : public ControlDeviceDialogTest {
 protected:
  // The command with the form acted on once it shows; false when it did not show.
  bool Choose(std::function<void(QDialog&)> act) {
    bool shown = false;
    // The same pattern as Browse, but whether the form came up is returned and not checked here,
    // so the tests can assert it and stop.
    WhenShown([&, act](QDialog& d) {
      shown = true;
      EXPECT_EQ(d.windowTitle(), "Choose Part");
      act(d);
      if (d.isVisible()) d.reject();
    });
    doc->OnChoosePart();
    QApplication::processEvents();
    return shown;
  }
  static void Type(QDialog& d, const char* name) { d.findChild<QLineEdit*>("2311")->setText(name); }
  static void Ok(QDialog& d) {
    // Ok goes through the standard button box, as this form's OK has no numbered name like the
    // browser's button "1".
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  }
  // A second parts file with one resistor "R9" in category "Passive" of "Zeta Corp".
  std::string SecondDatabase() {
    const std::filesystem::path folder = std::filesystem::path(dir) / "second";
    // A folder of its own keeps this file apart from the fixture's database, so both exist at once
    // and a test can switch between them.
    std::filesystem::create_directories(folder);
    const std::string other = partsdbtest::NewPartsFile(folder.string());
    partsdbtest::SqlRows(
        other,
        "INSERT INTO categories (id, name, bCategory, bOpen) VALUES (1, 'root', 1, 1), "
        "(5, 'Passive', 1, 0);"
        "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 5, 0);"
        "INSERT INTO Manufacturer (id, Manufacturer) VALUES (2, 'Zeta Corp');"
        "INSERT INTO Symbols (id, [symbol name]) VALUES (3, 'RES');"
        "INSERT INTO Sym_Pins (ID, SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) "
        "VALUES (11, 3, '1', 0, 8, 0, -1), (12, 3, '2', 32, 8, 0, -1);"
        "INSERT INTO Parts (id, [Device Name], SymbolID, modelID, [Sch Name], PartsPerPkg, "
        "CategoryID, ManufacturerID, Package, Description) VALUES "
        "(9, 'R9', 3, -1, 'R', 1, 5, 2, '', 'other resistor');");
    return other;
  }
  void ChooseFile(const std::string& file) {
    // Replaces the question for a database file with a fixed answer, so no file dialog comes up.
    // The path is captured by value because the chooser stays installed after this function
    // returns.
    CPartsDatabase::Current().SetFileChooser(
        [file](const DatabaseFileRequest&) { return std::optional<std::string>(file); });
  }
};

TEST_F(ControlChoosePartTest, OkRefusesWhatItCannotFindAndPlacesWhatItFinds) {
  Mode(2);
  CacheMismatchedBad1();
  struct Case {
    const char* name;
    const char* typed;
    const char* message;
  };
  const Case refusals[] = {
      {"an empty name", "", kChoosePartNoDevice},
      {"an unknown name", "NOPE", kChoosePartNotFound},
      {"model pins unlike the symbol's", "BAD1", kChoosePartIllegal},
  };
  ASSERT_TRUE(Choose([&](QDialog& d) {
    for (const Case& c : refusals) {
      SCOPED_TRACE(c.name);
      // Cleared for each case, so a message left by the previous refusal cannot pass for this
      // one's.
      Messages().Clear();
      Type(d, c.typed);
      Ok(d);
      const Names texts = Messages().Texts();
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts.back(), c.message);
      EXPECT_TRUE(d.isVisible());
      // Each refusal has to close the set of parts it searched, so that the next name tried in the
      // same form starts with a closed set.
      EXPECT_FALSE(CPartsDatabase::Current().GetPartsSet()->IsOpen());
    }
    // The refused definition went back: the cache's reference alone is left.
    EXPECT_EQ(FindCachedDefinition("BAD1")->GetRefCount(), 1);
    Messages().Clear();
    // The form that refused three names is used on: a refusal must leave it fit to accept a right
    // one.
    Type(d, "R1");
    Ok(d);
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  Drop(CPoint{960, 960});
  EXPECT_EQ(PlacedTitles(), Names{"R1"});
}

TEST_F(ControlChoosePartTest, TheCacheAnswersANameWithoutTheDatabaseAndOkKeepsTheFilters) {
  Mode(2);
  // A definition only the cache holds: found by its name, the database never asked.
  App().settings.useCache = 1;
  auto* cached = new CPartTemplate(std::make_unique<CSymbolTemplate>("RES"), doc);
  cached->deviceName = "ONLYCACHED";
  cached->Retain();
  // The cache takes its own reference; the Release that follows gives up the one taken for
  // building the definition.
  AddCachedDefinition(cached);
  cached->Release();
  ASSERT_TRUE(Choose([&](QDialog& d) {
    EXPECT_EQ(d.findChild<QLabel*>("2591")->text().toStdString(),
              CPartsDatabase::Current().GetOpenPath());
    // findText answers -1 for a missing entry, so 0 or more means that the database's
    // manufacturers and categories have been put into the lists.
    EXPECT_GE(d.findChild<QComboBox*>("2198")->findText("Acme"), 0);
    EXPECT_GE(d.findChild<QComboBox*>("2109")->findText("Gates"), 0);
    d.findChild<QLineEdit*>("2128")->setText("74");
    d.findChild<QLineEdit*>("2196")->setText("NAND");
    d.findChild<QComboBox*>("2198")->setCurrentIndex(
        d.findChild<QComboBox*>("2198")->findText("Acme"));
    // Typed in lower case while the definition is named "ONLYCACHED": the cache is searched
    // without regard to case.
    Type(d, "onlycached");
    Ok(d);
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // The filters as last put into the controls: the opening's, empty.
  EXPECT_EQ(App().settings.filterTitle, "");
  ASSERT_TRUE(Choose([&](QDialog& d) {
    d.findChild<QLineEdit*>("2128")->setText("74");
    d.findChild<QLineEdit*>("2196")->setText("NAND");
    Type(d, "ONLYCACHED");
    // "Browse" reads the controls; its Cancel leaves the form open.
    WhenShown([](QDialog& browser) { browser.reject(); });
    QTest::mouseClick(d.findChild<QPushButton*>("2453"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(d.isVisible());
    Ok(d);
  }));
  EXPECT_EQ(App().settings.filterTitle, "74");
  EXPECT_EQ(App().settings.filterKeyword, "NAND");
}

TEST_F(ControlChoosePartTest, TheBrowsersChoiceClosesTheFormWithItsDefinition) {
  Mode(2);
  ASSERT_TRUE(Choose([&](QDialog& d) {
    WhenShown([](QDialog& browser) {
      EXPECT_EQ(browser.windowTitle(), "Select Device");
      Filter(browser, "R1");
      Pick(browser, "R1");
      Select(browser);
    });
    QTest::mouseClick(d.findChild<QPushButton*>("2453"), Qt::LeftButton);
    // The form closes through events that follow the browser's end. The loop gives them up to 20
    // rounds and then stops, so a form that stays open fails the check below and does not hang the
    // test.
    for (int i = 0; i < 20 && d.isVisible(); ++i) QApplication::processEvents();
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  Drop(CPoint{960, 960});
  EXPECT_EQ(PlacedTitles(), Names{"R1"});

  // Opened to browse at once: the browser's Cancel cancels the form.
  ChoosePartDialog form(doc, ChoosePartServices{});
  form.m_browseAtOnce = 1;
  // Waits for the browser by its title, since the form itself is a modal window too and must not
  // be the one rejected.
  WhenModalUp("Select Device", [](QWidget& browser) { static_cast<QDialog&>(browser).reject(); });
  EXPECT_EQ(form.exec(), QDialog::Rejected);
}

TEST_F(ControlChoosePartTest, ADatabaseForThisPartOnlyGivesWayAfterOkOrCancel) {
  Mode(2);
  // The open path and the profile's entry are noted separately, because the choice for one part
  // must leave both as they were.
  const std::string first = CPartsDatabase::Current().GetOpenPath();
  const std::string profiled =
      Cskemora_testApp::Profile().GetString(kDatabaseSection, "fileName", "");
  const std::string second = SecondDatabase();
  ChooseFile(second);
  // Both ways of closing the form are tried on the same document, as the first database has to
  // come back after either.
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ASSERT_TRUE(Choose([&](QDialog& d) {
      QTest::mouseClick(d.findChild<QPushButton*>("2593"), Qt::LeftButton);
      // The switch takes effect while the form is open: the second file is the current one
      // already, and its manufacturers are in the list.
      EXPECT_EQ(CPartsDatabase::Current().GetOpenPath(), second);
      EXPECT_GE(d.findChild<QComboBox*>("2198")->findText("Zeta Corp"), 0);
      // The form still names the database it opened with.
      EXPECT_EQ(d.findChild<QLabel*>("2591")->text().toStdString(), first);
      Type(d, "R9");
      if (ok)
        Ok(d);
      else
        d.reject();
      EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(CPartsDatabase::Current().GetOpenPath(), first);
    EXPECT_EQ(Cskemora_testApp::Profile().GetString(kDatabaseSection, "fileName", ""), profiled);
  }
  // One click after both rounds: only the OK round chose a part, so R9 is placed once and the
  // cancelled round adds nothing.
  Drop(CPoint{960, 960});
  EXPECT_EQ(PlacedTitles(), Names{"R9"});
}

TEST_F(ControlChoosePartTest, ANewDatabaseIsKeptInTheProfileAndFillsTheLists) {
  const std::string second = SecondDatabase();
  ChooseFile(second);
  ASSERT_TRUE(Choose([&](QDialog& d) {
    QTest::mouseClick(d.findChild<QPushButton*>("2594"), Qt::LeftButton);
    EXPECT_EQ(d.findChild<QLabel*>("2591")->text().toStdString(), second);
    EXPECT_GE(d.findChild<QComboBox*>("2198")->findText("Zeta Corp"), 0);
    // Acme belongs to the first database only, so its absence shows that the list was filled anew
    // and not added to.
    EXPECT_LT(d.findChild<QComboBox*>("2198")->findText("Acme"), 0);
    EXPECT_GE(d.findChild<QComboBox*>("2109")->findText("Passive"), 0);
    // The form is cancelled, and the new database stays all the same, both open and in the
    // profile; this is what sets button 2594 apart from 2593, whose choice ends with the form.
    d.reject();
  }));
  EXPECT_EQ(Cskemora_testApp::Profile().GetString(kDatabaseSection, "fileName", ""), second);
  EXPECT_EQ(CPartsDatabase::Current().GetOpenPath(), second);
}

}  // namespace
}  // namespace skemora
