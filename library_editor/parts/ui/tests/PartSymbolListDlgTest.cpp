// "Edit Symbol List for Part" in the started library editor on a copy of the starter parts
// database: the [alternate symbol] chain listed once per name, Add Symbol through the real
// "Select Symbol" dialog with its refusals, Delete Symbol, the look-ups of a quoted name and the
// preview.
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "../../../symbols/tests/SymbolStoreFixture.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TRectangle.h"
#include "kettrin/CPartSymbolListDlg.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "kettrin/SymbolStore.h"

namespace kettrin_test {
namespace {

using glyfedx::CSymbolTemplate;
using kettrin::CPartSymbolListDlg;
using platform::testing::Messages;
using Names = std::vector<std::string>;

// The symbols are stored for each test without links between them, and a test joins them itself
// with Chain. Their pins are chosen for the pin check of Add Symbol: beside B with pins 1, 2 and
// 3, D with 2 and 3 fits and E with 9 does not.
class PartSymbolListTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    Program();
    Store("A", {"1", "2", "3"}, "primary");
    Store("B", {"1", "2", "3"}, "second");
    Store("C", {"1", "2", "3"}, "third");
    Store("D", {"2", "3"}, "fewer pins");
    Store("E", {"1", "2", "9"}, "pin 9");
    Store("O'Neil", {"1", "2", "3"}, "quoted");
    // Emptied last, so that the tests can compare the whole message list with what the dialog
    // itself said.
    Messages().Clear();
  }
  void Store(const std::string& name, const Names& pins, const std::string& description) {
    CSymbolTemplate symbol(name);
    symbol.m_strDescription = description;
    symbol.AddObject(-1, std::make_unique<glyfedx::TRectangle>(10, 10, 90, 70));
    int y = 20;
    // y is raised before it is used, so the pins 1, 2 and 3 come to lie at 32, 44 and 56, each on
    // its own height and within the rectangle's 10 to 70.
    for (const std::string& pin : pins) symbol.AddObject(-1, symbolstoretest::MakePin(pin, 3, y += 12));
    int mode = kettrin::kSymbolEditNew;
    ASSERT_TRUE(kettrin::Store(symbol, &mode, name, name)) << name;
  }
  // Each pair: the symbol and the alternate its row names.
  void Chain(const std::vector<std::pair<std::string, std::string>>& links) {
    // The names are pasted into the SQL text as they stand, so a caller must double a quote
    // itself. Rows not named in links keep the link they had.
    std::string sql;
    for (const auto& [from, to] : links)
      sql += "update Symbols set [alternate symbol] = '" + to + "' where [symbol name] = '" + from + "';";
    Sqlite(database, sql);
  }
  // The dialog on a copy of the primary symbol; act works it once it is up, then OK.
  Names Run(const std::string& primary, const std::function<void(CPartSymbolListDlg&)>& act) {
    // The action is registered before exec, because exec returns only when the dialog has closed.
    // An ASSERT that fails inside act leaves act alone, so OK is still pressed and the test goes
    // on instead of hanging. The names are read from the closed dialog and come in chain order,
    // not in the order of the list box.
    auto symbol = std::make_unique<CSymbolTemplate>(primary);
    EXPECT_TRUE(kettrin::RestoreDBByName(*symbol, primary)) << primary;
    CPartSymbolListDlg dialog(app->MainWindow());
    dialog.SetCurrentSymbol(std::move(symbol));
    bool acted = false;
    WhenDialogUp([&](QDialog& d) {
      EXPECT_EQ(&d, &dialog);
      EXPECT_EQ(d.windowTitle(), "Edit Symbol List for Part");
      act(dialog);
      acted = true;
      if (d.isVisible()) PressOk(d);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(acted);
    return dialog.Names();
  }
  static QListWidget* List(QDialog& d) {
    return d.findChild<QListWidget*>(QString::number(CPartSymbolListDlg::kSymbolList));
  }
  static Names Listed(QDialog& d) {
    Names names;
    for (int i = 0; i < List(d)->count(); ++i) names.push_back(List(d)->item(i)->text().toStdString());
    return names;
  }
  // A real click at the middle of the row, so the dialog reacts as it does to a user. With Ctrl
  // held, a click on a row already selected clears the selection.
  static void Select(QDialog& d, const std::string& name, Qt::KeyboardModifiers keys = {}) {
    const auto items = List(d)->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name;
    QTest::mouseClick(List(d)->viewport(), Qt::LeftButton, keys,
                      List(d)->visualItemRect(items.front()).center());
  }
  static std::string Description(QDialog& d) {
    return d.findChild<QPlainTextEdit*>(QString::number(CPartSymbolListDlg::kDescriptionEdit))
        ->toPlainText()
        .toStdString();
  }
  static void Press(QDialog& d, int id) {
    auto* button = d.findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Add Symbol..., choosing the name in the real "Select Symbol" dialog.
  static void AddThroughSelectSymbol(QDialog& d, const std::string& name) {
    // The handler has to be waiting before Add Symbol is pressed, because the press comes back
    // only after the inner dialog has ended. That is also why chosen may be captured by reference.
    // It stays false when the dialog does not appear or does not list the name exactly once.
    bool chosen = false;
    WhenDialogUp([&chosen, name](QDialog& select) {
      EXPECT_EQ(select.windowTitle(), "Select Symbol");
      auto* list = select.findChild<QListWidget*>(QString::number(kettrin::CSymbolSelectDlg::kSymbolList));
      const auto items = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
      ASSERT_EQ(items.size(), 1) << name;
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
      Press(select, 1);
      chosen = true;
    });
    Press(d, CPartSymbolListDlg::kAddSymbolButton);
    EXPECT_TRUE(chosen) << name;
  }
};

TEST_F(PartSymbolListTest, TheChainIsListedOnceFromThePrimary) {
  // Each case gives the stored links and the names expected in chain order. With A to B, B to C
  // and C to B the walk meets B a second time and stops, which leaves A, B, C.
  const struct {
    std::vector<std::pair<std::string, std::string>> links;
    Names names;
  } cases[] = {
      {{}, {"A"}},
      {{{"A", "B"}, {"B", "C"}, {"C", "A"}}, {"A", "B", "C"}},
      // Back to an alternate, not to the primary: the chain ends after C.
      {{{"A", "B"}, {"B", "C"}, {"C", "B"}}, {"A", "B", "C"}},
      // A link to a name no row has ends the chain there, the name listed.
      {{{"A", "C"}, {"C", "ZZ"}}, {"A", "C", "ZZ"}},
  };
  for (const auto& c : cases) {
    // Chain changes only the rows it names, so without this reset the links of one case would
    // still be there in the next.
    Sqlite(database, "update Symbols set [alternate symbol] = '';");
    Chain(c.links);
    Names listed;
    const Names names = Run("A", [&](CPartSymbolListDlg& d) { listed = Listed(d); });
    EXPECT_EQ(names, c.names);
    // The list box shows the names sorted while the dialog returns them in chain order, so the two
    // are compared with different lists.
    Names sorted = c.names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(listed, sorted);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartSymbolListTest, AddSymbolTakesASymbolWhosePinsAreAllInTheSelectedOne) {
  // B is selected, so the pins of B decide. D is taken once and refused the second time as a
  // duplicate; E is refused for its pin 9. Both refusals must leave the list as it was after the
  // first Add.
  Chain({{"A", "B"}, {"B", "A"}});
  Names afterFirst;
  Names messages;
  const Names names = Run("A", [&](CPartSymbolListDlg& d) {
    Select(d, "B");
    ASSERT_NE(d.CurrentSymbol(), nullptr);
    EXPECT_EQ(d.CurrentSymbol()->m_strName, "B");
    EXPECT_EQ(Description(d), "second");
    AddThroughSelectSymbol(d, "D");  // pins 2 and 3, both in B
    afterFirst = Listed(d);
    EXPECT_TRUE(Messages().messages.empty());
    AddThroughSelectSymbol(d, "D");
    AddThroughSelectSymbol(d, "E");  // pin 9 is not in B
    messages = Messages().Texts();
    EXPECT_EQ(Listed(d), afterFirst);
  });
  EXPECT_EQ(afterFirst, (Names{"A", "B", "D"}));
  EXPECT_EQ(messages, (Names{"This symbol is already in the list.",
                             "Pins don't match up.  Can't be alternate symbol."}));
  EXPECT_EQ(names, (Names{"A", "B", "D"}));
}

TEST_F(PartSymbolListTest, AddSymbolWithNoSymbolSelectedAsksForOne) {
  bool chooserRan = false;
  // A stub in place of the symbol chooser that only records its call. As chooserRan stays false,
  // the request to select a symbol comes before a chooser is asked.
  kettrin::KettrinContext::Get().chooseSymbol = [&](std::string&, std::unique_ptr<CSymbolTemplate>&,
                                                     QWidget*) {
    chooserRan = true;
    return false;
  };
  const Names names = Run("A", [&](CPartSymbolListDlg& d) {
    Select(d, "A");
    Select(d, "A", Qt::ControlModifier);  // the selection cleared again
    EXPECT_EQ(d.CurrentSymbol(), nullptr);
    EXPECT_EQ(Description(d), "");
    Press(d, CPartSymbolListDlg::kAddSymbolButton);
  });
  EXPECT_EQ(Messages().Texts(), Names{"Select a symbol in the list before adding a new symbol."});
  EXPECT_FALSE(chooserRan);
  EXPECT_EQ(names, Names{"A"});
}

TEST_F(PartSymbolListTest, DeleteSymbolKeepsThePrimaryAndRemovesExactlyTheSelectedAlternate) {
  // The chain runs A, C, B, so deleting C takes out a middle link and B has to survive it. The
  // list box shows the same chain as A, B, C.
  Chain({{"A", "C"}, {"C", "B"}, {"B", "A"}});
  Names afterDelete;
  const Names names = Run("A", [&](CPartSymbolListDlg& d) {
    Select(d, "A");
    Press(d, CPartSymbolListDlg::kDeleteSymbolButton);
    EXPECT_EQ(Messages().Texts(), Names{"Can't delete primary symbol for part."});
    EXPECT_EQ(Listed(d), (Names{"A", "B", "C"}));
    Select(d, "C");
    Press(d, CPartSymbolListDlg::kDeleteSymbolButton);
    afterDelete = Listed(d);
    // The primary is selected and shown again.
    ASSERT_NE(d.CurrentSymbol(), nullptr);
    EXPECT_EQ(d.CurrentSymbol()->m_strName, "A");
    EXPECT_EQ(Description(d), "primary");
  });
  EXPECT_EQ(afterDelete, (Names{"A", "B"}));
  EXPECT_EQ(names, (Names{"A", "B"}));
  // Still the one message from the refused delete of A: removing the alternate C says nothing.
  EXPECT_EQ(Messages().Texts(), Names{"Can't delete primary symbol for part."});
}

TEST_F(PartSymbolListTest, AQuotedNameIsFollowedListedAndPreviewed) {
  // The doubled quote is SQL's way of writing one, so the rows hold and match O'Neil.
  Chain({{"A", "O''Neil"}, {"O''Neil", "B"}});
  QImage shown, drawn;
  const Names names = Run("A", [&](CPartSymbolListDlg& d) {
    Select(d, "O'Neil");
    ASSERT_NE(d.CurrentSymbol(), nullptr);
    EXPECT_EQ(Description(d), "quoted");
    QWidget* frame = d.PictureFrame();
    shown = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The same symbol drawn into the same rectangle of a white frame.
    drawn = QImage(shown.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    const QRect inner = QRect(QPoint(0, 0), frame->size()).adjusted(5, 5, -5, -5);
    painter.setClipRect(inner);
    // The text scale belongs to the context shared by the whole program, so it is set to 1.0 for
    // this drawing only and then put back. A copy of the symbol is drawn, which leaves the
    // dialog's own symbol alone.
    kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
    const double scale = context.textScaleFactor;
    context.textScaleFactor = 1.0;
    CSymbolTemplate copy(*d.CurrentSymbol());
    copy.DrawPreview(&painter, inner);
    context.textScaleFactor = scale;
  });
  EXPECT_EQ(names, (Names{"A", "O'Neil", "B"}));
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown, drawn);
  // Two blank images would also be equal, so the expected one must contain at least one pixel that
  // is not white.
  int inked = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) inked += drawn.pixelColor(x, y) != Qt::white;
  EXPECT_GT(inked, 0);
}

}  // namespace
}  // namespace kettrin_test
