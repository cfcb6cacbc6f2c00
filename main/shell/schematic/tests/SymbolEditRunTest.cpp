// Editing a part's symbol in the program as shipped: its own start-up registers the real
// schematic control and the real symbol editor control (libGlyfedX.so) from its folder, two
// starter resistors share the starter database's "RES" symbol, and everything is driven with
// QTest: F8 on a clicked part opens the symbol editor window on the part's symbol, a line drawn
// across it is stored to the part alone or to every part of the symbol, and the circuit's text
// tells which symbol each part has.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "GlyfedForm.h"
#include "StarterProgramFixture.h"
#include "common/GlyfedxDispatch.h"
#include "platform/WidgetTestSupport.h"
#include "platform/automation/Registry.h"
#include "zantrax/partspanel/SelectDevice1.h"

namespace zxtest {
namespace {

using platform::automation::Variant;
using platform::testing::Messages;
using platform::testing::OneColour;
using zantrax::TGlyfedForm;

QAction* SymbolMenuItem(QMenuBar* bar, std::vector<QString> path) {
  QList<QAction*> actions = bar->actions();
  QAction* found = nullptr;
  for (const QString& caption : path) {
    found = nullptr;
    for (QAction* a : actions)
      if (a->text() == caption) found = a;
    if (!found) return nullptr;
    actions = found->menu() ? found->menu()->actions() : QList<QAction*>{};
  }
  return found;
}

// The block that opens at `from`, to its closing parenthesis.
std::string SymbolBlockAt(const std::string& text, std::size_t from) {
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return text.substr(from, i + 1 - from);
  }
  return text.substr(from);
}

int LinesIn(const std::string& block) {
  int n = 0;
  for (std::size_t at = block.find("(line "); at != std::string::npos;
       at = block.find("(line ", at + 1))
    ++n;
  return n;
}

// The lines of each symbol the circuit text defines, by name.
std::map<std::string, int> SymbolLines(const std::string& text) {
  std::map<std::string, int> out;
  static const std::regex title(R"re(\(Symbol \(prop title "([^"]*)"\))re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), title);
       it != std::sregex_iterator(); ++it)
    out[(*it)[1].str()] = LinesIn(SymbolBlockAt(text, static_cast<std::size_t>(it->position())));
  return out;
}

// The symbol name of each part of the circuit text, by reference name.
std::map<std::string, std::string> PartSymbols(const std::string& text) {
  std::map<std::string, std::string> out;
  static const std::regex part(R"(\(part )");
  static const std::regex ref(R"re(\(prop refname "([^"]*)"\))re");
  static const std::regex symbol(R"re(\(prop symbolname "([^"]*)"\))re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), part);
       it != std::sregex_iterator(); ++it) {
    const std::string block = SymbolBlockAt(text, static_cast<std::size_t>(it->position()));
    std::smatch r, s;
    if (std::regex_search(block, r, ref) && std::regex_search(block, s, symbol))
      out[r[1].str()] = s[1].str();
  }
  return out;
}

// The location of the symbol text's pin of that name.
QPoint PinAt(const std::string& text, const std::string& name) {
  const std::regex pin("\\(symbolpin \\(prop name \"" + name +
                       "\"\\) \\(prop location \\(point (-?\\d+) (-?\\d+)\\)\\)");
  std::smatch m;
  if (!std::regex_search(text, m, pin)) return {-1, -1};
  return {std::stoi(m[1].str()), std::stoi(m[2].str())};
}

class SymbolEditRun : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(false);
    if (HasFatalFailure()) return;
    QTest::mouseMove(Port(), QPoint(1, 1));
    at1 = Next();
    r1 = PlaceAt("Resistor_generic", at1);
    r2 = PlaceNext("Resistor_generic");
    ASSERT_EQ(r1, "R1");
    ASSERT_EQ(r2, "R2");
    const auto symbols = PartSymbols(Text());
    ASSERT_EQ(symbols.at("R1"), "RES");
    ASSERT_EQ(symbols.at("R2"), "RES");
    resLines = SymbolLines(Text()).at("RES");
    ASSERT_GT(resLines, 0);
    FailOnMessages();
  }

  // The editor's text.
  static std::string EditorText(TGlyfedForm& w) {
    const auto r = w.Control().InvokeByName("GetEdifText", {});
    return r.ok() && r.value.type() == platform::automation::VarType::Text ? r.value.text() : "";
  }
  static QAbstractScrollArea* ViewOf(TGlyfedForm& w) {
    return w.findChild<QAbstractScrollArea*>("CGlyfedView");
  }
  // A symbol point in the editor view's pixels at 100%.
  static QPoint Pixel(TGlyfedForm& w, QPoint p) {
    QAbstractScrollArea* view = ViewOf(w);
    return p - QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
  }

  // Clicks R1 and presses F8, then drives the symbol editor window while it is open; false
  // when no window opened.
  bool EditR1(const std::function<void(TGlyfedForm&)>& drive) {
    const QPoint hit = DrawnPixelNear(at1);
    EXPECT_GE(hit.x(), 0) << "R1 is not drawn";
    ClickAt(hit, QPoint(-20, -20));
    EXPECT_EQ(Ctl()->PartSelectionExists(), 1);
    // The window is driven once it is up; one that stays up after 20 s is closed.
    bool opened = false;
    int waited = 0;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* w = dynamic_cast<TGlyfedForm*>(QApplication::activeModalWidget());
      if (!w) {
        if (++waited > 400) poll.stop();
        return;
      }
      poll.stop();
      opened = true;
      drive(*w);
      if (w->isVisible()) SymbolMenuItem(w->MainMenu1, {"&File", "&Close"})->trigger();
    });
    poll.start();
    QTest::keyClick(Port(), Qt::Key_F8);
    QApplication::processEvents();
    poll.stop();
    return opened;
  }

  // In the open window: the view shown at 100%, pin "1" double-clicked with the select tool
  // (its Pin Name dialog shows "1" and is cancelled), a line dragged across the symbol with the
  // line tool, then the store item chosen and the window closed.
  // A title given (File -> "Set Symbol Title") retitles the symbol before the line is drawn.
  void DrawALineAndStore(TGlyfedForm& w, const char* storeItem, const char* title = nullptr) {
    if (title) {
      bool asked = false;
      platform::testing::WhenModalUp("Symbol Title", [&](QWidget& dialog) {
        asked = true;
        EXPECT_EQ(dialog.findChild<QLineEdit*>()->text().toStdString(), "RES");
        dialog.findChild<QLineEdit*>()->setText(title);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      });
      SymbolMenuItem(w.MainMenu1, {"&File", "Set Symbol Title"})->trigger();
      QApplication::processEvents();
      EXPECT_TRUE(asked);
      EXPECT_NE(EditorText(w).find("(prop title \"" + std::string(title) + "\")"),
                std::string::npos);
    }
    QAbstractScrollArea* view = ViewOf(w);
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(OneColour(view->viewport()->grab().toImage())) << "the editor shows nothing";
    SymbolMenuItem(w.MainMenu1, {"&View", "&Zoom", "100%"})->trigger();

    const std::string before = EditorText(w);
    const QPoint pin1 = PinAt(before, "1"), pin2 = PinAt(before, "2");
    ASSERT_NE(pin1, QPoint(-1, -1)) << before;
    QTest::mouseClick(w.Button("LMDSpeedButtonSelect"), Qt::LeftButton);
    std::string pinName = "<no dialog>";
    platform::testing::WhenModalUp("Pin Name", [&](QWidget& dialog) {
      pinName = dialog.findChild<QLineEdit*>()->text().toStdString();
      dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, Pixel(w, pin1));
    QApplication::processEvents();
    EXPECT_EQ(pinName, "1");

    QTest::mouseClick(w.Button("LMDSpeedButtonLines"), Qt::LeftButton);
    const QPoint from = Pixel(w, pin1 + QPoint(0, 40)), to = Pixel(w, pin2 + QPoint(0, 40));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view->viewport(), (from + to) / 2);
    QTest::mouseMove(view->viewport(), to);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(LinesIn(EditorText(w)), resLines + 1);

    Messages().Clear();
    SymbolMenuItem(w.MainMenu1, {"&File", storeItem})->trigger();
    SymbolMenuItem(w.MainMenu1, {"&File", "&Close"})->trigger();
    EXPECT_TRUE(Messages().messages.empty()) << "asked: " << Messages().Last().text;
    EXPECT_FALSE(w.isVisible());
  }

  QPoint at1;
  std::string r1, r2;
  int resLines = 0;
};

TEST_F(SymbolEditRun, ALineStoredToThePartInstanceGivesR1ASymbolOfItsOwn) {
  EXPECT_EQ(platform::automation::ClassRegistry()
                .Find(common::glyfedx_dispatch::kControlClassId)
                ->libraryPath,
            QCoreApplication::applicationDirPath().toStdString() + "/libGlyfedX.so");
  Ctl()->SetModified(0);
  ASSERT_TRUE(EditR1([&](TGlyfedForm& w) {
    DrawALineAndStore(w, "&Store to Part Instance in Circuit");
  }));
  const std::string text = Text();
  const auto parts = PartSymbols(text);
  const auto symbols = SymbolLines(text);
  EXPECT_NE(parts.at("R1"), "RES");
  EXPECT_EQ(parts.at("R2"), "RES");
  ASSERT_EQ(symbols.count(parts.at("R1")), 1u) << text;
  EXPECT_EQ(symbols.at(parts.at("R1")), resLines + 1);
  EXPECT_EQ(symbols.at("RES"), resLines);
  EXPECT_EQ(Ctl()->IsModified(), 1);

  // The second edit opens on R1's own symbol.
  int shownLines = -1;
  ASSERT_TRUE(EditR1([&](TGlyfedForm& w) { shownLines = LinesIn(EditorText(w)); }));
  EXPECT_EQ(shownLines, resLines + 1);
  FailOnMessages();
}

TEST_F(SymbolEditRun, ALineStoredToAllPartsOfTheSymbolChangesResForR1AndR2) {
  ASSERT_TRUE(EditR1([&](TGlyfedForm& w) {
    DrawALineAndStore(w, "&Store to All Parts using this symbol in Circuit");
  }));
  const std::string text = Text();
  const auto parts = PartSymbols(text);
  EXPECT_EQ(parts.at("R1"), "RES");
  EXPECT_EQ(parts.at("R2"), "RES");
  EXPECT_EQ(SymbolLines(text).at("RES"), resLines + 1);
  int shownLines = -1;
  ASSERT_TRUE(EditR1([&](TGlyfedForm& w) { shownLines = LinesIn(EditorText(w)); }));
  EXPECT_EQ(shownLines, resLines + 1);
  FailOnMessages();
}

// A symbol given a new title in the editor comes back under that name: the stored line reaches
// the part (or every part of the symbol) instead of a symbol no part uses.
TEST_F(SymbolEditRun, ARetitledSymbolStoredToThePartInstanceGivesR1TheNewSymbol) {
  ASSERT_TRUE(EditR1([&](TGlyfedForm& w) {
    DrawALineAndStore(w, "&Store to Part Instance in Circuit", "NEWRES");
  }));
  const std::string text = Text();
  const auto parts = PartSymbols(text);
  EXPECT_EQ(parts.at("R1"), "NEWRES");
  EXPECT_EQ(parts.at("R2"), "RES");
  const auto symbols = SymbolLines(text);
  ASSERT_EQ(symbols.count("NEWRES"), 1u) << text;
  EXPECT_EQ(symbols.at("NEWRES"), resLines + 1);
  EXPECT_EQ(symbols.at("RES"), resLines);
  int shownLines = -1;
  ASSERT_TRUE(EditR1([&](TGlyfedForm& w) { shownLines = LinesIn(EditorText(w)); }));
  EXPECT_EQ(shownLines, resLines + 1);
  FailOnMessages();
}

TEST_F(SymbolEditRun, ARetitledSymbolStoredToAllPartsGivesR1AndR2TheNewSymbol) {
  ASSERT_TRUE(EditR1([&](TGlyfedForm& w) {
    DrawALineAndStore(w, "&Store to All Parts using this symbol in Circuit", "NEWRES");
  }));
  const std::string text = Text();
  const auto parts = PartSymbols(text);
  EXPECT_EQ(parts.at("R1"), "NEWRES");
  EXPECT_EQ(parts.at("R2"), "NEWRES");
  const auto symbols = SymbolLines(text);
  ASSERT_EQ(symbols.count("NEWRES"), 1u) << text;
  EXPECT_EQ(symbols.at("NEWRES"), resLines + 1);
  EXPECT_EQ(symbols.count("RES"), 0u) << "no part uses RES any more";
  FailOnMessages();
}

// The line of the editor's text drawn last: its start and end.
std::pair<QPoint, QPoint> LastLine(const std::string& text) {
  static const std::regex line(
      R"(\(line \(prop start \(point +(-?\d+) +(-?\d+)\)\) \(prop end \(point +(-?\d+) +(-?\d+)\)\))");
  std::pair<QPoint, QPoint> last{{-1, -1}, {-1, -1}};
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line);
       it != std::sregex_iterator(); ++it)
    last = {{std::stoi((*it)[1].str()), std::stoi((*it)[2].str())},
            {std::stoi((*it)[3].str()), std::stoi((*it)[4].str())}};
  return last;
}

// The window's items and buttons follow the editor: what needs a selection waits for one, a copy
// makes Paste possible, the keys the captions name work, the line check tells how lines are
// drawn from the first showing on, and a tool chosen in the editor's own context menu shows on
// the tool buttons.
TEST_F(SymbolEditRun, TheWindowsCommandsFollowTheEditorFromTheFirstShowing) {
  ASSERT_TRUE(EditR1([&](TGlyfedForm& w) {
    QAbstractScrollArea* view = ViewOf(w);
    ASSERT_NE(view, nullptr);
    SymbolMenuItem(w.MainMenu1, {"&View", "&Zoom", "100%"})->trigger();
    QApplication::processEvents();
    const char* selectionItems[] = {"Cut1",        "Copy1",      "Delete1",
                                    "SetConditionalProperties2", "SetOperation2",
                                    "Horizontal1", "Sendtoback1", "Clockwize901", "Combine1"};
    for (const char* name : selectionItems) EXPECT_FALSE(w.Item(name)->isEnabled()) << name;
    EXPECT_FALSE(w.Item("Paste1")->isEnabled());
    EXPECT_FALSE(w.Button("LMDSpeedButton8")->isEnabled()) << "Undo with nothing to undo";
    EXPECT_FALSE(w.Button("LMDSpeedButton15")->isEnabled()) << "Paste with nothing copied";
    EXPECT_FALSE(w.Button("LMDSpeedButtonRotate180")->isEnabled());

    SymbolMenuItem(w.MainMenu1, {"&Edit", "Select &All"})->trigger();
    for (const char* name : selectionItems) EXPECT_TRUE(w.Item(name)->isEnabled()) << name;
    SymbolMenuItem(w.MainMenu1, {"&Edit", "&Copy"})->trigger();
    EXPECT_TRUE(w.Item("Paste1")->isEnabled()) << "a copy leaves Paste disabled";
    EXPECT_TRUE(w.Button("LMDSpeedButton15")->isEnabled());
    // The 180° button turns the selection twice, as "Rotate 180°" does.
    const QPoint pin1 = PinAt(EditorText(w), "1"), pin2 = PinAt(EditorText(w), "2");
    QTest::mouseClick(w.Button("LMDSpeedButtonRotate180"), Qt::LeftButton);
    EXPECT_EQ(PinAt(EditorText(w), "1"), pin2);
    EXPECT_EQ(PinAt(EditorText(w), "2"), pin1);
    SymbolMenuItem(w.MainMenu1, {"&Edit", "Undo Rotate 90\tCtrl+Z"})->trigger();
    SymbolMenuItem(w.MainMenu1, {"&Edit", "Undo Rotate 90\tCtrl+Z"})->trigger();
    EXPECT_EQ(PinAt(EditorText(w), "1"), pin1);
    SymbolMenuItem(w.MainMenu1, {"&Edit", "Select &All"})->trigger();

    // Delete and Ctrl+Z as the captions say, with the editor's view in focus.
    const int lines = LinesIn(EditorText(w));
    ASSERT_GT(lines, 0);
    w.activateWindow();
    view->viewport()->setFocus();
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    EXPECT_EQ(LinesIn(EditorText(w)), 0) << "Delete deletes nothing";
    QTest::keyClick(view->viewport(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(LinesIn(EditorText(w)), lines);
    QTest::keyClick(view->viewport(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(LinesIn(EditorText(w)), 0) << "Ctrl+Y redoes nothing";
    QTest::keyClick(view->viewport(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(LinesIn(EditorText(w)), lines);

    // New lines are restricted, and the check says so; cleared, a slanted line stays slanted.
    // (Restricted, a drag of 96 across and 32 down draws a horizontal line.)
    QAction* restrict = SymbolMenuItem(w.MainMenu1, {"&Edit", "Restrict Lines To Horz/Vert"});
    EXPECT_TRUE(restrict->isChecked()) << "the check says lines go anywhere, but they do not";
    auto drawSlanted = [&] {
      QTest::mouseClick(w.Button("LMDSpeedButtonLines"), Qt::LeftButton);
      const QPoint from = Pixel(w, {64, 160}), to = Pixel(w, {160, 192});
      QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
      QTest::mouseMove(view->viewport(), (from + to) / 2);
      QTest::mouseMove(view->viewport(), to);
      QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
      const auto [start, end] = LastLine(EditorText(w));
      EXPECT_EQ(end.x() - start.x(), 96);
      return end.y() != start.y();
    };
    EXPECT_FALSE(drawSlanted());
    restrict->trigger();
    EXPECT_FALSE(restrict->isChecked());
    EXPECT_TRUE(drawSlanted());
    EXPECT_FALSE(restrict->isChecked());

    // The ellipse tool from the editor's context menu.
    QTest::mouseClick(w.Button("LMDSpeedButtonSelect"), Qt::LeftButton);
    ASSERT_TRUE(w.Button("LMDSpeedButtonSelect")->isChecked());
    QTimer::singleShot(50, [] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      for (QAction* a : menu->actions())
        if (a->text() == "&Ellipse") a->trigger();
      menu->close();
    });
    QContextMenuEvent menuAt(QContextMenuEvent::Mouse, QPoint(200, 200),
                             view->viewport()->mapToGlobal(QPoint(200, 200)));
    QApplication::sendEvent(view->viewport(), &menuAt);
    QApplication::processEvents();
    EXPECT_TRUE(w.Button("LMDSpeedButtonEllipse")->isChecked());
    EXPECT_FALSE(w.Button("LMDSpeedButtonSelect")->isChecked());
    FailOnMessages();
  }));
}

// Escape (to end a gesture or a menu) leaves the window and its unsaved line alone; the close box
// then asks to save, and Yes brings the line to R1.
TEST_F(SymbolEditRun, EscapeKeepsTheEditorOpenAndTheCloseBoxAsksToSave) {
  ASSERT_TRUE(EditR1([&](TGlyfedForm& w) {
    QAbstractScrollArea* view = ViewOf(w);
    ASSERT_NE(view, nullptr);
    SymbolMenuItem(w.MainMenu1, {"&View", "&Zoom", "100%"})->trigger();
    QTest::mouseClick(w.Button("LMDSpeedButtonLines"), Qt::LeftButton);
    const QPoint from = Pixel(w, {0, 160}), to = Pixel(w, {96, 160});
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view->viewport(), to);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    ASSERT_EQ(LinesIn(EditorText(w)), resLines + 1);

    Messages().Clear();
    QTest::keyClick(view->viewport(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible()) << "Escape closed the editor";
    EXPECT_TRUE(Messages().messages.empty());
    EXPECT_EQ(LinesIn(EditorText(w)), resLines + 1);

    Messages().Script({platform::Answer::Yes});
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Save changes to RES?"});
  }));
  const std::string text = Text();
  const auto parts = PartSymbols(text);
  EXPECT_NE(parts.at("R1"), "RES");
  ASSERT_EQ(SymbolLines(text).count(parts.at("R1")), 1u) << text;
  EXPECT_EQ(SymbolLines(text).at(parts.at("R1")), resLines + 1);
  Messages().Clear();
}

// The Edit Part dialog's "Edit Symbol..." closes the dialog and opens the symbol editor; once
// it is closed, a click on R1 picks R1 again (it was left marked as picked but out of the
// selection, so that clicks on it picked nothing and F8 opened nothing).
TEST_F(SymbolEditRun, AfterEditSymbolOfTheEditPartDialogAClickPicksThePartAgain) {
  const QPoint hit = DrawnPixelNear(at1);
  ASSERT_GE(hit.x(), 0);
  ClickAt(hit, QPoint(-20, -20));
  ASSERT_EQ(Ctl()->PartSelectionExists(), 1);
  bool editorOpened = false;
  platform::testing::WhenModalUp("Edit Part", [&](QWidget& dialog) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
      if (b->text() == "Edit Symbol...") b->click();  // its question is answered Yes
    platform::testing::WhenModalUp(zantrax::kSymbolEditorCaption, [&](QWidget& editor) {
      editorOpened = true;
      auto& w = dynamic_cast<TGlyfedForm&>(editor);
      SymbolMenuItem(w.MainMenu1, {"&File", "&Close"})->trigger();
    });
  });
  QTest::keyClick(Port(), Qt::Key_F9);
  QApplication::processEvents();
  ASSERT_TRUE(editorOpened);
  EXPECT_TRUE(Messages().Contains("This operation will first close this dialog."));
  Messages().Clear();

  ClickAt(QPoint(hit.x(), hit.y() + 200), QPoint(-20, -20));
  ClickAt(hit, QPoint(-20, -20));
  EXPECT_EQ(Ctl()->PartSelectionExists(), 1) << "a click on R1 picks nothing";
  int shownLines = -1;
  EXPECT_TRUE(EditR1([&](TGlyfedForm& w) { shownLines = LinesIn(EditorText(w)); }))
      << "F8 on R1 opens nothing";
  EXPECT_EQ(shownLines, resLines);
  FailOnMessages();
}

}  // namespace
}  // namespace zxtest
