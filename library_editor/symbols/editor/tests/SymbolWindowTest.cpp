// The symbol window as the library editor opens it: the windows and their titles, the bars
// and menus that follow them, the object lists, the state commands and their dialogs, the
// view's grid, snapping, zoom, scrolling and printing.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDockWidget>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>

#include "SymbolWindowFixture.h"
#include "common/fonts/FontAndColorChooser.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/ConditionDialogs.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/TTextField.h"
#include "glyfedx/ViewDialogs.h"

namespace kettrin_test {
namespace {

using glyfedx::CPin;
using glyfedx::CSymbolTemplate;
using glyfedx::Point;
using glyfedx::TGraphicObject;
using glyfedx::TLine;
using platform::testing::Messages;

// The pin at (100, 70) lies off the 32-unit pin grid, so a test that opens this symbol can see it
// being placed: it moves by (28, 26) to (128, 96), the next grid point up on both axes. The line
// starts at (0, 0), so its corner after opening reads as the move itself.
std::unique_ptr<CSymbolTemplate> And2() {
  auto symbol = std::make_unique<CSymbolTemplate>("AND2");
  symbol->AddObject(-1, std::make_unique<TLine>(0, 0, 64, 0));
  auto pin = std::make_unique<CPin>(100, 70);
  pin->m_strName = "Y";
  symbol->AddObject(-1, std::move(pin));
  symbol->SavePinSnapshot();
  return symbol;
}

TEST_F(SymbolWindowTest, NewSymbolWindowsAreNumberedAndEmpty) {
  // The first window stays open while the second is made, so the checks show that New Symbol adds
  // a window with the next number instead of bringing back the one already there.
  kettrin::CSymbolFrame* first = NewSymbol();
  ASSERT_NE(first, nullptr);
  kettrin::CSymbolFrame* second = NewSymbol();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->windowTitle(), "Symbol document1");
  EXPECT_EQ(second->windowTitle(), "Symbol document2");
  for (kettrin::CSymbolFrame* window : {first, second}) {
    EXPECT_TRUE(window->Document().m_isNewSymbol);
    ASSERT_NE(window->Document().Symbol(), nullptr);
    EXPECT_EQ(window->Document().Symbol()->m_nObjectCount, 0);
    EXPECT_FALSE(window->Document().IsModified());
  }
}

TEST_F(SymbolWindowTest, PendingSymbolOpensAsACopy) {
  Program();
  // The test keeps its own share of the symbol. It can then compare the original with the window's
  // copy after opening, and the use count at the end tells whether anyone else still holds on to
  // it.
  const std::shared_ptr<CSymbolTemplate> held = And2();
  kettrin::KettrinContext::Get().symbolToOpen = held;
  const CSymbolTemplate* pending = held.get();
  kettrin::CSymbolFrame* window = kettrin::OpenNewSymbolWindow(*app);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "AND2");
  EXPECT_FALSE(window->Document().m_isNewSymbol);
  ASSERT_NE(window->Document().Symbol(), pending);
  EXPECT_EQ(window->Document().Symbol()->m_strName, "AND2");
  // The window's copy is placed on the pin grid; the pending one stays where it was.
  EXPECT_EQ(pending->GetPin(0)->m_ptLocation, (Point{100, 70}));
  EXPECT_EQ(window->Document().Symbol()->GetPin(0)->m_ptLocation, (Point{128, 96}));
  EXPECT_EQ(kettrin::KettrinContext::Get().symbolToOpen, nullptr) << "the window took its copy";
  // One owner is left, the test itself: the context has let go of its share and the window has
  // kept none. A window that edited the shared symbol directly would show up here as a count of 2.
  EXPECT_EQ(held.use_count(), 1);
}

TEST_F(SymbolWindowTest, BarsAndMenusFollowTheWindows) {
  kettrin::CMainFrame& frame = Program();
  ASSERT_TRUE(frame.StandardToolBar()->isVisible());
  kettrin::CSymbolFrame* window = NewSymbol();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(frame.DrawingToolBar()->isVisible());
  EXPECT_FALSE(frame.StandardToolBar()->isVisible());
  EXPECT_FALSE(frame.CommandBar()->isVisible());
  EXPECT_NE(MenuOnBar("Draw"), nullptr) << "menu 308 is on the bar";
  ASSERT_NE(MenuOnBar("Edit"), nullptr);
  EXPECT_NE(ItemOf(MenuOnBar("Edit"), 32931), nullptr) << "the window's own Edit menu";
  EXPECT_NE(ItemOf(MenuOnBar("File"), 32826), nullptr) << "New Symbol stays on File";

  // The toolbar's magnifier and text buttons share their ids with Edit Symbol and Edit Process
  // Model: they name and choose the tools.
  for (const auto& [id, text, tool] : {std::tuple{32781, "Magnifying glass", glyfedx::ToolMagnifier},
                                       std::tuple{32779, "Text", glyfedx::ToolText}}) {
    QAction* button = frame.DrawingToolAction(id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), text);
    QWidget* widget = frame.DrawingToolBar()->widgetForAction(button);
    ASSERT_NE(widget, nullptr);
    // The click goes to the button's widget, not to the action, so the whole path is covered:
    // button, command, the view's current tool, and the check mark that shows the choice.
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_EQ(window->SymbolView()->View()->m_nTool, tool) << text;
    EXPECT_TRUE(button->isChecked());
  }

  QAction* statusBar = ItemOf(MenuOnBar("View"), kettrin::kCommandViewStatusBar);
  ASSERT_NE(statusBar, nullptr);
  EXPECT_TRUE(statusBar->isChecked()) << "the frame's own Status Bar item";

  // View > Toolbar hides and shows the drawing toolbar, with its check mark.
  Click("View", kettrin::kCmdSymbolToolbar);
  EXPECT_FALSE(frame.DrawingToolBar()->isVisible());
  // The signal is sent by hand, without opening the menu, because the check mark is brought up to
  // date when the menu is about to show. Read without it, the item could still carry its earlier
  // state.
  emit MenuOnBar("View")->aboutToShow();
  EXPECT_FALSE(ItemOf(MenuOnBar("View"), kettrin::kCmdSymbolToolbar)->isChecked());
  Click("View", kettrin::kCmdSymbolToolbar);
  EXPECT_TRUE(frame.DrawingToolBar()->isVisible());
  emit MenuOnBar("View")->aboutToShow();
  EXPECT_TRUE(ItemOf(MenuOnBar("View"), kettrin::kCmdSymbolToolbar)->isChecked());

  // A dialog hidden for this symbol comes back when its window closes.
  QDialog hidden(&frame);
  // Shown once and then hidden, the dialog is in the state the context expects of one put aside
  // for a symbol. Only the closing of the window may make it visible again; the test itself never
  // shows it a second time.
  hidden.show();
  hidden.hide();
  kettrin::KettrinContext::Get().dialogHiddenForSymbol = &hidden;
  Click("File", kettrin::kCmdSymbolClose);
  // Lets the events posted by the close run before the window list, the bars and the menus are
  // read.
  QApplication::processEvents();
  EXPECT_EQ(frame.WorkArea()->subWindowList().size(), 0);
  EXPECT_TRUE(hidden.isVisible());
  EXPECT_EQ(kettrin::KettrinContext::Get().dialogHiddenForSymbol.data(), nullptr);
  EXPECT_FALSE(frame.DrawingToolBar()->isVisible());
  EXPECT_TRUE(frame.StandardToolBar()->isVisible());
  EXPECT_TRUE(frame.CommandBar()->isVisible());
  EXPECT_EQ(MenuOnBar("Draw"), nullptr) << "the frame's own menus are back";
  EXPECT_EQ(ItemOf(MenuOnBar("Edit"), 32931), nullptr);
}

// The bars change back only when the last symbol window goes. With one of two still open the
// drawing toolbar must stay and the standard one must stay hidden.
TEST_F(SymbolWindowTest, ClosingOneOfTwoKeepsTheDrawingToolbar) {
  kettrin::CMainFrame& frame = Program();
  NewSymbol();
  kettrin::CSymbolFrame* second = NewSymbol();
  second->close();
  QApplication::processEvents();
  ASSERT_EQ(frame.WorkArea()->subWindowList().size(), 1);
  EXPECT_TRUE(frame.DrawingToolBar()->isVisible());
  EXPECT_FALSE(frame.StandardToolBar()->isVisible());
}

TEST_F(SymbolWindowTest, ClosingTheProgramAsksForEachChangedSymbol) {
  kettrin::CMainFrame& frame = Program();
  kettrin::CSymbolFrame* window = NewSymbol();
  // An untouched new symbol is not modified and would give nothing to ask about, so the flag is
  // set directly. The answers are scripted before each close because the question is put and
  // answered inside that call.
  window->Document().SetModifiedFlag(true);
  Messages().Clear();
  Messages().Script({platform::Answer::Cancel});
  frame.close();
  QApplication::processEvents();
  EXPECT_TRUE(Messages().Contains("Save changes to Symbol document1?"));
  EXPECT_TRUE(frame.isVisible()) << "Cancel keeps the program";
  EXPECT_FALSE(app->HasExited());
  // The second close meets the same changed symbol, as Cancel left everything as it was. No drops
  // the changes and lets the program exit.
  Messages().Script({platform::Answer::No});
  frame.close();
  EXPECT_TRUE(app->HasExited());
}

TEST_F(SymbolWindowTest, CopyInOneWindowPastesInAnother) {
  kettrin::CSymbolFrame* first = NewSymbol();
  ASSERT_NE(first, nullptr);
  auto line = std::make_unique<TLine>(0, 0, 64, 0);
  // The plain pointer is taken before the move, because afterwards the document owns the line and
  // the local owner is empty. Selecting needs the object's address.
  TGraphicObject* raw = line.get();
  first->Document().AddObject(std::move(line));
  first->Document().Hosted().Select(raw);
  first->SymbolView()->View()->putPicture = [](const QImage&) { return true; };
  Click("Edit", 57634);
  kettrin::CSymbolFrame* second = NewSymbol();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(EnabledInMenu("Edit", 57637)) << "the scrap is the program's";
  Click("Edit", 57637);
  EXPECT_EQ(second->Document().Symbol()->m_nObjectCount, 1);
  // With the flag cleared, the close has no save question to ask and goes straight through.
  first->Document().SetModifiedFlag(false);
  first->close();
  QApplication::processEvents();
  EXPECT_TRUE(EnabledInMenu("Edit", 57637)) << "closing a window keeps the scrap";
}

// ---- Object lists ---------------------------------------------------------------------------

struct SlotCase {
  const char* name;
  std::vector<int> holes;     // slots emptied after five objects were added
  std::vector<int> expected;  // the slots the next adds take
};

// Five adds fill slots 0 to 4. With 1 and 3 emptied, the next adds take 3, then 1, and only then
// the new slot 5. With only slot 0 emptied, the adds go on to 5 and 6 and slot 0 stays empty.
TEST_F(SymbolWindowTest, EmptySlotsAreReusedHighestFirstButNeverSlotZero) {
  const SlotCase cases[] = {
      {"holes 1 and 3", {1, 3}, {3, 1, 5}},
      {"hole at 0 alone", {0}, {5, 6}},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    kettrin::CSymbolDocument doc;
    doc.OnNewDocument(nullptr);
    std::vector<TGraphicObject*> added;
    for (int i = 0; i < 5; ++i) {
      auto line = std::make_unique<TLine>(i, 0, i, 10);
      added.push_back(line.get());
      EXPECT_EQ(doc.AddObject(std::move(line)), i);
    }
    // The removed objects are kept alive here until the case ends. Removing hands ownership to the
    // caller, and dropping the result at once would delete the object.
    std::vector<std::unique_ptr<TGraphicObject>> removed;
    for (int slot : c.holes) removed.push_back(doc.RemoveObject(added[static_cast<std::size_t>(slot)]));
    for (int slot : c.expected) EXPECT_EQ(doc.AddObject(std::make_unique<TLine>(0, 0, 1, 1)), slot);
  }
}

TEST_F(SymbolWindowTest, RemoveLeavesHolesAndAddAtBottomRenumbers) {
  kettrin::CSymbolDocument doc;
  doc.OnNewDocument(nullptr);
  auto a = std::make_unique<TLine>(0, 0, 1, 1);
  auto b = std::make_unique<TLine>(0, 0, 2, 2);
  TGraphicObject* first = a.get();
  TGraphicObject* second = b.get();
  doc.AddObject(std::move(a));
  doc.AddObject(std::move(b));
  auto pin = std::make_unique<CPin>(32, 32);
  CPin* raw = pin.get();
  // The value returned is the slot in the object list, 2 as the third add, and not the place in
  // the draw order. There the pin goes to 0 and pushes the two lines up to 1 and 2.
  EXPECT_EQ(doc.AddObjectAtBottom(std::move(pin)), 2);
  CSymbolTemplate& symbol = *doc.Symbol();
  ASSERT_EQ(symbol.m_drawOrder.size(), 3u);
  EXPECT_EQ(symbol.m_drawOrder[0], raw);
  EXPECT_EQ(raw->GetDrawIndex(), 0);
  EXPECT_EQ(first->GetDrawIndex(), 1);
  EXPECT_EQ(second->GetDrawIndex(), 2);

  std::unique_ptr<TGraphicObject> taken = doc.RemoveObject(first);
  ASSERT_EQ(taken.get(), first) << "handed back whole, not deleted";
  EXPECT_EQ(first->GetListIndex(), -1);
  EXPECT_EQ(first->GetDrawIndex(), -1);
  // The object leaves an empty entry in both lists, at its slot 0 and at its draw place 1, and
  // nothing moves up. Code that walks either list must therefore expect null entries until the
  // draw order is rebuilt, which closes the gap and returns the number of objects left, here 2.
  EXPECT_EQ(symbol.m_ids[0], nullptr);
  EXPECT_EQ(symbol.m_drawOrder[1], nullptr);
  EXPECT_EQ(second->GetDrawIndex(), 2) << "the others keep their numbers";
  EXPECT_EQ(doc.RebuildDrawOrder(), 2);
}

// Two objects claim place 2 and one has no number. The first in slot order keeps its claim; the
// second loses the conflict and goes to the bottom, and the unnumbered third goes below it. The
// order from the bottom is thus slot 2, slot 1, slot 0, with no gaps and nothing lost.
TEST_F(SymbolWindowTest, RebuildSendsConflictsAndUnnumberedToTheBottom) {
  kettrin::CSymbolDocument doc;
  doc.OnNewDocument(nullptr);
  std::vector<TGraphicObject*> slot;
  for (int i = 0; i < 3; ++i) {
    auto line = std::make_unique<TLine>(i, 0, i, 5);
    slot.push_back(line.get());
    doc.AddObject(std::move(line));
  }
  slot[0]->SetDrawIndex(2, false);
  slot[1]->SetDrawIndex(2, false);
  slot[2]->SetDrawIndex(-1, false);
  ASSERT_EQ(doc.RebuildDrawOrder(), 3);
  const auto& order = doc.Symbol()->m_drawOrder;
  EXPECT_EQ(order[0], slot[2]);
  EXPECT_EQ(order[1], slot[1]);
  EXPECT_EQ(order[2], slot[0]);
}

// ---- State commands -------------------------------------------------------------------------

class StateCommandTest : public SymbolWindowTest {
 protected:
  // Adds the objects to a new window and selects them in the order given, so the first in the
  // vector is also the first selected. Callers take plain pointers beforehand; these stay good
  // because moving a unique_ptr passes on ownership and leaves the object at its address.
  kettrin::CSymbolFrame* WindowWith(std::vector<std::unique_ptr<TGraphicObject>> objects) {
    kettrin::CSymbolFrame* window = NewSymbol();
    EXPECT_NE(window, nullptr);
    for (auto& o : objects) {
      TGraphicObject* raw = o.get();
      window->Document().AddObject(std::move(o));
      window->Document().Hosted().Select(raw);
    }
    return window;
  }
};

TEST_F(StateCommandTest, DisabledWithOnlyTextFieldsSelected) {
  std::vector<std::unique_ptr<TGraphicObject>> objects;
  objects.push_back(std::make_unique<glyfedx::TTextField>(glyfedx::Rect{0, 0, 40, 20}, "abc"));
  WindowWith(std::move(objects));
  // The four state commands need at least one selected object that is not a text field. The second
  // round, with the selection cleared, shows that an empty selection disables them just the same.
  for (int id : {32889, 32890, 32930, 32931}) EXPECT_FALSE(EnabledInMenu("Edit", id)) << id;
  ActiveSymbolWindow()->Document().Hosted().ClearSelection();
  for (int id : {32889, 32890, 32930, 32931}) EXPECT_FALSE(EnabledInMenu("Edit", id)) << id;
}

// The line in the selection enables the command, yet the dialog edits only the object selected
// first, even when that is a text field. Toggle is code 1, so the text field goes from 0 to 1
// while the line keeps 0.
TEST_F(StateCommandTest, TextFieldSelectedFirstIsTheOneEdited) {
  std::vector<std::unique_ptr<TGraphicObject>> objects;
  objects.push_back(std::make_unique<glyfedx::TTextField>(glyfedx::Rect{0, 0, 40, 20}, "abc"));
  objects.push_back(std::make_unique<TLine>(0, 0, 10, 0));
  TGraphicObject* text = objects[0].get();
  TGraphicObject* line = objects[1].get();
  kettrin::CSymbolFrame* window = WindowWith(std::move(objects));
  EXPECT_TRUE(EnabledInMenu("Edit", 32890));
  // The wait must be set up before the click: the dialog runs modally inside the command, and
  // Click does not return until it is closed. The static_cast checks nothing at run time; it holds
  // because the command clicked opens this kind of dialog.
  WhenDialogUp([](QDialog& dialog) {
    auto& operation = static_cast<glyfedx::COperationDlg&>(dialog);
    operation.Operation()->setCurrentText("Toggle");
    PressOk(dialog);
  });
  Click("Edit", 32890);
  EXPECT_EQ(text->m_nOpType, 1);
  EXPECT_EQ(line->m_nOpType, 0);
  EXPECT_TRUE(window->Document().IsModified());
}

struct OperationCase {
  const char* name;
  int before;
  const char* shown;  // the list's text when the dialog opens
  const char* typed;  // what the user types or picks
  bool ok;
  int after;
};

// The object stores a code and the dialog shows its text, so a case goes both ways: code 3 must
// show as Decrement, and Set High must come back as 4. A text that is not in the list, such as
// "Flip", leaves the code at 3.
TEST_F(StateCommandTest, DigitalOperationCodes) {
  const OperationCase cases[] = {
      {"Decrement shown, Set High chosen", 3, "Decrement", "Set High", true, 4},
      {"an unknown text keeps the code", 3, "Decrement", "Flip", true, 3},
      {"typed equals picked", 0, "No Operation", "Set Value To...", true, 7},
      {"Cancel changes nothing", 2, "Increment", "Set Low", false, 2},
  };
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<TGraphicObject>> objects;
    objects.push_back(std::make_unique<TLine>(0, 0, 10, 0));
    objects[0]->m_nOpType = c.before;
    TGraphicObject* line = objects[0].get();
    kettrin::CSymbolFrame* window = WindowWith(std::move(objects));
    QString shown;
    WhenDialogUp([&shown, &c](QDialog& dialog) {
      auto& operation = static_cast<glyfedx::COperationDlg&>(dialog);
      // Read while the dialog is up, since it is out of reach once Click returns. The reference
      // captures are fine for the same reason: the lambda runs before the end of this pass of the
      // loop.
      shown = operation.Operation()->currentText();
      operation.Operation()->setEditText(QString::fromUtf8(c.typed));
      if (c.ok)
        PressOk(dialog);
      else
        dialog.reject();
    });
    Click("Edit", 32890);
    EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    EXPECT_EQ(line->m_nOpType, c.after);
    // OK marks the document as modified even if the code came out the same, as in the "Flip" case,
    // where 3 stays 3. Only Cancel leaves the flag clear, which also shows that adding and
    // selecting the object do not set it.
    EXPECT_EQ(window->Document().IsModified(), c.ok);
    window->Document().SetModifiedFlag(false);
    window->close();
  }
}

TEST_F(StateCommandTest, DigitalConditionAndStateOperation) {
  std::vector<std::unique_ptr<TGraphicObject>> objects;
  objects.push_back(std::make_unique<TLine>(0, 0, 10, 0));
  TGraphicObject* line = objects[0].get();
  WindowWith(std::move(objects));
  WhenDialogUp([](QDialog& dialog) {
    auto& condition = static_cast<glyfedx::CConditionDlg&>(dialog);
    condition.Condition()->setCurrentText("Is Greater Than...");
    // The edits are told apart by object name, the control's number as text. A renamed control
    // would simply not be filled, and the value checks after the click would fail.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
      if (edit->objectName() == "2372") edit->setText("5");
      if (edit->objectName() == "2029") edit->setText("CLK");
    }
    PressOk(dialog);
  });
  Click("Edit", 32889);
  EXPECT_EQ(line->m_nCondition, 2);
  EXPECT_EQ(line->m_nCondValue, 5);
  EXPECT_EQ(line->m_strCondPin, "CLK");

  // A wait acts on one dialog and then stops its timer, so the second dialog needs a wait of its
  // own. The line is still selected, and the state command works on the same object.
  WhenDialogUp([](QDialog& dialog) {
    static_cast<glyfedx::CStateOperationDlg&>(dialog).Operation()->setCurrentText("Set True");
    PressOk(dialog);
  });
  Click("Edit", 32931);
  EXPECT_EQ(line->m_nOpType, 9);
}

TEST_F(StateCommandTest, ConditionSwatchAndCancelledColour) {
  std::vector<std::unique_ptr<TGraphicObject>> objects;
  objects.push_back(std::make_unique<TLine>(0, 0, 10, 0));
  TGraphicObject* line = objects[0].get();
  // Colours are packed with red in the lowest byte, so 0x0000FF must show as QColor(255, 0, 0) in
  // the swatch. Read as an ordinary RGB value it would be blue.
  line->m_crTrueFill = 0x0000FF;  // red
  line->m_crTrueBorder = 0x00FF00;
  WindowWith(std::move(objects));
  QImage swatch;
  WhenDialogUp([&swatch, line](QDialog& dialog) {
    auto& condition = static_cast<glyfedx::CConditionDlg&>(dialog);
    swatch = condition.TruePreview()->grab().toImage();
    // Two modal dialogs are nested here, so the wait for the colour picker is set before the
    // button that opens it is clicked. The condition dialog is rejected through a zero timer, so
    // that the picker can close and the button's handler can finish first; rejecting it directly
    // would close the outer dialog beneath the handler.
    platform::testing::WhenModalUp("Color", [&dialog](QWidget& colour) {
      auto& picker = static_cast<QColorDialog&>(colour);
      picker.setCurrentColor(QColor(0, 0, 255));
      picker.accept();
      QTimer::singleShot(0, [&dialog] { dialog.reject(); });
    });
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->objectName() == "2221") button->click();
    (void)line;
  });
  Click("Edit", 32889);
  ASSERT_FALSE(swatch.isNull());
  EXPECT_EQ(QColor(swatch.pixel(swatch.width() / 2, swatch.height() / 2)), QColor(255, 0, 0));
  // The border: 3 pixels of the border colour at the edge, then the fill.
  const int row = swatch.height() / 2;
  for (int x = 0; x < 3; ++x) EXPECT_EQ(QColor(swatch.pixel(x, row)), QColor(0, 255, 0)) << x;
  EXPECT_EQ(QColor(swatch.pixel(3, row)), QColor(255, 0, 0));
  // A colour was picked and accepted before the outer dialog was cancelled, so the choice must
  // have been held in the dialog. The object takes new colours only on OK.
  EXPECT_EQ(line->m_crTrueBorder, 0x00FF00u) << "Cancel leaves the object as it was";
  EXPECT_EQ(line->m_crTrueFill, 0x0000FFu);
}

// ---- Dialogs --------------------------------------------------------------------------------

struct EntryCase {
  const char* typed;
  bool accepted;
  const char* message;  // the refusal, when refused
};

// The zoom range leaves out 0 and includes 10, and the thickness range includes both 0 and 100. A
// refusal shows its own message for no number, zero, or too large a value, and keeps the dialog
// from being accepted.
TEST_F(SymbolWindowTest, ZoomAndThicknessRefusals) {
  Program();
  const EntryCase zooms[] = {
      {"10", true, ""},
      {"0.5", true, ""},
      {"10.5", false, "Please enter a number between 0 and 10."},
      {"0", false, "Zoom factor must be greater than 0."},
      {"abc", false, "Please enter a number."},
  };
  for (const EntryCase& c : zooms) {
    SCOPED_TRACE(c.typed);
    Messages().Clear();
    glyfedx::CZoomFactorDlg dialog(nullptr, 1.0, kettrin::kMaximumZoom);
    // Shown without exec, the dialog does not block, so the test can call accept itself and read
    // the result at once. After a refusal the result is still not Accepted and the dialog is still
    // visible.
    dialog.show();
    dialog.Edit()->setText(QString::fromUtf8(c.typed));
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    if (!c.accepted) {
      EXPECT_TRUE(Messages().Contains(c.message));
      EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    }
  }
  const EntryCase thicknesses[] = {
      {"0", true, ""},
      {"100", true, ""},
      {"101", false, "Please enter an integer between 0 and 100."},
  };
  for (const EntryCase& c : thicknesses) {
    SCOPED_TRACE(c.typed);
    Messages().Clear();
    glyfedx::CThicknessDlg dialog;
    WhenDialogUp([&c](QDialog& shown) {
      auto& thickness = static_cast<glyfedx::CThicknessDlg&>(shown);
      thickness.Edit()->setText(QString::fromUtf8(c.typed));
      thickness.accept();
      // A refused entry leaves the dialog open, and exec below would then never return. An
      // accepted dialog is already hidden and must not be rejected, as that would overwrite its
      // result.
      if (shown.isVisible()) shown.reject();
    });
    const int result = dialog.exec();
    EXPECT_EQ(result == QDialog::Accepted, c.accepted);
    if (!c.accepted) {
      EXPECT_TRUE(Messages().Contains(c.message));
    }
  }
}

// Ticking the fill box without choosing a colour is a valid entry: the fill is switched on and the
// colour stays at 0, which is black when packed, not a mark for "no colour".
TEST_F(SymbolWindowTest, FillWithoutAColourIsBlack) {
  Program();
  glyfedx::CFillDlg dialog;
  dialog.m_crFill = 0;
  WhenDialogUp([](QDialog& shown) {
    static_cast<glyfedx::CFillDlg&>(shown).Fill()->setChecked(true);
    PressOk(shown);
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_bFill, 1);
  EXPECT_EQ(dialog.m_crFill, 0u);
}

// ---- View -----------------------------------------------------------------------------------

struct SnapCase {
  bool pinTool;
  Point in;
  Point out;
};

// The pin tool snaps to the nearest multiple of 32, so (47, 17) becomes (32, 32); another tool
// uses a finer step and gives (48, 16). Negative values are raised to 0, and the upper limit
// depends on the tool too: 8000 for drawing, 64000 for pins.
TEST_F(SymbolWindowTest, SnappingAndPinPitch) {
  kettrin::CSymbolFrame* window = NewSymbol();
  ASSERT_NE(window, nullptr);
  kettrin::CSymbolView& view = *window->SymbolView();
  const SnapCase cases[] = {
      {true, {47, 17}, {32, 32}},
      {false, {47, 17}, {48, 16}},
      {false, {-5, 9000}, {0, 8000}},
      {true, {-5, 90000}, {0, 64000}},
  };
  for (const SnapCase& c : cases) {
    // The tool is chosen through the menu for every case because SnapToGrid depends on the view's
    // current tool. The first two cases differ in nothing else.
    Click("Draw", c.pinTool ? 32782 : 32771);
    EXPECT_EQ(view.SnapToGrid(c.in.x, c.in.y), c.out) << c.in.x << "," << c.in.y << " pin tool " << c.pinTool;
  }
  // Offsets may be negative, unlike positions. Snapping goes to the nearest pitch, with halves
  // away from zero: -48 is -1.5 pitches and gives -64, while 47 gives 32. Truncating goes towards
  // zero, so -48 gives -32 and 63 gives 32.
  EXPECT_EQ(kettrin::CSymbolView::SnapOffsetToPinPitch(-48, 47), (Point{-64, 32}));
  EXPECT_EQ(kettrin::CSymbolView::TruncateOffsetToPinPitch(-48, 63), (Point{-32, 32}));
}

TEST_F(SymbolWindowTest, OpeningPlacesTheSymbolOnThePinGrid) {
  Program();
  kettrin::KettrinContext::Get().symbolToOpen = And2();
  kettrin::CSymbolFrame* window = kettrin::OpenNewSymbolWindow(*app);
  const TGraphicObject* line = window->Document().Symbol()->m_drawOrder[0];
  EXPECT_EQ(line->GetTopLeft(), (Point{28, 26})) << "moved by (28, 26)";
  // Placing the symbol is part of opening it, not an edit, so closing the window straight away
  // must not bring up the save question.
  EXPECT_FALSE(window->Document().IsModified());

  auto empty = std::make_unique<CSymbolTemplate>("NOPINS");
  empty->AddObject(-1, std::make_unique<TLine>(0, 0, 64, 0));
  kettrin::KettrinContext::Get().symbolToOpen = std::move(empty);
  window = kettrin::OpenNewSymbolWindow(*app);
  // Without a pin there is nothing to align, and the symbol is moved so that its corner goes from
  // (0, 0) to (32, 32), one pitch in from the edges.
  EXPECT_EQ(window->Document().Symbol()->m_drawOrder[0]->GetTopLeft(), (Point{32, 32}));
}

TEST_F(SymbolWindowTest, GridDotsEveryPinPitch) {
  kettrin::CSymbolFrame* window = NewSymbol();
  ASSERT_NE(window, nullptr);
  glyfedx::CGlyfedView* view = window->SymbolView()->View();
  const QImage grab = view->viewport()->grab().toImage();
  ASSERT_GT(grab.width(), 100);
  int dots = 0;
  for (int y = 0; y < std::min(grab.height(), 200); ++y)
    for (int x = 0; x < std::min(grab.width(), 200); ++x) {
      const bool dark = qGray(grab.pixel(x, y)) < 128;
      const bool onPitch = x % 32 == 0 && y % 32 == 0;
      EXPECT_EQ(dark, onPitch) << x << "," << y;
      if (dark) ++dots;
      // Stops at the first wrong pixel; a shifted grid would otherwise report up to 40000
      // failures. The symbol is empty, so anything dark in the grab belongs to the grid.
      if (dark != onPitch) return;
    }
  EXPECT_GT(dots, 0);
}

TEST_F(SymbolWindowTest, SetZoomScalesAndScrollFollowsOnResize) {
  kettrin::CSymbolFrame* window = NewSymbol();
  ASSERT_NE(window, nullptr);
  kettrin::CSymbolView& host = *window->SymbolView();
  glyfedx::CGlyfedView* view = host.View();
  EXPECT_EQ(view->TotalSize(), 10000);
  EXPECT_EQ(view->horizontalScrollBar()->pageStep(), 90);
  EXPECT_EQ(view->horizontalScrollBar()->singleStep(), 10);

  window->Document().AddObject(std::make_unique<TLine>(0, 0, 100, 0));
  WhenDialogUp([](QDialog& dialog) {
    static_cast<glyfedx::CZoomFactorDlg&>(dialog).Edit()->setText("2");
    PressOk(dialog);
  });
  Click("View", kettrin::kCmdSetZoom);
  EXPECT_DOUBLE_EQ(view->m_dZoom, 2.0);
  EXPECT_EQ(view->TotalSize(), 10000) << "the range stays until a resize";
  // The host already gives the range for the new zoom, 10000 times 2, while the view's scroll bars
  // keep the old one. The two agree again only after the resize below, when the page step also
  // doubles from 90 to 180.
  EXPECT_EQ(host.GetScrollTotal(), QSize(20000, 20000));

  const QImage grab = view->viewport()->grab().toImage();
  ASSERT_GT(grab.width(), 210);
  // Counts the dark pixels from the left end of the top row, where the line lies. At zoom 2 its
  // 100 units cover 200 pixels, and one more is allowed for the end point.
  int run = 0;
  while (run < grab.width() && qGray(grab.pixel(run, 0)) < 128) ++run;
  EXPECT_GE(run, 200);
  EXPECT_LE(run, 201) << "the line is 200 pixels long";

  window->resize(window->size() + QSize(30, 20));
  QApplication::processEvents();
  EXPECT_EQ(view->TotalSize(), 20000);
  EXPECT_EQ(view->horizontalScrollBar()->pageStep(), 180);
  EXPECT_FALSE(window->Document().IsModified()) << "a resize is no change";
}

TEST_F(SymbolWindowTest, DragHeldOutsideScrollsAtIdle) {
  kettrin::CSymbolFrame* window = NewSymbol();
  ASSERT_NE(window, nullptr);
  glyfedx::CGlyfedView* view = window->SymbolView()->View();
  QWidget* viewport = view->viewport();
  EXPECT_FALSE(app->OnIdle(0)) << "no gesture, no turn asked for";
  Click("Draw", 32772);
  QCursor::setPos(viewport->mapToGlobal(QPoint(60, 60)));
  QTest::mousePress(viewport, Qt::LeftButton, {}, {40, 40});
  QTest::mouseMove(viewport, {60, 60});
  QCursor::setPos(viewport->mapToGlobal(QPoint(viewport->width() + 20, viewport->height() + 20)));
  // The scrolling follows the real pointer, not the mouse events sent to the viewport. Where the
  // pointer cannot be placed outside, the checks below would mean nothing.
  if (QCursor::pos() != viewport->mapToGlobal(QPoint(viewport->width() + 20, viewport->height() + 20)))
    GTEST_SKIP() << "this platform does not place the cursor";
  const QPoint before = view->ScrollPosition();
  // A true result asks for another idle turn, which keeps the scrolling going while the pointer
  // rests outside. Two turns of 10 pixels move both axes by 20.
  EXPECT_TRUE(app->OnIdle(0));
  EXPECT_TRUE(app->OnIdle(1));
  EXPECT_EQ(view->ScrollPosition(), before + QPoint(20, 20)) << "a line (10 pixels) each turn";
  {
    // A modal dialog (the Edit Text dialog of a text box, say) stops the turns.
    QDialog modal(&Program());
    modal.setModal(true);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    EXPECT_FALSE(app->OnIdle(0));
    EXPECT_EQ(view->ScrollPosition(), before + QPoint(20, 20));
  }
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, {60, 60});
  EXPECT_FALSE(app->OnIdle(0));
}

TEST_F(SymbolWindowTest, PrintingIgnoresTheZoom) {
  kettrin::CSymbolFrame* window = NewSymbol();
  ASSERT_NE(window, nullptr);
  kettrin::CSymbolView& host = *window->SymbolView();
  glyfedx::CGlyfedView* view = host.View();
  // The line is as many units long as the screen has pixels per inch, so it measures one inch, or
  // 300 pixels on a 300 dpi page. At 96 dpi it runs from 40 to 136 and should print from 125 to
  // 425. If the zoom of 2 reached the page, the length would be far outside the tolerance of 4.
  const int d = view->viewport()->logicalDpiX();
  window->Document().AddObject(std::make_unique<TLine>(40, 40, 40 + d, 40));
  for (double zoom : {1.0, 2.0}) {
    view->SetZoom(zoom);
    QImage page(3000, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    const int perMetre = static_cast<int>(300 / 0.0254 + 0.5);
    page.setDotsPerMeterX(perMetre);
    page.setDotsPerMeterY(perMetre);
    {
      // The painter lives in its own block so that it has finished with the image before the
      // pixels are read.
      QPainter painter(&page);
      host.PrintPage(painter, 300, 300, page.size());
    }
    const int y = 40 * 300 / d;
    int first = -1, last = -1;
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 128) {
        if (first < 0) first = x;
        last = x;
      }
    ASSERT_GE(first, 0) << zoom;
    // The line and a grid dot at its start; about 300 pixels whatever the zoom.
    EXPECT_NEAR(last - (40 * 300 / d), 300, 4) << zoom;
  }
}

TEST_F(SymbolWindowTest, PrintsOnePage) {
  kettrin::CSymbolFrame* window = NewSymbol();
  ASSERT_NE(window, nullptr);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const std::string pdf = (root / "symbol.pdf").string();
  printer.setOutputFileName(QString::fromStdString(pdf));
  window->SymbolView()->View()->PrintTo(printer);
  const std::string text = ReadWhole(pdf);
  std::size_t pages = 0;
  // Counts the page objects in the PDF's text. The line break in the pattern keeps out the page
  // tree's "/Type /Pages". If the writer puts something else after the name, the count stays 0 and
  // the second search runs, which leaves out the tree by comparing 12 characters.
  for (std::size_t at = text.find("/Type /Page\n"); at != std::string::npos; at = text.find("/Type /Page\n", at + 1))
    ++pages;
  if (pages == 0)
    for (std::size_t at = text.find("/Type /Page"); at != std::string::npos; at = text.find("/Type /Page", at + 1))
      if (text.compare(at, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_EQ(pages, 1u);
}

TEST_F(SymbolWindowTest, PrintPreviewHidesTheBarsUntilItCloses) {
  kettrin::CMainFrame& frame = Program();
  NewSymbol();
  bool hidden = false;
  WhenDialogUp([&](QDialog& preview) {
    // Must be read inside the callback, since the preview state ends with the dialog. The standard
    // and command bars were already hidden by the symbol window, so only the drawing toolbar may
    // return afterwards; showing all three again would be wrong.
    hidden = !frame.DrawingToolBar()->isVisible() && !frame.StandardToolBar()->isVisible() &&
             !frame.CommandBar()->isVisible() && frame.m_symbolPreview;
    preview.reject();
  });
  Click("File", kettrin::kCmdSymbolPrintPreview);
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(frame.DrawingToolBar()->isVisible());
  EXPECT_FALSE(frame.StandardToolBar()->isVisible());
  EXPECT_FALSE(frame.m_symbolPreview);
}

}  // namespace
}  // namespace kettrin_test
