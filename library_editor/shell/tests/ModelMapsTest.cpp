// Analog parts and their digital twins on the library editor started over a copy of the
// build's starter database: the twin's name, the comparison's log lines on the starter's
// diode restored twice (the second copy given a digital model and changed one way per case),
// the model pin pairs, and the [AD Model Map] rows read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "KettrinAppFixture.h"
#include "common/PartSets.h"
#include "kettrin/ADModelMapDialogs.h"
#include "kettrin/MainFrame.h"
#include "kettrin/ModelMaps.h"
#include "skemora/ParamListEditor.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/SimModelDialogs.h"
#include "skemora/LogicModels.h"
#include "skemora/TDevModel.h"

namespace kettrin_test {
namespace {

using Part = std::unique_ptr<skemora::CPartTemplate>;
using platform::testing::Messages;

// The rule these cases pin down: the name is lowered, then cut at "(xspice)" with the blanks
// before it, unless that stands at the very start or is absent, when "_d" is added instead. So "a
// (xspice) tail" gives "a", while "(xspice)abc" keeps its text and gives "(xspice)abc_d".
TEST(DigitalTwinName, PairsXspiceNamesWithTheirBaseAndOthersWithTheSuffix) {
  const std::map<std::string, std::string> cases = {
      {"7400 (xspice)", "7400"}, {"7400", "7400_d"},           {"(xspice)abc", "(xspice)abc_d"},
      {"74LS00", "74ls00_d"},    {"ab(XSPICE)", "ab"},         {"a  (xspice) tail", "a"},
  };
  for (const auto& [name, twin] : cases) EXPECT_EQ(kettrin::DigitalTwinName(name), twin) << name;
}

// Works on restored parts in memory: two copies of the starter's diode, the second renamed and
// given a digital model. Tests that need a fresh part call Restore themselves.
class ModelMapsTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    // Two restores, not one shared part: tests rename the symbol or move pins of one copy and rely
    // on the other keeping its own.
    analog = Restore();
    digital = Restore();
    ASSERT_TRUE(analog && digital);
    ASSERT_NE(analog->GetSymbol(), nullptr);
    // Later tests index the pins directly and count the pairs, so the diode must come back with
    // exactly two.
    ASSERT_EQ(analog->partPins.GetSize(), 2);
    digital->deviceName = "diode_d";
    digital->SetBehavior(new skemora::TDevModel);
  }
  Part Restore() {
    common::CParts set(app->GetDatabase());
    Part part(app->RestorePartByName(set, "diode", true));
    set.CloseIfOpen();
    return part;
  }
  static void GivePackage(skemora::CPartTemplate& part, const std::string& name) {
    // The package object gets no name; the names expected in the log, such as DO-35 and DO-41, can
    // come just from packageName.
    part.SetPackage(new skemora::CPackage);
    part.packageName = name;
  }
  std::string Value(const std::string& query) {
    std::string out = Sqlite(database, query);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  Part analog, digital;
};

TEST_F(ModelMapsTest, EachWayAPairFailsWritesItsOwnLinesAndAnAgreeingPairNone) {
  const std::string sym = analog->GetSymbol()->GetName();
  struct Case {
    const char* what;
    std::function<void(skemora::CPartTemplate&, skemora::CPartTemplate&)> change;
    // An empty log stands for an agreeing pair, so the one field gives both the expected text and
    // the expected return value.
    std::string log;
  };
  const std::vector<Case> cases = {
      {"agreeing", [](auto&, auto&) {}, ""},
      {"agreeing with one package",
       [](auto& a, auto& d) {
         GivePackage(a, "DO-35");
         GivePackage(d, "DO-35");
       },
       ""},
      {"no analog model",
       [](auto& a, auto& d) {
         // The symbol is renamed as well, yet just the model line is expected: without an analog
         // model the comparison stops before it reaches the symbols.
         a.SetBehavior(nullptr);
         d.GetSymbol()->SetName("other");
       },
       "no analog part model. diode.\n"},
      {"different symbols", [](auto&, auto& d) { d.GetSymbol()->SetName("symB"); },
       "different symbols.\tdiode.\tdiode_d\t" + sym + "\tsymB\n"},
      {"different part pin counts",
       [](auto&, auto& d) { d.templatePins.Add(new skemora::CMiniPartPin); },
       "different # Part Pins.\tdiode.\tdiode_d\t2\t3\n"},
      {"only analog package", [](auto& a, auto& d) {
         GivePackage(a, "DO-35");
         d.SetPackage(nullptr);
       },
       "Only analog part has package.\tdiode.\tdiode_d\n"},
      {"different packages",
       [](auto& a, auto& d) {
         GivePackage(a, "DO-35");
         GivePackage(d, "DO-41");
       },
       "analog and digital parts have different packages.\tdiode.\tdiode_d\tDO-35\tDO-41\n"},
      {"package pins swapped",
       [](auto& a, auto& d) {
         GivePackage(a, "DO-35");
         GivePackage(d, "DO-35");
         std::swap(d.partPins.GetAt(0)->m_packagePins, d.partPins.GetAt(1)->m_packagePins);
       },
       "Package Pins don't match.\tdiode.\tdiode_d\tPackage Pin: K;A\tA;A\n"
       "Package Pins don't match.\tdiode.\tdiode_d\tPackage Pin: A;A\tK;A\n"},
      {"a package pin only the digital part has",
       [](auto& a, auto& d) {
         GivePackage(a, "DO-35");
         GivePackage(d, "DO-35");
         // Index 1 is the K pin, which sat on package pin 1. Moving it to 9 is reported twice, as
         // 9 is unknown to the analog part and 1 to the digital one.
         d.partPins.GetAt(1)->m_packagePins = "9";
       },
       "Missing Analog Package Pin.\tdiode.\tdiode_d\tPart Pin: K;A\tPackage Pin: 9\n"
       "Missing Digital Package Pin.\tdiode.\tdiode_d\tPart Pin: K;A\tPackage Pin: 1\n"},
  };
  for (const Case& c : cases) {
    Part a = Restore(), d = Restore();
    d->deviceName = "diode_d";
    d->SetBehavior(new skemora::TDevModel);
    c.change(*a, *d);
    // CompareADPair must append to the log it is given; the leading line would vanish if it
    // assigned instead.
    std::string log = "earlier\n";
    EXPECT_EQ(kettrin::CompareADPair(*a, *d, log), c.log.empty()) << c.what;
    EXPECT_EQ(log, "earlier\n" + c.log) << c.what;
  }
}

TEST_F(ModelMapsTest, BothModelsOfOneKindFailInTheFirstStepOnly) {
  // The analog copy keeps its analog model: both first-step lines for the twins' kinds.
  Part d = Restore();
  d->deviceName = "diode_d";
  d->GetSymbol()->SetName("other");
  std::string log;
  // The roles are reversed: the analog copy gets a digital model and d keeps the diode's analog
  // one. Both kind checks write their line, but the renamed symbol is not reported, so the first
  // step finishes its own checks and then ends the comparison.
  analog->SetBehavior(new skemora::TDevModel);
  EXPECT_FALSE(kettrin::CompareADPair(*analog, *d, log));
  EXPECT_EQ(log, "'analog' part is actually Digital. diode.\n"
                 "'digital' part is actually Analog. diode_d.\n");
}

TEST_F(ModelMapsTest, PinPairsFollowTheSymbolPinsBothPartsLink) {
  // Keys are the analog part's model pins, values the digital part's, joined through the symbol
  // pin both link. The copies come from one diode, so each pair holds equal names.
  const std::map<std::string, std::string> pairs = kettrin::ADModelPinPairs(*analog, *digital);
  ASSERT_EQ(pairs.size(), 2u);
  for (const auto& [a, d] : pairs) EXPECT_EQ(a, d);
  // A symbol pin only the analog part links gives no pair.
  digital->templatePins.GetAt(0)->m_symbolPinName = "nowhere";
  const auto one = kettrin::ADModelPinPairs(*analog, *digital);
  EXPECT_EQ(one.size(), 1u);
  // Both copies list their pins in the same order, so the pin renamed at index 0 of the digital
  // part leaves the analog pin at index 0 without a partner.
  EXPECT_EQ(one.count(analog->templatePins.GetAt(0)->m_modelPinName), 0u);
}

TEST_F(ModelMapsTest, WritingAModelPairReplacesItsRowsAndNoOthers) {
  const std::string others = Value("SELECT * FROM [AD Model Map] ORDER BY id;");
  const std::string rows =
      "SELECT [Analog ID], [Digital ID], [Analog pin name], [Digital pin name] FROM "
      "[AD Model Map] WHERE [Analog ID] = 7001 ORDER BY [Analog pin name];";
  const std::map<std::string, std::string> pins = {{"A", "A"}, {"B", "B"}, {"Y", "Y"}};
  kettrin::WriteADModelMap(*app, 7001, 7002, pins);
  EXPECT_EQ(Value(rows), "7001|7002|A|A\n7001|7002|B|B\n7001|7002|Y|Y");
  // The same call again must leave three rows, not six: the rows of the pair are replaced.
  kettrin::WriteADModelMap(*app, 7001, 7002, pins);
  EXPECT_EQ(Value(rows), "7001|7002|A|A\n7001|7002|B|B\n7001|7002|Y|Y");
  // An empty map still writes one row with empty pin names, so the two models stay on record as a
  // pair.
  kettrin::WriteADModelMap(*app, 7001, 7002, {});
  EXPECT_EQ(Value(rows), "7001|7002||");
  // Rows are replaced per pair of ids, so a second digital model for 7001 leaves the 7002 row in
  // place.
  kettrin::WriteADModelMap(*app, 7001, 7003, {{"A", "in"}});
  EXPECT_EQ(Value(rows), "7001|7002||\n7001|7003|A|in");
  EXPECT_EQ(Value("SELECT * FROM [AD Model Map] WHERE [Analog ID] <> 7001 ORDER BY id;"), others);
}

// The whole commands on the database: "diode_d", the starter diode's twin on a digital model
// the schematic control's store wrote, its part pins linking the diode's symbol pins A and K
// to the model pins A and Y.
class ModelMapCommandsTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    previous = fs::current_path();
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    skemora::RegisterLogicModels();
    skemora::BehaviorsContext& behaviors = skemora::Behaviors();
    const bool editorRules = behaviors.libraryEditorRules;
    behaviors.libraryEditorRules = false;
    std::unique_ptr<skemora::CDigitalModel> nand(skemora::CreateDigitalModel(58));
    nand->title = "Nand 7400";
    const bool stored = nand->StoreDB(2);
    behaviors.libraryEditorRules = editorRules;
    ASSERT_TRUE(stored);
    nandID = std::to_string(nand->dbID);
    // The twin's row is copied from the diode's with just the name and modelID replaced, so symbol
    // and package agree and the pair passes the comparison.
    Sqlite(database, "INSERT INTO Parts (CategoryID, Description, [Device Name], modelID, "
                     "SymbolID, Package, [Sch Name]) SELECT CategoryID, Description, 'diode_d', " +
                         nandID + ", SymbolID, Package, [Sch Name] FROM Parts WHERE [Device Name] "
                                  "= 'diode';");
    twinID = Value("SELECT id FROM Parts WHERE [Device Name] = 'diode_d';");
    // Each pin row of the diode is copied for the twin, with modelPinID looked up by name. The
    // CASE sends symbol pin A to model pin A and anything else to Y, so the diode's K lands on Y.
    // Symbol pin, package pin and the rest are kept, so the pins agree too.
    Sqlite(database, "INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID, "
                     "SymbolBitNum, type, [group], name) SELECT (SELECT ID FROM DigitalModelPins "
                     "WHERE modelName = 'Nand 7400' AND PinName = CASE (SELECT PinName FROM Sym_Pins "
                     "WHERE ID = p.symbolPinID) WHEN 'A' THEN 'A' ELSE 'Y' END), symbolPinID, "
                     "packagePins, " + twinID + ", SymbolBitNum, type, [group], name FROM "
                     "partPins p WHERE partID = (SELECT id FROM Parts WHERE [Device Name] = "
                     "'diode');");
    // A name that the lookup did not find would have left a null modelPinID, so this counts the
    // rows that truly point at a pin of the model. On failure the pin table is printed.
    ASSERT_EQ(Value("SELECT count(*) FROM partPins WHERE partID = " + twinID + " AND modelPinID "
                    "IN (SELECT ID FROM DigitalModelPins WHERE modelName = 'Nand 7400');"),
              "2")
        << Value("SELECT modelName, PinName FROM DigitalModelPins;");
    fs::current_path(root);
  }
  void TearDown() override {
    fs::current_path(previous);
    KettrinAppTest::TearDown();
  }
  std::string Value(const std::string& query) {
    std::string out = Sqlite(database, query);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  std::string MapRows() {
    // Filtered by the digital model alone, so rows of other digital models stay out; sorted by
    // digital pin, A comes before Y.
    return Value("SELECT [Analog ID], [Digital ID], [Analog pin name], [Digital pin name] FROM "
                 "[AD Model Map] WHERE [Digital ID] = " + nandID + " ORDER BY [Digital pin name];");
  }
  std::string Log(const char* name) { return ReadWhole(root / name); }
  // The diode's model pin name for its symbol pin.
  std::string DiodeModelPin(const std::string& symbolPin) {
    const std::string name = Value(
        "SELECT n.name FROM partPins p JOIN Pins n ON n.id = p.modelPinID JOIN Sym_Pins s ON "
        "s.ID = p.symbolPinID WHERE p.partID = (SELECT id FROM Parts WHERE [Device Name] = "
        "'diode') AND s.PinName = '" + symbolPin + "';");
    // Pins.name can carry more text after a semicolon, and the map holds just the part before it.
    // Without a semicolon find gives npos and substr keeps the whole name.
    return name.substr(0, name.find(';'));
  }
  std::string nandID, twinID;
  fs::path previous;
};

TEST_F(ModelMapCommandsTest, GeneratingWritesThePinMapOnceHoweverOftenItRuns) {
  kettrin::GenerateADModelMaps(*app);
  // 32 is the model id of the starter's diode. The twin links A to A and K to Y, which gives these
  // two rows in digital pin order.
  const std::string expected = "32|" + nandID + "|" + DiodeModelPin("A") + "|A\n32|" + nandID +
                               "|" + DiodeModelPin("K") + "|Y";
  EXPECT_EQ(MapRows(), expected);
  EXPECT_EQ(Log("zxADerrors.txt"), "");
  kettrin::GenerateADModelMaps(*app);
  EXPECT_EQ(MapRows(), expected);
}

TEST_F(ModelMapCommandsTest, APairThatDisagreesIsLoggedAndGetsNoRows) {
  // The lowest symbol id other than the diode's, so the twin gets a real symbol without naming
  // one. Both symbol names are then read back for the expected line.
  Sqlite(database, "UPDATE Parts SET SymbolID = (SELECT min(id) FROM Symbols WHERE id <> "
                   "(SELECT SymbolID FROM Parts WHERE [Device Name] = 'diode')) WHERE id = " +
                       twinID + ";");
  const std::string symD = Value("SELECT [symbol name] FROM Symbols WHERE id = (SELECT SymbolID "
                                 "FROM Parts WHERE id = " + twinID + ");");
  const std::string symA = Value("SELECT [symbol name] FROM Symbols WHERE id = (SELECT SymbolID "
                                 "FROM Parts WHERE [Device Name] = 'diode');");
  kettrin::GenerateADModelMaps(*app);
  EXPECT_EQ(MapRows(), "");
  EXPECT_EQ(Log("zxADerrors.txt"),
            "different symbols.\tdiode.\tdiode_d\t" + symA + "\t" + symD + "\n");
  // A pair that failed the comparison keeps its digital part, so the twin must still be there.
  kettrin::RemoveRedundantDigitalParts(*app);
  EXPECT_EQ(Value("SELECT count(*) FROM Parts WHERE id = " + twinID + ";"), "1");
}

TEST_F(ModelMapCommandsTest, RemovingDeletesTheTwinAloneAndKeepsTheMaps) {
  // The maps must exist before the removal, or the check that they are kept would compare two
  // empty strings.
  kettrin::GenerateADModelMaps(*app);
  const std::string maps = MapRows();
  const std::string diode = Value("SELECT * FROM Parts WHERE [Device Name] = 'diode';");
  kettrin::RemoveRedundantDigitalParts(*app);
  EXPECT_EQ(Value("SELECT count(*) FROM Parts WHERE id = " + twinID + ";") +
                Value("SELECT count(*) FROM partPins WHERE partID = " + twinID + ";"),
            "00");
  EXPECT_EQ(Log("zxADerrors2.txt"), "DELETE DIGITAL .\tanalog: diode.\tDigital: diode_d\n");
  EXPECT_EQ(MapRows(), maps);
  EXPECT_EQ(Value("SELECT * FROM Parts WHERE [Device Name] = 'diode';"), diode);
  // The digital model the maps name stays.
  EXPECT_EQ(Value("SELECT count(*) FROM SimModels WHERE id = " + nandID + ";"), "1");
}

TEST_F(ModelMapCommandsTest, TheSpecialMenuItemsRunBothCommands) {
  kettrin::CMainFrame* frame = app->Frame();
  ASSERT_NE(frame, nullptr);
  frame->RefreshCommandStates();
  const QList<QAction*> special = frame->menuBar()->findChild<QMenu*>("Special")->actions();
  QAction* generate = frame->Action(32916);
  QAction* remove = frame->Action(32918);
  ASSERT_TRUE(generate && remove);
  EXPECT_EQ(generate->text().toStdString(), "Generate Analog-Digital Model Maps");
  EXPECT_EQ(remove->text().toStdString(), "Remove redundant digital parts");
  EXPECT_TRUE(special.contains(generate) && special.contains(remove));
  ASSERT_TRUE(generate->isEnabled() && remove->isEnabled());
  generate->trigger();
  EXPECT_EQ(Value("SELECT count(*) FROM [AD Model Map] WHERE [Digital ID] = " + nandID + ";"), "2");
  remove->trigger();
  EXPECT_EQ(Value("SELECT count(*) FROM Parts WHERE id = " + twinID + ";"), "0");
  EXPECT_EQ(Log("zxADerrors2.txt"), "DELETE DIGITAL .\tanalog: diode.\tDigital: diode_d\n");
}

// Acts on the modal dialog once it is up.
void WhenMapsShown(std::function<void(kettrin::CADModelMapsDlg&)> act) {
  // A modal dialog blocks the test in its own event loop, so the actions are armed beforehand and
  // run from a timer that fires inside that loop.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dialog = dynamic_cast<kettrin::CADModelMapsDlg*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    // Stopped before act runs, since act can spin an event loop and the timer would fire a second
    // time. It is deleteLater, not delete, because this lambda is still running inside the timer's
    // own signal.
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start();
}

// Whether the row is drawn with ink between the viewport columns from and to.
bool InkBetween(QListWidget& list, int row, int from, int to) {
  // The list lays its items out after the events of the show.
  QApplication::processEvents();
  const QImage drawn = list.viewport()->grab().toImage();
  const QRect line = list.visualItemRect(list.item(row));
  // The columns count from the row's left edge, and the loop stops at the right edge of the image.
  // A gray value under 128 counts as ink, so this needs dark text on a light ground.
  for (int x = line.left() + from; x < line.left() + to && x < drawn.width(); ++x)
    for (int y = line.top(); y <= line.bottom(); ++y)
      if (qGray(drawn.pixel(x, y)) < 128) return true;
  return false;
}

// The row's text after its tab starts at the stop (dialog units): ink just after the stop,
// none between the end of the text before the tab and the stop.
void ExpectSecondColumnAtStop(QListWidget& list, int row, int stopUnits) {
  // Callers pass -1 for a line they did not find, which ends the check here before item(row) is
  // used.
  ASSERT_GE(row, 0);
  // A highlighted row has a filled background that could be taken for ink.
  list.clearSelection();
  // The delegate's margin before the first column.
  const int stop = skemora::TabStopPixels(list, {stopUnits})[0] + 3;
  const QString first = list.item(row)->text().section('\t', 0, 0);
  // With a tab stop at pixel 100 and a first text 40 wide, end is 3 + 40 + 2 = 45 and stop is 103:
  // columns 45 to 102 must be blank and 103 to 114 must hold some ink.
  const int end = 3 + list.fontMetrics().horizontalAdvance(first) + 2;
  // If the text reached the stop, the blank range would be empty and the last check would prove
  // nothing.
  ASSERT_LT(end, stop) << first.toStdString();
  EXPECT_TRUE(InkBetween(list, row, stop, stop + 12)) << "the second column at its stop";
  EXPECT_FALSE(InkBetween(list, row, end, stop)) << "nothing before the stop";
}

QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
  return lines;
}

TEST_F(ModelMapCommandsTest, TheMappingsDialogListsEachModelPairAndDeletesTheSelectedOne) {
  kettrin::CMainFrame* frame = app->Frame();
  ASSERT_NE(frame, nullptr);
  frame->Route(32916);
  // A second digital model mapped to the same analog model: a line of its own.
  kettrin::WriteADModelMap(*app, 32, 33, {});
  const std::string analog = Value("SELECT Name FROM SimModels WHERE id = 32;");
  const std::string second = Value("SELECT Name FROM SimModels WHERE id = 33;");
  const std::string nand = Value("SELECT Name FROM SimModels WHERE id = " + nandID + ";");
  // Taken after both pairs are written; the deletion is expected to take 2 rows, one for each pin
  // pair of the nand, and leave the single row for model 33.
  const std::string before = Value("SELECT count(*) FROM [AD Model Map];");
  QStringList shown, after, edits;
  WhenMapsShown([&](kettrin::CADModelMapsDlg& dialog) {
    // Replaces the handler with a recorder, so the edit and add buttons just report their two
    // names and no further dialog opens over this one.
    dialog.editMap = [&](const std::string& a, const std::string& d) {
      edits << QString::fromStdString(a + "|" + d);
    };
    shown = Lines(*dialog.List());
    {
      const QList<QListWidgetItem*> line =
          dialog.List()->findItems(QString::fromStdString(analog + "\t" + nand), Qt::MatchExactly);
      ExpectSecondColumnAtStop(*dialog.List(), line.isEmpty() ? -1 : dialog.List()->row(line[0]),
                               75);
    }
    const QList<QListWidgetItem*> found =
        dialog.List()->findItems(QString::fromStdString(analog + "\t" + nand), Qt::MatchExactly);
    // Selected here because the column check cleared the selection. Clicking c1010 then reports
    // this pair's names, while the later c1299 reports two empty ones.
    if (found.size() == 1) dialog.List()->setCurrentItem(found[0]);
    QTest::mouseClick(dialog.findChild<QPushButton*>("c1010"), Qt::LeftButton);
    // Looked up again, as pointers to items would be stale if the list had been refilled. value(0)
    // gives null, not an out-of-range access, when the line is missing.
    dialog.List()->setCurrentItem(dialog.List()->findItems(
        QString::fromStdString(analog + "\t" + nand), Qt::MatchExactly).value(0));
    QTest::mouseClick(dialog.findChild<QPushButton*>("c1135"), Qt::LeftButton);
    after = Lines(*dialog.List());
    QTest::mouseClick(dialog.findChild<QPushButton*>("c1299"), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>("c2"), Qt::LeftButton);
  });
  frame->RefreshCommandStates();
  QAction* item = frame->Action(32915);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), "Edit Analog-Digital Model maps");
  EXPECT_TRUE(frame->menuBar()->findChild<QMenu*>("Edit")->actions().contains(item));
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  const QString nandLine = QString::fromStdString(analog + "\t" + nand);
  const QString secondLine = QString::fromStdString(analog + "\t" + second);
  EXPECT_TRUE(shown.contains(nandLine)) << shown.join("|").toStdString();
  EXPECT_TRUE(shown.contains(secondLine));
  EXPECT_EQ(edits, (QStringList{QString::fromStdString(analog + "|" + nand), "|"}));
  EXPECT_FALSE(after.contains(nandLine));
  EXPECT_TRUE(after.contains(secondLine));
  EXPECT_EQ(Value("SELECT count(*) FROM [AD Model Map] WHERE [Digital ID] = " + nandID + ";"), "0");
  EXPECT_EQ(Value("SELECT count(*) FROM [AD Model Map] WHERE [Digital ID] = 33;"), "1");
  EXPECT_EQ(Value("SELECT count(*) FROM [AD Model Map];"), std::to_string(std::stoi(before) - 2));
}

QStringList Lines(const QListWidget* list) { return Lines(*list); }

// Acts once on the next modal dialog of that class to come up.
template <class Dialog>
void WhenModal(std::function<void(Dialog&)> act) {
  // The class is a parameter so that waiters for nested dialogs do not get in each other's way:
  // each one ignores modal widgets of other classes and waits for its own.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start();
}

// Three modal dialogs nest here: the map list, the edit dialog and the model chooser. Each inner
// waiter is armed inside the outer one before the click that opens its dialog, since that click
// does not return until the dialog closes.
TEST_F(ModelMapCommandsTest, AddOpensTheEmptyEditDialogWhoseSelectModelTakesTheChosenModel) {
  kettrin::CMainFrame* frame = app->Frame();
  ASSERT_NE(frame, nullptr);
  frame->Route(32916);
  const std::string analog = Value("SELECT Name FROM SimModels WHERE id = 32;");
  const std::string second = Value("SELECT Name FROM SimModels WHERE id = 33;");
  QStringList storedPins;
  for (const std::string& row : {Value("SELECT name FROM Pins WHERE parentID = 32 ORDER BY name;")})
    storedPins = QString::fromStdString(row).split('\n');
  QString title, names, pinsShown, chosenName;
  QStringList before, after;
  bool emptyOnOpen = false;
  WhenModal<kettrin::CADModelMapsDlg>([&](kettrin::CADModelMapsDlg& maps) {
    before = Lines(*maps.List());
    WhenModal<kettrin::CEditADModelMapDlg>([&](kettrin::CEditADModelMapDlg& edit) {
      title = edit.windowTitle();
      emptyOnOpen = edit.AnalogNameEdit()->text().isEmpty() &&
                    edit.DigitalNameEdit()->text().isEmpty() && !edit.AnalogModel() &&
                    !edit.DigitalModel() && edit.Pairs()->count() == 0;
      WhenModal<skemora::CSelectSimModelDlg>([&](skemora::CSelectSimModelDlg& chooser) {
        chooser.NameFilter()->setText(QString::fromStdString(analog));
        chooser.ApplyFilterButton()->click();
        const QList<QListWidgetItem*> found =
            chooser.ModelList()->findItems(QString::fromStdString(analog), Qt::MatchExactly);
        if (found.size() == 1) chooser.ModelList()->setCurrentItem(found[0]);
        chooser.SelectButton()->click();
      });
      QTest::mouseClick(edit.findChild<QPushButton*>("c1339"), Qt::LeftButton);
      chosenName = edit.AnalogNameEdit()->text();
      QStringList pins = Lines(*edit.AnalogPins());
      pins.sort();
      pinsShown = pins.join("|");
      // The choice is carried into analogName while digitalName stays empty, so the pair reads as
      // the analog name and a bare bar.
      names = QString::fromStdString(edit.analogName + "|" + edit.digitalName);
      // Written meanwhile: the list shows it once the dialog is closed, cancelled as it is.
      kettrin::WriteADModelMap(*app, 32, 33, {});
      QTest::mouseClick(edit.findChild<QPushButton*>("c2"), Qt::LeftButton);
    });
    QTest::mouseClick(maps.findChild<QPushButton*>("c1299"), Qt::LeftButton);
    after = Lines(*maps.List());
    QTest::mouseClick(maps.findChild<QPushButton*>("c2"), Qt::LeftButton);
  });
  frame->Route(32915);
  EXPECT_EQ(title, "Edit Analog To Digital Model Map");
  EXPECT_TRUE(emptyOnOpen);
  EXPECT_EQ(chosenName.toStdString(), analog);
  EXPECT_EQ(names.toStdString(), analog + "|");
  EXPECT_EQ(pinsShown, storedPins.join("|"));
  const QString secondLine = QString::fromStdString(analog + "\t" + second);
  EXPECT_FALSE(before.contains(secondLine));
  EXPECT_TRUE(after.contains(secondLine)) << after.join("|").toStdString();
}

TEST_F(ModelMapCommandsTest, TheModelChooserOfSelectModelPreviewsDescriptionAndText) {
  Sqlite(database,
         "INSERT INTO SimModels (id, Name, Description, [Internal Type]) VALUES (950, 'amp_sub', "
         "'Buffer amplifier', 35);"
         "INSERT INTO Pins (name, ord, parentID, active) VALUES ('in', 0, 950, 1), "
         "('out', 1, 950, 1);"
         "INSERT INTO SubCktText (parentID, modelText, modelName) VALUES (950, "
         "'.subckt amp_sub in out' || char(13,10) || 'E1 out 0 in 0 1' || char(13,10) || "
         "'.ends', 'amp_sub');");
  kettrin::CMainFrame* frame = app->Frame();
  ASSERT_NE(frame, nullptr);
  QString description, text, chosenName;
  WhenModal<kettrin::CADModelMapsDlg>([&](kettrin::CADModelMapsDlg& maps) {
    WhenModal<kettrin::CEditADModelMapDlg>([&](kettrin::CEditADModelMapDlg& edit) {
      WhenModal<skemora::CSelectSimModelDlg>([&](skemora::CSelectSimModelDlg& chooser) {
        chooser.NameFilter()->setText("amp_sub");
        chooser.ApplyFilterButton()->click();
        const QList<QListWidgetItem*> found =
            chooser.ModelList()->findItems("amp_sub", Qt::MatchExactly);
        if (found.size() == 1) chooser.ModelList()->setCurrentItem(found[0]);
        description = chooser.DescriptionText()->text();
        text = chooser.ModelText()->toPlainText();
        chooser.SelectButton()->click();
      });
      QTest::mouseClick(edit.findChild<QPushButton*>("c1339"), Qt::LeftButton);
      chosenName = edit.AnalogNameEdit()->text();
      QTest::mouseClick(edit.findChild<QPushButton*>("c2"), Qt::LeftButton);
    });
    QTest::mouseClick(maps.findChild<QPushButton*>("c1299"), Qt::LeftButton);
    QTest::mouseClick(maps.findChild<QPushButton*>("c2"), Qt::LeftButton);
  });
  frame->Route(32915);
  EXPECT_EQ(description.toStdString(), "Buffer amplifier");
  // Each stored CR LF shows as one newline, and the text ends with a newline that the stored one
  // lacks.
  EXPECT_EQ(text.toStdString(), ".subckt amp_sub in out\nE1 out 0 in 0 1\n.ends\n");
  EXPECT_EQ(chosenName.toStdString(), "amp_sub");
}

void Select(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  // A failed assertion here leaves this helper alone; the calling test goes on with the selection
  // unchanged.
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  list->setCurrentItem(found[0]);
}

TEST_F(ModelMapCommandsTest, TheEditDialogUnpairsPairsAndWritesOnlyOnOk) {
  kettrin::GenerateADModelMaps(*app);
  const std::string rows = MapRows();
  const std::string analog = Value("SELECT Name FROM SimModels WHERE id = 32;");
  const std::string nand = Value("SELECT Name FROM SimModels WHERE id = " + nandID + ";");
  const QString pinA = QString::fromStdString(DiodeModelPin("A"));
  const QString pinK = QString::fromStdString(DiodeModelPin("K"));
  {
    // Opened with show, not as a blocking modal dialog, so the test keeps control and drives it
    // directly without a waiter.
    kettrin::CEditADModelMapDlg dialog(*app);
    // Both names are set before show; the models and the stored pairs are expected to be loaded as
    // soon as it returns.
    dialog.analogName = analog;
    dialog.digitalName = nand;
    dialog.show();
    ASSERT_NE(dialog.AnalogModel(), nullptr);
    ASSERT_NE(dialog.DigitalModel(), nullptr);
    EXPECT_EQ(Lines(dialog.Pairs()), (QStringList{pinA + "\tA", pinK + "\tY"}));
    ExpectSecondColumnAtStop(*dialog.Pairs(), 0, 50);
    EXPECT_EQ(Lines(dialog.AnalogPins()), QStringList{});
    // Nand 7400 has a second input, B, that no pair uses.
    ASSERT_EQ(Lines(dialog.DigitalPins()).size(), 1);
    const QString freeDigital = Lines(dialog.DigitalPins())[0];
    Select(dialog.Pairs(), pinK + "\tY");
    // Unpairing puts both pins back on their free lists: analog goes from 0 to 1 and digital from
    // 1 to 2.
    QTest::mouseClick(dialog.findChild<QPushButton*>("c1316"), Qt::LeftButton);
    EXPECT_EQ(Lines(dialog.Pairs()), QStringList{pinA + "\tA"});
    ASSERT_EQ(Lines(dialog.AnalogPins()).size(), 1);
    EXPECT_TRUE(Lines(dialog.AnalogPins())[0].startsWith(pinK + ";"));
    EXPECT_EQ(Lines(dialog.DigitalPins()).size(), 2);
    // One side selected: nothing.
    dialog.DigitalPins()->clearSelection();
    Select(dialog.AnalogPins(), Lines(dialog.AnalogPins())[0]);
    dialog.DigitalPins()->setCurrentItem(nullptr);
    QTest::mouseClick(dialog.findChild<QPushButton*>("c1315"), Qt::LeftButton);
    EXPECT_EQ(Lines(dialog.Pairs()), QStringList{pinA + "\tA"});
    // Pairing the analog pin with B instead.
    Select(dialog.DigitalPins(), freeDigital);
    QTest::mouseClick(dialog.findChild<QPushButton*>("c1315"), Qt::LeftButton);
    // Free pins are listed as the name, a semicolon and more text, while a pair line holds just
    // names, so the part before the semicolon is cut out.
    const QString newPair = pinK + "\t" + freeDigital.section(';', 0, 0);
    EXPECT_EQ(Lines(dialog.Pairs()), (QStringList{pinA + "\tA", newPair}));
    // Cancelling leaves the table as it was, and the edited pair stays in the dialog object, so
    // the accept that follows has a change to write.
    dialog.reject();
    EXPECT_EQ(MapRows(), rows);
    Select(dialog.Pairs(), newPair);
    dialog.accept();
    EXPECT_EQ(Value("SELECT [Analog pin name] || '>' || [Digital pin name] FROM [AD Model Map] "
                    "WHERE [Digital ID] = " + nandID + " ORDER BY [Digital pin name];"),
              pinA.toStdString() + ">A\n" + newPair.toStdString().replace(newPair.indexOf('\t'), 1, ">"));
  }
  {
    // A name no model has: OK refuses and writes nothing.
    kettrin::CEditADModelMapDlg dialog(*app);
    dialog.analogName = "no such model";
    dialog.digitalName = nand;
    dialog.show();
    EXPECT_EQ(dialog.AnalogModel(), nullptr);
    const std::string before = MapRows();
    Messages().Clear();
    // The analog name matched no model, so accept must stop with the message and leave the table
    // alone, even though the digital side is valid.
    dialog.accept();
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Choose both models first."});
    EXPECT_EQ(MapRows(), before);
    // Typing the digital name reads that model again.
    dialog.DigitalNameEdit()->clear();
    // The letters go in one at a time, as typing does, and the text is cleared first because
    // keyClicks adds to what is there.
    QTest::keyClicks(dialog.DigitalNameEdit(), "nothing");
    EXPECT_EQ(dialog.DigitalModel(), nullptr);
    dialog.DigitalNameEdit()->clear();
    QTest::keyClicks(dialog.DigitalNameEdit(), QString::fromStdString(nand));
    EXPECT_NE(dialog.DigitalModel(), nullptr);
    // No analog model means no pairs, so all of A, B and Y are free.
    EXPECT_EQ(Lines(dialog.DigitalPins()).size(), 3);
  }
}

}  // namespace
}  // namespace kettrin_test
