// Drawing in a symbol window as a user does (the Draw menu's tools, the mouse on the view, the
// Edit menu and its keys), the library editor's undo texts and modified marks, and a drawn
// symbol saved and read back by the schematic control's restore.
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "SymbolWindowFixture.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TLine.h"
#include "kettrin/SymbolOutput.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsDatabase.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

constexpr int kLineTool = 32771, kRectangleTool = 32772, kTextTool = 32779, kPinTool = 32782;
constexpr int kSelectTool = 32897;
constexpr int kUndo = 57643, kRedo = 32857, kDelete = 57632, kCut = 57635, kCopy = 57634, kSelectAll = 57642;
constexpr int kThickness = 32791, kViewPinList = 32799;

class SymbolDrawingTest : public SymbolWindowTest {
 protected:
  kettrin::CSymbolFrame& Window() {
    if (!window_) {
      window_ = NewSymbol();
      EXPECT_NE(window_, nullptr);
      QWidget* vp = View().viewport();
      // Logical units are pixels: zoom 1, scrolled to the origin.
      EXPECT_EQ(View().m_dZoom, 1.0);
      EXPECT_EQ(View().horizontalScrollBar()->value(), 0);
      EXPECT_EQ(View().verticalScrollBar()->value(), 0);
      EXPECT_GE(vp->width(), 260);
      EXPECT_GE(vp->height(), 200);
    }
    return *window_;
  }
  glyfedx::CGlyfedView& View() { return *Window().SymbolView()->View(); }
  glyfedx::CGlyfedDoc& Doc() { return Window().Document().Hosted(); }
  QWidget* Viewport() { return View().viewport(); }
  int Objects() {
    int n = 0;
    for (const auto& o : Doc().m_pSymbol->m_ids)
      if (o) ++n;
    return n;
  }
  // The item's whole text, accelerator included, when its menu opens ("" when it is disabled);
  // the menu shows it up to the tab.
  std::string MenuText(const QString& menuName, int id) {
    QMenu* menu = MenuOnBar(menuName);
    if (!menu) return "(no menu)";
    emit menu->aboutToShow();
    QAction* action = ItemOf(menu, id);
    if (!action || !action->isEnabled()) return "";
    const std::string whole = View().OnUpdateCommand(id == kUndo ? glyfedx::kCmdUndo : glyfedx::kCmdRedo).text;
    EXPECT_EQ(action->text().toStdString(), whole.substr(0, whole.find('\t')));
    return whole;
  }
  void Tool(int id) { Click("Draw", id); }
  void DrawLine(QPoint from, QPoint to) {
    Tool(kLineTool);
    Drag(Viewport(), {from, (from + to) / 2, to});
  }
  void ClickAt(QPoint at) { Drag(Viewport(), {at}); }
  // A text field dragged with the text tool, its text typed into the Edit Text dialog.
  void DrawText(QPoint from, QPoint to, const QString& text) {
    Tool(kTextTool);
    WhenDialogUp([text](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Edit Text");
      auto* editor = dialog.findChild<QPlainTextEdit*>();
      ASSERT_NE(editor, nullptr);
      QTest::keyClicks(editor, text);
      PressOk(dialog);
    });
    Drag(Viewport(), {from, (from + to) / 2, to});
  }
  // A pin placed with the pin tool, named in the Pin Name dialog that opens.
  void PlacePin(QPoint at, const QString& name) {
    Tool(kPinTool);
    WhenDialogUp([name](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Pin Name");
      auto* edit = dialog.findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      edit->selectAll();
      QTest::keyClicks(edit, name);
      PressOk(dialog);
    });
    ClickAt(at);
  }

  // File > Save of a new symbol, answering the name dialog.
  void SaveAs(const QString& name) {
    WhenDialogUp([name](QDialog& dialog) {
      auto* edit = dialog.findChild<QLineEdit*>(QString::number(kettrin::CSymbolNameDlg::kNameEdit));
      ASSERT_NE(edit, nullptr);
      edit->setText(name);
      PressOk(dialog);
    });
    Click("File", kettrin::kCmdSymbolSave);
    ASSERT_FALSE(Window().Document().IsModified());
  }

  kettrin::CSymbolFrame* window_ = nullptr;
};

TEST_F(SymbolDrawingTest, ASymbolDrawnAsAUserWouldIsReadBackByTheControl) {
  Window();
  Tool(kRectangleTool);
  Drag(Viewport(), {{64, 32}, {120, 80}, {160, 128}});
  PlacePin({40, 64}, "IN");
  PlacePin({200, 64}, "OUT");
  DrawText({72, 88}, {152, 104}, "[refName]");
  DrawLine({32, 64}, {64, 64});
  EXPECT_EQ(Objects(), 5);
  EXPECT_EQ(MenuText("Edit", kUndo), "Undo Place Object\tCtrl+Z");

  // Undo takes the line away, Redo brings it back.
  Click("Edit", kUndo);
  EXPECT_EQ(Objects(), 4);
  EXPECT_EQ(MenuText("Edit", kRedo), "Redo Place Object\tCtrl+Y");
  Click("Edit", kRedo);
  EXPECT_EQ(Objects(), 5);
  EXPECT_EQ(MenuText("Edit", kRedo), "");

  std::map<std::string, glyfedx::Point> shown;
  std::vector<glyfedx::CPin*> pins;
  Window().Document().Symbol()->CollectPins(pins);
  for (const glyfedx::CPin* pin : pins) shown[pin->m_strName] = pin->m_ptLocation;
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown["IN"], (glyfedx::Point{32, 64}));
  EXPECT_EQ(shown["OUT"], (glyfedx::Point{192, 64}));
  const glyfedx::Rect bounds = Window().Document().Symbol()->GetTemplateBounds();

  SaveAs("UserSym");

  skemora::CSymbolTemplate back;
  ASSERT_TRUE(back.Restore(std::string("UserSym")));
  skemora::CPartsDatabase::Current().CloseSharedRecordsets();
  std::vector<skemora::TGraphicObject*> controlPins;
  back.CollectPins(controlPins);
  std::map<std::string, glyfedx::Point> read;
  for (const skemora::TGraphicObject* g : controlPins)
    if (const auto* pin = dynamic_cast<const skemora::CPin*>(g))
      read[pin->GetName()] = {pin->GetLocation().x, pin->GetLocation().y};
  EXPECT_EQ(read, shown);
  const skemora::CRect b = back.GetBounds();
  EXPECT_EQ((glyfedx::Rect{b.left, b.top, b.right, b.bottom}), bounds);
}

TEST_F(SymbolDrawingTest, UndoAndRedoTextsFollowTheLibraryEditorsFiveEdits) {
  Window();
  DrawLine({8, 8}, {96, 8});
  ASSERT_EQ(Objects(), 1);
  auto* line = dynamic_cast<glyfedx::TLine*>(Doc().m_selection.at(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(MenuText("Edit", kUndo), "Undo Place Object\tCtrl+Z");

  // A drag back to its start makes nothing and records nothing.
  const std::size_t commands = Doc().m_undoStack.size();
  Drag(Viewport(), {{40, 40}, {80, 40}, {40, 40}});
  EXPECT_EQ(Objects(), 1);
  EXPECT_EQ(Doc().m_undoStack.size(), commands);

  Tool(kSelectTool);
  ClickAt({40, 8});
  ASSERT_EQ(Doc().m_selection.size(), 1u);
  Click("Edit", kDelete);
  EXPECT_EQ(Objects(), 0);
  EXPECT_EQ(MenuText("Edit", kUndo), "Undo Clear\tCtrl+Z");
  Click("Edit", kUndo);
  EXPECT_EQ(Objects(), 1);
  EXPECT_EQ(Doc().m_selection.size(), 1u) << "put back selected";
  EXPECT_EQ(MenuText("Edit", kRedo), "Redo Clear\tCtrl+Y");
  Click("Edit", kRedo);
  EXPECT_EQ(Objects(), 0) << "Redo deletes again";
  Click("Edit", kUndo);
  ASSERT_EQ(Objects(), 1);

  Click("Edit", kCut);
  EXPECT_EQ(Objects(), 0);
  EXPECT_EQ(MenuText("Edit", kUndo), "Undo Cut\tCtrl+Z");
  Click("Edit", kUndo);
  EXPECT_EQ(MenuText("Edit", kRedo), "Redo Cut");

  // Two clicks on empty space: two deselections, the second with nothing to give back.
  ClickAt({200, 150});
  ClickAt({200, 150});
  EXPECT_EQ(MenuText("Edit", kUndo), "Undo Deselect\tCtrl+Z");
  EXPECT_EQ(MenuText("Edit", kRedo), "") << "a new edit ends the redo list";
  Click("Edit", kUndo);
  EXPECT_TRUE(Doc().m_selection.empty());
  Click("Edit", kUndo);
  ASSERT_EQ(Doc().m_selection.size(), 1u);
  EXPECT_TRUE(Doc().m_selection[0]->IsSelected());

  // A move counts as one "Move".
  Drag(Viewport(), {{40, 8}, {60, 20}, {72, 24}});
  EXPECT_EQ(MenuText("Edit", kUndo), "Undo Move\tCtrl+Z");
}

TEST_F(SymbolDrawingTest, TwentyUndoStepsLeaveTheFirstOfTwentyOnePlacements) {
  Window();
  Tool(kLineTool);
  for (int i = 0; i < 21; ++i) Drag(Viewport(), {{8, 4 + 8 * i}, {96, 4 + 8 * i}});
  ASSERT_EQ(Objects(), 21);
  for (int i = 0; i < 25; ++i) View().OnEditUndo();
  ASSERT_EQ(Objects(), 1);
  const auto* first = dynamic_cast<const glyfedx::TLine*>(Doc().ObjectAtDrawPosition(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetTopLeft().y, 4);
}

TEST_F(SymbolDrawingTest, UndoOfADeselectionSelectsAgainOnlyUnchangedObjects) {
  Window();
  DrawLine({8, 8}, {96, 8});
  DrawLine({8, 40}, {96, 40});
  Click("Edit", kSelectAll);
  ASSERT_EQ(Doc().m_selection.size(), 2u);
  Tool(kSelectTool);
  ClickAt({200, 150});
  ASSERT_TRUE(Doc().m_selection.empty());
  // One line changed since the click.
  Doc().ObjectAtDrawPosition(1)->MoveBy(0, 8, false);
  Click("Edit", kUndo);
  ASSERT_EQ(Doc().m_selection.size(), 1u);
  EXPECT_EQ(Doc().m_selection[0], Doc().ObjectAtDrawPosition(0));
  EXPECT_FALSE(Doc().ObjectAtDrawPosition(1)->IsSelected());
}

// Whether each action marks the symbol modified: only those that change it.
TEST_F(SymbolDrawingTest, OnlyChangesMarkTheSymbolModified) {
  Window();
  struct Case {
    const char* what;
    std::function<void()> act;
    bool marks;
  };
  const std::vector<Case> cases = {
      {"a line drawn", [&] { DrawLine({8, 8}, {96, 8}); }, true},
      {"a line back to its start", [&] { Drag(Viewport(), {{8, 60}, {60, 60}, {8, 60}}); }, false},
      {"Select All", [&] { Click("Edit", kSelectAll); }, false},
      {"Copy", [&] { Click("Edit", kCopy); }, false},
      {"Fixed Orientation", [&] { Click("Edit", 32929); }, true},
      {"Bring To Front", [&] { Click("Edit", 32792); }, true},
      {"Group", [&] { Click("Edit", 32855); }, true},
      {"Ungroup", [&] { Click("Edit", 32856); }, true},
      {"a cancelled thickness dialog",
       [&] {
         WhenDialogUp([](QDialog& dialog) { dialog.reject(); });
         Click("Edit", kThickness);
       },
       false},
      {"a deselecting click",
       [&] {
         Tool(kSelectTool);
         ClickAt({200, 150});
       },
       false},
      {"a click on the line without moving it", [&] { ClickAt({40, 8}); }, false},
      {"the line dragged", [&] { Drag(Viewport(), {{40, 8}, {50, 20}, {60, 24}}); }, true},
      {"Undo", [&] { Click("Edit", kUndo); }, true},
      {"Delete",
       [&] {
         Click("Edit", kSelectAll);
         Doc().SetModifiedFlag(false);
         Click("Edit", kDelete);
       },
       true},
  };
  for (const Case& c : cases) {
    Doc().SetModifiedFlag(false);
    c.act();
    EXPECT_EQ(Window().Document().IsModified(), c.marks) << c.what;
  }
}

TEST_F(SymbolDrawingTest, PinsGoFirstInTheDrawOrderOnePerPlaceAndReopenTheirName) {
  Window();
  DrawLine({8, 100}, {96, 100});
  PlacePin({47, 17}, "IN");
  ASSERT_EQ(Objects(), 2);
  auto* pin = dynamic_cast<glyfedx::CPin*>(Doc().ObjectAtDrawPosition(0));
  ASSERT_NE(pin, nullptr) << "the pin is first in the draw order";
  EXPECT_EQ(pin->m_ptLocation, (glyfedx::Point{32, 32}));
  EXPECT_EQ(pin->m_strName, "IN");
  EXPECT_EQ(MenuText("Edit", kUndo), "Undo Place Object\tCtrl+Z");

  // A second pin there: the message, no pin, nothing recorded.
  const std::size_t commands = Doc().m_undoStack.size();
  Messages().Clear();
  // (A press snapping onto the pin opens its name: the drag ends there.)
  Drag(Viewport(), {{100, 100}, {70, 60}, {40, 24}});
  EXPECT_TRUE(Messages().Contains("Already a pin there."));
  EXPECT_EQ(Objects(), 2);
  EXPECT_EQ(Doc().m_undoStack.size(), commands);

  // The pin tool on the pin, then a double-click with the arrow, reopen its name; Cancel keeps it.
  for (int way = 0; way < 2; ++way) {
    QString shown;
    WhenDialogUp([&shown](QDialog& dialog) {
      auto* edit = dialog.findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      shown = edit->text();
      edit->setText("XX");
      dialog.reject();
    });
    if (way == 0) {
      ClickAt({32, 32});
    } else {
      Tool(kSelectTool);
      QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, {32, 32});
    }
    EXPECT_EQ(shown, "IN") << way;
    EXPECT_EQ(pin->m_strName, "IN") << way;
  }
}

// Cut in one window and pasted into another, pins become new rows of the second symbol: the
// first symbol's stored rows are left to it.
TEST_F(SymbolDrawingTest, PinsCutFromOneSymbolAndPastedIntoAnotherAreNewRows) {
  Window();
  PlacePin({40, 64}, "IN");
  PlacePin({200, 64}, "OUT");
  SaveAs("SymA");
  const std::string rowsOfA = "select count(*) from Sym_Pins where SymbolID = (select id from Symbols "
                              "where [Symbol Name] = 'SymA');";
  ASSERT_EQ(Sqlite(database, rowsOfA), "2\n");
  Click("Edit", kSelectAll);
  Click("Edit", kCut);
  ASSERT_EQ(Objects(), 0);

  window_ = nullptr;
  Window();
  Click("Edit", 57637);
  Tool(kSelectTool);
  Drag(Viewport(), {{0, 0}, {64, 64}});
  std::vector<glyfedx::CPin*> pins;
  Window().Document().Symbol()->CollectPins(pins);
  ASSERT_EQ(pins.size(), 2u);
  for (const glyfedx::CPin* pin : pins) EXPECT_EQ(pin->m_nPinRecordID, -1) << pin->m_strName;
  SaveAs("SymB");
  EXPECT_EQ(Sqlite(database, rowsOfA), "2\n");
  EXPECT_EQ(Sqlite(database, "select count(*) from Sym_Pins where SymbolID = (select id from Symbols "
                             "where [Symbol Name] = 'SymB');"),
            "2\n");
}

// Copy puts a picture of the selection on the clipboard at one dot a unit, each unit 0.2 mm,
// and fills the scrap list also when the clipboard refuses; it changes nothing.
TEST_F(SymbolDrawingTest, CopyPutsAPictureOfTheSelectionAndFillsTheScrapAlsoWhenRefused) {
  Window();
  DrawLine({8, 8}, {48, 8});
  DrawLine({8, 28}, {48, 28});
  Click("Edit", kSelectAll);
  const glyfedx::Rect b = View().GetObjectBounds(false);
  const int w = b.right - b.left, h = b.bottom - b.top;
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  for (const bool refuse : {false, true}) {
    SCOPED_TRACE(refuse);
    Doc().ClearScrap();
    Doc().SetModifiedFlag(false);
    Messages().Clear();
    QImage put;
    View().putPicture = [&put, refuse](const QImage& picture) {
      put = picture;
      return !refuse;
    };
    Click("Edit", kCopy);
    EXPECT_EQ(put.size(), QSize(w, h));
    EXPECT_EQ(put.dotsPerMeterX(), 5000);
    EXPECT_EQ(put.dotsPerMeterY(), 5000);
    EXPECT_EQ(Doc().Scrap().size(), 2u);
    EXPECT_FALSE(Window().Document().IsModified());
    EXPECT_EQ(Messages().Contains("ERROR: Cannot access the Clipboard!"), refuse);
  }
}

// A pin deleted and saved, then brought back by Undo, is stored again at the next save.
TEST_F(SymbolDrawingTest, APinRestoredByUndoAfterASaveIsStoredAgain) {
  Window();
  PlacePin({40, 64}, "IN");
  PlacePin({200, 64}, "OUT");
  SaveAs("SymU");
  const std::string pinsOfU = "select group_concat(PinName) from (select PinName from Sym_Pins where SymbolID = "
                              "(select id from Symbols where [Symbol Name] = 'SymU') order by PinName);";
  ASSERT_EQ(Sqlite(database, pinsOfU), "IN,OUT\n");
  Tool(kSelectTool);
  ClickAt({200, 150});
  ClickAt({32, 64});
  ASSERT_EQ(Doc().m_selection.size(), 1u);
  Click("Edit", kDelete);
  Click("File", kettrin::kCmdSymbolSave);
  ASSERT_EQ(Sqlite(database, pinsOfU), "OUT\n");
  Click("Edit", kUndo);
  ASSERT_EQ(Objects(), 2);
  ASSERT_TRUE(Window().Document().IsModified());
  Click("File", kettrin::kCmdSymbolSave);
  EXPECT_EQ(Sqlite(database, pinsOfU), "IN,OUT\n");
}

TEST_F(SymbolDrawingTest, NoTurnWhileATextFieldIsSelected) {
  Window();
  DrawLine({8, 8}, {48, 8});
  DrawText({8, 40}, {64, 56}, "AND");
  Click("Edit", kSelectAll);
  ASSERT_EQ(Doc().m_selection.size(), 2u);
  const glyfedx::Rect before = View().GetObjectBounds(false);
  for (const int turn : {32775, 32776, 32777}) {
    SCOPED_TRACE(turn);
    const std::size_t commands = Doc().m_undoStack.size();
    Doc().SetModifiedFlag(false);
    Messages().Clear();
    Click("Edit", turn);
    EXPECT_TRUE(Messages().Contains("Flipping & rotation not supported for text fields in symbol editor."));
    EXPECT_EQ(View().GetObjectBounds(false), before);
    EXPECT_EQ(Doc().m_undoStack.size(), commands);
    EXPECT_FALSE(Window().Document().IsModified());
  }
  // The line alone turns.
  Tool(kSelectTool);
  ClickAt({200, 150});
  ClickAt({28, 8});
  Messages().Clear();
  Click("Edit", 32775);
  EXPECT_FALSE(Messages().Contains("Flipping"));
  EXPECT_EQ(MenuText("Edit", kUndo), "Undo Rotate 90\tCtrl+Z");
}

TEST_F(SymbolDrawingTest, ViewPinListShowsThePinListText) {
  Window();
  PlacePin({40, 64}, "IN");
  Messages().Clear();
  Click("View", kViewPinList);
  const std::string expected = kettrin::GetPinListText(*Window().Document().Symbol());
  ASSERT_NE(expected.find("IN"), std::string::npos);
  ASSERT_TRUE(Messages().Contains(expected));
  EXPECT_EQ(Messages().Last().caption, kettrin::kMainWindowTitle);
}

}  // namespace
}  // namespace kettrin_test
