// The package list commands and the IVEX part checks through the program's start-up on a copy of
// the starter parts database: the menu items clicked as a user does, the Open dialog answered,
// the database read back with the sqlite3 tool and the logs as bytes in the working folder.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <memory>
#include <optional>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "../../tests/Stored74LS00.h"
#include "kettrin/IvexMaps.h"
#include "kettrin/IvexPartChecks.h"
#include "kettrin/IvexPinFile.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PackageListCommands.h"
#include "kettrin/PackageListImport.h"
#include "kettrin/PartPinCheck.h"
#include "platform/WidgetTestSupport.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

// Binary mode keeps each '\n' a single byte on every platform, so the parser gets exactly the
// bytes spelled in the test. The stream closes as the function returns, which means the list is
// complete on disk before a command opens it. An existing file is overwritten.
void WriteList(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Two starter parts and one the starter lacks; the new package "SO-99" on the first.
const char* const kStarterList = "; from the PCB tool\n1 Resistor SO-99\n2 capacitor 0805\n3 NOPART DIP-8\n";

// Makes the test folder the working folder, so logs that the commands write under bare names land
// in root and can be read back there. A test writes a list, calls Run to answer the chooser and
// click the menu item, then compares log bytes, shown messages and the database. The members below
// collect what the commands asked during one test.
class PackageListCommandsTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    // The working folder belongs to the whole process, so the old one is kept for TearDown to
    // restore; otherwise later tests would start inside this test's folder.
    previousFolder = fs::current_path();
    fs::current_path(root);
    Program();
    kettrin::InstallPackageListCommands(*app);
    // The context is one shared object, so the switch is set for each test rather than relied on.
    // Tests about the notes turn it on themselves after this.
    kettrin::KettrinContext::Get().showNotes = false;
  }
  void TearDown() override {
    // The timer's callback uses this fixture and the active dialog, so it goes first, before
    // anything it could reach is taken down.
    answers.reset();
    // Commands are removed by id through a free function, so this list has to name each one
    // explicitly. It does not follow from the install call in SetUp.
    for (int id : {kettrin::kCommandImportPackageList, kettrin::kCommandCheckSuperPcbModelFile,
                   kettrin::kCommandCheckSuperPcbPackageFile, kettrin::kCommandMatchPartsToIvexParts,
                   kettrin::kCommandMatchIvexPartsToParts, kettrin::kCommandCheckAllPartPins,
                   kettrin::kCommandCheckIvexPinFile, kettrin::kCommandImportSuperPcbModels})
      kettrin::UnregisterCommand(id);
    // The process leaves root before the base class tears down, so that step does not run from
    // inside the test's own folder.
    fs::current_path(previousFolder);
    SymbolWindowTest::TearDown();
  }
  // Replaces the file chooser with one that records the request and returns the given answer;
  // nullopt acts as Cancel. The chooser must be in place before Click, because the command runs
  // within the click. A command that needs no file simply leaves asked unchanged, which is how the
  // fixed list test tells that no dialog was wanted.
  void Run(const QString& menu, int id, std::optional<fs::path> answer = std::nullopt) {
    app->openFileChooser = [this, answer](const skemora::DatabaseFileRequest& request) {
      asked.push_back(request);
      return answer ? std::optional<std::string>(answer->string()) : std::nullopt;
    };
    Click(menu, id);
  }
  std::string Db(const std::string& sql) { return Sqlite(database, sql); }
  // Gives one string to compare before and after a command: four row counts, one per line, then
  // the packages of the parts joined by commas. It notices added or removed rows and a changed
  // package, but not edits to other columns, so tests that care about those query them directly.
  std::string Counts() {
    std::string all;
    for (const char* t : {"Parts", "PackageNew", "PartPins", "Aliases"})
      all += Db(std::string("SELECT count(*) FROM ") + t + ";");
    return all + Db("SELECT group_concat(Package) FROM Parts;");
  }
  // Every Merging Conflict question from now on answered with the button (by its name); the
  // names asked about are kept in order.
  void AnswerConflicts(const char* button) {
    // Assigning a new object destroys the previous one together with its child timer. A second
    // call therefore changes the answer, as from "yesToAll" to "noToAll", instead of leaving two
    // timers competing for the same dialog.
    answers = std::make_unique<QObject>();
    auto* timer = new QTimer(answers.get());
    timer->setInterval(20);
    // A modal dialog blocks the command that opened it but runs its own event loop, so the timer
    // still ticks while the question is up. The button name is captured as a pointer and must
    // outlive the timer; the string literals passed by the tests do.
    QObject::connect(timer, &QTimer::timeout, [this, button] {
      QWidget* modal = QApplication::activeModalWidget();
      // Ticks with no dialog up, or with a different one, do nothing and wait for the next
      // interval.
      if (!modal || modal->windowTitle() != "Merging Conflict") return;
      // The name is read before the click, since the click answers the question and can end the
      // dialog that owns the label.
      conflicts.push_back(modal->findChild<QLabel*>("itemName")->text().toStdString());
      modal->findChild<QPushButton*>(button)->click();
    });
    timer->start();
  }
  // A symbol of the pins and a part on it without model, each pin on its own pad.
  void StoreDevice(const std::string& name, const std::string& symbolName, const std::vector<std::string>& pins,
                   const std::string& package = {}) {
    // Devices may share a symbol, so it is stored only the first time: the four 74-series and
    // LM324 test parts all use GATE4. The query prints the count as text, "0\n" or "1\n", hence
    // the comparison with a leading "1".
    if (!Db("SELECT count(*) FROM Symbols WHERE [symbol name] = '" + symbolName + "';").starts_with("1")) {
      auto symbol = std::make_unique<glyfedx::CSymbolTemplate>(symbolName);
      int x = 0;
      for (const std::string& pinName : pins) {
        auto pin = std::make_unique<glyfedx::CPin>(x, 0);
        pin->m_strName = pinName;
        symbol->AddObject(-1, std::move(pin));
        // Each pin gets its own position: four pins stand at x = 0, 32, 64 and 96.
        x += 32;
      }
      int symbolMode = kettrin::kSymbolEditNew;
      // A failed ASSERT leaves only this helper, not the calling test. Callers therefore check
      // HasFailure() after storing their devices.
      ASSERT_TRUE(kettrin::StoreDB(*symbol, &symbolMode)) << symbolName;
    }
    skemora::CPartTemplate part;
    part.deviceName = name;
    part.category = "Digital";
    part.packageName = package;
    part.partsPerPackage = 1;
    // The symbol is read back from the database even when it was just built above, so the part is
    // attached to the stored symbol in both cases. Ownership then moves into the part.
    auto restored =
        skemora::objectrestore::RestoreSymbolByName(skemora::CPartsDatabase::Current(), symbolName, true);
    ASSERT_TRUE(restored.found) << symbolName;
    part.SetSymbol(std::move(restored.symbol));
    int pad = 1;
    // Pads count from 1 in the order of the pins, so {"1A", "1Y", "VCC", "GND"} puts 1A on pad 1
    // and GND on pad 4.
    for (const std::string& pinName : pins) partslisttest::AddPin(part, pinName, "A", std::to_string(pad++), "");
    int mode = kettrin::kPartEditNew;
    // Cleared so that the check after Save sees only messages raised by this save. The front()
    // there is evaluated only when the assertion fails, when there is at least one text.
    Messages().Clear();
    ASSERT_TRUE(kettrin::Save(part, mode)) << name;
    ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  }
  std::string PartPackage(const std::string& name) {
    return Db("SELECT Package FROM Parts WHERE [Device Name] = '" + name + "';");
  }

  fs::path previousFolder;
  // Grows by one for each chooser request of the test and is not reset by Run, so the size checks
  // count requests over all runs so far.
  std::vector<skemora::DatabaseFileRequest> asked;
  std::unique_ptr<QObject> answers;
  // Filled by the timer of AnswerConflicts. A test that imports twice has to clear it itself
  // before the second run.
  std::vector<std::string> conflicts;
};

TEST_F(PackageListCommandsTest, CheckOfAPackageFileLogsTheStarterPartsAndChangesNothing) {
  const fs::path file = root / "list.txt";
  WriteList(file, kStarterList);
  const std::string before = Counts();
  Run("Tools", kettrin::kCommandCheckSuperPcbPackageFile, file);

  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].filter, "package file (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_EQ(asked[0].defaultExtension, "txt");
  // Names go to the two logs in list order, one per line. The lines end in CR LF although the list
  // itself uses LF, which is why the logs are compared as whole bytes.
  EXPECT_EQ(ReadWhole(root / "foundParts.txt"), "Resistor\r\ncapacitor\r\n");
  EXPECT_EQ(ReadWhole(root / "missingParts.txt"), "NOPART\r\n");
  EXPECT_EQ(Counts(), before);
  // Looks for the name itself, because Counts reports only how many packages there are.
  EXPECT_EQ(Db("SELECT count(*) FROM PackageNew WHERE Name = 'SO-99';"), "0\n");
  for (const std::string& text : Messages().Texts()) EXPECT_NE(text, kettrin::kPackagesUploaded);
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(PackageListCommandsTest, FixedListIsCheckedFromTheWorkingFolderAndKept) {
  // The first run has no parts1.txt in the working folder: the command reports this with its own
  // message and does not fall back to asking for a file. The second half writes the file and
  // repeats the run.
  Run("Tools", kettrin::kCommandCheckSuperPcbModelFile);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kFixedPackageListNotOpened});

  Messages().Clear();
  WriteList(root / "parts1.txt", kStarterList);
  const std::string before = Counts();
  Run("Tools", kettrin::kCommandCheckSuperPcbModelFile);
  EXPECT_EQ(ReadWhole(root / "foundParts.txt"), "Resistor\r\ncapacitor\r\n");
  EXPECT_EQ(ReadWhole(root / "missingParts.txt"), "NOPART\r\n");
  EXPECT_EQ(Counts(), before);
  EXPECT_TRUE(fs::exists(root / "parts1.txt"));
  for (const std::string& text : Messages().Texts()) EXPECT_NE(text, kettrin::kPackagesUploaded);
}

TEST_F(PackageListCommandsTest, ImportAddsTheNewPackageAndStoresThePartsAfterYesToAll) {
  const fs::path file = root / "list.txt";
  WriteList(file, kStarterList);
  const std::string packages = Db("SELECT count(*) FROM PackageNew;");
  int questions = 0;
  // The handler is armed before Run because the import blocks on the question. The list names two
  // known parts, so a count of one shows that "yesToAll" also settled the second.
  platform::testing::WhenModalUp("Merging Conflict", [&questions](QWidget& dialog) {
    ++questions;
    dialog.findChild<QPushButton*>("yesToAll")->click();
  });
  Run("Exchange", kettrin::kCommandImportPackageList, file);

  EXPECT_EQ(questions, 1);
  // The 0805 of capacitor comes ahead of the SO-99 of Resistor, so this ordering ignores case; by
  // byte value 'R' would sort before 'c'.
  EXPECT_EQ(Db("SELECT Package FROM Parts WHERE [Device Name] IN ('Resistor', 'capacitor') ORDER BY [Device Name];"),
            "0805\nSO-99\n");
  // Exactly one row more, for SO-99. Neither the 0805 of capacitor nor the DIP-8 of the unknown
  // part adds one.
  EXPECT_EQ(Db("SELECT count(*) FROM PackageNew;"), std::to_string(std::stoi(packages) + 1) + "\n");
  ASSERT_FALSE(Messages().Texts().empty());
  EXPECT_EQ(Messages().Texts().back(), kettrin::kPackagesUploaded);
  EXPECT_EQ(ReadWhole(root / "missingParts.txt"), "NOPART\r\n");
}

TEST_F(PackageListCommandsTest, CancelUnreadableAndEmptyListsReadNothing) {
  const fs::path empty = root / "empty.txt";
  WriteList(empty, "");
  const std::string before = Counts();
  // Both commands go through the same three cases: Cancel is silent, a file that cannot be opened
  // gives one message, and an empty file is silent again. None of them may leave a log or change
  // the database, so one snapshot serves the whole loop.
  for (int id : {kettrin::kCommandImportPackageList, kettrin::kCommandCheckSuperPcbPackageFile}) {
    const QString menu = id == kettrin::kCommandImportPackageList ? "Exchange" : "Tools";
    Messages().Clear();
    Run(menu, id, std::nullopt);
    EXPECT_TRUE(Messages().messages.empty()) << id;
    Run(menu, id, root / "no such file.txt");
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"File could not be opened."}) << id;
    Messages().Clear();
    Run(menu, id, empty);
    EXPECT_TRUE(Messages().messages.empty()) << id;
    EXPECT_FALSE(fs::exists(root / "foundParts.txt")) << id;
    EXPECT_EQ(Counts(), before) << id;
  }
}

TEST_F(PackageListCommandsTest, IvexPartChecksRunOverTheStarterParts) {
  Run("Special", kettrin::kCommandMatchPartsToIvexParts);
  const std::string missing = ReadWhole(root / kettrin::kMissingParts2LogName);
  // rfind with position 0 can match only at the very start, so this tests that the log begins with
  // its title line.
  EXPECT_EQ(missing.rfind(std::string(kettrin::kMissingParts2Title) + "\r\n", 0), 0u) << missing;
  EXPECT_NE(missing.find("Resistor\t"), std::string::npos);
  EXPECT_TRUE(Messages().messages.empty());

  // Taken after the first check has run, so the comparison covers only the second command.
  const std::string before = Counts();
  Run("Tools", kettrin::kCommandMatchIvexPartsToParts);
  EXPECT_EQ(Counts(), before);
}

TEST_F(PackageListCommandsTest, PinCheckOfTheStarterPartsWritesNoLogAndShowsNoBox) {
  // SetUp switched the notes off. They are turned on here so that a part failing validation could
  // show its box, and so that the last check can tell whether the command restored the switch.
  kettrin::KettrinContext::Get().showNotes = true;
  Run("Tools", kettrin::kCommandCheckAllPartPins);
  EXPECT_FALSE(fs::exists(root / kettrin::kBadPartsLogName));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_TRUE(kettrin::KettrinContext::Get().showNotes) << "the notes switch is given back";
}

TEST_F(PackageListCommandsTest, PinCheckListsPartsThatFailValidationAndGivesTheBoxesBack) {
  // A starter part without its symbol fails validation.
  Db("UPDATE Parts SET SymbolID = -1 WHERE [Device Name] = 'Resistor';");
  kettrin::KettrinContext::Get().showNotes = true;
  Run("Tools", kettrin::kCommandCheckAllPartPins);
  const std::string log = ReadWhole(root / kettrin::kBadPartsLogName);
  EXPECT_EQ(log, "Resistor\r\n");
  // Only the closing message appears although the notes are on: the reason why the part fails is
  // held back during the run, and the switch is on again afterwards.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kBadPartsWritten});
  EXPECT_TRUE(kettrin::KettrinContext::Get().showNotes);
}

// The list of the import: comments, a blank line, two records on one line, a part without
// package, an unknown part and a record of one word.
const char* const kImportList =
    "; comment\n\n12 74LS00 DIP14,SO14\n1 74LS04 (DIP14)\\2 LM324 SO14\n{ skipped\n9 NOPART DIP8\n7 74LS08\n3";

// Adds four devices on one symbol to the starter database. 74LS00 starts with package DIP14 and
// the other three with none, so an import that stores a package shows up as a change in Stored.
class PackageListImportCommandTest : public PackageListCommandsTest {
 protected:
  void SetUp() override {
    PackageListCommandsTest::SetUp();
    // SO14 is not inserted, so it is the package of the list that an import has to add.
    Db("INSERT INTO PackageNew (Name, nPins) VALUES ('DIP14', 14), ('DIP8', 8);");
    StoreDevice("74LS00", "GATE4", {"1A", "1Y", "VCC", "GND"}, "DIP14");
    for (const char* name : {"74LS04", "LM324", "74LS08"}) StoreDevice(name, "GATE4", {"1A", "1Y", "VCC", "GND"});
    ASSERT_FALSE(HasFailure());
    file = root / "list.txt";
    WriteList(file, kImportList);
    // Counted after the inserts above, so "one more" in the tests means one added by the import.
    packages = Db("SELECT count(*) FROM PackageNew;");
    Messages().Clear();
  }
  // One line per device in a fixed order, with an empty line for a device without package. After a
  // full import this reads "SO14\nDIP14\nSO14\n\n", the last empty line being 74LS08.
  std::string Stored() {
    std::string all;
    for (const char* name : {"74LS00", "74LS04", "LM324", "74LS08"}) all += PartPackage(name);
    return all;
  }
  fs::path file;
  std::string packages;
};

TEST_F(PackageListImportCommandTest, YesToEachQuestionStoresTheLastListedPackage) {
  AnswerConflicts("yes");
  Run("Exchange", kettrin::kCommandImportPackageList, file);

  // 74LS08 lists no package: it is not stored and nothing is asked about it.
  EXPECT_EQ(conflicts, (std::vector<std::string>{"74LS00", "74LS04", "LM324"}));
  // Traced from the list: "DIP14,SO14" gives 74LS00 its last entry, SO14. "(DIP14)" loses its
  // parentheses for 74LS04, and the backslash starts a new record, so LM324 gets SO14.
  EXPECT_EQ(Stored(), "SO14\nDIP14\nSO14\n\n");
  EXPECT_EQ(Db("SELECT count(*) FROM PackageNew WHERE Name = 'SO14';"), "1\n");
  // Two parts take SO14, yet it is added once.
  EXPECT_EQ(Db("SELECT count(*) FROM PackageNew;"), std::to_string(std::stoi(packages) + 1) + "\n");
  EXPECT_EQ(Db("SELECT count(*) FROM PackageNew WHERE Name = '';"), "0\n");
  // 74LS08 counts as found even though it lists no package and is not stored. The comment lines,
  // the blank line and the lone "3" leave no trace in either log.
  EXPECT_EQ(ReadWhole(root / "foundParts.txt"), "74LS00\r\n74LS04\r\nLM324\r\n74LS08\r\n");
  EXPECT_EQ(ReadWhole(root / "missingParts.txt"), "NOPART\r\n");
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{kettrin::kMissingPartsWritten, kettrin::kFoundPartsWritten,
                                                          kettrin::kPackagesUploaded}));
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(PackageListImportCommandTest, ToAllAnswersDecideTheRestOfTheRun) {
  AnswerConflicts("yesToAll");
  Run("Exchange", kettrin::kCommandImportPackageList, file);
  EXPECT_EQ(conflicts, std::vector<std::string>{"74LS00"});
  EXPECT_EQ(Stored(), "SO14\nDIP14\nSO14\n\n");

  // A fresh run on the parts as they were: "No To All" keeps every part, the package is added.
  Db("DELETE FROM PackageNew WHERE Name = 'SO14'; UPDATE Parts SET Package = 'DIP14' WHERE [Device Name] = '74LS00';"
     "UPDATE Parts SET Package = '' WHERE [Device Name] IN ('74LS04', 'LM324');");
  // The reset above brings back the state of SetUp, "DIP14\n\n\n\n". Without it the second run
  // would meet parts that already hold the listed packages.
  const std::string before = Stored();
  conflicts.clear();
  AnswerConflicts("noToAll");
  Run("Exchange", kettrin::kCommandImportPackageList, file);
  EXPECT_EQ(conflicts, std::vector<std::string>{"74LS00"});
  EXPECT_EQ(Stored(), before);
  // Refusing to change the parts does not stop the package itself from being added.
  EXPECT_EQ(Db("SELECT count(*) FROM PackageNew WHERE Name = 'SO14';"), "1\n");
}

TEST_F(PackageListImportCommandTest, ChecksOfTheSameListChangeNothingAndAskNothing) {
  // No question is expected here. If one came up, the timer would answer it and record its name,
  // so the test would fail on the conflicts check instead of hanging in the dialog.
  AnswerConflicts("yes");
  const std::string before = Counts() + Stored();
  Run("Tools", kettrin::kCommandCheckSuperPcbPackageFile, file);
  EXPECT_EQ(ReadWhole(root / "foundParts.txt"), "74LS00\r\n74LS04\r\nLM324\r\n74LS08\r\n");
  EXPECT_EQ(ReadWhole(root / "missingParts.txt"), "NOPART\r\n");
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{kettrin::kMissingPartsWritten, kettrin::kFoundPartsWritten}));

  // The first command's logs are removed so that the reads below can be satisfied only by the
  // second command.
  fs::remove(root / "foundParts.txt");
  fs::remove(root / "missingParts.txt");
  WriteList(root / "parts1.txt", kImportList);
  Run("Tools", kettrin::kCommandCheckSuperPcbModelFile);
  EXPECT_EQ(ReadWhole(root / "foundParts.txt"), "74LS00\r\n74LS04\r\nLM324\r\n74LS08\r\n");
  EXPECT_EQ(ReadWhole(root / "missingParts.txt"), "NOPART\r\n");
  EXPECT_TRUE(fs::exists(root / "parts1.txt"));
  EXPECT_TRUE(conflicts.empty());
  EXPECT_EQ(Counts() + Stored(), before);
  EXPECT_EQ(Db("SELECT count(*) FROM PackageNew WHERE Name = 'SO14';"), "0\n");
}

TEST_F(PackageListCommandsTest, PinFileMatchesEachPinAgainstTheFirstDeviceOfThePrefix) {
  // The starter's LM741CN would come first for the prefix LM741.
  Db("DELETE FROM Parts WHERE [Device Name] LIKE 'LM741%';");
  StoreDevice("74LS00", "GATE4", {"1A", "1Y", "VCC", "GND"});
  // Both this device and 74LS00 begin with the prefix 74LS00; the expected log names the first of
  // them on each line.
  StoreDevice("74LS00A", "GATE4", {"1A", "1Y", "VCC", "GND"});
  StoreDevice("LM741", "OPAMP3", {"IN+", "-IN", "OUT"});
  ASSERT_FALSE(HasFailure());
  const fs::path file = root / "pins.txt";
  WriteList(file,
            "74LS00 DIP14 14\n(1A) '1' 'IN'\n(vcc) '14'\n(XX) '2' 'IN' '3' '4' '5'\n(1Y) '3'\nLM741 DIP8 8\n"
            "(+IN) '3'\n(IN-) '2'\n(OUT) '6'\nNOPART SO8 8\n(A) '1'\n");
  // The lists live in the shared context and could hold names from an earlier command. The stale
  // entries must be gone after the run.
  kettrin::KettrinContext::Get().g_missingPartsList.push_back("stale");
  kettrin::KettrinContext::Get().g_foundPartsList.push_back("stale");
  const std::string before = Counts();
  Messages().Clear();
  Run("Tools", kettrin::kCommandCheckIvexPinFile, file);

  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].filter, "pin file (*.txt)|*.txt|All Files (*.*)|*.*||");
  // Seven pins of the two known devices give seven lines. "vcc" finds VCC regardless of case, and
  // a sign may stand at either end, so "+IN" finds IN+ and "IN-" finds -IN. XX has no partner and
  // gets the not-found mark, while NOPART, which matches no device, gets no line at all.
  EXPECT_EQ(ReadWhole(root / kettrin::kPinMatchesLogName),
            "74LS00\t1A\t74LS00\t1A\r\n74LS00\tvcc\t74LS00\tVCC\r\n74LS00\tXX\t**NotFound**\t\r\n"
            "74LS00\t1Y\t74LS00\t1Y\r\nLM741\t+IN\tLM741\tIN+\r\nLM741\tIN-\tLM741\t-IN\r\nLM741\tOUT\tLM741\tOUT\r\n");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kPinMatchesWritten});
  EXPECT_TRUE(kettrin::KettrinContext::Get().g_missingPartsList.empty());
  EXPECT_TRUE(kettrin::KettrinContext::Get().g_foundPartsList.empty());
  EXPECT_EQ(Counts(), before);
}

TEST_F(PackageListCommandsTest, PinFileWithoutMatchingDevicesOrUnreadableWritesNothing) {
  const fs::path file = root / "pins.txt";
  WriteList(file, "NOPART1 SO8 8\n(A) '1'\n;x\nNOPART2 SO8 8\n(B) '2' 'IN'\n");
  Run("Tools", kettrin::kCommandCheckIvexPinFile, file);
  // With no device for either prefix there is nothing to report, so neither a log nor a message is
  // produced.
  EXPECT_FALSE(fs::exists(root / kettrin::kPinMatchesLogName));
  EXPECT_TRUE(Messages().messages.empty());

  Run("Tools", kettrin::kCommandCheckIvexPinFile, root / "no such file.txt");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"File could not be opened."});
  Messages().Clear();
  Run("Tools", kettrin::kCommandCheckIvexPinFile, std::nullopt);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(fs::exists(root / kettrin::kPinMatchesLogName));
}

TEST_F(PackageListCommandsTest, ModelFileImportLogsItsWrappedSubcircuits) {
  StoreDevice("lm324", "OPAMP3", {"IN+", "-IN", "OUT"});
  ASSERT_FALSE(HasFailure());
  const fs::path file = root / "models.mod";
  // Each outer subcircuit only calls a core defined inside it. The file therefore holds four
  // .subckt lines, but the logs name just the two wrappers, in lower case: lm324 matches the
  // stored device and xy100 matches none.
  WriteList(file,
            ".subckt LM324 1 2 3\nX1 1 2 3 LM324_CORE\n.subckt lm324_core A B C\nR1 A B 1k\nR2 B C 1k\n.ends\n"
            ".ends LM324\n.subckt XY100 1 2\nX1 1 2 XY100_CORE\n.subckt xy100_core A B\nR1 A B 1k\n.ends\n"
            ".ends XY100\n");
  int defaults = 0;
  platform::testing::WhenModalUp("Defaults for New Simulation Models", [&defaults](QWidget& dialog) {
    ++defaults;
    QTest::mouseClick(ButtonTexted(dialog, "OK"), Qt::LeftButton);
  });
  Messages().Clear();
  Run("Exchange", kettrin::kCommandImportSuperPcbModels, file);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].filter, "model file (*.mod)|*.mod|All Files (*.*)|*.*||");
  // The defaults are asked once for the file, not once per model.
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(ReadWhole(root / "foundParts.txt"), "lm324\r\n");
  EXPECT_EQ(ReadWhole(root / "missingParts.txt"), "xy100\r\n");
  const std::vector<std::string> shown = Messages().Texts();
  // Searched for rather than compared as a whole list, so other messages of the import do not
  // matter here.
  EXPECT_NE(std::find(shown.begin(), shown.end(), kettrin::kMissingPartsWritten), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), kettrin::kFoundPartsWritten), shown.end());
  EXPECT_TRUE(kettrin::KettrinContext::Get().g_foundPartsList.empty());

  // Removed so that the checks at the end show that the failed open wrote no logs, not that old
  // ones were left.
  fs::remove(root / "foundParts.txt");
  fs::remove(root / "missingParts.txt");
  Messages().Clear();
  Run("Exchange", kettrin::kCommandImportSuperPcbModels, root / "no such file.mod");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"File could not be opened."});
  EXPECT_FALSE(fs::exists(root / "foundParts.txt"));
  EXPECT_FALSE(fs::exists(root / "missingParts.txt"));
}

TEST_F(PackageListCommandsTest, PinCheckListsPartsWithoutSymbolOrWithPinsOffTheirSymbol) {
  // BAD2's first section is a part on the transistor symbol (pins C, B, E) and its part pins
  // stand on the collector, so they name a symbol pin its own symbol (1, 2) lacks. That section
  // part itself, without pins, is valid.
  Db("UPDATE Parts SET [Device Name] = 'BAD1', SymbolID = -1 WHERE [Device Name] = 'Resistor';"
     "UPDATE Parts SET [Device Name] = 'BAD2', PartsPerPkg = 0 WHERE [Device Name] = 'capacitor';"
     "INSERT INTO Parts ([Device Name], SymbolID, modelID, PartsPerPkg, CategoryID) SELECT 'SECTION', SymbolID, "
     "(SELECT modelID FROM Parts WHERE [Device Name] = 'BAD2'), 1, CategoryID FROM Parts WHERE [Device Name] = "
     "'BJT_npn';"
     "INSERT INTO DevicePartMap ([Device ID], [Part ID], [Group Start], nGroups) SELECT b.id, s.id, 0, 1 FROM "
     "Parts b, Parts s WHERE b.[Device Name] = 'BAD2' AND s.[Device Name] = 'SECTION';");
  Db("UPDATE partPins SET symbolPinID = (SELECT min(ID) FROM Sym_Pins WHERE SymbolID = (SELECT SymbolID FROM "
     "Parts WHERE [Device Name] = 'BJT_npn')) WHERE partID = (SELECT id FROM Parts WHERE [Device Name] = 'BAD2');");
  // An INSERT from a SELECT that finds no matching name adds nothing and raises no error. The
  // single row proves that both BAD2 and SECTION were found before the check runs.
  ASSERT_EQ(Db("SELECT count(*) FROM DevicePartMap;"), "1\n");
  kettrin::KettrinContext::Get().showNotes = true;
  Run("Tools", kettrin::kCommandCheckAllPartPins);
  // SECTION is absent, so the fault is charged to the device that uses it and not to the section
  // part.
  EXPECT_EQ(ReadWhole(root / kettrin::kBadPartsLogName), "BAD1\r\nBAD2\r\n");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kBadPartsWritten});

  // The notes are back: validating BAD1 again tells why it fails.
  Messages().Clear();
  skemora::CPartTemplate bad1;
  ASSERT_TRUE(kettrin::RestoreByName(bad1, *kettrin::KettrinContext::Get().Sets().GetPartsSet(), "BAD1", true));
  EXPECT_FALSE(kettrin::Validate(bad1));
  EXPECT_EQ(Messages().messages.size(), 1u);
}

}  // namespace
}  // namespace kettrin_test
