// "Match CADSTAR Package Pins with Zantrax Model Pins" in the started program on a copy of the
// starter parts database: the database part restored from the file, the CADSTAR part read from a
// library text written by the test, the dialog driven with QTest while it runs modally.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "common/ExchangeSets.h"
#include "common/PartsRecordSets.h"
#include "kettrin/CadstarPart.h"
#include "kettrin/MatchCadstarPinsDlg.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"

namespace kettrin_test {
namespace {

using kettrin::CMatchCadstarPinsDlg;
using platform::testing::Messages;
using MatchRows = std::vector<std::string>;

// Used pins 2, 3, 6 and 10 (10 without a pin name), no symbol or model pin map.
constexpr const char* kMatchLibrary =
    "#Zantrax test library 1.0\r\n\r\n*FORMAT 32\r\nPARTS\r\n\r\n"
    ".LM741;opamp\r\nDIP8\r\n*PNM 2=IN- 3=IN+ 6=OUT\r\n*MXP 8\r\n$S\r\nOPAMP\r\n2 3 6 10\r\n\r\n\r\n.END";

// The rows come back in display order with their tabs kept, so one comparison checks the texts,
// their number and their order.
MatchRows MatchListRows(const QListWidget& list) {
  MatchRows rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(list.item(i)->text().toStdString());
  return rows;
}

// Selects a row the way a user does, with a mouse click on the row that has exactly this text.
// Text that is missing or occurs twice fails the test, but ASSERT leaves only this helper, and the
// calling test goes on.
void MatchClick(QListWidget& list, const std::string& text) {
  const QList<QListWidgetItem*> found = list.findItems(QString::fromStdString(text), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text;
  // A row outside the visible area has its rectangle outside the viewport, where the click would
  // miss it, so it is scrolled into view before the rectangle is asked for.
  list.scrollToItem(found.front());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
  ASSERT_EQ(list.currentItem(), found.front()) << text;
}

// Controls are found by object name, "c" followed by the id (id 12 is "c12"), and by type. EXPECT
// is used because ASSERT cannot stand in a function that returns a value; a control that is not
// found is reported with its id and comes back as null.
template <typename T>
T* MatchControl(QDialog& dialog, int id) {
  T* control = dialog.findChild<T*>(QStringLiteral("c%1").arg(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}

// The placeholder text makes the caller's comparison fail when the edit is missing, instead of
// reading through a null pointer.
std::string MatchEdit(QDialog& dialog, int id) {
  auto* edit = MatchControl<QLineEdit>(dialog, id);
  return edit ? edit->text().toStdString() : "<no edit>";
}

void MatchPress(QDialog& dialog, int id) { QTest::mouseClick(MatchControl<QPushButton>(dialog, id), Qt::LeftButton); }

// Every pin's entries, so that "nothing changed" compares the whole part.
struct PinMaps {
  // The two name maps are indexed by the pin number itself, the template pins by the number less
  // one: pin 3 has its names at [3] and its template pin at [2].
  std::vector<std::string> model, symbol;
  std::vector<std::uint16_t> templatePins;
  bool operator==(const PinMaps&) const = default;
};
// The vectors are copied, so the snapshot stays as it was while the dialog goes on editing the
// part.
PinMaps MapsOf(const kettrin::CCadstarPart& part) {
  return {part.m_modelPinMap, part.m_symbolPinMap, part.m_templatePins};
}

// The value expected in m_templatePins for a model pin name. A name the part does not have gives
// -1, which no 16-bit entry can equal, so the comparison fails instead of matching by chance.
int ModelPinOrdinal(const skemora::CPartTemplate& part, const std::string& name) {
  const skemora::CBehPin* pin = part.FindModelPin(name);
  return pin ? pin->ordinal : -1;
}

// Data passes through three stages: the library text is read into blocks, blocks[1] is copied to
// cadstar and its pin data read there, and Run copies cadstar again for each dialog. Edits
// therefore end in copy, and cadstar stays the unedited state to compare with. The part is not
// copied: what a test changes in it stays for the later runs of that test.
class MatchCadstarPinsDlgTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    Program();
    const std::string path = (root / "match.lib").string();
    // The temporary stream is closed at the end of this statement, so the text is complete on disk
    // before the file is opened for reading. Binary mode keeps the \r\n line ends as written.
    std::ofstream(path, std::ios::binary) << kMatchLibrary;
    std::unique_ptr<kettrin::CStdioFile> file = kettrin::OpenStdioFile(path);
    ASSERT_TRUE(file);
    char stop = '\0';
    std::string echo;
    // The header line is taken off first, so the parts reader starts behind it.
    kettrin::ReadLineStdio(*file, stop, echo);
    kettrin::ReadCadstarLibraryParts(file.get(), blocks);
    // The part the tests work on is the second block; this check keeps the index 1 below valid.
    ASSERT_EQ(blocks.size(), 2u);
    // What the map dialog's CADSTAR selection reads into its working copy.
    cadstar = std::make_unique<kettrin::CCadstarPart>(*blocks[1]);
    // These reads fill the copy only. The model pin map of blocks[1] stays empty, which the OK
    // test checks at its end.
    cadstar->ReadPinNames();
    cadstar->ReadModelPinMap();
    cadstar->ReadSymbolPinMap();
    cadstar->ReadPinLine(0);
    ASSERT_TRUE(kettrin::RestoreByName(part, *app->GetPartsSet(), "LM741CN", true));
    // Messages from the set-up are dropped, so a test that expects none, or exactly one, sees just
    // those of its own dialog.
    Messages().Clear();
  }
  // The dialog on the part and a copy of the CADSTAR part, as the map dialog runs it; act runs
  // while it is up and ends it. The dialog's result.
  int Run(std::function<void(CMatchCadstarPinsDlg&)> act) {
    CMatchCadstarPinsDlg dialog(part, app->MainWindow());
    // The copy is a member and not a local, because tests look at the edited part after the dialog
    // is gone. Each run replaces it, so no connection is carried over from an earlier run.
    copy = std::make_unique<kettrin::CCadstarPart>(*cadstar);
    dialog.m_pCadstarPart = copy.get();
    // This has to be registered before exec(), which does not return until the dialog has ended.
    // Capturing by reference works because act and dialog live in this frame until then.
    WhenDialogUp([&](QDialog&) {
      act(dialog);
      // An act that does not close the dialog, or leaves early on a failed ASSERT, would otherwise
      // keep exec() waiting. Such a run returns Rejected.
      if (dialog.isVisible()) dialog.reject();
    });
    return dialog.exec();
  }
  std::vector<std::unique_ptr<kettrin::CCadstarPart>> blocks;
  std::unique_ptr<kettrin::CCadstarPart> cadstar, copy;
  skemora::CPartTemplate part;
};

TEST_F(MatchCadstarPinsDlgTest, StartsWithEveryUsedPinAndThePartsPins) {
  Run([&](CMatchCadstarPinsDlg& dialog) {
    // Nothing is connected yet, so each row is the bare pin number. These rows follow the order in
    // the library text, unlike the package pins below.
    EXPECT_EQ(MatchListRows(*dialog.ConnectionList()), (MatchRows{"2", "3", "6", "10"}));
    EXPECT_EQ(dialog.ConnectionList()->currentRow(), 0);
    // Sorted by text: pin 10 before pin 2.
    EXPECT_EQ(MatchListRows(*dialog.PackagePinList()), (MatchRows{"10\t", "2\tin-", "3\tin+", "6\tout"}));
    // The middle field is the symbol pin name, which a click on the row puts into the symbol pin
    // edit.
    EXPECT_EQ(MatchListRows(*dialog.PartPinList()),
              (MatchRows{"2\t-IN\t0", "3\t+IN\t0", "4\t-VS\t0", "6\tOUT\t0", "7\t+VS\t0"}));
    EXPECT_EQ(MatchEdit(dialog, CMatchCadstarPinsDlg::kCadstarPartNameEdit), "LM741");
    EXPECT_EQ(MatchEdit(dialog, CMatchCadstarPinsDlg::kPartNameEdit), "LM741CN");
    ASSERT_NE(part.GetBehavior(), nullptr);
    EXPECT_EQ(MatchControl<QPlainTextEdit>(dialog, CMatchCadstarPinsDlg::kModelTextEdit)->toPlainText().toStdString(),
              part.GetBehavior()->GetNameAndPins());
    // The first connection row proposes the part's first short pin record.
    ASSERT_GT(part.templatePins.GetSize(), 0);
    EXPECT_EQ(MatchEdit(dialog, CMatchCadstarPinsDlg::kSymbolPinEdit), part.templatePins.GetAt(0)->m_symbolPinName);
    EXPECT_EQ(MatchEdit(dialog, CMatchCadstarPinsDlg::kBitNumberEdit), "0");
  });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MatchCadstarPinsDlgTest, AddNewConnectsAPinAndRefusesASecondUseOfItsModelPin) {
  Run([&](CMatchCadstarPinsDlg& dialog) {
    MatchClick(*dialog.PackagePinList(), "3\tin+");
    EXPECT_EQ(MatchEdit(dialog, CMatchCadstarPinsDlg::kCadstarPinEdit), "3");
    MatchClick(*dialog.PartPinList(), "3\t+IN\t0");
    EXPECT_EQ(MatchEdit(dialog, CMatchCadstarPinsDlg::kSymbolPinEdit), "+IN");
    MatchPress(dialog, CMatchCadstarPinsDlg::kAddNewButton);
    EXPECT_TRUE(Messages().messages.empty());
    ASSERT_GT(copy->m_modelPinMap.size(), 3u);
    // Both name maps get an entry for CADSTAR pin 3, although the library text supplied neither.
    EXPECT_EQ(copy->m_modelPinMap[3], "+IN");
    EXPECT_EQ(copy->m_symbolPinMap[3], "+IN");
    ASSERT_GT(copy->m_templatePins.size(), 2u);
    EXPECT_EQ(copy->m_templatePins[2], ModelPinOrdinal(part, "+IN"));
    EXPECT_EQ(MatchListRows(*dialog.ConnectionList()), (MatchRows{"2", "3\t+IN\t0", "6", "10"}));
    // The selection moves on by one from row 0, where the dialog opened. That pin 3 has row 1 as
    // well is a coincidence; the next test shows the step from the last row.
    EXPECT_EQ(dialog.ConnectionList()->currentRow(), 1);

    // The same model pin again: on another CADSTAR pin, and on the same one.
    const PinMaps before = MapsOf(*copy);
    // Pin 2 is still free and pin 3 already holds this very connection. Both are refused with the
    // same message, and the maps must stay as they were.
    for (const char* pin : {"2\tin-", "3\tin+"}) {
      Messages().Clear();
      MatchClick(*dialog.PackagePinList(), pin);
      MatchClick(*dialog.PartPinList(), "3\t+IN\t0");
      MatchPress(dialog, CMatchCadstarPinsDlg::kAddNewButton);
      EXPECT_EQ(Messages().Texts(), MatchRows{kettrin::kMatchModelPinTaken}) << pin;
      EXPECT_TRUE(MapsOf(*copy) == before) << pin;
    }
  });
}

TEST_F(MatchCadstarPinsDlgTest, AddNewOnTheLastRowGoesBackToTheFirst) {
  Run([&](CMatchCadstarPinsDlg& dialog) {
    // Makes row 3, the last of the four, the current one, so that the step after adding has no
    // next row to go to.
    MatchClick(*dialog.ConnectionList(), "10");
    MatchClick(*dialog.PackagePinList(), "10\t");
    MatchClick(*dialog.PartPinList(), "6\tOUT\t0");
    MatchPress(dialog, CMatchCadstarPinsDlg::kAddNewButton);
    EXPECT_EQ(MatchListRows(*dialog.ConnectionList()), (MatchRows{"2", "3", "6", "10\tOUT\t0"}));
    EXPECT_EQ(dialog.ConnectionList()->currentRow(), 0);
    // Pin 10 is stored at index 9, so at least ten entries are needed before it can be read.
    ASSERT_GT(copy->m_templatePins.size(), 9u);
    EXPECT_EQ(copy->m_templatePins[9], ModelPinOrdinal(part, "OUT"));
  });
}

TEST_F(MatchCadstarPinsDlgTest, RefusesPinsTheTwoPartsDoNotHave) {
  // The two pin names typed into the boxes and the one message they must bring up.
  struct Case {
    const char* cadstarPin;
    const char* symbolPin;
    const char* message;
  };
  // Pin 7 exists in the database part but is not among the CADSTAR part's used pins 2, 3, 6 and
  // 10, so it is refused. "3x" shows that the whole text has to match, not just its leading
  // digits.
  const Case cases[] = {
      {"3", "ZZ", kettrin::kMatchSymbolPinNotFound},
      {"3", "", kettrin::kMatchSymbolPinNotFound},
      {"7", "+IN", kettrin::kMatchPackagePinNotFound},
      {"", "+IN", kettrin::kMatchPackagePinNotFound},
      {"_EMPTY_", "+IN", kettrin::kMatchPackagePinNotFound},
      {"3x", "+IN", kettrin::kMatchPackagePinNotFound},
  };
  Run([&](CMatchCadstarPinsDlg& dialog) {
    const PinMaps before = MapsOf(*copy);
    for (const Case& c : cases) {
      Messages().Clear();
      // The texts are set directly, because the lists offer only pins that the parts have.
      MatchControl<QLineEdit>(dialog, CMatchCadstarPinsDlg::kCadstarPinEdit)->setText(c.cadstarPin);
      MatchControl<QLineEdit>(dialog, CMatchCadstarPinsDlg::kSymbolPinEdit)->setText(c.symbolPin);
      MatchPress(dialog, CMatchCadstarPinsDlg::kAddNewButton);
      EXPECT_EQ(Messages().Texts(), MatchRows{c.message}) << c.cadstarPin << " " << c.symbolPin;
      EXPECT_TRUE(MapsOf(*copy) == before) << c.cadstarPin << " " << c.symbolPin;
    }
  });
}

TEST_F(MatchCadstarPinsDlgTest, RemoveClearsBothEntriesOfTheRowsPin) {
  Run([&](CMatchCadstarPinsDlg& dialog) {
    MatchClick(*dialog.PackagePinList(), "2\tin-");
    MatchClick(*dialog.PartPinList(), "2\t-IN\t0");
    MatchPress(dialog, CMatchCadstarPinsDlg::kAddNewButton);
    ASSERT_EQ(MatchListRows(*dialog.ConnectionList()), (MatchRows{"2\t-IN\t0", "3", "6", "10"}));
    // Taken after the connection was made, so it already holds the template pin of pin 2 at index
    // 1.
    const std::vector<std::uint16_t> templatePins = copy->m_templatePins;
    MatchClick(*dialog.ConnectionList(), "2\t-IN\t0");
    MatchPress(dialog, CMatchCadstarPinsDlg::kRemoveButton);
    EXPECT_EQ(MatchListRows(*dialog.ConnectionList()), (MatchRows{"2", "3", "6", "10"}));
    // The entries are emptied and not erased, so the indexes of the other pins still equal their
    // pin numbers.
    EXPECT_EQ(copy->m_modelPinMap[2], "");
    EXPECT_EQ(copy->m_symbolPinMap[2], "");
    // Removing touches the two name maps only; the template pins keep the value stored when the
    // pin was connected.
    EXPECT_EQ(copy->m_templatePins, templatePins);
  });
}

// A part pin of the symbol pin named in the box but of another bit number is passed over for
// the pin whose model pin has that name.
TEST_F(MatchCadstarPinsDlgTest, BitNumberChoosesBetweenSymbolPinAndModelPin) {
  skemora::CPartPin* plus = nullptr;
  skemora::CPartPin* minus = nullptr;
  // A slot can be null, hence the test of pin before each use.
  for (skemora::CElementInList* e : part.partPins.Slots()) {
    auto* pin = static_cast<skemora::CPartPin*>(e);
    if (pin && pin->m_symbolPinName == "+IN") plus = pin;
    if (pin && pin->m_symbolPinName == "-VS") minus = pin;
  }
  ASSERT_TRUE(plus && minus);
  // After this the symbol pin +IN has bit number 3 and model pin +INX, while the pin with symbol
  // pin -VS has the model pin +IN. The pointers lead into the part itself, so the dialogs opened
  // below see the changes.
  plus->m_bitNumber = 3;
  plus->m_modelPinName = "+INX";
  minus->m_modelPinName = "+IN";
  struct Case {
    const char* bit;
    const char* model;
    const char* symbol;
  };
  // With bit 3 the pin of symbol pin +IN fits and its model pin +INX is stored. With bit 0 that
  // pin is passed over, and the one with model pin +IN is taken. The symbol entry is +IN both
  // times, not the -VS of the second pin.
  for (const Case& c : {Case{"3", "+INX", "+IN"}, Case{"0", "+IN", "+IN"}}) {
    Run([&](CMatchCadstarPinsDlg& dialog) {
      MatchClick(*dialog.PackagePinList(), "6\tout");
      // Typed in lower case on purpose: the pin is still found, and the maps get the spelling +IN.
      MatchControl<QLineEdit>(dialog, CMatchCadstarPinsDlg::kSymbolPinEdit)->setText("+in");
      MatchControl<QLineEdit>(dialog, CMatchCadstarPinsDlg::kBitNumberEdit)->setText(c.bit);
      MatchPress(dialog, CMatchCadstarPinsDlg::kAddNewButton);
      EXPECT_TRUE(Messages().messages.empty()) << c.bit;
      ASSERT_GT(copy->m_modelPinMap.size(), 6u);
      EXPECT_EQ(copy->m_modelPinMap[6], c.model) << c.bit;
      EXPECT_EQ(copy->m_symbolPinMap[6], c.symbol) << c.bit;
    });
  }
}

TEST_F(MatchCadstarPinsDlgTest, OkHandsTheEditsBackAndWaitsForABitNumberInRange) {
  const int result = Run([&](CMatchCadstarPinsDlg& dialog) {
    MatchClick(*dialog.PackagePinList(), "6\tout");
    MatchClick(*dialog.PartPinList(), "6\tOUT\t0");
    MatchPress(dialog, CMatchCadstarPinsDlg::kAddNewButton);
    // One above the upper limit: OK has to show the message and leave the dialog open. The limit
    // itself, 10000, is then accepted.
    MatchControl<QLineEdit>(dialog, CMatchCadstarPinsDlg::kBitNumberEdit)->setText("10001");
    MatchPress(dialog, CMatchCadstarPinsDlg::kOkButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Messages().Texts(), MatchRows{"Please enter an integer between 0 and 10000."});
    MatchControl<QLineEdit>(dialog, CMatchCadstarPinsDlg::kBitNumberEdit)->setText("10000");
    MatchPress(dialog, CMatchCadstarPinsDlg::kOkButton);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(result, QDialog::Accepted);
  ASSERT_GT(copy->m_modelPinMap.size(), 6u);
  EXPECT_EQ(copy->m_modelPinMap[6], "OUT");
  // The edit reached the dialog's copy and left the part it was copied from alone.
  EXPECT_FALSE(copy->IsEqual(*cadstar));

  // Starts again from an unedited copy, so pin 6 is free and can be connected once more before
  // cancelling.
  const int cancelled = Run([&](CMatchCadstarPinsDlg& dialog) {
    MatchClick(*dialog.PackagePinList(), "6\tout");
    MatchClick(*dialog.PartPinList(), "6\tOUT\t0");
    MatchPress(dialog, CMatchCadstarPinsDlg::kAddNewButton);
    MatchPress(dialog, CMatchCadstarPinsDlg::kCancelButton);
  });
  EXPECT_EQ(cancelled, QDialog::Rejected);
  EXPECT_TRUE(blocks[1]->m_modelPinMap.empty());
}

TEST_F(MatchCadstarPinsDlgTest, ShowUsedPinsKeepsBothLists) {
  Run([&](CMatchCadstarPinsDlg& dialog) {
    // The rows are kept as text, so the comparison still works if the click fills the lists anew.
    const MatchRows packagePins = MatchListRows(*dialog.PackagePinList());
    const MatchRows partPins = MatchListRows(*dialog.PartPinList());
    QTest::mouseClick(MatchControl<QCheckBox>(dialog, CMatchCadstarPinsDlg::kShowUsedPinsCheck), Qt::LeftButton);
    EXPECT_TRUE(dialog.m_bShowUsedPins);
    EXPECT_EQ(MatchListRows(*dialog.PackagePinList()), packagePins);
    EXPECT_EQ(MatchListRows(*dialog.PartPinList()), partPins);
  });
}

// Pixels of the preview frame: white between the frame's edge and the edge less 5, the symbol
// drawn only inside.
struct PreviewInk {
  int inside = 0, margin = 0;
};
// Counts the pixels that are not pure white. RGB32 gives each pixel as an opaque colour value, so
// it can be compared directly with qRgb.
PreviewInk InkOf(QWidget& frame) {
  const QImage image = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // In a frame 100 pixels wide, inner covers the columns 5 to 94 and withinEdge 1 to 98. The
  // margin is thus 1 to 4 and 95 to 98, and the outermost pixel, the frame's edge, is not counted
  // at all.
  const QRect inner = image.rect().adjusted(5, 5, -5, -5);
  const QRect withinEdge = image.rect().adjusted(1, 1, -1, -1);
  PreviewInk ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
      // Asked first because inner lies wholly within withinEdge; the other way round, the symbol
      // would be counted as margin.
      if (inner.contains(x, y))
        ++ink.inside;
      else if (withinEdge.contains(x, y))
        ++ink.margin;
    }
  return ink;
}

TEST_F(MatchCadstarPinsDlgTest, PreviewDrawsTheSymbolInsideTheFrameOnly) {
  Run([&](CMatchCadstarPinsDlg& dialog) {
    ASSERT_NE(dialog.PreviewSymbol(), nullptr);
    const PreviewInk ink = InkOf(*dialog.PreviewFrame());
    EXPECT_GT(ink.inside, 0);
    EXPECT_EQ(ink.margin, 0);
  });
  // Without a symbol the frame must stay white, which shows that the pixels counted before came
  // from the symbol and not from the frame.
  part.SetSymbol(nullptr);
  Run([&](CMatchCadstarPinsDlg& dialog) {
    EXPECT_EQ(dialog.PreviewSymbol(), nullptr);
    const PreviewInk ink = InkOf(*dialog.PreviewFrame());
    EXPECT_EQ(ink.inside, 0);
    EXPECT_EQ(ink.margin, 0);
  });
}

// The application's [matchParts] set reads the parts database the program opened; a set that no
// database was given refuses to open and tries no file of its own.
class MatchPartsSetTest : public SymbolWindowTest {};

TEST_F(MatchPartsSetTest, ReadsTheOpenedPartsDatabaseAndNoFileWithoutOne) {
  Program();
  // The doubled quote is SQL's way of writing one quote, so the library read back below is "ivex
  // O'Neil".
  Sqlite(database, "INSERT INTO matchParts ([part name], library) VALUES ('LM741', 'ivex O''Neil');");
  common::CMatchParts* set = app->Sets().GetMatchPartsSet();
  EXPECT_STREQ(set->GetClassName(), "CMatchParts");
  EXPECT_EQ(set->GetDefaultSQL(), "[matchParts]");
  ASSERT_NO_THROW(set->Open());
  std::vector<std::string> columns;
  // Names are compared in lower case, so their capitals do not matter, but their order does.
  for (const auto& column : set->GetBoundColumns()) columns.push_back(platform::AsciiLower(column.name));
  EXPECT_EQ(columns, (MatchRows{"id", "part name", "library"}));
  std::vector<std::string> rows;
  // The fields hold the current record, so they are read before MoveNext goes on.
  for (; !set->IsEOF(); set->MoveNext()) rows.push_back(set->m_part_name + "|" + set->m_library);
  set->Close();
  EXPECT_EQ(rows, MatchRows{"LM741|ivex O'Neil"});

  namespace fs = std::filesystem;
  // The working directory is listed before and after the refused Open, so that a file created by
  // it would show up.
  std::vector<fs::path> before;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) before.push_back(entry.path());
  common::CMatchParts unbound;
  EXPECT_EQ(unbound.m_ID, 0);
  EXPECT_TRUE(unbound.m_part_name.empty() && unbound.m_library.empty());
  try {
    unbound.Open();
    // Reached only if Open did not throw. An exception of another type is not caught here and
    // fails the test as well.
    ADD_FAILURE() << "opened without a database";
  } catch (const platform::db::DbError& error) {
    EXPECT_EQ(std::string(error.what()), "The database is not open.");
  }
  EXPECT_FALSE(unbound.IsOpen());
  std::vector<fs::path> after;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) after.push_back(entry.path());
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace kettrin_test
