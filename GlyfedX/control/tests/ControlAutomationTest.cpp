// The control's automation interface on a shown control of the built library, as its host
// drives it: the text exchange, the store and close, the state queries after mouse edits made
// with QTest on the real view, several controls in one process, and the messages that reach
// the host.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "HostedEditor.h"

namespace glyfedx {
namespace {

namespace gd = common::glyfedx_dispatch;
using platform::automation::Variant;
using platform::testing::Messages;
using testing::HostedEditor;
using testing::Resistor;

constexpr const char* kAutomationSquare =
    "(Symbol (prop title \"SQ\") (rectObject (prop bounds (rectangle 0 0 64 64))) "
    "(symbolpin (prop name \"A\") (prop location (point 0 32))))";

// The start and end of the text's lines, as it lists them.
std::vector<QLine> LinesOf(const std::string& text) {
  static const std::regex line(
      R"(\(line \(prop start \(point\s+(-?\d+)\s+(-?\d+)\)\) \(prop end \(point\s+(-?\d+)\s+(-?\d+)\)\))");
  std::vector<QLine> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator();
       ++it)
    out.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]),
                     std::stoi((*it)[4]));
  return out;
}

// The smallest x and y of the text's points and rectangles.
QPoint TopLeftOf(const std::string& text) {
  static const std::regex numbers(R"(\((point|rectangle)((\s+-?\d+)+)\))");
  int x = 1 << 20, y = 1 << 20;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), numbers);
       it != std::sregex_iterator(); ++it) {
    std::istringstream in((*it)[2].str());
    int v = 0;
    for (int i = 0; in >> v; ++i) (i % 2 ? y : x) = std::min(i % 2 ? y : x, v);
  }
  return {x, y};
}

// Pixels of the grid's dots in the grab.
int GridDots(const QImage& grab) {
  int dots = 0;
  for (int y = 0; y < grab.height(); ++y)
    for (int x = 0; x < grab.width(); ++x)
      if (grab.pixel(x, y) == qRgb(64, 64, 64)) ++dots;
  return dots;
}

class ControlAutomationTest : public testing::HostedLibraryTest {
 protected:
  void SetUp() override {
    HostedLibraryTest::SetUp();
    lib_ = Registered();
  }
  void TearDown() override {
    lib_.reset();
    HostedLibraryTest::TearDown();
  }
  // The resistor loaded as the host opens a symbol; the view at zoom 1, unscrolled, so that a
  // symbol unit is a pixel of the viewport.
  static void Open(HostedEditor& editor) {
    editor.Call("AppendEdifText", Resistor(), std::int16_t{1});
    QApplication::processEvents();
  }
  // The midpoint of the resistor's first zigzag line as it lies now.
  static QPoint ZigzagMiddle(HostedEditor& editor) {
    const std::vector<QLine> lines = LinesOf(editor.Text("GetEdifText"));
    EXPECT_EQ(lines.size(), 8u);
    return lines.size() > 3 ? lines[3].center() : QPoint();
  }

  std::shared_ptr<platform::automation::ControlLibrary> lib_;
};

TEST_F(ControlAutomationTest, PiecesCutInsideATokenGiveTheSymbolOfOneCall) {
  HostedEditor whole, pieces;
  const std::string text = Resistor();
  whole.Call("SetEdifText", text, std::string());
  const std::string expected = whole.Text("GetEdifText");
  ASSERT_NE(expected.find("(prop title \"RES\")"), std::string::npos) << expected;

  pieces.Call("SetEdifText", std::string(kAutomationSquare), std::string());
  const std::string before = pieces.Text("GetEdifText");
  const std::size_t cut = text.find("symbolpin") + 4;
  pieces.Call("AppendEdifText", text.substr(0, cut), std::int16_t{0});
  EXPECT_EQ(pieces.Text("GetEdifText"), before);
  pieces.Call("AppendEdifText", text.substr(cut), std::int16_t{1});
  EXPECT_EQ(pieces.Text("GetEdifText"), expected);
  // The pending text went with the parse: one more whole text gives the same symbol again.
  pieces.Call("AppendEdifText", text, std::int16_t{1});
  EXPECT_EQ(pieces.Text("GetEdifText"), expected);
}

TEST_F(ControlAutomationTest, AStoreFiresTheNormalisedTextOnceWithTheTitleAndFlagZero) {
  HostedEditor editor;
  editor.Call("SetEdifText", Resistor(), std::string("Amp"));
  const std::string loaded = editor.Text("GetEdifText");
  EXPECT_TRUE(editor.events.empty());
  editor.Call("OnFileSaveSymbol");
  ASSERT_EQ(editor.events.size(), 1u);
  const testing::Fired& f = editor.events[0];
  EXPECT_EQ(f.id, gd::kFireSetEdifText);
  ASSERT_EQ(f.args.size(), 3u);
  EXPECT_EQ(f.args[1], Variant("Amp"));
  EXPECT_EQ(f.args[2], Variant(std::int16_t{0}));
  // Normalised: the stored drawing's top-left lies in (-32, 0] on both axes, the loaded one's
  // in [0, 32).
  const std::string& stored = f.args[0].text();
  ASSERT_TRUE(stored.starts_with("(Symbol")) << stored;
  EXPECT_EQ(LinesOf(stored).size(), 8u);
  for (const auto& [text, low, high] : {std::tuple{stored, -31, 0}, std::tuple{loaded, 0, 31}}) {
    const QPoint corner = TopLeftOf(text);
    EXPECT_GE(corner.x(), low) << text;
    EXPECT_LE(corner.x(), high) << text;
    EXPECT_GE(corner.y(), low) << text;
    EXPECT_LE(corner.y(), high) << text;
  }
}

TEST_F(ControlAutomationTest, UndoAndRedoStatesFollowADragOfASelectedLine) {
  HostedEditor editor;
  Open(editor);
  EXPECT_EQ(editor.Text("GetUndoState"), "");
  EXPECT_EQ(editor.Text("GetRedoState"), "");
  const QPoint middle = ZigzagMiddle(editor);
  editor.Call("OnDrawSelect");
  editor.Call("OnEditSelectAll");
  EXPECT_EQ(editor.Text("GetUndoState"), "");
  editor.events.clear();
  editor.Drag(middle, middle + QPoint(96, 64));
  EXPECT_EQ(editor.Count(gd::kNotifyDirtyMenus), 1);
  EXPECT_EQ(editor.Text("GetUndoState"), "Undo Move\tCtrl+Z");
  EXPECT_EQ(editor.Text("GetRedoState"), "");
  editor.Call("OnEditUndo");
  EXPECT_EQ(editor.Text("GetUndoState"), "");
  EXPECT_EQ(editor.Text("GetRedoState"), "Redo Move\tCtrl+Y");
}

TEST_F(ControlAutomationTest, TheToolQueriesFollowTheToolCommands) {
  HostedEditor editor;
  Open(editor);
  EXPECT_EQ(editor.I4("OnUpdateDrawMenu", std::int32_t{10}), 0);
  EXPECT_EQ(editor.I4("OnUpdateDrawMenu", std::int32_t{-1}), 0);
  struct Case {
    const char* command;
    std::int32_t tool;
    const char* name;
  };
  for (const Case& c : {Case{"OnDrawSelect", 3, "SELECT"}, Case{"OnDrawPin", 4, "PIN"},
                        Case{"OnDrawArc", 9, "ARC"}, Case{"OnDrawLine", 0, "LINE"},
                        Case{"OnDrawText", 5, "TEXTTOOL"}, Case{"OnDrawMagglass", 6, "MAGGLASS"}}) {
    editor.Call(c.command);
    EXPECT_EQ(editor.I4("OnUpdateDrawMenu", c.tool), 1) << c.command;
    EXPECT_EQ(editor.I4("OnUpdateDrawMenu", std::int32_t{c.tool == 3 ? 4 : 3}), 0) << c.command;
    EXPECT_EQ(editor.Text("GiveActiveCursor"), c.name) << c.command;
  }
}

TEST_F(ControlAutomationTest, SelectAllAndTheLineRestrictionShowInTheQueries) {
  HostedEditor editor;
  Open(editor);
  EXPECT_EQ(editor.I4("GetUpdateEditSetfillcolor"), 0);
  EXPECT_EQ(editor.I4("DoOnUpdateEditGroupUngroup"), 0);
  editor.Call("OnEditSelectAll");
  EXPECT_EQ(editor.I4("GiveSelObjListSize"), 12);
  EXPECT_EQ(editor.I4("GetUpdateEditSetfillcolor"), 1);
  EXPECT_EQ(editor.I4("DoOnUpdateEditGroupUngroup"), 1);
  EXPECT_EQ(editor.I4("GiveUpdateEditChooseFont"), 1);
  editor.Call("OnEditLineRestrict");
  EXPECT_EQ(editor.I4("GiveUpdateEditLine", std::int32_t{1}), 1);
  EXPECT_EQ(editor.I4("GiveUpdateEditLine", std::int32_t{0}), 0);
  EXPECT_EQ(editor.I4("GiveUpdateEditLine", std::int32_t{2}), 0);
  editor.Call("OnNorestrictLines");
  EXPECT_EQ(editor.I4("GiveUpdateEditLine", std::int32_t{1}), 0);
  EXPECT_EQ(editor.I4("GiveUpdateEditLine", std::int32_t{0}), 1);
}

TEST_F(ControlAutomationTest, AReadOnlyDocumentDisablesTheViewHidesTheGridAndClosesSilently) {
  HostedEditor editor;
  Open(editor);
  EXPECT_GT(GridDots(editor.Port()->grab().toImage()), 100);
  editor.Call("SetReadOnly", std::int16_t{1});
  EXPECT_FALSE(editor.View()->isEnabled());
  EXPECT_EQ(GridDots(editor.Port()->grab().toImage()), 0);
  // An edit through the interface still changes nothing the close would ask about.
  editor.Call("OnEditSelectAll");
  editor.Call("PassThickness", std::int16_t{3});
  editor.events.clear();
  Messages().Clear();
  editor.Call("OnFileCloseSymbol");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Last().text;
  EXPECT_TRUE(editor.events.empty());
}

TEST_F(ControlAutomationTest, ClosingAModifiedDocumentAsksAndYesStoresWithFlagOne) {
  struct Case {
    platform::Answer answer;
    int stores;
  };
  for (const Case c : {Case{platform::Answer::Yes, 1}, Case{platform::Answer::No, 0}}) {
    HostedEditor editor;
    Open(editor);
    const QPoint middle = ZigzagMiddle(editor);
    editor.Call("OnEditSelectAll");
    editor.Drag(middle, middle + QPoint(64, 32));
    editor.events.clear();
    Messages().Clear();
    Messages().Script({c.answer});
    editor.Call("OnFileCloseSymbol");
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().Last().text, "Save changes to RES?");
    EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNo);
    ASSERT_EQ(editor.Count(gd::kFireSetEdifText), c.stores);
    if (c.stores) {
      EXPECT_EQ(editor.events[0].args[2], Variant(std::int16_t{1}));
    }
  }
  // With a title the question names it.
  HostedEditor titled;
  Open(titled);
  titled.Call("SetDocTitle", std::string("RES"));
  titled.Call("OnEditSelectAll");
  titled.Call("PassThickness", std::int16_t{2});
  Messages().Clear();
  Messages().Script({platform::Answer::No});
  titled.Call("OnFileCloseSymbol");
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Save changes to RES?");
}

TEST_F(ControlAutomationTest, TwoControlsKeepTheirOwnSymbolsAndEvents) {
  HostedEditor a, b;
  a.Call("SetEdifText", Resistor(), std::string("A"));
  b.Call("SetEdifText", std::string(kAutomationSquare), std::string("B"));
  const std::string textA = a.Text("GetEdifText");
  const std::string textB = b.Text("GetEdifText");
  EXPECT_NE(textA.find("\"RES\""), std::string::npos);
  EXPECT_NE(textB.find("\"SQ\""), std::string::npos);
  EXPECT_EQ(a.Text("GetEdifText"), textA);
  a.Call("OnEditSelectAll");
  EXPECT_EQ(a.I4("GiveSelObjListSize"), 12);
  EXPECT_EQ(b.I4("GiveSelObjListSize"), 0);
  b.Call("OnFileSaveSymbol");
  EXPECT_TRUE(a.events.empty());
  ASSERT_EQ(b.Count(gd::kFireSetEdifText), 1);
  EXPECT_NE(b.events[0].args[0].text().find("\"SQ\""), std::string::npos);
  EXPECT_EQ(b.events[0].args[1], Variant("B"));
}

TEST_F(ControlAutomationTest, TheControlsMessagesReachTheHost) {
  HostedEditor editor;
  editor.Call("SetEdifText", std::string("(Symbol (junk"), std::string());
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Couldn't build symbol."}));
  Messages().Clear();
  Open(editor);
  editor.Call("OnViewPinlist");
  ASSERT_EQ(Messages().messages.size(), 1u);
  const std::string& pins = Messages().Last().text;
  EXPECT_NE(pins.find('1'), std::string::npos) << pins;
  EXPECT_NE(pins.find('2'), std::string::npos) << pins;
}

TEST_F(ControlAutomationTest, BeforeItIsShownTheControlAnswersItsEmptyValues) {
  HostedEditor editor(false);
  EXPECT_EQ(editor.I4("GiveSelObjListSize"), 0);
  EXPECT_EQ(editor.Text("GetEdifText"), "");
  EXPECT_TRUE(editor.Bool("OpenDocument"));
  EXPECT_TRUE(editor.Bool("SelectSymbol", std::string("RES")));
  EXPECT_TRUE(editor.Bool("SelectSymbolFromID", std::int32_t{3}));
  editor.Call("SetEdifText", Resistor(), std::string());
  EXPECT_EQ(editor.Text("GetEdifText"), "");
  EXPECT_TRUE(editor.events.empty());
}

TEST_F(ControlAutomationTest, ADrawnLineAndARubberBandEachFireOneMenuRefresh) {
  HostedEditor editor;
  Open(editor);
  editor.Call("OnDrawLine");
  editor.events.clear();
  editor.Drag({200, 200}, {320, 200});
  EXPECT_EQ(editor.Count(gd::kNotifyDirtyMenus), 1);
  EXPECT_EQ(LinesOf(editor.Text("GetEdifText")).size(), 9u);
  EXPECT_EQ(editor.Text("GetUndoState"), "Undo Line\tCtrl+Z");

  editor.Call("OnDrawSelect");
  editor.events.clear();
  editor.Drag({400, 300}, {180, 180});
  EXPECT_EQ(editor.Count(gd::kNotifyDirtyMenus), 1);
  EXPECT_EQ(editor.I4("GiveSelObjListSize"), 1);
}

// The style font draws "[refname]" well beyond its box; a click on those letters picks the text,
// and a double click on them opens its Edit Text Field dialog.
TEST_F(ControlAutomationTest, AClickOnTheLettersOfATextBeyondItsBoxPicksIt) {
  HostedEditor editor;
  Open(editor);
  editor.Port()->repaint();
  static const std::regex field(
      R"re(\(textField \(prop text "\[refname\]"\) \(prop bounds \(rectangle +(-?\d+) +(-?\d+) +(-?\d+) +(-?\d+)\)\))re");
  const std::string text = editor.Text("GetEdifText");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, field)) << text;
  const int right = std::stoi(m[3].str()), top = std::stoi(m[2].str());
  // Right of the box, on the letters (the view is at zoom 1 and unscrolled: pixels are units).
  const QPoint onLetters(right + 30, top + 8);
  QTest::mouseClick(editor.Port(), Qt::LeftButton, {}, onLetters);
  EXPECT_EQ(editor.I4("GiveSelObjListSize"), 1) << "the click on the letters picked nothing";
  EXPECT_EQ(editor.I4("GiveUpdateEditChooseFont"), 1) << "what was picked is no text";

  // Far right of the letters nothing is picked.
  QTest::mouseClick(editor.Port(), Qt::LeftButton, {}, QPoint(right + 400, top + 8));
  EXPECT_EQ(editor.I4("GiveSelObjListSize"), 0);

  editor.Port()->repaint();
  std::string shown = "<no dialog>";
  platform::testing::WhenModalUp("Edit Text Field", [&](QWidget& dialog) {
    if (auto* edit = dialog.findChild<QPlainTextEdit*>()) shown = edit->toPlainText().toStdString();
    dialog.close();
  });
  // As a hand double-clicks: the first click picks (the text then shows in the editor's small
  // font), the second is the double click.
  QTest::mouseClick(editor.Port(), Qt::LeftButton, {}, onLetters);
  editor.Port()->repaint();
  QTest::mouseDClick(editor.Port(), Qt::LeftButton, {}, onLetters);
  QApplication::processEvents();
  EXPECT_EQ(shown, "[refname]");
}

// A pin's name shows beside it in the view, so that the name given in the Pin Name dialog is
// seen; renamed, the new name is drawn where the old one was.
TEST_F(ControlAutomationTest, ThePinsNameShowsBesideItAndFollowsARename) {
  HostedEditor editor;
  editor.Call("AppendEdifText",
              std::string("(Symbol (prop title \"P\") (rectObject (prop bounds (rectangle 0 0 32 32))) "
                          "(symbolpin (prop name \"AB\") (prop location (point 96 64))))"),
              std::int16_t{1});
  QApplication::processEvents();
  // Black pixels right of the pin's mark, where its name goes (the grid's dots are grey).
  auto nameInk = [&] {
    const QImage image = editor.Port()->grab().toImage();
    int n = 0;
    for (int y = 56; y < 80; ++y)
      for (int x = 101; x < 136; ++x)
        if (qGray(image.pixel(x, y)) < 40) ++n;
    return n;
  };
  EXPECT_GT(nameInk(), 5) << "the pin's name is not shown";

  const int before = nameInk();
  bool asked = false;
  platform::testing::WhenModalUp("Pin Name", [&](QWidget& dialog) {
    asked = true;
    dialog.findChild<QLineEdit*>()->setText("ABCD");
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  QTest::mouseDClick(editor.Port(), Qt::LeftButton, {}, QPoint(96, 64));
  QApplication::processEvents();
  ASSERT_TRUE(asked);
  EXPECT_GT(nameInk(), before) << "the longer name is not drawn";
}

}  // namespace
}  // namespace glyfedx
