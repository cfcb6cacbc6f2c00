// The symbol commands' dialogs through the program's start-up on a copy of the starter parts
// database: "Select Symbol" from the command list's "Symbols" entry (its filters, preview,
// Edit Picture, Edit Properties, Duplicate and Delete), its modes, "Select Multiple Symbols",
// DeleteSymbol's refusals and rollback, and the box symbol stored and read back.
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QListWidget>
#include <QPlainTextEdit>

#include "../../tests/SymbolStoreFixture.h"
#include "SymbolWindowFixture.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/TTextField.h"
#include "glyfedx/CGlyfedView.h"
#include "glyfedx/ViewDialogs.h"
#include "kettrin/BoxSymbol.h"
#include "kettrin/CategoryDialogs.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "kettrin/SymbolStore.h"

namespace kettrin_test {
namespace {

using glyfedx::CSymbolTemplate;
using kettrin::CSymbolSelectDlg;
using platform::Answer;
using platform::testing::Messages;

// Symbol data is spread over these seven tables besides Symbols. The names are pasted into SQL as
// they stand, so one with a space must carry its own brackets. The delete test expects one zero
// per entry ("0,0,0,0,0,0,0,") and picks the key column by table name, so a new entry needs both
// looked at.
const char* const kObjectTables[] = {"Sym_Pins",    "Polygon",      "PolyPoints",
                                     "[Text Blocks]", "GraphicGroup", "GraphicObjects",
                                     "GraphicObjectsConditional"};

// Every test starts with five known symbols on top of the starter's own: "R" and "PKG_SYM" are in
// use, two begin with "74", and one has an apostrophe. The helpers work the dialogs by real mouse
// clicks on child widgets found by control id, and read the database directly through Sqlite, so a
// result is checked apart from the program's own reading code.
class SymbolSelectCommandTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    // Store takes no database argument, so the program is brought up before the first symbol is
    // stored.
    Program();
    StoreSymbol(Simple("R", ""));
    // These two descriptions hold "nand" in different case and at different places, which is what
    // the keyword filter case relies on.
    StoreSymbol(Simple("74LS00", "Nand gate"));
    StoreSymbol(Simple("7400_alt", "quad nand"));
    StoreSymbol(symbolstoretest::MakeS1("O'Neil"));
    StoreSymbol(Simple("PKG_SYM", ""));
    // Gives "R" a part and "PKG_SYM" a package that refer to them. The refusal messages in the
    // delete test quote these very names, R1 and DIP14.
    Sqlite(database, "insert into Parts ([Device Name], SymbolID) select 'R1', id from Symbols "
                     "where [symbol name] = 'R';"
                     "insert into PackageNew (Name, SymbolID) select 'DIP14', id from Symbols "
                     "where [symbol name] = 'PKG_SYM';");
    // The tests compare the complete list of messages, so anything reported during set-up has to
    // be gone before they begin.
    Messages().Clear();
  }
  // The pins are placed off the 32-unit grid on purpose, at (3, 40) and (99, 40): Duplicate's move
  // onto the grid would not show with pins already on it. "B" is added last and is therefore pin
  // 1.
  static std::unique_ptr<CSymbolTemplate> Simple(const std::string& name, const std::string& text) {
    auto symbol = std::make_unique<CSymbolTemplate>(name);
    symbol->m_strDescription = text;
    symbol->AddObject(-1, std::make_unique<glyfedx::TRectangle>(10, 10, 90, 70));
    symbol->AddObject(-1, symbolstoretest::MakePin("A", 3, 40));
    symbol->AddObject(-1, symbolstoretest::MakePin("B", 99, 40));
    return symbol;
  }
  void StoreSymbol(std::unique_ptr<CSymbolTemplate> symbol) {
    // Store takes the mode by pointer, so each call gets a fresh local. A failed ASSERT here
    // leaves only this helper; the calling SetUp carries on and the test is marked as failed.
    int mode = kettrin::kSymbolEditNew;
    ASSERT_TRUE(kettrin::Store(*symbol, &mode, symbol->m_strName, symbol->m_strName))
        << symbol->m_strName;
  }
  std::string Query(const std::string& sql) {
    // The trailing newline is dropped so that a single value compares equal to plain text such as
    // "84" or an id.
    std::string out = Sqlite(database, sql);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // Takes the query from its "from" onwards and gives the number as text, so it is compared with
  // "1", not 1.
  std::string Count(const std::string& sql) { return Query("select count(*) " + sql + ";"); }
  // The name as an SQL literal in the test's own query text.
  std::string IdOf(std::string name) {
    // Doubles each apostrophe. The search goes on two characters later, past the pair just made:
    // "O'Neil" has one at 1, becomes "O''Neil", and the search resumes at 3. Going on at 2 would
    // find the inserted apostrophe again and never end.
    for (std::size_t at = name.find('\''); at != std::string::npos; at = name.find('\'', at + 2))
      name.insert(at, 1, '\'');
    return Query("select id from Symbols where [symbol name] = '" + name + "';");
  }
  // Every row of the symbol tables, as text.
  std::string AllSymbolRows() {
    // The result is meant for comparing a state before an action with the one after: equal text
    // shows that no row was added, changed or removed in Symbols or the seven object tables.
    std::string all = Sqlite(database, "select * from Symbols order by id;");
    for (const char* table : kObjectTables) all += Sqlite(database, std::string("select * from ") + table + ";");
    return all;
  }
  static std::vector<std::string> Listed(const QDialog& dialog) {
    // The list is found by its control id used as object name. The multiple selection dialog is
    // read through this helper too, so its list has to keep the same id.
    auto* list = dialog.findChild<QListWidget*>(QString::number(CSymbolSelectDlg::kSymbolList));
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
    return names;
  }
  static void Filter(QDialog& d, const char* name, const char* keyword) {
    // Both fields are set on each call, so an empty argument clears what an earlier call left
    // there. The list is refreshed through the Apply button, as a user would do it.
    d.findChild<QLineEdit*>(QString::number(CSymbolSelectDlg::kNameEdit))->setText(name);
    d.findChild<QLineEdit*>(QString::number(CSymbolSelectDlg::kKeywordEdit))->setText(keyword);
    QTest::mouseClick(d.findChild<QPushButton*>(QString::number(CSymbolSelectDlg::kApplyFilterButton)),
                      Qt::LeftButton);
  }
  static void Choose(QDialog& d, const std::string& name) {
    auto* list = d.findChild<QListWidget*>(QString::number(CSymbolSelectDlg::kSymbolList));
    // An exact match is needed because names can begin alike, as "R" and "R_copy" do. Exactly one
    // entry must be found, or the click would go to an arbitrary one.
    const auto items = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name;
    // The click goes to the viewport, not the list widget, because that is the widget receiving
    // the mouse in an item view and visualItemRect is in its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
  }
  static void DoubleClickEntry(QDialog& d, const std::string& name) {
    auto* list = d.findChild<QListWidget*>(QString::number(CSymbolSelectDlg::kSymbolList));
    const auto items = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name;
    const QPoint at = list->visualItemRect(items.front()).center();
    // The single click first makes the entry the current one, so the double click acts on it and
    // not on the entry chosen before.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  static void Press(QDialog& d, int id) {
    // The id is the button's object name; 1 is the accepting button and 2 is Close. Visibility is
    // required because the modes hide buttons, and a press on a hidden one would prove nothing a
    // user can do.
    auto* button = d.findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isVisible()) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // The command list's "Symbols" entry double-clicked, the dialog worked by act once it is up.
  void OpenSymbols(std::function<void(QDialog&)> act) {
    // If no dialog appeared, act would not run and all the expectations inside it would be skipped
    // without a word. This flag turns that into a failure at the end.
    bool acted = false;
    // The handler is set up before the double click, since the click does not return until the
    // modal dialog is closed. That also keeps the captured references valid while the handler
    // runs.
    WhenDialogUp([&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Select Symbol");
      act(d);
      acted = true;
      // Some actions, such as Edit Picture, close the dialog themselves. If act leaves it open, it
      // is rejected here so that the modal loop ends and the test can go on.
      if (d.isVisible()) d.reject();
    });
    QListWidget* list = Program().CommandList();
    // "Symbols" is the third entry of the command list; the window title checked in the handler
    // would expose a change in the order.
    const QPoint at = list->visualItemRect(list->item(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(acted);
  }
};

TEST_F(SymbolSelectCommandTest, FiltersAreBoundConditionsOfNameAndKeyword) {
  OpenSymbols([&](QDialog& d) {
    // The unfiltered list serves as the reference for the later "Unspecified" check, so it is
    // taken before any filter is applied.
    const std::vector<std::string> every = Listed(d);
    EXPECT_GE(every.size(), 84u);
    // The keyword "Unspecified" with a capital means no condition, while "unspecified" is searched
    // for as an ordinary word and finds nothing. The apostrophe cases show that typed text reaches
    // the query as a value: "O'" finds O'Neil instead of breaking the statement.
    const struct {
      const char* name;
      const char* keyword;
      std::vector<std::string> listed;
    } cases[] = {
        {"74", "", {"74LS00", "7400_alt"}},
        {"", "nand", {"74LS00", "7400_alt"}},
        {"", "unspecified", {}},
        {"O'", "", {"O'Neil"}},
        {"'; drop table Symbols; --", "", {}},
        // Typed wildcards are characters of the name.
        {"7*alt", "", {}},
        {"7400_", "", {"7400_alt"}},
        {"74?", "", {}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + "|" + c.keyword);
      Filter(d, c.name, c.keyword);
      std::vector<std::string> got = Listed(d);
      // Both sides are sorted because only the set of names matters here; the list's own order is
      // checked in the initial name test.
      std::sort(got.begin(), got.end());
      std::vector<std::string> want = c.listed;
      std::sort(want.begin(), want.end());
      EXPECT_EQ(got, want);
    }
    Filter(d, "", "Unspecified");
    EXPECT_EQ(Listed(d), every);
    // Nothing matches: no symbol, no description; Select is not offered in this mode.
    Filter(d, "zz", "");
    auto& dialog = static_cast<CSymbolSelectDlg&>(d);
    EXPECT_TRUE(Listed(d).empty());
    EXPECT_EQ(dialog.Symbol(), nullptr);
    EXPECT_TRUE(d.findChild<QPlainTextEdit*>("1039")->toPlainText().isEmpty());
  });
  // The five symbols from SetUp and the starter's 79 are all still there, also after the "drop
  // table" text was used as a filter. Adding a symbol to SetUp changes this number.
  EXPECT_EQ(Count("from Symbols"), "84");
}

TEST_F(SymbolSelectCommandTest, ModesShowTheirButtonsAndDoubleClicksActByMode) {
  // Every button here is checked in each mode, both ways: those in the mode's list must be visible
  // and the rest hidden. Id 1 is Select, which of these modes only mode 0 offers.
  const std::vector<int> all = {CSymbolSelectDlg::kDuplicateButton, CSymbolSelectDlg::kEditPictureButton,
                                CSymbolSelectDlg::kDeleteButton, CSymbolSelectDlg::kEditPropertiesButton, 1};
  const struct {
    int mode;
    std::vector<int> shown;
  } cases[] = {
      {0, {1}},
      {1, {CSymbolSelectDlg::kDuplicateButton, CSymbolSelectDlg::kEditPictureButton,
           CSymbolSelectDlg::kEditPropertiesButton}},
      {3, {CSymbolSelectDlg::kDeleteButton}},
      {4, {CSymbolSelectDlg::kDuplicateButton}},
      {6, {CSymbolSelectDlg::kDuplicateButton, CSymbolSelectDlg::kEditPictureButton,
           CSymbolSelectDlg::kDeleteButton, CSymbolSelectDlg::kEditPropertiesButton}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // The dialog is shown and not run modally, so the test keeps control after a double click and
    // can read result() and isVisible() directly.
    CSymbolSelectDlg d(*app, "", c.mode, app->MainWindow());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    for (int id : all) {
      const bool wanted = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
      EXPECT_EQ(d.findChild<QPushButton*>(QString::number(id))->isVisible(), wanted) << id;
    }
    EXPECT_TRUE(d.findChild<QPushButton*>("1105")->isVisible());
    EXPECT_EQ(d.findChild<QPushButton*>("2")->text(), "Close");
    Messages().Clear();
    // Only mode 3 asks a question on a double click. Answering No keeps O'Neil in the database,
    // which the following modes need for their own double click.
    Messages().Script({Answer::No});
    DoubleClickEntry(d, "O'Neil");
    // A double click does the mode's main action: mode 0 selects, modes 1 and 6 accept with the
    // flag for editing the picture set, mode 3 asks about deletion and stays open. Mode 4 does
    // nothing, so duplicating takes the button.
    switch (c.mode) {
      case 0: EXPECT_EQ(d.result(), QDialog::Accepted); EXPECT_FALSE(d.m_bEditPicture); break;
      case 1: case 6: EXPECT_EQ(d.result(), QDialog::Accepted); EXPECT_TRUE(d.m_bEditPicture); break;
      case 3:
        EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Delete symbol O'Neil.  Are you sure?"});
        EXPECT_TRUE(d.isVisible());
        break;
      default: EXPECT_TRUE(d.isVisible()); EXPECT_TRUE(Messages().messages.empty()); break;
    }
  }
  EXPECT_EQ(Count("from Symbols where [symbol name] = 'O''Neil'"), "1");
}

TEST_F(SymbolSelectCommandTest, InitialNameSelectsTheFirstBeginningEntryAndThePreviewIsDrawnInItsFrame) {
  {
    CSymbolSelectDlg d(*app, "74", 0, app->MainWindow());
    const std::vector<std::string> listed = Listed(d);
    // rfind with start position 0 can match only at the very beginning, so this is a test for a
    // prefix.
    const auto first = std::find_if(listed.begin(), listed.end(),
                                    [](const std::string& n) { return n.rfind("74", 0) == 0; });
    ASSERT_NE(first, listed.end());
    // The third character decides the order: "0" sorts before "L", so 7400_alt precedes 74LS00
    // although it was stored later.
    EXPECT_EQ(*first, "7400_alt") << "the list is sorted by name";
    EXPECT_EQ(d.m_selected, "7400_alt");
  }
  {
    CSymbolSelectDlg d(*app, "zz", 0, app->MainWindow());
    // An initial name that no entry begins with falls back to the first row instead of leaving
    // nothing selected.
    EXPECT_EQ(d.SymbolList()->currentRow(), 0);
  }
  CSymbolSelectDlg d(*app, "", 0, app->MainWindow());
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  Choose(d, "74LS00");
  ASSERT_NE(d.Symbol(), nullptr);
  EXPECT_EQ(d.Symbol()->m_strName, "74LS00");
  EXPECT_EQ(d.findChild<QPlainTextEdit*>("1039")->toPlainText(), "Nand gate");
  QWidget* frame = d.Preview();
  const QImage image = frame->grab().toImage();
  // Every pixel that is not white counts as drawing. Some must lie inside the 5-pixel margin,
  // proving that the symbol is painted, and none within the margin, which also rules out a visible
  // border on the frame widget.
  int inside = 0, outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == Qt::white) continue;
      const bool in = x >= 5 && y >= 5 && x < image.width() - 5 && y < image.height() - 5;
      ++(in ? inside : outside);
    }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);
  // Select with nothing listed: OK, no name, no symbol.
  Filter(d, "zz", "");
  Press(d, 1);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(d.m_selected.empty());
  EXPECT_EQ(d.Symbol(), nullptr);
}

// The preview as the dialog paints it (white, the symbol drawn into the frame less 5 each side),
// into an image.
QImage PaintedPreview(const QSize& size, CSymbolTemplate& symbol) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.fillRect(image.rect(), Qt::white);
  const QRect inner = image.rect().adjusted(5, 5, -5, -5);
  painter.setClipRect(inner);
  // The text scale belongs to the shared context, not to this painter. It is set to 1 just for the
  // drawing and put back afterwards, or everything drawn later would have its text at the wrong
  // size.
  kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
  const double scale = context.textScaleFactor;
  context.textScaleFactor = 1.0;
  symbol.DrawPreview(&painter, inner);
  context.textScaleFactor = scale;
  return image;
}

// The extent of the pixels of `part` in which two images differ, right and bottom inclusive.
QRect DifferingIn(const QImage& a, const QImage& b, const QRect& part) {
  // The start values lie outside the part on every side, so the first differing pixel sets all
  // four. If none differs, right stays at -1 and an empty rectangle is returned, which callers
  // read as "nothing drawn". The two images must be of the same size.
  int left = part.right() + 1, top = part.bottom() + 1, right = -1, bottom = -1;
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The starter's capacitor, stretched over three times as wide as high onto the preview: its two
// pin names, "1" and "2", are drawn alike, whole within the frame and off their pins' marks.
TEST_F(SymbolSelectCommandTest, ThePreviewDrawsTheCapacitorsPinNamesAlikeWithinTheFrameClearOfThePinEnds) {
  OpenSymbols([&](QDialog& dialog) {
    auto& d = dynamic_cast<CSymbolSelectDlg&>(dialog);
    Choose(d, "CAP");
    ASSERT_NE(d.Symbol(), nullptr);
    QWidget* frame = d.Preview();
    // QImage's comparison also looks at the pixel format, so the grab is converted to the one
    // PaintedPreview uses.
    const QImage shown = frame->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The pin names are cleared further down. Working on a copy leaves the symbol held by the
    // dialog untouched.
    std::unique_ptr<CSymbolTemplate> symbol = d.CopyOfSymbol();
    // The names are found later by comparing this grab with an image painted by the test. If the
    // two ways of painting differed by themselves, those differences would be taken for the names'
    // ink.
    ASSERT_EQ(PaintedPreview(frame->size(), *symbol), shown) << "painted as the dialog paints it";
    ASSERT_EQ(symbol->GetPinCount(), 2);
    const glyfedx::Rect bounds = symbol->GetTemplateBounds();
    const QRect inner = frame->rect().adjusted(5, 5, -5, -5);
    // Pixels per symbol unit, separately for each direction, since the preview stretches the
    // symbol to fill the frame. With 200 pixels for 100 units, for example, the factor is 2.
    const double sx = static_cast<double>(inner.width()) / (bounds.right - bounds.left);
    const double sy = static_cast<double>(inner.height()) / (bounds.bottom - bounds.top);
    ASSERT_GT(sx, 2 * sy) << "stretched unevenly";
    std::vector<QRect> marks;
    for (int i = 0; i < 2; ++i) {
      glyfedx::CPin* pin = symbol->GetPin(i);
      const glyfedx::Point p = pin->m_ptLocation;
      // The pin's 5-unit mark as the preview maps it, a pixel round it.
      marks.push_back(QRectF(inner.left() + (p.x - 3 - bounds.left) * sx, inner.top() + (p.y - 3 - bounds.top) * sy,
                             5 * sx, 5 * sy)
                          .toAlignedRect()
                          .adjusted(-1, -1, 1, 1));
      pin->m_strName.clear();
    }
    // The names' ink: where the preview differs from the same symbol's without names, on the
    // left and the right half of the frame.
    const QImage unnamed = PaintedPreview(frame->size(), *symbol);
    // Each half is expected to hold one pin and its name. The right part takes the remaining
    // width, so an odd width loses no column.
    const int half = frame->width() / 2;
    const QRect one = DifferingIn(shown, unnamed, QRect(0, 0, half, frame->height()));
    const QRect two = DifferingIn(shown, unnamed, QRect(half, 0, frame->width() - half, frame->height()));
    ASSERT_FALSE(one.isEmpty()) << "\"1\" is drawn";
    ASSERT_FALSE(two.isEmpty()) << "\"2\" is drawn";
    EXPECT_NEAR(one.height(), two.height(), 1) << "the same size";
    // Whole: a name cut at the frame would reach its edge.
    for (const QRect& ink : {one, two}) {
      // Painting is clipped to the inner frame, so a name that was cut would have ink on its
      // outermost pixels. Shrinking by one pixel makes such ink fail.
      EXPECT_TRUE(inner.adjusted(1, 1, -1, -1).contains(ink));
      for (const QRect& mark : marks) EXPECT_FALSE(ink.intersects(mark)) << "clear of the pin ends";
    }
    // Not widened by the stretch: a digit is higher than it is wide.
    EXPECT_LT(two.width(), two.height());
  });
}

// The starter's capacitor opened from Select Symbol's Edit Picture and zoomed in: "[capacitance]"
// is drawn whole within its box, not cut at it, and the pin names "1" and "2" lie beside their
// pins, clear of the pins' ends and above their leads.
TEST_F(SymbolSelectCommandTest, TheSymbolViewDrawsTheCapacitorsTextWholeInItsBoxAndItsPinNamesBesideThePins) {
  OpenSymbols([&](QDialog& d) {
    Choose(d, "CAP");
    Press(d, CSymbolSelectDlg::kEditPictureButton);
  });
  // Edit Picture has closed the dialog by now, and the symbol window it opened is the active one.
  kettrin::CSymbolFrame* window = ActiveSymbolWindow();
  ASSERT_NE(window, nullptr);
  CSymbolTemplate* symbol = window->Document().Symbol();
  ASSERT_NE(symbol, nullptr);
  // The zoom dialog is modal, so its handler has to be in place before the menu command is
  // clicked.
  WhenDialogUp([](QDialog& dialog) {
    static_cast<glyfedx::CZoomFactorDlg&>(dialog).Edit()->setText("4");
    PressOk(dialog);
  });
  Click("View", kettrin::kCmdSetZoom);
  glyfedx::CGlyfedView* view = window->SymbolView()->View();
  ASSERT_DOUBLE_EQ(view->m_dZoom, 4.0);
  window->resize(900, 700);
  // The new size has to be processed before the scroll position is read. That position is taken
  // once and used for all later conversions, so nothing may scroll the view after this.
  QApplication::processEvents();
  const QPoint scroll = view->ScrollPosition();
  // Turns symbol units into viewport pixels at zoom 4. QRect's corner points are inclusive, hence
  // the - 1: units 10 to 20 without scrolling become pixels 40 to 79, which is 40 pixels wide.
  const auto onScreen = [&](const glyfedx::Rect& r) {
    return QRect(QPoint(r.left * 4 - scroll.x(), r.top * 4 - scroll.y()),
                 QPoint(r.right * 4 - 1 - scroll.x(), r.bottom * 4 - 1 - scroll.y()));
  };
  // The test changes the symbol's strings directly, without an editing command, so the repaint is
  // forced before each picture is taken.
  const auto grab = [&] {
    view->viewport()->repaint();
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  const QImage shown = grab();

  glyfedx::TTextField* value = nullptr;
  for (const auto& o : symbol->m_ids)
    if (auto* text = dynamic_cast<glyfedx::TTextField*>(o.get()); text && text->m_strText == "[capacitance]")
      value = text;
  ASSERT_NE(value, nullptr);
  const QRect box = onScreen(value->m_rcBounds);
  // Ink outside the viewport would be absent from the grabs, so the comparison below is only
  // meaningful if the box is entirely in view.
  ASSERT_TRUE(view->viewport()->rect().contains(box));
  value->m_strText.clear();
  const QImage withoutText = grab();
  // The search reaches 20 pixels beyond the box on each side; looking only inside it could not
  // reveal text running out of it.
  const QRect ink = DifferingIn(shown, withoutText, box.adjusted(-20, -20, 20, 20));
  ASSERT_FALSE(ink.isEmpty()) << "the text is drawn";
  EXPECT_TRUE(box.contains(ink)) << "within its box";
  // A text cut at the box has ink up to its right edge; the whole text ends before it.
  EXPECT_LT(ink.right(), box.right() - 1);
  EXPECT_GE(ink.height(), 8) << "readable at four times the size";

  std::vector<QRect> marks;
  std::vector<int> leads;
  for (int i = 0; i < symbol->GetPinCount(); ++i) {
    glyfedx::CPin* pin = symbol->GetPin(i);
    const glyfedx::Point p = pin->m_ptLocation;
    // Here the pin's surroundings are taken as 6 units square. A pin at 50 without scrolling
    // covers pixels 188 to 211, and 187 to 212 with the extra pixel. Position and lead are
    // recorded in the same pass that clears the names.
    marks.push_back(onScreen({p.x - 3, p.y - 3, p.x + 3, p.y + 3}).adjusted(-1, -1, 1, 1));
    leads.push_back(p.y * 4 - scroll.y());
    pin->m_strName.clear();
  }
  ASSERT_EQ(marks.size(), 2u);
  const QImage withoutNames = grab();
  // The dividing line lies midway between the two pins, not in the middle of the window, because
  // the symbol need not be centred in the view.
  const int middle = (marks[0].center().x() + marks[1].center().x()) / 2;
  // Compared with the image already lacking "[capacitance]", so that the pin names are the only
  // difference left and the value text is not measured as part of them.
  const QRect one = DifferingIn(withoutText, withoutNames, QRect(0, 0, middle, shown.height()));
  const QRect two = DifferingIn(withoutText, withoutNames, QRect(middle, 0, shown.width() - middle, shown.height()));
  ASSERT_FALSE(one.isEmpty()) << "\"1\" is drawn";
  ASSERT_FALSE(two.isEmpty()) << "\"2\" is drawn";
  // Names and marks are paired by index, which relies on pin 0 being the left pin; the two checks
  // after the loop depend on this as well.
  const QRect names[] = {one, two};
  for (int i = 0; i < 2; ++i) {
    for (const QRect& mark : marks) EXPECT_FALSE(names[i].intersects(mark)) << i << ": clear of the pin ends";
    EXPECT_LT(names[i].bottom(), leads[i]) << i << ": above the lead";
    // 40 pixels are 10 symbol units at this zoom.
    EXPECT_LT(std::abs(names[i].center().x() - marks[i].center().x()), 40) << i << ": beside its pin";
  }
  EXPECT_GT(one.left(), marks[0].right()) << "inward of the left pin";
  EXPECT_LT(two.right(), marks[1].left()) << "inward of the right pin";
}

TEST_F(SymbolSelectCommandTest, EditPictureOpensTheChosenSymbolInASymbolWindow) {
  OpenSymbols([&](QDialog& d) {
    Choose(d, "O'Neil");
    Press(d, CSymbolSelectDlg::kEditPictureButton);
  });
  kettrin::CSymbolFrame* window = ActiveSymbolWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->Document().Symbol(), nullptr);
  EXPECT_EQ(window->Document().Symbol()->m_strName, "O'Neil");
  // Three pins, as MakeS1 builds them, show that the drawing was loaded along with the name.
  EXPECT_EQ(window->Document().Symbol()->GetPinCount(), 3);
}

TEST_F(SymbolSelectCommandTest, TheSymbolMenuCommandsOpenSelectSymbolInTheirModes) {
  const struct {
    int id;
    // The modes are those whose buttons are checked above: 1 for editing, 4 for duplicating, 3 for
    // deleting.
    int mode;
  } cases[] = {{32781, 1}, {32914, 4}, {32827, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    QMenu* menu = nullptr;
    // The menu is looked up by the command it contains, so the test does not depend on the menu's
    // title or position.
    for (QAction* a : Program().menuBar()->actions())
      if (a->menu() && ItemOf(a->menu(), c.id)) menu = a->menu();
    ASSERT_NE(menu, nullptr);
    // Stays -1, and so fails the comparison, if no dialog opens or if it is of another type. The
    // dialog is rejected in either case, or the click would never return.
    int mode = -1;
    WhenDialogUp([&](QDialog& d) {
      if (auto* select = dynamic_cast<CSymbolSelectDlg*>(&d)) mode = select->m_mode;
      d.reject();
    });
    Click(menu->objectName(), c.id);
    EXPECT_EQ(mode, c.mode);
  }
}

TEST_F(SymbolSelectCommandTest, DuplicateStoresACopyOnThePinGridOnce) {
  const std::string before = AllSymbolRows();
  OpenSymbols([&](QDialog& d) {
    Filter(d, "R", "");
    Choose(d, "R");
    Press(d, CSymbolSelectDlg::kDuplicateButton);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    auto& dialog = static_cast<CSymbolSelectDlg&>(d);
    EXPECT_EQ(Listed(d).front(), "R");
    // The original stays selected after the copy is made. The second press therefore duplicates
    // "R" again, meets the existing "R_copy" and must be refused without changing a row.
    EXPECT_EQ(dialog.m_selected, "R");
    const std::string afterFirst = AllSymbolRows();
    Messages().Clear();
    Press(d, CSymbolSelectDlg::kDuplicateButton);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kSymbolNewNameExists});
    EXPECT_EQ(AllSymbolRows(), afterFirst);
  });
  ASSERT_EQ(Count("from Symbols where [symbol name] = 'R_copy'"), "1");
  // Both symbols are loaded from the database, so the pins checked are those stored and not ones
  // held by the dialog.
  CSymbolTemplate copy;
  ASSERT_TRUE(kettrin::RestoreDBByName(copy, "R_copy"));
  CSymbolTemplate original;
  ASSERT_TRUE(kettrin::RestoreDBByName(original, "R"));
  ASSERT_EQ(copy.GetPinCount(), 2);
  // The last pin (99, 40) goes onto the 32-unit grid, then 32 more right and down.
  EXPECT_EQ(copy.GetPin(1)->m_ptLocation.x, 96 + 32);
  EXPECT_EQ(copy.GetPin(1)->m_ptLocation.y, 32 + 32);
  EXPECT_NE(before, AllSymbolRows());
}

TEST_F(SymbolSelectCommandTest, EditPropertiesRenamesAfterTheStoresQuestionAndChecksLengths) {
  // The id is taken under the old name and compared with the one found under the new name at the
  // end: the rename has to change the same row, or parts referring to the symbol by id would lose
  // it.
  const std::string id = IdOf("O'Neil");
  OpenSymbols([&](QDialog& d) {
    Choose(d, "O'Neil");
    // Too long a name keeps the dialog open; then a good one goes through.
    WhenDialogUp([&](QDialog& props) {
      EXPECT_EQ(props.windowTitle(), "Edit Symbol Properties");
      auto* name = props.findChild<QLineEdit*>("1018");
      EXPECT_EQ(name->text(), "O'Neil");
      // One character over the limit of 50 that the message names. The refusal must leave the
      // dialog open, since the same dialog is then used for the valid name.
      name->setText(QString(51, 'x'));
      Press(props, 1);
      EXPECT_TRUE(props.isVisible());
      EXPECT_TRUE(Messages().Contains("50"));
      Messages().Clear();
      name->setText("ONeil");
      // The answer is scripted before the press, as the question about the changed name is asked
      // while the press is being handled.
      Messages().Script({Answer::Yes});
      Press(props, 1);
    });
    Press(d, CSymbolSelectDlg::kEditPropertiesButton);
    EXPECT_TRUE(Messages().Contains("Symbol name has changed.  Continue with changes?"));
    const std::vector<std::string> listed = Listed(d);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "ONeil"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "O'Neil"), listed.end());
  });
  EXPECT_EQ(IdOf("ONeil"), id);
}

TEST_F(SymbolSelectCommandTest, EditPropertiesCategoryButtonSetsTheColonPath) {
  CSymbolTemplate symbol;
  ASSERT_TRUE(kettrin::RestoreDBByName(symbol, "R"));
  kettrin::CEditSymbolPropsDlg props(symbol, *app, app->MainWindow());
  props.show();
  // Stays at -1 if the chooser never appears, which the check for a non-negative id further down
  // catches.
  std::int64_t chosenID = -1;
  WhenDialogUp([&](QDialog& chooser) {
    EXPECT_EQ(chooser.windowTitle(), "Select Category");
    auto& dialog = static_cast<skemora::CSelectCategoryDlg&>(chooser);
    ASSERT_GT(dialog.List()->count(), 0);
    dialog.List()->setCurrentRow(dialog.List()->count() - 1);
    dialog.OnSelect();
    // The id is read inside the handler, while the chooser certainly still exists.
    chosenID = dialog.SelectedID();
    if (chooser.isVisible()) chooser.accept();
  });
  QTest::mouseClick(props.findChild<QPushButton*>("1037"), Qt::LeftButton);
  const std::string path = props.findChild<QLineEdit*>("1016")->text().toStdString();
  ASSERT_GE(chosenID, 0);
  EXPECT_EQ(path, app->CategoryIDToPath(chosenID));
}

TEST_F(SymbolSelectCommandTest, DeleteRefusesUsedSymbolsAndRemovesEveryRowOfAnUnusedOne) {
  // Read before anything is deleted: afterwards the name no longer leads to an id, yet the rows
  // keyed by SymbolID still have to be counted.
  const std::string id = IdOf("O'Neil");
  // Counts O'Neil's rows in each table, joined by commas. The key differs by table: Polygon and
  // GraphicGroup carry the symbol's name, PolyPoints is reached through its polygon, and the
  // others carry SymbolID.
  auto objectRows = [&] {
    std::string rows;
    for (const char* table : kObjectTables) {
      const std::string t = table;
      if (t == "PolyPoints")
        rows += Count("from PolyPoints where polyID in (select id from Polygon where [symbol name] = 'O''Neil')");
      else if (t == "Polygon" || t == "GraphicGroup")
        rows += Count("from " + t + " where [symbol name] = 'O''Neil'");
      else
        rows += Count("from " + t + " where SymbolID = " + id);
      rows += ",";
    }
    return rows;
  };
  const std::string objects = objectRows();
  EXPECT_EQ(objects.find("0,"), std::string::npos) << "the fixture fills every table: " << objects;
  OpenSymbols([&](QDialog& d) {
    const struct {
      const char* name;
      const char* message;
    } refusals[] = {{"R", "Can't delete symbol (R) because it is used by parts (e.g. R1)."},
                    {"PKG_SYM", "Can't delete symbol (PKG_SYM) because it is used by packages (e.g. DIP14)."}};
    for (const auto& r : refusals) {
      Messages().Clear();
      const std::string before = AllSymbolRows();
      Choose(d, r.name);
      Press(d, CSymbolSelectDlg::kDeleteButton);
      // The refusal is the only message, so a symbol in use is turned down before the user is
      // asked to confirm.
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{r.message});
      EXPECT_EQ(AllSymbolRows(), before);
    }
    Messages().Clear();
    Messages().Script({Answer::No});
    Choose(d, "O'Neil");
    Press(d, CSymbolSelectDlg::kDeleteButton);
    // After No, every count must be as before. Only then is the deletion repeated with Yes, so the
    // two answers are checked on the same symbol.
    EXPECT_EQ(objectRows(), objects);
    Messages().Script({Answer::Yes});
    Choose(d, "O'Neil");
    Press(d, CSymbolSelectDlg::kDeleteButton);
    const std::vector<std::string> listed = Listed(d);
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "O'Neil"), listed.end());
  });
  EXPECT_EQ(Count("from Symbols where [symbol name] = 'O''Neil'"), "0");
  EXPECT_EQ(objectRows(), "0,0,0,0,0,0,0,");
  // An absent name does nothing, silently.
  Messages().Clear();
  kettrin::DeleteSymbol("O'Neil");
  kettrin::DeleteSymbol("");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SymbolSelectCommandTest, DeleteThatATableRefusesLeavesEveryTableAsItWas) {
  // The trigger makes the database itself reject a deletion from one of the object tables.
  // Whatever was removed from other tables before that point has to be restored, which the
  // comparison of all rows shows. It works because O'Neil has rows in GraphicGroup; a trigger for
  // each row does not fire without any.
  Sqlite(database, "create trigger refuse before delete on GraphicGroup begin "
                   "select raise(abort, 'refused'); end;");
  const std::string before = AllSymbolRows();
  Messages().Script({Answer::Yes});
  kettrin::DeleteSymbol("O'Neil");
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Delete symbol O'Neil.  Are you sure?",
                                                          kettrin::kDeleteSymbolFailed}));
  EXPECT_EQ(AllSymbolRows(), before);
}

TEST_F(SymbolSelectCommandTest, SelectMultipleSymbolsReturnsTheChosenSymbolsLoadedInListOrder) {
  // Slot 0 holds the name filter and slot 3 the keyword. They are set before the dialog is built,
  // since the list is already filtered when construction ends. "Unspecified" and the empty text
  // both leave the keyword out.
  app->filters[0] = "74";
  app->filters[3] = "Unspecified";
  {
    kettrin::CSelectSymbolsDlg d(*app, app->MainWindow());
    EXPECT_EQ(d.windowTitle(), "Select Multiple Symbols");
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    std::vector<std::string> listed = Listed(d);
    ASSERT_EQ(listed.size(), 2u);
    d.SymbolList()->selectAll();
    QTest::mouseClick(d.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(d.m_chosenSymbols.size(), 2u);
    // The chosen symbols come in the order of the list, and their pins show that they were loaded
    // in full and not just named.
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(d.m_chosenSymbols[i]->m_strName, listed[i]);
      EXPECT_EQ(d.m_chosenSymbols[i]->GetPinCount(), 2);
    }
  }
  {
    kettrin::CSelectSymbolsDlg d(*app, app->MainWindow());
    d.show();
    // Everything is selected before Close is pressed, so the empty result comes from closing and
    // not from an empty selection.
    d.SymbolList()->selectAll();
    QTest::mouseClick(d.findChild<QPushButton*>("2"), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.m_chosenSymbols.empty());
  }
  app->filters[0] = "O'";
  app->filters[3] = "";
  kettrin::CSelectSymbolsDlg d(*app, app->MainWindow());
  EXPECT_EQ(Listed(d), std::vector<std::string>{"O'Neil"});
}

// ---- the box symbol ---------------------------------------------------------------------------

std::vector<std::string> PinNames(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("P" + std::to_string(i));
  return names;
}

TEST_F(SymbolSelectCommandTest, BoxSymbolPlacesPinsLeadsAndLabels) {
  // Pins fill the left side first, which takes the odd one: three pins give two on the left and
  // one on the right. Rows start at y 64 and are 32 apart, and the box ends 32 below the last row,
  // so two rows give 64 + 2 * 32 = 128. Without pins it ends at 64.
  const struct {
    int pins;
    glyfedx::Rect box;
    std::vector<std::pair<int, int>> points;
  } cases[] = {
      {0, {32, 32, 224, 64}, {}},
      {1, {32, 32, 224, 96}, {{0, 64}}},
      {3, {32, 32, 224, 128}, {{0, 64}, {0, 96}, {256, 64}}},
      {4, {32, 32, 224, 128}, {{0, 64}, {0, 96}, {256, 64}, {256, 96}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pins);
    auto symbol = kettrin::CreateBoxSymbolForPins("M", PinNames(c.pins));
    EXPECT_EQ(symbol->m_strName, "M");
    EXPECT_EQ(symbol->m_nSymbolID, -1);
    // The order is fixed: box, title, then pin, lead and label for each pin. Three pins make 2 + 3
    // * 3 = 11 objects, and pin i is found at 2 + 3 * i.
    ASSERT_EQ(symbol->m_ids.size(), static_cast<std::size_t>(2 + 3 * c.pins));
    for (const auto& o : symbol->m_ids) {
      EXPECT_EQ(o->GetDrawIndex(), -1);
      EXPECT_EQ(o->m_pOwner, symbol.get());
    }
    auto* box = dynamic_cast<glyfedx::TRectangle*>(symbol->m_ids[0].get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_ptStart.x, c.box.left);
    EXPECT_EQ(box->m_ptStart.y, c.box.top);
    EXPECT_EQ(box->m_ptEnd.x, c.box.right);
    EXPECT_EQ(box->m_ptEnd.y, c.box.bottom);
    auto* title = dynamic_cast<glyfedx::TTextField*>(symbol->m_ids[1].get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->m_strText, "[title]");
    EXPECT_EQ(title->m_ptStart.x, 32);
    EXPECT_EQ(title->m_ptStart.y, 0);
    EXPECT_EQ(title->m_ptEnd.x, 192);
    EXPECT_EQ(title->m_ptEnd.y, 32);
    for (int i = 0; i < c.pins; ++i) {
      auto* pin = dynamic_cast<glyfedx::CPin*>(symbol->m_ids[static_cast<std::size_t>(2 + 3 * i)].get());
      auto* lead = dynamic_cast<glyfedx::TLine*>(symbol->m_ids[static_cast<std::size_t>(3 + 3 * i)].get());
      auto* label = dynamic_cast<glyfedx::TTextField*>(symbol->m_ids[static_cast<std::size_t>(4 + 3 * i)].get());
      ASSERT_TRUE(pin && lead && label) << i;
      const auto [x, y] = c.points[static_cast<std::size_t>(i)];
      EXPECT_EQ(pin->m_ptLocation.x, x);
      EXPECT_EQ(pin->m_ptLocation.y, y);
      EXPECT_EQ(pin->m_strName, "P" + std::to_string(i));
      EXPECT_EQ(label->m_strText, pin->m_strName);
      const bool left = x == 0;
      // A lead spans the 32 units between the pin and the box's edge, from 0 to 32 on the left and
      // from 224 to 256 on the right.
      EXPECT_EQ(lead->m_ptStart.x, left ? 0 : 224);
      EXPECT_EQ(lead->m_ptEnd.x, left ? 32 : 256);
      EXPECT_EQ(lead->m_ptStart.y, y);
      EXPECT_EQ(lead->m_ptEnd.y, y);
      // Labels lie inside the box, 72 units wide and centred on the lead: for a pin at y 64 the
      // label runs from 48 to 80.
      EXPECT_EQ(label->m_ptStart.x, left ? 40 : 136);
      EXPECT_EQ(label->m_ptEnd.x, left ? 112 : 208);
      EXPECT_EQ(label->m_ptStart.y, y - 16);
      EXPECT_EQ(label->m_ptEnd.y, y + 16);
    }
  }
  // Equal pin names are neither merged nor altered; each entry yields a pin of its own.
  auto twins = kettrin::CreateBoxSymbolForPins("T", {"A", "A"});
  EXPECT_EQ(twins->GetPinCount(), 2);
  EXPECT_EQ(twins->GetPin(0)->m_strName, "A");
  EXPECT_EQ(twins->GetPin(1)->m_strName, "A");
}

TEST_F(SymbolSelectCommandTest, BoxSymbolStoredAsNewReadsBackWithTheSamePins) {
  auto symbol = kettrin::CreateBoxSymbolForPins("BOX'5", PinNames(5));
  int mode = kettrin::kSymbolEditNew;
  ASSERT_TRUE(kettrin::Store(*symbol, &mode, symbol->m_strName, symbol->m_strName));
  CSymbolTemplate back;
  ASSERT_TRUE(kettrin::RestoreDBByName(back, "BOX'5"));
  // Pins are compared by name, so the order in which they are read back does not matter. This
  // needs distinct names, which PinNames provides; the size check would show any that fell
  // together.
  std::map<std::string, std::pair<int, int>> stored, restored;
  for (int i = 0; i < symbol->GetPinCount(); ++i)
    stored[symbol->GetPin(i)->m_strName] = {symbol->GetPin(i)->m_ptLocation.x, symbol->GetPin(i)->m_ptLocation.y};
  for (int i = 0; i < back.GetPinCount(); ++i)
    restored[back.GetPin(i)->m_strName] = {back.GetPin(i)->m_ptLocation.x, back.GetPin(i)->m_ptLocation.y};
  EXPECT_EQ(stored.size(), 5u);
  EXPECT_EQ(restored, stored);
}

}  // namespace
}  // namespace kettrin_test
