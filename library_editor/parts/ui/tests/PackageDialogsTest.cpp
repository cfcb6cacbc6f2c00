// The package dialogs through the program's start-up on a copy of the starter parts database
// holding the test's packages: Edit Packages from the Edit menu, its Edit..., Add... and
// Delete, the Package properties dialog's aliases, Remap Pins and Choose Symbol, the Select
// Packages chooser and the alias pin matching dialog; SQL reads check the rows.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "../../../symbols/tests/SymbolStoreFixture.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TRectangle.h"
#include "kettrin/PackageDialogs.h"
#include "kettrin/PackageStore.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "kettrin/SymbolStore.h"
#include "platform/Text.h"
#include "platform/WidgetTestSupport.h"

namespace kettrin_test {
namespace {

using kettrin::CMatchAliasPinsDlg;
using kettrin::CPackageListDlg;
using kettrin::CPackagePropertiesDlg;
using kettrin::CSelectPackagesDlg;
using platform::Answer;
using platform::testing::Messages;
using platform::testing::WhenModalUp;
using skemora::CPackage;
using skemora::CPackageAlias;

// The pad names are in pin order: {"A1", "A2"} gives pin 1 the pad A1 and pin 2 the pad A2. Left
// out, the alias has no pads, so it stores no rows in Pin_remap.
std::shared_ptr<CPackageAlias> Alias(const std::string& language, const std::string& name,
                                     const std::string& library, std::vector<std::string> pads = {}) {
  auto alias = std::make_shared<CPackageAlias>();
  alias->m_pcbLanguage = language;
  alias->m_alias = name;
  alias->m_pcbLibrary = library;
  alias->SetPadList(std::move(pads));
  return alias;
}

// Takes each line's text with its tabs, so an expected alias line must hold them too: an alias
// without a library still ends in a tab, as in "SO8\tPads\t".
std::vector<std::string> Lines(const QListWidget* list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
  return lines;
}

// Gives -1 when nothing is selected and also when several lines are, so a check for a row proves
// at the same time that it is the only one. It asks for the selection and not the current row,
// because Qt keeps a current item even after clearSelection().
int SelectedRowOf(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.size() == 1 ? list->row(selected.front()) : -1;
}

// The dialogs give each control its decimal id as object name, and findChild looks for that name
// through all levels of children. A control of another type than T counts as not found. The failed
// check does not stop the test, so callers get a null pointer and must expect it.
template <typename T>
T* Control(QWidget& dialog, int id) {
  T* control = dialog.findChild<T*>(QString::number(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}

// Checks that the button can take the click first, since a disabled button ignores it and the test
// would then fail somewhere later without a hint. A failed ASSERT leaves only this helper; the
// test that called it runs on.
void Press(QWidget& dialog, int id) {
  auto* button = Control<QPushButton>(dialog, id);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible() && button->isEnabled()) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

// Works through key events, so the dialog sees the edits as it would from a user; setText() would
// not raise textEdited. Deleting the old text first means an empty text simply leaves the field
// empty, which the tests use for missing input.
void Type(QWidget& dialog, int id, const QString& text) {
  auto* edit = Control<QLineEdit>(dialog, id);
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// For a missing control the result is a null string, which compares equal to "". The test still
// fails then, because Control has already recorded the failure.
QString Text(QWidget& dialog, int id) {
  auto* edit = Control<QLineEdit>(dialog, id);
  return edit ? edit->text() : QString();
}

// Does not scroll, so the row must be in view already; ClickName is the one for long lists. The
// item's rectangle is in the coordinates of the viewport, which is why the click goes there and
// not to the list widget itself.
void ClickRow(QListWidget* list, int row, Qt::KeyboardModifiers keys = {}) {
  ASSERT_LT(row, list->count());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(list->item(row)).center());
}

// The name must match one line's whole shown text, so a name the list cuts has to be given in its
// cut form. Scrolling comes before the rectangle is read, because an item out of view lies outside
// the viewport and the click would miss it.
void ClickName(QListWidget* list, const std::string& name, Qt::KeyboardModifiers keys = {}) {
  const auto items = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << name;
  list->scrollToItem(items.front());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(items.front()).center());
}

// The preview as the symbol paints itself into the frame shrunk by 5 on each side.
QImage ExpectedPreview(const QSize& size, const glyfedx::CSymbolTemplate* symbol) {
  // The format has to be the one Grab converts to: QImage's comparison reports images of different
  // formats as unequal whatever their pixels.
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  // A new QImage starts with undefined pixels, so the fill is needed for any comparison to hold.
  // Without a symbol this plain white image is the whole result.
  painter.fillRect(image.rect(), Qt::white);
  if (symbol) {
    // A frame of 100 by 60 gives an inner rectangle of 90 by 50 starting at (5, 5). The clip keeps
    // strokes and text of the symbol out of the white border.
    const QRect inner = image.rect().adjusted(5, 5, -5, -5);
    painter.setClipRect(inner);
    kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
    // The text scale lives in the context shared by the whole program. It is set to 1.0 for this
    // drawing only and put back afterwards, or later drawing in the same run would use the changed
    // scale.
    const double scale = context.textScaleFactor;
    context.textScaleFactor = 1.0;
    const_cast<glyfedx::CSymbolTemplate*>(symbol)->DrawPreview(&painter, inner);
    context.textScaleFactor = scale;
  }
  return image;
}

// Brings the widget's grab to the format of ExpectedPreview so that the two can be compared with
// ==.
QImage Grab(QWidget* frame) { return frame->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// Each test starts with two packages that differ in their symbol: DIP8 names one that the database
// holds, NOSYM names one that it does not. The helpers nest like the windows do: OpenPackageList
// runs the list, and OpenProperties is called from within its callback to run the dialog above it.
class PackageDialogsTest : public SymbolWindowTest {
 protected:
  // The dialogs are installed on the application, so Program() has to come first. The messages are
  // cleared last: many tests compare the complete list of messages and would otherwise see those
  // left by the set-up.
  void SetUp() override {
    SymbolWindowTest::SetUp();
    Program();
    kettrin::InstallPackageDialogs(*app);
    auto opAmp = std::make_unique<glyfedx::CSymbolTemplate>("Op Amp 5-pin");
    opAmp->AddObject(-1, std::make_unique<glyfedx::TRectangle>(10, 10, 90, 70));
    opAmp->AddObject(-1, symbolstoretest::MakePin("IN+", 3, 30));
    opAmp->AddObject(-1, symbolstoretest::MakePin("OUT", 99, 40));
    int symbolMode = kettrin::kSymbolEditNew;
    ASSERT_TRUE(kettrin::Store(*opAmp, &symbolMode, opAmp->m_strName, opAmp->m_strName));
    StorePackage("DIP8", 8, "Dual in line 8", "DIP8", {});
    StorePackage("NOSYM", 2, "no symbol", "NoSuchSymbol", {});
    Messages().Clear();
  }
  // Takes away the command that OpenPackageList clicks, before the base class takes down the
  // program, so that the registration does not carry over into the next test.
  void TearDown() override {
    kettrin::UnregisterCommand(32836);
    SymbolWindowTest::TearDown();
  }
  // The aliases are added in the order given, and the tests rely on that order for the lines of
  // the alias list. A failed store ends this helper only, with the package's name in the message.
  void StorePackage(const std::string& name, int pins, const std::string& description, const std::string& symbol,
                    std::vector<std::shared_ptr<CPackageAlias>> aliases) {
    CPackage package;
    package.m_name = name;
    package.m_nPins = pins;
    package.m_description = description;
    package.m_symbolName = symbol;
    for (auto& alias : aliases) package.AddAlias(std::move(alias));
    int mode = kettrin::kPackageEditNew;
    ASSERT_TRUE(kettrin::StoreDB(package, mode)) << name;
  }
  // Strips the newlines at the end so that a single row compares with a plain string. Columns stay
  // joined by '|' and several rows by newlines, as in "QFN16|16|Quad flat, no leads"; a query
  // without rows gives an empty string.
  std::string Query(const std::string& sql) {
    std::string out = Sqlite(database, sql);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // Takes the statement from its "from" onwards and returns the count as text, so it is compared
  // with "2" and not with 2.
  std::string Count(const std::string& sql) { return Query("select count(*) " + sql + ";"); }
  // Edit > Edit Packages..., the list worked by act once it is up.
  void OpenPackageList(std::function<void(CPackageListDlg&)> act) {
    // The checks of a test sit inside the callback and would be skipped without a sound if the
    // window never came up. The flag turns that case into a failure.
    bool acted = false;
    // Has to be set up before the menu click, because the list is modal and the click returns only
    // after it has closed.
    WhenModalUp("Edit List", [&](QWidget& w) {
      act(static_cast<CPackageListDlg&>(w));
      acted = true;
      // Ends the modal loop when act has left the list open, also when an ASSERT inside act
      // returned early. After OK or reject() in act the window is hidden and this does nothing.
      if (w.isVisible()) static_cast<QDialog&>(w).reject();
    });
    Click("Edit", 32836);
    EXPECT_TRUE(acted);
  }
  // The Package properties dialog the button opens, worked by act.
  static void OpenProperties(QWidget& list, int button, std::function<void(CPackagePropertiesDlg&)> act) {
    // Same pattern as in OpenPackageList, one window higher. A dialog that act leaves open is
    // cancelled, so a change is stored only where act presses OK itself.
    bool acted = false;
    WhenModalUp("Package properties", [&](QWidget& w) {
      act(static_cast<CPackagePropertiesDlg&>(w));
      acted = true;
      if (w.isVisible()) static_cast<QDialog&>(w).reject();
    });
    Press(list, button);
    EXPECT_TRUE(acted);
  }
  static QListWidget* Names(QWidget& list) { return Control<QListWidget>(list, CPackageListDlg::kNameList); }
  static QListWidget* AliasLines(QWidget& d) { return Control<QListWidget>(d, CPackagePropertiesDlg::kAliasList); }
};

TEST_F(PackageDialogsTest, ListShowsTheSortedNamesAndPaintsTheSelectedPackagesSymbol) {
  // A row with an empty name is put in by SQL to show that the list leaves it out; the query for
  // the expected names leaves it out as well.
  Sqlite(database, "insert into PackageNew (Name, nPins) values ('', 3);");
  std::vector<std::string> stored;
  for (const std::string& line : platform::SplitLines(Query("select Name from PackageNew where Name <> '';")))
    stored.push_back(line);
  // std::sort compares by bytes, so capitals come before small letters. The list must show exactly
  // this order, not one that ignores case.
  std::sort(stored.begin(), stored.end());
  OpenPackageList([&](CPackageListDlg& d) {
    EXPECT_EQ(Lines(Names(d)), stored);
    ClickName(Names(d), "DIP8");
    QWidget* frame = Control<QWidget>(d, CPackageListDlg::kPreviewFrame);
    const QImage grab = Grab(frame);
    glyfedx::CSymbolTemplate dip8("DIP8");
    // The symbol is read from the database separately from the dialog, so the comparison also
    // shows that the dialog picked the right one.
    ASSERT_TRUE(kettrin::RestoreDBByName(dip8, "DIP8"));
    EXPECT_EQ(grab, ExpectedPreview(frame->size(), &dip8));
    // Two blank images would be equal too; some dark pixels prove that a symbol was really drawn.
    EXPECT_GT(platform::testing::DarkPixels(grab, grab.rect()), 0);
    // A symbol name that names no symbol: nothing drawn.
    ClickName(Names(d), "NOSYM");
    EXPECT_TRUE(platform::testing::OneColour(Grab(frame)));
    EXPECT_EQ(d.PreviewSymbol(), nullptr);
  });
  // The list's constructor drops empty names by itself, whatever the source of the names: {"",
  // "X"} becomes {"X"}.
  CPackageListDlg given({"", "X"}, app->MainWindow());
  EXPECT_EQ(given.m_names, std::vector<std::string>{"X"});
}

TEST_F(PackageDialogsTest, OkLetsThePackageSetGoAndCancelLeavesItAsTheListLeftIt) {
  // The set belongs to the context and not to the dialog, so its state can still be read through
  // this reference after each list has closed.
  common::CPackageNewSet& set = *kettrin::KettrinContext::Get().Sets().GetPackageSet();
  OpenPackageList([](CPackageListDlg& d) { d.reject(); });
  EXPECT_TRUE(set.IsOpen()) << "the list reads the names through the set and leaves it open";

  OpenPackageList([](CPackageListDlg& d) { PressOk(d); });
  EXPECT_FALSE(set.IsOpen());

  // The command itself, OK pressed in its list, lets the set go too.
  bool listed = false;
  WhenModalUp("Edit List", [&listed](QWidget& w) {
    listed = true;
    PressOk(static_cast<QDialog&>(w));
  });
  kettrin::EditPackages(*app);
  EXPECT_TRUE(listed);
  EXPECT_FALSE(set.IsOpen());
}

TEST_F(PackageDialogsTest, AddStoresANewPackageAndAnExistingNameIsRefusedByTheStore) {
  OpenPackageList([&](CPackageListDlg& d) {
    OpenProperties(d, CPackageListDlg::kAddButton, [&](CPackagePropertiesDlg& p) {
      EXPECT_EQ(Text(p, CPackagePropertiesDlg::kNameEdit), "");
      Type(p, CPackagePropertiesDlg::kNameEdit, "QFN16");
      Type(p, CPackagePropertiesDlg::kPinCountEdit, "16");
      Type(p, CPackagePropertiesDlg::kDescriptionEdit, "Quad flat, no leads");
      PressOk(p);
    });
    EXPECT_EQ(Names(d)->findItems("QFN16", Qt::MatchExactly).size(), 1);
    OpenProperties(d, CPackageListDlg::kAddButton, [&](CPackagePropertiesDlg& p) {
      Type(p, CPackagePropertiesDlg::kNameEdit, "DIP8");
      PressOk(p);
      // The name is judged by the store and not by the dialog: OK closes the dialog even for a
      // name already taken, and the refusal appears as a message.
      EXPECT_FALSE(p.isVisible());
    });
    EXPECT_EQ(Names(d)->findItems("DIP8", Qt::MatchExactly).size(), 1);
  });
  EXPECT_EQ(Query("select Name, nPins, Description from PackageNew where Name = 'QFN16';"),
            "QFN16|16|Quad flat, no leads");
  EXPECT_EQ(Count("from PackageNew where Name = 'DIP8'"), "1");
  // The list holds exactly one message, so storing QFN16 gave none.
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Package with requested new name DIP8 already exists.  Can't continue with save."});
}

TEST_F(PackageDialogsTest, PinCountOutsideItsRangeKeepsTheDialogOpen) {
  OpenPackageList([&](CPackageListDlg& d) {
    OpenProperties(d, CPackageListDlg::kAddButton, [&](CPackagePropertiesDlg& p) {
      Type(p, CPackagePropertiesDlg::kNameEdit, "BIG");
      // One above the upper limit, one below the lower limit, text that is no number, and an empty
      // field: all four get the same message.
      for (const char* bad : {"10001", "-1", "eight", ""}) {
        SCOPED_TRACE(bad);
        // Cleared in each round, since the check below expects exactly one message for the value
        // just tried.
        Messages().Clear();
        Type(p, CPackagePropertiesDlg::kPinCountEdit, bad);
        PressOk(p);
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Please enter an integer between 0 and 10000."});
      }
      // The upper limit itself is accepted, in the same dialog that refused four values before.
      Type(p, CPackagePropertiesDlg::kPinCountEdit, "10000");
      PressOk(p);
      EXPECT_FALSE(p.isVisible());
    });
  });
  EXPECT_EQ(Query("select nPins from PackageNew where Name = 'BIG';"), "10000");
}

TEST_F(PackageDialogsTest, EditShowsThePackageAndOkUpdatesItsRowWhileCancelChangesNothing) {
  // Reads all columns, so the check after Cancel notices a change in any of them and not only in
  // the description.
  const std::string before = Query("select * from PackageNew where Name = 'DIP8';");
  OpenPackageList([&](CPackageListDlg& d) {
    // No selection: the restore's note, no dialog.
    kettrin::KettrinContext::Get().g_errorLog.clear();
    Names(d)->clearSelection();
    Press(d, CPackageListDlg::kEditButton);
    // This failure goes to the error log and not to a message box. No window is expected here, so
    // no callback is set up and Press returns at once.
    EXPECT_EQ(kettrin::KettrinContext::Get().g_errorLog,
              std::vector<std::string>{"Can't restore package from empty name."});
    EXPECT_EQ(QApplication::activeModalWidget(), &d);

    ClickName(Names(d), "DIP8");
    OpenProperties(d, CPackageListDlg::kEditButton, [&](CPackagePropertiesDlg& p) {
      EXPECT_EQ(Text(p, CPackagePropertiesDlg::kNameEdit), "DIP8");
      EXPECT_EQ(Text(p, CPackagePropertiesDlg::kPinCountEdit), "8");
      EXPECT_EQ(Text(p, CPackagePropertiesDlg::kDescriptionEdit), "Dual in line 8");
      EXPECT_EQ(Text(p, CPackagePropertiesDlg::kSymbolNameEdit), "DIP8");
      Type(p, CPackagePropertiesDlg::kDescriptionEdit, "changed, then cancelled");
      p.reject();
    });
    EXPECT_EQ(Query("select * from PackageNew where Name = 'DIP8';"), before);
    ClickName(Names(d), "DIP8");
    OpenProperties(d, CPackageListDlg::kEditButton, [&](CPackagePropertiesDlg& p) {
      Type(p, CPackagePropertiesDlg::kDescriptionEdit, "Eight pins, 0.3 in");
      PressOk(p);
    });
  });
  EXPECT_EQ(Query("select Description, nPins, SymbolName from PackageNew where Name = 'DIP8';"),
            "Eight pins, 0.3 in|8|DIP8");
  // Still one row: OK on an edited package updates the row and does not add a second one under the
  // same name.
  EXPECT_EQ(Count("from PackageNew where Name = 'DIP8'"), "1");
}

TEST_F(PackageDialogsTest, DeleteTakesThePackageItsAliasesAndTheirPadRows) {
  // Gives two alias rows but only two pad rows, both from the first alias, because the second one
  // has no pads.
  StorePackage("SO8X", 8, "", "", {Alias("Eagle", "SO-8", "ref.lbr", {"A1", "A2"}), Alias("Pads", "SO8", "")});
  StorePackage("GONE", 2, "", "", {});
  // The id is read now, since the name no longer leads to it once the package is deleted.
  const std::string id = Query("select id from PackageNew where Name = 'SO8X';");
  // This text is a subquery that runs again with each use. Once the aliases are deleted it selects
  // nothing and a count through it would be 0 even with pad rows left behind, so the check after
  // the delete looks for pad rows without an alias instead.
  const std::string aliasIDs = "(select ID from PackageAlias where packageID = " + id + ")";
  ASSERT_EQ(Count("from PackageAlias where packageID = " + id), "2");
  ASSERT_EQ(Count("from Pin_remap where AliasID in " + aliasIDs), "2");
  // Two parts use the package, one of them with the name in small letters. The question below
  // speaks of 2 parts, so the search for users ignores case.
  Sqlite(database, "insert into Parts ([Device Name], Package) values ('U1', 'dip8'), ('U2', 'DIP8');");
  const std::string dip8 = Query("select id from PackageNew where Name = 'DIP8';");
  OpenPackageList([&](CPackageListDlg& d) {
    ClickName(Names(d), "SO8X");
    Press(d, CPackageListDlg::kDeleteButton);
    EXPECT_TRUE(Messages().Texts().empty());
    EXPECT_TRUE(Names(d)->findItems("SO8X", Qt::MatchExactly).isEmpty());
    EXPECT_EQ(Count("from PackageNew where id = " + id), "0");
    EXPECT_EQ(Count("from PackageAlias where packageID = " + id), "0");
    EXPECT_EQ(Count("from Pin_remap where AliasID not in (select ID from PackageAlias)"), "0");

    // Another connection took the row meanwhile.
    Sqlite(database, "delete from PackageNew where Name = 'GONE';");
    ClickName(Names(d), "GONE");
    Press(d, CPackageListDlg::kDeleteButton);
    // The line leaves the list although nothing was deleted, so the list agrees with the database
    // again after the message.
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't delete package GONE.  Not found in database"});
    EXPECT_TRUE(Names(d)->findItems("GONE", Qt::MatchExactly).isEmpty());

    // Used by two parts: asked; No keeps every row, Yes deletes.
    Messages().Clear();
    // The answer is laid down before the click, because the question is asked and answered while
    // Press is still running.
    Messages().Script({Answer::No});
    ClickName(Names(d), "DIP8");
    Press(d, CPackageListDlg::kDeleteButton);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Package DIP8 is used by 2 parts.  Delete it anyway?"});
    EXPECT_EQ(Count("from PackageNew where id = " + dip8), "1");
    EXPECT_EQ(Names(d)->findItems("DIP8", Qt::MatchExactly).size(), 1);
    Messages().Script({Answer::Yes});
    ClickName(Names(d), "DIP8");
    Press(d, CPackageListDlg::kDeleteButton);
    EXPECT_EQ(Count("from PackageNew where id = " + dip8), "0");
    EXPECT_TRUE(Names(d)->findItems("DIP8", Qt::MatchExactly).isEmpty());
  });
  // The parts stay as they were.
  EXPECT_EQ(Count("from Parts where Package = 'DIP8'"), "2");
}

TEST_F(PackageDialogsTest, ADeleteTheDatabaseRefusesHalfWayLeavesEveryRow) {
  // The alias needs pads: the trigger below fires for rows of Pin_remap, and without any the
  // delete would go through.
  StorePackage("SO8X", 8, "", "", {Alias("Eagle", "SO-8", "ref.lbr", {"A1", "A2"})});
  const std::string before = Query("select * from PackageNew; select * from PackageAlias; select * from Pin_remap;");
  // In SQLite raise(abort) undoes only the statement that met it; changes by earlier statements
  // stay until the transaction is rolled back. The rows are complete at the end only if the whole
  // delete runs as one transaction.
  Sqlite(database, "create trigger refuse_pad before delete on Pin_remap begin select raise(abort, 'refused'); end;");
  OpenPackageList([&](CPackageListDlg& d) {
    ClickName(Names(d), "SO8X");
    Press(d, CPackageListDlg::kDeleteButton);
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{"Couldn't delete package SO8X.  The database refused the change."});
    EXPECT_EQ(Names(d)->findItems("SO8X", Qt::MatchExactly).size(), 1);
  });
  EXPECT_EQ(Query("select * from PackageNew; select * from PackageAlias; select * from Pin_remap;"), before);
}

TEST_F(PackageDialogsTest, SelectPackagesListsCutNamesAndReturnsWholeOnesInListOrder) {
  // 60 letters, longer than the 49 the list shows. The test therefore clicks the cut name but
  // expects the whole one in the name field and in the result.
  const std::string longName(60, 'L');
  StorePackage(longName, 1, "long one", "", {});
  StorePackage("AAA", 1, "first", "", {});
  {
    CSelectPackagesDlg d(app->MainWindow());
    platform::testing::WhenShown([&](QDialog& w) {
      auto* list = Control<QListWidget>(w, CSelectPackagesDlg::kPackageList);
      EXPECT_EQ(list->findItems(QString::fromStdString(std::string(49, 'L')), Qt::MatchExactly).size(), 1);
      EXPECT_TRUE(list->findItems(QString::fromStdString(longName), Qt::MatchExactly).isEmpty());
      for (int id : {CSelectPackagesDlg::kDeleteButton, CSelectPackagesDlg::kEditButton, CSelectPackagesDlg::kNewButton})
        EXPECT_FALSE(Control<QPushButton>(w, id)->isVisible()) << id;
      // One selected: its whole name and description shown.
      ClickName(list, std::string(49, 'L'));
      EXPECT_EQ(Text(w, CSelectPackagesDlg::kNameEdit).toStdString(), longName);
      EXPECT_EQ(Control<QPlainTextEdit>(w, CSelectPackagesDlg::kDescriptionEdit)->toPlainText(), "long one");
      // Ctrl adds a line to the selection or takes it back. After these three clicks the long name
      // and DIP8 are selected, and with two lines selected the name field is empty.
      ClickName(list, "AAA", Qt::ControlModifier);
      ClickName(list, "DIP8", Qt::ControlModifier);
      ClickName(list, "AAA", Qt::ControlModifier);  // taken back: two of three
      EXPECT_EQ(Text(w, CSelectPackagesDlg::kNameEdit), "");
      ClickName(list, "AAA", Qt::ControlModifier);
      // Leaves the long name and AAA selected. The long name was clicked first, but the result
      // below has AAA first, so the order is that of the list and not of the clicks.
      ClickName(list, "DIP8", Qt::ControlModifier);
      QTest::mouseClick(Control<QPushButton>(w, 1), Qt::LeftButton);
    });
    ASSERT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(d.m_chosenNames, (std::vector<std::string>{"AAA", longName}));
    EXPECT_EQ(Control<QPushButton>(d, 1)->text(), "Select");
  }
  {
    CSelectPackagesDlg d(app->MainWindow());
    platform::testing::WhenShown([&](QDialog& w) {
      ClickName(Control<QListWidget>(w, CSelectPackagesDlg::kPackageList), "AAA");
      QTest::mouseClick(Control<QPushButton>(w, 2), Qt::LeftButton);
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_TRUE(d.m_chosenNames.empty());
    EXPECT_EQ(Control<QPushButton>(d, 2)->text(), "Close");
  }
  // Shows that the two runs above gave no message, so the one expected below comes from opening
  // the chooser without a database.
  EXPECT_TRUE(Messages().Texts().empty());
  kettrin::KettrinContext::Get().SetCurrentDatabase(nullptr);
  CSelectPackagesDlg none(app->MainWindow());
  platform::testing::WhenShown([](QDialog& w) { w.reject(); });
  none.exec();
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Open the database first"});
  EXPECT_EQ(Control<QListWidget>(none, CSelectPackagesDlg::kPackageList)->count(), 0);
}

TEST_F(PackageDialogsTest, AliasesAreListedSelectedAcceptedAddedRemovedAndStored) {
  StorePackage("SO8X", 8, "", "",
               {Alias("Eagle", " SO-8 ", "ref.lbr"), Alias("Pads", "SO8", ""), Alias("Orcad", "SOIC", "")});
  std::vector<std::string> expected;
  OpenPackageList([&](CPackageListDlg& d) {
    ClickName(Names(d), "SO8X");
    OpenProperties(d, CPackageListDlg::kEditButton, [&](CPackagePropertiesDlg& p) {
      QListWidget* list = AliasLines(p);
      EXPECT_EQ(Lines(list), (std::vector<std::string>{"SO-8\tEagle\tref.lbr", "SO8\tPads\t", "SOIC\tOrcad\t"}));
      EXPECT_EQ(SelectedRowOf(list), -1);
      ClickRow(list, 0);
      // The field keeps the blank at the front of " SO-8 " and loses the one at the end, while the
      // list line above shows the name without either.
      EXPECT_EQ(Text(p, CPackagePropertiesDlg::kAliasEdit), " SO-8");
      EXPECT_EQ(Text(p, CPackagePropertiesDlg::kLanguageEdit), "Eagle");
      EXPECT_EQ(Text(p, CPackagePropertiesDlg::kLibraryEdit), "ref.lbr");
      EXPECT_FALSE(Control<QCheckBox>(p, CPackagePropertiesDlg::kPrimaryCheck)->isChecked());

      // An empty alias is refused.
      Type(p, CPackagePropertiesDlg::kAliasEdit, "");
      Press(p, CPackagePropertiesDlg::kAcceptButton);
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Alias must be specified."});
      EXPECT_EQ(list->count(), 3);

      // Nothing selected: a fourth line and alias, selected.
      list->clearSelection();
      Type(p, CPackagePropertiesDlg::kAliasEdit, "SOP8");
      Type(p, CPackagePropertiesDlg::kLanguageEdit, "Ultiboard");
      Type(p, CPackagePropertiesDlg::kLibraryEdit, "");
      QTest::mouseClick(Control<QCheckBox>(p, CPackagePropertiesDlg::kPrimaryCheck), Qt::LeftButton);
      Press(p, CPackagePropertiesDlg::kAcceptButton);
      ASSERT_EQ(list->count(), 4);
      EXPECT_EQ(list->item(3)->text(), "SOP8\tUltiboard\t");
      EXPECT_EQ(SelectedRowOf(list), 3);
      // The line and the alias in the dialog's own package share the same index; this must stay so
      // through Accept, New and Remove, since the checks below read both by position.
      ASSERT_EQ(p.m_pPackage->Aliases().size(), 4u);
      EXPECT_TRUE(p.m_pPackage->Aliases()[3]->m_isDefault);

      // New twice, then Accept changes only the second.
      Press(p, CPackagePropertiesDlg::kNewButton);
      Press(p, CPackagePropertiesDlg::kNewButton);
      ASSERT_EQ(list->count(), 6);
      EXPECT_EQ(list->item(4)->text(), "NewAlias\tNewLanguage\t");
      EXPECT_EQ(list->item(5)->text(), "NewAlias\tNewLanguage\t");
      EXPECT_EQ(SelectedRowOf(list), 5);
      Type(p, CPackagePropertiesDlg::kAliasEdit, "SOIC8");
      // Accept writes to the selected line, which is the second new one. Only when nothing is
      // selected does it add a line, as it did for SOP8.
      Press(p, CPackagePropertiesDlg::kAcceptButton);
      EXPECT_EQ(list->item(4)->text(), "NewAlias\tNewLanguage\t");
      EXPECT_EQ(list->item(5)->text(), "SOIC8\tNewLanguage\t");
      EXPECT_EQ(p.m_pPackage->Aliases()[4]->m_alias, "NewAlias");
      EXPECT_EQ(p.m_pPackage->Aliases()[5]->m_alias, "SOIC8");

      // Remove on the first.
      ClickRow(list, 0);
      Press(p, CPackagePropertiesDlg::kRemoveButton);
      EXPECT_EQ(list->count(), 5);
      EXPECT_EQ(list->item(0)->text(), "SO8\tPads\t");
      EXPECT_EQ(p.m_pPackage->Aliases().size(), 5u);
      // Taken before OK closes the dialog; it is compared with the stored rows further down.
      expected = Lines(list);
      PressOk(p);
    });
  });
  const std::string id = Query("select id from PackageNew where Name = 'SO8X';");
  std::vector<std::string> rows;
  for (const std::string& row : platform::SplitLines(
           Query("select Alias, PCB_Language from PackageAlias where packageID = " + id + " order by ID;"))) {
    const auto bar = row.find('|');
    // Turns "SO8|Pads" into "SO8\tPads\t", the form of a list line. This works without reading the
    // library because the only alias that has one, SO-8, was removed above. Reading by ID also
    // checks that the aliases were stored in list order.
    rows.push_back(row.substr(0, bar) + "\t" + row.substr(bar + 1) + "\t");
  }
  EXPECT_EQ(rows, expected);
  // The primary box ticked for SOP8 ends up as confidence 1 in its row.
  EXPECT_EQ(Query("select confidence from PackageAlias where Alias = 'SOP8';"), "1");
}

TEST_F(PackageDialogsTest, RemapPinsMatchesTheSelectedAliasForTheTypedPinCount) {
  OpenPackageList([&](CPackageListDlg& d) {
    OpenProperties(d, CPackageListDlg::kAddButton, [&](CPackagePropertiesDlg& p) {
      Type(p, CPackagePropertiesDlg::kNameEdit, "DIL4PKG");
      Type(p, CPackagePropertiesDlg::kPinCountEdit, "4");
      // No alias selected: nothing opens.
      Press(p, CPackagePropertiesDlg::kRemapPinsButton);
      EXPECT_EQ(QApplication::activeModalWidget(), &p);

      Type(p, CPackagePropertiesDlg::kAliasEdit, "DIL 4");
      Type(p, CPackagePropertiesDlg::kLanguageEdit, "Eagle");
      Type(p, CPackagePropertiesDlg::kLibraryEdit, "dil.lbr");
      Press(p, CPackagePropertiesDlg::kAcceptButton);
      // Accept leaves the new alias selected, and Remap Pins needs that, as the press without a
      // selection above showed.
      ASSERT_EQ(SelectedRowOf(AliasLines(p)), 0);
      bool matched = false;
      WhenModalUp("Match Package Pins to Package Alias Pins", [&](QWidget& m) {
        EXPECT_EQ(Text(m, CMatchAliasPinsDlg::kPackageNameEdit), "DIL4PKG");
        EXPECT_EQ(Text(m, CMatchAliasPinsDlg::kAliasNameEdit), "DIL 4");
        EXPECT_EQ(Text(m, CMatchAliasPinsDlg::kLanguageEdit), "Eagle");
        EXPECT_EQ(Text(m, CMatchAliasPinsDlg::kLibraryEdit), "dil.lbr");
        auto* pins = Control<QListWidget>(m, CMatchAliasPinsDlg::kPinList);
        // Four lines although the package has never been stored: the count comes from the field as
        // typed. A pin without a pad shows "-".
        EXPECT_EQ(Lines(pins), (std::vector<std::string>{"1\t-", "2\t-", "3\t-", "4\t-"}));
        // One click is enough for all four pads, since each Return stores the pad and moves on to
        // the next pin.
        ClickRow(pins, 0);
        for (const char* pad : {"P1", "P2", "P3", "P4"}) {
          Type(m, CMatchAliasPinsDlg::kAliasPinEdit, pad);
          QTest::keyClick(Control<QLineEdit>(m, CMatchAliasPinsDlg::kAliasPinEdit), Qt::Key_Return);
        }
        PressOk(static_cast<QDialog&>(m));
        matched = true;
      });
      Press(p, CPackagePropertiesDlg::kRemapPinsButton);
      EXPECT_TRUE(matched);
      // The pads are in the dialog's package as soon as the matching dialog closes with OK; they
      // reach the database only with the OK of the properties dialog.
      EXPECT_EQ(p.m_pPackage->Aliases()[0]->m_remapPins, (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
      PressOk(p);
    });
  });
  CPackage stored;
  ASSERT_TRUE(kettrin::RestoreDB(stored, "DIL4PKG"));
  ASSERT_EQ(stored.Aliases().size(), 1u);
  EXPECT_EQ(stored.Aliases()[0]->m_remapPins, (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
  EXPECT_EQ(Count("from Pin_remap where AliasID = (select ID from PackageAlias where Alias = 'DIL 4')"), "4");
  // The schematic control's package restore reads the same alias and pads for every pin.
  CPackage theirs;
  ASSERT_TRUE(theirs.RestoreByName("DIL4PKG"));
  ASSERT_EQ(theirs.Aliases().size(), 1u);
  EXPECT_FALSE(theirs.Aliases()[0]->Differs(*stored.Aliases()[0]));
  // Pins count from 1 and are passed as text: pin 3 must give "P3". Language, alias and library
  // together name the alias to read.
  for (int pin = 1; pin <= 4; ++pin)
    EXPECT_EQ(theirs.RemapPadName("Eagle", std::to_string(pin), "DIL 4", "dil.lbr"), "P" + std::to_string(pin));
}

TEST_F(PackageDialogsTest, ChooseSymbolSetsTheNameAndTheSymbolIdAndThePreviewPaintsIt) {
  const std::string opAmpID = Query("select id from Symbols where [symbol name] = 'Op Amp 5-pin';");
  OpenPackageList([&](CPackageListDlg& d) {
    ClickName(Names(d), "NOSYM");
    OpenProperties(d, CPackageListDlg::kEditButton, [&](CPackagePropertiesDlg& p) {
      QWidget* frame = Control<QWidget>(p, CPackagePropertiesDlg::kPreviewFrame);
      EXPECT_TRUE(platform::testing::OneColour(Grab(frame)));
      bool chose = false;
      // Set up before the button is pressed, since the chooser is modal and Press returns only
      // after it has closed.
      WhenModalUp("Select Symbol", [&](QWidget& s) {
        ClickName(Control<QListWidget>(s, kettrin::CSymbolSelectDlg::kSymbolList), "Op Amp 5-pin");
        QTest::mouseClick(Control<QPushButton>(s, 1), Qt::LeftButton);
        chose = true;
      });
      Press(p, CPackagePropertiesDlg::kChooseSymbolButton);
      EXPECT_TRUE(chose);
      EXPECT_EQ(Text(p, CPackagePropertiesDlg::kSymbolNameEdit), "Op Amp 5-pin");
      // The id must follow the name at once and not only when the package is stored; it is
      // compared as text because the query gives text.
      EXPECT_EQ(std::to_string(p.m_pPackage->m_symbolID), opAmpID);
      glyfedx::CSymbolTemplate opAmp("Op Amp 5-pin");
      ASSERT_TRUE(kettrin::RestoreDBByName(opAmp, "Op Amp 5-pin"));
      const QImage grab = Grab(frame);
      EXPECT_EQ(grab, ExpectedPreview(frame->size(), &opAmp));
      EXPECT_FALSE(platform::testing::OneColour(grab));
      PressOk(p);
    });
  });
  EXPECT_EQ(Query("select SymbolID, SymbolName from PackageNew where Name = 'NOSYM';"), opAmpID + "|Op Amp 5-pin");
}

TEST_F(PackageDialogsTest, ChooseSymbolGoesThroughTheApplicationsChooserWhenOneIsSet) {
  std::vector<std::string> asked;
  // With this function set, the button calls it instead of opening the Select Symbol window. It
  // gets the current symbol name and, on success, puts the new name and the restored symbol into
  // its arguments and returns true.
  kettrin::KettrinContext::Get().chooseSymbol = [&](std::string& name, std::unique_ptr<glyfedx::CSymbolTemplate>& chosen,
                                                     QWidget* parent) {
    // Notes the name passed in and, by the window title, whether the properties dialog is the
    // parent. The check on this list also proves that the function ran exactly once.
    asked.push_back(name + (parent && parent->windowTitle() == "Package properties" ? " from the dialog" : ""));
    chosen = std::make_unique<glyfedx::CSymbolTemplate>("DIP8");
    if (!kettrin::RestoreDBByName(*chosen, "DIP8")) return false;
    name = "DIP8";
    return true;
  };
  OpenPackageList([&](CPackageListDlg& d) {
    ClickName(Names(d), "NOSYM");
    OpenProperties(d, CPackageListDlg::kEditButton, [&](CPackagePropertiesDlg& p) {
      Press(p, CPackagePropertiesDlg::kChooseSymbolButton);
      EXPECT_EQ(Text(p, CPackagePropertiesDlg::kSymbolNameEdit), "DIP8");
      PressOk(p);
    });
  });
  EXPECT_EQ(asked, std::vector<std::string>{"NoSuchSymbol from the dialog"});
  EXPECT_EQ(Query("select SymbolID, SymbolName from PackageNew where Name = 'NOSYM';"),
            Query("select id from Symbols where [symbol name] = 'DIP8';") + "|DIP8");
}

// The matching dialog on its own over an alias with the pads A1 and A2.
class MatchAliasPinsTest : public PackageDialogsTest {
 protected:
  // The dialog works on the fixture's alias through a plain pointer, so a test can look at the
  // alias while the dialog is open and after it has closed. Alias and pin count are set before
  // exec(), because the lines are made from them.
  void Run(int pins, std::function<void(CMatchAliasPinsDlg&)> act) {
    CMatchAliasPinsDlg d(app->MainWindow());
    d.m_pAlias = alias.get();
    d.m_nPins = pins;
    platform::testing::WhenShown([&](QDialog& w) {
      act(static_cast<CMatchAliasPinsDlg&>(w));
      if (w.isVisible()) w.reject();
    });
    d.exec();
  }
  // Stores the name for the selected line and moves the selection on, so calls in a row fill pins
  // in order. A line must be selected first, or the name is not stored.
  static void Enter(CMatchAliasPinsDlg& d, const QString& text) {
    Type(d, CMatchAliasPinsDlg::kAliasPinEdit, text);
    QTest::keyClick(Control<QLineEdit>(d, CMatchAliasPinsDlg::kAliasPinEdit), Qt::Key_Return);
  }
  // Made afresh for each test, since the framework builds a new fixture object every time; names
  // stored by one test do not reach the next.
  std::shared_ptr<CPackageAlias> alias = Alias("Eagle", "DIL4", "", {"A1", "A2"});
};

TEST_F(MatchAliasPinsTest, LinesAcceptAndTheWrapToTheFirstLine) {
  Run(4, [&](CMatchAliasPinsDlg& d) {
    QListWidget* list = d.PinList();
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"1\tA1", "2\tA2", "3\t-", "4\t-"}));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // Row 2 counts from 0 and stands for pin 3.
    ClickRow(list, 2);
    EXPECT_EQ(Control<QLabel>(d, CMatchAliasPinsDlg::kPinNumberText)->text(), "3");
    Enter(d, "B7");
    // The list of pads grows from two to three with the name for pin 3; pin 4 gets no entry until
    // it is accepted itself.
    EXPECT_EQ(alias->m_remapPins, (std::vector<std::string>{"A1", "A2", "B7"}));
    // The map goes the other way from m_remapPins, from pad name to pin number as text, and has to
    // be kept in step: B7 is at index 2 there and leads to "3" here.
    const auto b7 = alias->m_padMap.find("B7");
    EXPECT_TRUE(b7 != alias->m_padMap.end() && b7->second == "3");
    EXPECT_EQ(SelectedRowOf(list), 3);
    EXPECT_EQ(Text(d, CMatchAliasPinsDlg::kAliasPinEdit), "-");
    EXPECT_EQ(d.focusWidget(), Control<QLineEdit>(d, CMatchAliasPinsDlg::kAliasPinEdit));
    // Line 4 of 4 wraps to line 1; the "-" shown is stored as it stands.
    QTest::mouseClick(Control<QPushButton>(d, CMatchAliasPinsDlg::kAcceptButton), Qt::LeftButton);
    EXPECT_EQ(alias->m_remapPins, (std::vector<std::string>{"A1", "A2", "B7", "-"}));
    EXPECT_EQ(SelectedRowOf(list), 0);
    EXPECT_EQ(Text(d, CMatchAliasPinsDlg::kAliasPinEdit), "A1");
    // The click gave the button the focus; the next pin's edit takes it back.
    EXPECT_EQ(d.focusWidget(), Control<QLineEdit>(d, CMatchAliasPinsDlg::kAliasPinEdit));
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"1\tA1", "2\tA2", "3\tB7", "4\t-"}));
    // The shown name is selected: what is typed next replaces it.
    QTest::keyClicks(Control<QLineEdit>(d, CMatchAliasPinsDlg::kAliasPinEdit), "C1");
    QTest::keyClick(Control<QLineEdit>(d, CMatchAliasPinsDlg::kAliasPinEdit), Qt::Key_Return);
    EXPECT_EQ(alias->m_remapPins.front(), "C1");
    ClickRow(list, 0);
    Enter(d, "A1");
    // No selection: nothing stored, the first line selected.
    list->clearSelection();
    Type(d, CMatchAliasPinsDlg::kAliasPinEdit, "ZZ");
    QTest::mouseClick(Control<QPushButton>(d, CMatchAliasPinsDlg::kAcceptButton), Qt::LeftButton);
    EXPECT_EQ(alias->m_remapPins, (std::vector<std::string>{"A1", "A2", "B7", "-"}));
    EXPECT_EQ(SelectedRowOf(list), 0);
  });
}

TEST_F(MatchAliasPinsTest, NoPinsGiveAnEmptyListAndCancelKeepsAcceptedNames) {
  Run(0, [&](CMatchAliasPinsDlg& d) {
    EXPECT_EQ(d.PinList()->count(), 0);
    QTest::mouseClick(Control<QPushButton>(d, CMatchAliasPinsDlg::kAcceptButton), Qt::LeftButton);
    EXPECT_EQ(d.PinList()->count(), 0);
  });
  // With 0 pins there is no line to accept, and the two pads the alias already had stay in place.
  EXPECT_EQ(alias->m_remapPins, (std::vector<std::string>{"A1", "A2"}));
  Run(3, [&](CMatchAliasPinsDlg& d) {
    ClickRow(d.PinList(), 0);
    Enter(d, "X1");
    Enter(d, "X2");
    // Button 2 is the dialog's Cancel. It does not take back X1 and X2, because each Return wrote
    // straight into the alias.
    QTest::mouseClick(Control<QPushButton>(d, 2), Qt::LeftButton);
  });
  // Two names for three pins: the third was never accepted, so nothing was added for it.
  EXPECT_EQ(alias->m_remapPins, (std::vector<std::string>{"X1", "X2"}));
}

}  // namespace
}  // namespace kettrin_test
