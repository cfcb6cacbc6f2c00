// "Auto Map to CADSTAR" in the program as its start-up makes it, on a copy of the starter parts
// database and a CADSTAR library written by the test in the library layout: the buttons clicked
// with QTest, the questions answered by script, the rows read back with the sqlite3 tool and
// the written library compared byte for byte.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fstream>
#include <iterator>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "kettrin/AutoMapCadstarDlg.h"
#include "kettrin/CadstarAutoMap.h"
#include "kettrin/CadstarPart.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SelectDeviceDialogs.h"
#include "kettrin/SpiceTextReaders.h"

namespace kettrin_test {
namespace {

using kettrin::CAutoMapCadstarDlg;
using platform::Answer;
using platform::testing::Messages;

// Finds a control by its object name, "c" followed by the id. The result is null if there is none
// or if it is of another type than T.
template <typename T>
T* AutoMapControl(QWidget& dialog, int id) {
  return dialog.findChild<T*>(QStringLiteral("c%1").arg(id));
}

// The box gives its text with "\n" line ends, so a member holding "C9\r\n" is seen here as "C9\n".
// For a missing box the returned text makes the comparison fail instead of crashing the test.
std::string AutoMapBox(QWidget& dialog, int id) {
  auto* box = AutoMapControl<QPlainTextEdit>(dialog, id);
  return box ? box->toPlainText().toStdString() : "<no box>";
}

// A failed assertion only leaves this helper, and the test goes on. The click is handled before
// the call returns, including any modal dialog it opens, so whatever answers that dialog must be
// set up beforehand.
void AutoMapClick(QWidget& dialog, int id) {
  auto* button = AutoMapControl<QPushButton>(dialog, id);
  ASSERT_NE(button, nullptr) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

// Read in binary mode, so that the "\r\n" line ends are compared as stored. A file that cannot be
// opened gives an empty text.
std::string AutoMapFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two-pin capacitors of each kind of indicator, a three-pin part, a resistor, and two parts
// titled like starter parts.
constexpr const char* kAutoMapLibrary =
    "#Zantrax test library 1.0\r\n\r\n*FORMAT 32\r\nPARTS\r\n\r\n"
    ".CAP_0603 ;ceramic cap\r\n0603\r\n*MXP 2\r\n*VALUE 100n\r\n$S\r\nCAPACITOR\r\n1 2\r\n\r\n"
    ".C7\r\n0603\r\n*MXP 2\r\n*STM C\r\n*VALUE 10n\r\n$S\r\nX7\r\n1 2\r\n\r\n"
    ".C9\r\n0603\r\n*PNM 1=P 2=N\r\n*MXP 2\r\n*VALUE 22p\r\n@qvModelPinmap (P \"2\" N \"1\")\r\n$S\r\nX7\r\n"
    "1 2\r\n\r\n"
    ".C3P ;cap array\r\nSOT23\r\n*MXP 3\r\n$S\r\nCAP\r\n1 2 3\r\n\r\n"
    ".R5 ;resistor\r\n0805\r\n*MXP 2\r\n*STM R\r\n*VALUE 4k7\r\n$S\r\nRES\r\n1 2\r\n\r\n"
    ".Resistor\r\nAX4\r\n$S\r\nX\r\n1 2\r\n\r\n"
    ".Capacitor_generic\r\nC0805\r\n$S\r\nX\r\n1 2\r\n\r\n\r\n.END";

// Writes the test library, reads it into blocks and replaces the file chooser with one that notes
// its requests. Tests act on the dialog through Run and then check the messages, the map table,
// the blocks and the files. The blocks belong to the fixture, so what a mapping did to them can
// still be read when the dialog is gone.
class AutoMapCadstarDlgTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    Program();
    libraryPath = root / "auto.lib";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is opened for reading.
    std::ofstream(libraryPath, std::ios::binary) << kAutoMapLibrary;
    std::unique_ptr<kettrin::CStdioFile> file = kettrin::OpenStdioFile(libraryPath.string());
    ASSERT_TRUE(file);
    char stop = '\0';
    std::string echo;
    // The first line is taken off before the parts are read, because the dialog and the library
    // writer want it separately.
    header = kettrin::ReadLineStdio(*file, stop, echo);
    kettrin::ReadCadstarLibraryParts(file.get(), blocks);
    // The library text has seven parts, and the block of lines ahead of the first part makes
    // eight.
    ASSERT_EQ(blocks.size(), 8u);
    // Looks at saveAnswer when it is called, so a test can change the answer between two clicks.
    // No value stands for Cancel.
    app->textFileChooser = [this](const skemora::DatabaseFileRequest& request) {
      saveRequests.push_back(request);
      return saveAnswer;
    };
    // Drops messages from the set-up, so that tests can compare the whole list with their own.
    Messages().Clear();
  }
  // The dialog set up as the command sets it, driven by act while it is up.
  void Run(const std::function<void(CAutoMapCadstarDlg&)>& act) {
    CAutoMapCadstarDlg dialog(*app, app->MainWindow());
    dialog.m_header = header;
    dialog.m_libraryPath = libraryPath.string();
    dialog.m_pLeadingBlock = blocks[0].get();
    // The dialog gets plain pointers into blocks, starting at 1 because block 0 is the leading
    // block passed above.
    for (std::size_t i = 1; i < blocks.size(); ++i) dialog.m_parts.push_back(blocks[i].get());
    // Must come before exec(), which does not return until the dialog is closed.
    WhenDialogUp([&](QDialog&) {
      act(dialog);
      // Ends exec() even when an assertion in act failed, since that only returns from act.
      dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  }
  // For an unknown name the failure is recorded and the first block returned, so that the caller
  // still has a valid reference.
  kettrin::CCadstarPart& Block(const std::string& name) {
    for (auto& block : blocks)
      if (block->GetPartName() == name) return *block;
    ADD_FAILURE() << name;
    return *blocks.front();
  }
  // Choose Zantrax Capacitor (or Resistor) clicked, the device of that name chosen in the
  // chooser; what the chooser showed as its filter.
  struct ChooserSeen {
    std::string partName, category;
    std::vector<std::string> entries;
  };
  ChooserSeen Choose(CAutoMapCadstarDlg& dialog, int button, const std::string& device) {
    ChooserSeen seen;
    // Set up before the click below, which does not return while the chooser is open.
    WhenDialogUp([&](QDialog& up) {
      auto* chooser = dynamic_cast<kettrin::CSelectDeviceFilterDlg*>(&up);
      if (!chooser) {
        ADD_FAILURE() << "no device chooser";
        up.reject();
        return;
      }
      // The chooser's controls are named by the bare number, without the "c" that AutoMapControl
      // puts in front.
      seen.partName = up.findChild<QLineEdit*>(QString::number(kettrin::CSelectDeviceFilterDlg::kNameEdit))
                          ->text()
                          .toStdString();
      seen.category = up.findChild<QComboBox*>(QString::number(kettrin::CSelectDeviceFilterDlg::kCategoryCombo))
                          ->currentText()
                          .toStdString();
      // The filter and entries are noted before the device is looked for, so they come back even
      // if it is not offered.
      seen.entries = chooser->Entries();
      const auto at = std::find(seen.entries.begin(), seen.entries.end(), device);
      // A device that is not offered cancels the chooser. The failure then shows in the caller's
      // checks, where the choice is missing.
      if (at == seen.entries.end()) {
        up.reject();
        return;
      }
      // Relies on Entries() giving the names in the order of the list's rows.
      chooser->List()->setCurrentRow(static_cast<int>(at - seen.entries.begin()));
      PressOk(up);
    });
    AutoMapClick(dialog, button);
    return seen;
  }
  // The tool prints one line for each row with "|" between the columns, so empty pin names show as
  // "|||" after the part name. Rows of one part come in id order. The name goes into the query as
  // it is and must not contain a quote.
  std::string MapRows(const std::string& qvPart) {
    return Sqlite(database, "SELECT [eagle part name], [eagle pin name], [qv pin name], partner_name, "
                            "partner_package FROM [Eagle Pin Map] WHERE [qv part name] = '" +
                                qvPart + "' ORDER BY [eagle part name], id;");
  }

  // The library file, its first line and its blocks, as SetUp read them. Block 0 is not a part.
  fs::path libraryPath;
  std::string header;
  std::vector<std::unique_ptr<kettrin::CCadstarPart>> blocks;
  // One entry for each time the replaced file chooser was asked, cancelled or not.
  std::vector<skemora::DatabaseFileRequest> saveRequests;
  std::optional<std::string> saveAnswer;
};

TEST_F(AutoMapCadstarDlgTest, ChoosersWithoutDatabaseTellHowToOpenOne) {
  // Taken away before the dialog is made, so both buttons find no database.
  app->SetDatabase(nullptr);
  Run([&](CAutoMapCadstarDlg& dialog) {
    AutoMapClick(dialog, CAutoMapCadstarDlg::kChooseCapacitorButton);
    AutoMapClick(dialog, CAutoMapCadstarDlg::kChooseResistorButton);
    // Shows that neither click left a device chooser open on top of the dialog.
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
  });
  const std::string text = "The database is not open yet.  To browse the parts database, firstOpen the database "
                           "using 'Open Database...' in the File menu.";
  // One message for each of the two buttons.
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{text, text}));
}

TEST_F(AutoMapCadstarDlgTest, ChoosersOpenOnPassivePartsAndKeepTheChoice) {
  Run([&](CAutoMapCadstarDlg& dialog) {
    const ChooserSeen cap = Choose(dialog, CAutoMapCadstarDlg::kChooseCapacitorButton, "Capacitor_ceramic");
    // The filter the chooser opens with, before anything is chosen in it.
    EXPECT_EQ(cap.partName, "cap");
    EXPECT_EQ(cap.category, "root:passive");
    EXPECT_FALSE(cap.entries.empty());
    // The name filter works on the beginning of the name, whatever its case.
    for (const std::string& name : cap.entries) EXPECT_TRUE(platform::IStartsWith(name, "cap")) << name;
    EXPECT_EQ(AutoMapControl<QLineEdit>(dialog, CAutoMapCadstarDlg::kCapacitorNameEdit)->text(), "Capacitor_ceramic");
    // The choice has to arrive in two places: the name box the user sees and the device the
    // mapping uses.
    ASSERT_TRUE(dialog.m_pCapacitor);
    EXPECT_EQ(dialog.m_pCapacitor->deviceName, "Capacitor_ceramic");

    const ChooserSeen res = Choose(dialog, CAutoMapCadstarDlg::kChooseResistorButton, "Resistor");
    EXPECT_EQ(res.partName, "resist");
    EXPECT_EQ(res.category, "root:passive");
    EXPECT_EQ(AutoMapControl<QLineEdit>(dialog, CAutoMapCadstarDlg::kResistorNameEdit)->text(), "Resistor");

    // Cancel in the chooser keeps the earlier capacitor.
    WhenDialogUp([](QDialog& up) { up.reject(); });
    // The chooser opened by this click is cancelled, so both places must still hold the first
    // choice.
    AutoMapClick(dialog, CAutoMapCadstarDlg::kChooseCapacitorButton);
    EXPECT_EQ(AutoMapControl<QLineEdit>(dialog, CAutoMapCadstarDlg::kCapacitorNameEdit)->text(), "Capacitor_ceramic");
    ASSERT_TRUE(dialog.m_pCapacitor);
    EXPECT_EQ(dialog.m_pCapacitor->deviceName, "Capacitor_ceramic");
  });
  // Neither choosing nor cancelling brings up a message.
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(AutoMapCadstarDlgTest, MapCapacitorsWithoutChoiceChangesNothing) {
  Run([&](CAutoMapCadstarDlg& dialog) {
    dialog.m_goodMappings = "earlier\r\n";
    // Puts a known text in the box, so that a box left alone can be told from one that was
    // cleared.
    dialog.UpdateData(true);
    AutoMapClick(dialog, CAutoMapCadstarDlg::kMapCapacitorsButton);
    AutoMapClick(dialog, CAutoMapCadstarDlg::kMapResistorsButton);
    EXPECT_EQ(dialog.m_goodMappings, "earlier\r\n");
    EXPECT_EQ(AutoMapBox(dialog, CAutoMapCadstarDlg::kGoodMappingsEdit), "earlier\n");
  });
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Need to select a capacitor to map into.",
                                                          "Need to select a resistor to map into."}));
  // The starter database has no rows for this partner, so a count of 0 shows that the refused
  // commands wrote none.
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM [Eagle Pin Map] WHERE partner_name = 'cadstar';"), "0\n");
}

TEST_F(AutoMapCadstarDlgTest, MapCapacitorsByIndicators) {
  // C9's pin names and model pin map read, as a title mapping leaves them.
  Block("C9").ReadPinNames();
  Block("C9").ReadModelPinMap();
  // If the model pin map were empty, the row check at the end would prove nothing. The pin names
  // make P pin 1 and the model map makes it pin 2, so the expected "p|1" and "n|2" tell which
  // source was used.
  ASSERT_FALSE(Block("C9").m_modelPinMap.empty());
  Run([&](CAutoMapCadstarDlg& dialog) {
    Choose(dialog, CAutoMapCadstarDlg::kChooseCapacitorButton, "Capacitor_ceramic");
    // Leaves only the messages of the mapping itself for the comparison below.
    Messages().Clear();
    Messages().Script({Answer::Yes});
    AutoMapClick(dialog, CAutoMapCadstarDlg::kMapCapacitorsButton);
    // C7 is mapped too, but only after its question, and is not listed here. C9 has the same
    // symbol X7, so the Yes given for C7 lets it through without a question of its own.
    EXPECT_EQ(dialog.m_goodMappings, "CAP_0603\r\nC9\r\n");
    EXPECT_EQ(AutoMapBox(dialog, CAutoMapCadstarDlg::kGoodMappingsEdit), "CAP_0603\nC9\n");
  });
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Part C7.  1 Indicator.  Is it a capacitor?"}));
  for (const char* name : {"CAP_0603", "C7", "C9"}) EXPECT_TRUE(Block(name).m_bPinsAssigned) << name;
  // Its title says capacitor, but it has three pins and so is not mapped.
  EXPECT_FALSE(Block("C3P").m_bPinsAssigned);
  // C9's rows come from its pin names (pins assigned), not from its model pin map.
  EXPECT_EQ(MapRows("Capacitor_ceramic"),
            "C7|||cadstar|0603\nC9|p|1|cadstar|0603\nC9|n|2|cadstar|0603\nCAP_0603|||cadstar|0603\n");
}

TEST_F(AutoMapCadstarDlgTest, MapCapacitorsNoAnswerAndValueTitles) {
  Run([&](CAutoMapCadstarDlg& dialog) {
    Choose(dialog, CAutoMapCadstarDlg::kChooseCapacitorButton, "Capacitor_ceramic");
    // With the box ticked, the good mappings are listed by value, such as 100n, instead of by part
    // name.
    QTest::mouseClick(AutoMapControl<QCheckBox>(dialog, CAutoMapCadstarDlg::kUseValueCheck), Qt::LeftButton);
    Messages().Clear();
    Messages().Script({Answer::No});
    AutoMapClick(dialog, CAutoMapCadstarDlg::kMapCapacitorsButton);
    // C7 refused: its symbol is not confirmed, so C9 of the same symbol has no indicator.
    EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Part C7.  1 Indicator.  Is it a capacitor?"}));
    // Only CAP_0603 is left, shown by its value. Compare the test above, where a Yes for C7
    // brought in C9 as well.
    EXPECT_EQ(dialog.m_goodMappings, "100n\r\n");

    Choose(dialog, CAutoMapCadstarDlg::kChooseResistorButton, "Resistor");
    AutoMapClick(dialog, CAutoMapCadstarDlg::kMapResistorsButton);
    // The second mapping replaced the text of the first: 100n is gone.
    EXPECT_EQ(dialog.m_goodMappings, "4k7\r\n");
  });
  EXPECT_FALSE(Block("C7").m_bPinsAssigned);
  EXPECT_FALSE(Block("C9").m_bPinsAssigned);
  // The value titles affect only the box; the rows still carry the part names.
  EXPECT_EQ(MapRows("Capacitor_ceramic"), "CAP_0603|||cadstar|0603\n");
  EXPECT_EQ(MapRows("Resistor"), "R5|||cadstar|0805\n");
}

TEST_F(AutoMapCadstarDlgTest, MapPartsByTitleFillsTheThreeBoxes) {
  Run([&](CAutoMapCadstarDlg& dialog) {
    // Resistor: map AX4 to AXIAL-0.4; Capacitor_generic: keep its package.
    Messages().Script({Answer::Yes, Answer::No});
    AutoMapClick(dialog, CAutoMapCadstarDlg::kMapByTitleButton);
    // The Yes answer puts Resistor in both the good and the package box. The No answer puts
    // Capacitor_generic in the third box, with its own package, the database part's package and
    // the reason.
    EXPECT_EQ(dialog.m_goodMappings, "Resistor\tAX4\tAXIAL-0.4\tGood mapping\r\n");
    EXPECT_EQ(dialog.m_packageMappings, "Resistor\tAX4\tAXIAL-0.4\tGood mapping\r\n");
    EXPECT_EQ(dialog.m_needsMapping, "Capacitor_generic\tC0805\t0805\tPACKAGES DON'T CORRESPOND\r\n");
    EXPECT_EQ(AutoMapBox(dialog, CAutoMapCadstarDlg::kPackageMappingsEdit), "Resistor\tAX4\tAXIAL-0.4\tGood mapping\n");
    EXPECT_EQ(AutoMapBox(dialog, CAutoMapCadstarDlg::kNeedsMappingEdit),
              "Capacitor_generic\tC0805\t0805\tPACKAGES DON'T CORRESPOND\n");
  });
  // One question for each of the two parts whose title matched but whose package name did not.
  ASSERT_EQ(Messages().messages.size(), 2u);
  EXPECT_EQ(Messages().messages[0].text,
            "Zantrax Part Resistor \thas zx package:AXIAL-0.4\nCadstar Part Resistor \thas C* package AX4\nDo you "
            "want to map these packages?");
  // The Yes answer is also stored as an alias: AX4 now stands for AXIAL-0.4 under this partner.
  EXPECT_EQ(Sqlite(database, "SELECT p.Name FROM PackageAlias a JOIN PackageNew p ON p.id = a.packageID "
                             "WHERE a.PCB_Language = 'cadstar' AND a.Alias = 'AX4';"),
            "AXIAL-0.4\n");
  // The row keeps the library's own package name AX4, not the one it was mapped to.
  EXPECT_EQ(MapRows("Resistor"), "Resistor|||cadstar|AX4\n");
}

TEST_F(AutoMapCadstarDlgTest, StoreLibraryWritesTheMappedLibrary) {
  const fs::path out = root / "mapped.lib";
  // Set before the click, since the replaced chooser reads it at the moment it is asked.
  saveAnswer = out.string();
  Run([&](CAutoMapCadstarDlg& dialog) {
    Choose(dialog, CAutoMapCadstarDlg::kChooseResistorButton, "Resistor");
    AutoMapClick(dialog, CAutoMapCadstarDlg::kMapResistorsButton);
    AutoMapClick(dialog, CAutoMapCadstarDlg::kStoreLibraryButton);
  });
  ASSERT_EQ(saveRequests.size(), 1u);
  EXPECT_EQ(saveRequests[0].defaultExtension, "lib");
  EXPECT_EQ(saveRequests[0].initialName, libraryPath.string());
  EXPECT_EQ(saveRequests[0].filter, "library file (*.LIB)|*.LIB|All Files (*.*)|*.*||");
  EXPECT_TRUE(saveRequests[0].overwritePrompt);
  // The expected text is written from the same blocks after the dialog has changed them, so it
  // includes the lines the mapping added.
  std::vector<kettrin::CCadstarPart*> parts;
  for (std::size_t i = 1; i < blocks.size(); ++i) parts.push_back(blocks[i].get());
  const std::string bytes = AutoMapFileBytes(out);
  EXPECT_EQ(bytes, kettrin::WriteCadstarLibraryText(header, blocks[0].get(), parts, true));
  // These checks look at the bytes themselves, as the comparison above only holds the file against
  // the same writer. The new line must follow the package line of R5 directly.
  EXPECT_NE(bytes.find("\r\n.R5 ;resistor\r\n0805\r\n*SPI  (R5) "), std::string::npos);
  EXPECT_NE(bytes.find("@model (\""), std::string::npos);
  // Without this, a shorter text would make the subtraction below wrap around, and substr would
  // throw.
  ASSERT_GE(bytes.size(), 10u);
  // Three line ends of two bytes each and the four of ".END" make the ten compared.
  EXPECT_EQ(bytes.substr(bytes.size() - 10), "\r\n\r\n\r\n.END");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(AutoMapCadstarDlgTest, StoreLibraryCancelledOrUnwritable) {
  const fs::path locked = root / "locked.lib";
  std::ofstream(locked, std::ios::binary) << "old";
  // When the file could not be protected, the third attempt is left out and the expected counts
  // below drop by one.
  const bool protectedFile = ProtectFile(locked);
  Run([&](CAutoMapCadstarDlg& dialog) {
    Choose(dialog, CAutoMapCadstarDlg::kChooseResistorButton, "Resistor");
    AutoMapClick(dialog, CAutoMapCadstarDlg::kMapResistorsButton);
    // An empty answer is the user's Cancel.
    saveAnswer.reset();
    AutoMapClick(dialog, CAutoMapCadstarDlg::kStoreLibraryButton);
    // A folder cannot be written as a file.
    saveAnswer = root.string();
    AutoMapClick(dialog, CAutoMapCadstarDlg::kStoreLibraryButton);
    if (protectedFile) {
      saveAnswer = locked.string();
      AutoMapClick(dialog, CAutoMapCadstarDlg::kStoreLibraryButton);
    }
  });
  // Each click asks for a name: once for the cancelled save, once for the folder and once for the
  // locked file.
  EXPECT_EQ(saveRequests.size(), protectedFile ? 3u : 2u);
  // Cancel gives no message, so there is one fewer than there were requests.
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>(protectedFile ? 2 : 1, "File could not be opened."));
  // Holds in either case, since an unprotected file is never offered as the target.
  EXPECT_EQ(AutoMapFileBytes(locked), "old");
  // Cancel wrote nothing, but the part keeps the lines its mapping gave it.
  EXPECT_EQ(AutoMapFileBytes(libraryPath), kAutoMapLibrary);
  int index = -1;
  EXPECT_FALSE(Block("R5").GetTemplateLine(index).empty());
}

TEST_F(AutoMapCadstarDlgTest, StoreLibrarysSaveDialogOffersTheLibraryItself) {
  // The program's own Save As dialog: the library's name as it stands, not its extension
  // rewritten to the filter's ".LIB" (another file on this system).
  app->textFileChooser = nullptr;
  const fs::path out = root / "saved.lib";
  // Cancels first and saves second. Both rounds must offer the same name and folder, and the file
  // checked after the loop comes from the second.
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "cancelled");
    std::string offered, folder;
    Run([&](CAutoMapCadstarDlg& dialog) {
      // Set up before the store button is clicked, and run while the save dialog is open.
      WhenDialogUp([&](QDialog& up) {
        auto* chooser = qobject_cast<QFileDialog*>(&up);
        if (!chooser) {
          ADD_FAILURE() << "no save dialog";
          up.reject();
          return;
        }
        const QStringList selected = chooser->selectedFiles();
        // Read before anything is typed, so this is the name the program itself offered.
        offered = selected.isEmpty() ? std::string() : selected.front().toStdString();
        folder = chooser->directory().absolutePath().toStdString();
        if (!save) {
          chooser->reject();
          return;
        }
        // Another name in the name box and Return pressed, as a user saves elsewhere (set whole:
        // typed, the box's completer could offer a file of the folder to Return).
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
          ADD_FAILURE() << "no file name box";
          chooser->reject();
          return;
        }
        // The window and its name box need the focus before the name is set, for the reason given
        // further down.
        chooser->activateWindow();
        name->setFocus();
        name->setText(QString::fromStdString(out.string()));
        // A name typed into a box without the focus leaves the listed library selected, and Return
        // would then ask to replace it (the selection wins over the typed name).
        if (auto* list = chooser->findChild<QListView*>(QStringLiteral("listView")); list && list->selectionModel())
          list->selectionModel()->clearSelection();
        QTest::keyClick(name, Qt::Key_Return);
      });
      AutoMapClick(dialog, CAutoMapCadstarDlg::kStoreLibraryButton);
    });
    // Compared with the case of the extension as it is: auto.lib must not become auto.LIB.
    EXPECT_EQ(offered, libraryPath.string());
    EXPECT_EQ(folder, root.string());
  }
  // Neither the cancelled round nor the save under another name may touch the library that was
  // read.
  EXPECT_EQ(AutoMapFileBytes(libraryPath), kAutoMapLibrary);
  std::vector<kettrin::CCadstarPart*> parts;
  for (std::size_t i = 1; i < blocks.size(); ++i) parts.push_back(blocks[i].get());
  // No part was mapped here, so the saved file holds the blocks just as SetUp read them.
  EXPECT_EQ(AutoMapFileBytes(out), kettrin::WriteCadstarLibraryText(header, blocks[0].get(), parts, true));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(AutoMapCadstarDlgTest, HelpTellsWhenToStoreTheLibrary) {
  Run([&](CAutoMapCadstarDlg& dialog) {
    // The OK button exists but is hidden, and Close is the one that Return presses.
    EXPECT_FALSE(AutoMapControl<QPushButton>(dialog, CAutoMapCadstarDlg::kOkButton)->isVisible());
    EXPECT_TRUE(AutoMapControl<QPushButton>(dialog, CAutoMapCadstarDlg::kCloseButton)->isDefault());
    AutoMapClick(dialog, CAutoMapCadstarDlg::kStoreLibraryHelpButton);
  });
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "This button command is NOT needed if you are using the C* exclusively with Zantrax.\nIf you are "
                "using C* with other simulation programs, then use this command when you are done mapping "
                "individual parts.  It will store the modified parts back to the cadstar library.\nNew attribute "
                "fields will be added to mapped parts that contain mapping information."});
}

}  // namespace
}  // namespace kettrin_test
