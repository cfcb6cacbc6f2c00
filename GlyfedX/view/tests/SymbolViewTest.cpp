// The symbol view as the control's start-up sets it up: grid arithmetic, scrolling, fitting,
// the painted grid and objects, printing, the pin list, the context menu and the grid and zoom
// dialogs it opens.
#include "glyfedx/CGlyfedView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <set>
#include <string>

#include "glyfedx/CGlyfedDoc.h"
#include "glyfedx/CglyfedXApp.h"
#include "glyfedx/Module.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/ViewDialogs.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "platform/ZoomFactorDialog.h"

namespace glyfedx {
namespace {

using platform::testing::Messages;
using platform::testing::TempDir;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// The tests compare pixels with this colour for exact equality, with no tolerance, so anything
// else painted in the same grey would count as a grid dot.
const QColor kDot(kGridDotGrey, kGridDotGrey, kGridDotGrey);

// click() runs the dialog's handler before it returns, so a caller can look at isVisible()
// straight after to learn whether the dialog accepted or refused. The dialog must hold a button
// box that has the button asked for.
void Press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

class SymbolViewTest : public ::testing::Test {
 protected:
  // Order matters: the QApplication has to exist before a widget is made, and the document is
  // filled before the view is attached to it. OnInitialUpdate comes last, once the view has its
  // document and its size.
  void SetUp() override {
    WidgetApp();
    // The message recorder is shared between tests, so text left by an earlier one would upset the
    // exact counts checked here.
    Messages().Clear();
    // The profile's default face exists whatever fonts the machine holds.
    Module().knownFaces = std::set<std::string>{"Arial"};
    app.InitInstance();
    doc.OnNewDocument();
    view = std::make_unique<CGlyfedView>();
    view->SetDocument(&doc);
    view->resize(400, 300);
    view->show();
    view->OnInitialUpdate();
  }

  // The corners are in symbol units, which equal pixels at zoom 1. The document takes ownership,
  // so the returned pointer is only good while the document keeps the object. Passing false to
  // AddObject leaves the document unmodified, which the fitting test relies on.
  TRectangle* AddFilledRectangle(int l, int t, int r, int b, QColor fill) {
    auto rect = std::make_unique<TRectangle>(l, t, r, b);
    rect->SetFill(MakeColorRef(fill.red(), fill.green(), fill.blue()), 1);
    TRectangle* raw = rect.get();
    doc.AddObject(std::move(rect), false);
    return raw;
  }
  // Renders the viewport alone, without frame or scroll bars, so pixel (0, 0) is the top left of
  // the drawing area. Each call paints afresh and therefore shows the current state of the
  // document.
  QImage Grab() { return view->viewport()->grab().toImage(); }

  CglyfedXApp app;
  CGlyfedDoc doc;
  // Held by pointer because the fixture's members are built before SetUp has made the
  // QApplication, and a widget cannot exist without one. Declared last so that it is destroyed
  // first, while the document it points to is still alive.
  std::unique_ptr<CGlyfedView> view;
};

TEST_F(SymbolViewTest, StartsAsTheActiveViewWithTheSelectToolAndTheFontsMade) {
  EXPECT_EQ(GetActiveSymbolView(), view.get());
  EXPECT_EQ(GetActiveSymbolDoc(), &doc);
  EXPECT_EQ(view->m_nTool, ToolSelect);
  EXPECT_DOUBLE_EQ(view->m_dZoom, 1.0);
  EXPECT_EQ(view->m_nScalePercent, 200);
  EXPECT_EQ(view->m_nScreenRes, 100);
  EXPECT_TRUE(Module().fontsCreated);
  EXPECT_FALSE(doc.IsModified());
}

// The default grid resolution of 4 gives a step of 32 / 4 = 8, and the pin resolution of 1 a step
// of 32. SnapToGrid goes to the nearest step with halves rounded up: 20 is 2.5 steps and becomes
// 24, while -20 is -2.5 steps and becomes -16. Unless told not to clamp, it also keeps the result
// between 0 and 16000.
TEST_F(SymbolViewTest, SnappingWithTheDefaultGrid) {
  struct Case {
    Point in;
    bool unclamped;
    Point out;
  };
  const Case cases[] = {{{13, 20}, false, {16, 24}},
                        {{-3, 5}, false, {0, 8}},
                        {{20000, 3}, false, {16000, 0}},
                        {{20000, 3}, true, {20000, 0}},
                        {{-20, -20}, false, {0, 0}},
                        {{-20, -20}, true, {-16, -16}}};
  for (const Case& c : cases)
    EXPECT_EQ(view->SnapToGrid(c.in.x, c.in.y, c.unclamped), c.out) << c.in.x << "," << c.in.y << " " << c.unclamped;
  // Pin snapping does not clamp, and its halves go away from zero: 16 becomes 32 and -16 becomes
  // -32. -20 is nearer to -32 than to 0, and 47 is nearer to 32 than to 64.
  EXPECT_EQ(view->SnapToPinGrid(-20, 47), (Point{-32, 32}));
  EXPECT_EQ(view->SnapToPinGrid(16, -16), (Point{32, -32}));
  // Truncation goes toward zero on both sides, so -15 gives -8 and not -16.
  EXPECT_EQ(view->TruncateToGrid(15, -15), (Point{8, -8}));
  doc.m_bSnapAll = 0;
  EXPECT_EQ(view->SnapToGrid(13, 20), (Point{13, 20}));
  EXPECT_EQ(view->SnapToPinGrid(-20, 47), (Point{-32, 32})) << "the pin grid does not test the flags";
}

// The scrolled extent is 10000 at zoom 1 and scales with the zoom, so 0.5 gives 5000. SetZoom
// alone does not recompute it; the resize does.
TEST_F(SymbolViewTest, ScrollSizesFollowTheZoomAtTheNextResizeAndScrollingClamps) {
  view->SetZoom(0.5);
  EXPECT_EQ(view->TotalSize(), 10000) << "the old ranges stay until the view is resized";
  view->resize(500, 300);
  // Lets any resize events still queued reach the view before the ranges are read.
  QApplication::processEvents();
  EXPECT_EQ(view->TotalSize(), 5000);
  QScrollBar* h = view->horizontalScrollBar();
  EXPECT_EQ(h->maximum(), 5000 - view->viewport()->width());
  EXPECT_EQ(h->pageStep(), view->viewport()->width() * 9 / 10);
  EXPECT_EQ(h->singleStep(), view->viewport()->width() / 10);
  EXPECT_FALSE(doc.IsModified()) << "resizing is no edit";

  // The point is in symbol units and the scroll position in pixels: (100, 300) at zoom 0.5 becomes
  // (50, 150). A target outside the range stops at the nearer end, here the maximum across and 0
  // down.
  view->ScrollToPoint(100, 300);
  EXPECT_EQ(view->ScrollPosition(), QPoint(50, 150));
  view->ScrollToPoint(100000, -40);
  EXPECT_EQ(view->ScrollPosition(), QPoint(h->maximum(), 0));
}

// The zoom is held between 1/128 and 1. An empty symbol gets the lower limit, and a 16 by 16 one
// stays at 1 although it would fit much larger.
TEST_F(SymbolViewTest, FittingAnEmptySymbolGivesTheLeastZoomAndNeverEnlargesBeyondOne) {
  view->ZoomToFit();
  EXPECT_DOUBLE_EQ(view->m_dZoom, 1.0 / 128);
  AddFilledRectangle(0, 0, 16, 16, Qt::red);
  view->ZoomToFit();
  EXPECT_DOUBLE_EQ(view->m_dZoom, 1.0);
  // 4000 units across a viewport at most 400 pixels wide need a zoom of 0.1 or less, so this case
  // lands between the two limits and shows that the factor is really computed.
  AddFilledRectangle(0, 0, 4000, 2000, Qt::red);
  view->ZoomToFit();
  EXPECT_LT(view->m_dZoom, 0.2);
  EXPECT_GT(view->m_dZoom, 1.0 / 128);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(SymbolViewTest, TheGridIsADotEveryStepAndNothingBetween) {
  view->UpdateScrollSizes();
  const QImage grab = Grab();
  int dots = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool onGrid = x % 8 == 0 && y % 8 == 0;
      // Comparing two truth values checks both directions at once: a dot has to be at each grid
      // point, and no dot may be anywhere else. With a step of 8, the 64 by 64 corner holds 8 by 8
      // grid points.
      EXPECT_EQ(grab.pixelColor(x, y) == kDot, onGrid) << x << "," << y;
      dots += onGrid;
    }
  EXPECT_EQ(dots, 64);

  // A resolution of 2 widens the step to 32 / 2 = 16, so (16, 16) keeps its dot and (8, 8) loses
  // it.
  doc.m_nGridRes = 2;
  const QImage coarse = Grab();
  EXPECT_EQ(coarse.pixelColor(16, 16), kDot);
  EXPECT_NE(coarse.pixelColor(8, 8), kDot);

  doc.m_bShowGrid = 0;
  const QImage none = Grab();
  // ASSERT stops at the first stray dot; EXPECT would report each one across the whole viewport.
  for (int y = 0; y < none.height(); ++y)
    for (int x = 0; x < none.width(); ++x) ASSERT_NE(none.pixelColor(x, y), kDot) << x << "," << y;
}

TEST_F(SymbolViewTest, ALaterObjectInTheDrawingOrderCoversAnEarlierOne) {
  TRectangle* red = AddFilledRectangle(10, 10, 60, 60, QColor(255, 0, 0));
  TRectangle* blue = AddFilledRectangle(30, 30, 90, 90, QColor(0, 0, 255));
  // (45, 45) lies in both rectangles and shows which is on top; (20, 20) lies in the red one only.
  EXPECT_EQ(Grab().pixelColor(45, 45), QColor(0, 0, 255));
  EXPECT_EQ(Grab().pixelColor(20, 20), QColor(255, 0, 0));
  // The two indexes are exchanged first and the order is then rebuilt from them, which puts red
  // last and so on top.
  red->SetDrawIndex(1, false);
  blue->SetDrawIndex(0, false);
  doc.RebuildDrawOrder(false);
  EXPECT_EQ(Grab().pixelColor(45, 45), QColor(255, 0, 0));
  // Scrolled, the drawing moves with the bars.
  view->ScrollToPoint(20, 20);
  // With the view scrolled by 20 at zoom 1, viewport pixel (25, 25) shows symbol point (45, 45),
  // in the overlap, and (60, 60) shows (80, 80), which only blue covers.
  EXPECT_EQ(Grab().pixelColor(25, 25), QColor(255, 0, 0));
  EXPECT_EQ(Grab().pixelColor(60, 60), QColor(0, 0, 255));
}

TEST_F(SymbolViewTest, PrintingToAFileWritesOnePage) {
  AddFilledRectangle(0, 0, 200, 100, Qt::red);
  const QString path = QString::fromStdString(TempDir() + "/symbol.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  view->PrintTo(printer);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pdf = file.readAll();
  // The character after "/Page" is part of each pattern so that the page tree's "/Type /Pages" is
  // not counted as a page.
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1) << pdf.left(2000).data();
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SymbolViewTest, ThePinListShowsTheTableThroughTheMessageLayer) {
  doc.LoadSymbolText("(Symbol (prop title \"P\") (rectObject (prop bounds (rectangle 0 0 16 16))) (symbolpin (prop name \"IN\") (prop location (point 0 64))) "
                     "(symbolpin (prop name \"OUT\") (prop location (point 96 64))))",
                     "");
  view->OnViewPinlist();
  ASSERT_EQ(Messages().messages.size(), 1u);
  // Locations are listed in steps of 32, not in symbol units: 64 becomes 2 and 96 becomes 3. Lines
  // end in CR LF.
  EXPECT_EQ(Messages().Last().text, "name\tx\ty\r\nIN\t0\t2\r\nOUT\t3\t2\r\n");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
}

TEST_F(SymbolViewTest, TheContextMenuChoosesToolsAndOpensZoomAndThePinList) {
  QMenu* menu = view->ContextMenu();
  // Looks through the menu and one level of submenus and returns the first match, or null. The
  // text has to match exactly, including the & that marks the shortcut letter.
  auto find = [](QMenu* in, const QString& text) -> QAction* {
    for (QAction* action : in->actions()) {
      if (action->text() == text) return action;
      if (action->menu())
        for (QAction* inner : action->menu()->actions())
          if (inner->text() == text) return inner;
    }
    return nullptr;
  };
  const std::pair<const char*, int> tools[] = {{"&Magnifying Glass", ToolMagnifier}, {"&Line", ToolLine},
                                               {"&Rectangle", ToolRectangle},        {"&Ellipse", ToolEllipse},
                                               {"&Text", ToolText},                  {"&Pin", ToolPin},
                                               {"P&olygon", ToolPolygon},            {"&Arc", ToolArc},
                                               {"&Selection Tool", ToolSelect}};
  for (const auto& [text, tool] : tools) {
    QAction* action = find(menu, text);
    ASSERT_NE(action, nullptr) << text;
    action->trigger();
    EXPECT_EQ(view->m_nTool, tool) << text;
  }
  bool zoomOpened = false;
  // The handler is set up before the action is triggered because the dialog is modal: trigger()
  // does not return until the handler has closed it.
  WhenShown([&](QDialog& dialog) {
    zoomOpened = dialog.windowTitle() == "Zoom Factor";
    dialog.reject();
  });
  find(menu, "Zoom...")->trigger();
  EXPECT_TRUE(zoomOpened);
  find(menu, "List Pins...")->trigger();
  // One message in all means that the cancelled zoom dialog reported nothing. Without pins the
  // list is its heading line alone.
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "name\tx\ty\r\n");
}

TEST_F(SymbolViewTest, GridOptionsShowTheDocumentAndRefuseAResolutionOfZero) {
  bool refusedStayedOpen = false;
  // The first OK, on 0, is refused and leaves the dialog open, so the same handler can type 8 and
  // press OK again. The outcome is kept in a local variable because the dialog has gone by the
  // time it is checked.
  WhenShown([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Symbol Editor Grid Options");
    auto* grid = dialog.findChild<QComboBox*>("2899");
    auto* pins = dialog.findChild<QComboBox*>("2900");
    EXPECT_EQ(grid->currentText(), "4");
    EXPECT_EQ(pins->currentText(), "1");
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("2922")->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("2896")->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("3295")->isVisible());
    grid->lineEdit()->selectAll();
    QTest::keyClicks(grid->lineEdit(), "0");
    Press(dialog, QDialogButtonBox::Ok);
    refusedStayedOpen = dialog.isVisible();
    grid->lineEdit()->selectAll();
    QTest::keyClicks(grid->lineEdit(), "8");
    dialog.findChild<QCheckBox*>("2922")->setChecked(false);
    Press(dialog, QDialogButtonBox::Ok);
  });
  view->OnCmdMsg(kCmdGridOptions);
  EXPECT_TRUE(refusedStayedOpen);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kGridResolutionRange});
  EXPECT_EQ(doc.m_nGridRes, 8);
  EXPECT_EQ(doc.m_nPinGridRes, 1);
  EXPECT_EQ(doc.m_bShowGrid, 0);
  EXPECT_EQ(doc.m_bSnapPins, 1) << "the hidden box carries the setting through";
  // Resolution 8 gives 32 / 8 = 4, so 13 goes to 12 and 21 to 20.
  EXPECT_EQ(view->SnapToGrid(13, 21), (Point{12, 20})) << "a step of 4";
}

TEST_F(SymbolViewTest, TheZoomFactorDialogShowsTheZoomSelectedAndRefusesWhatIsNoFactor) {
  view->SetZoom(0.5);
  struct Step {
    const char* typed;  // null: OK on the text as shown
    const char* refusal;
  };
  const Step steps[] = {{"abc", platform::kEnterNumber}, {"0", platform::kZoomNotPositive}, {nullptr, nullptr}};
  QString shown, selected;
  std::vector<bool> open;
  WhenShown([&](QDialog& shown_) {
    // The cast is unchecked and holds only because OnViewZoom opens this dialog class.
    auto& dialog = static_cast<CZoomFactorDlg&>(shown_);
    shown = dialog.Edit()->text();
    selected = dialog.Edit()->selectedText();
    for (const Step& s : steps) {
      if (s.typed) {
        dialog.Edit()->selectAll();
        QTest::keyClicks(dialog.Edit(), s.typed);
      } else {
        // Puts back the factor first shown, since the edit box has been overwritten by the refused
        // entries.
        dialog.Edit()->setText(shown);
      }
      Press(dialog, QDialogButtonBox::Ok);
      open.push_back(dialog.isVisible());
    }
  });
  view->OnViewZoom();
  EXPECT_EQ(shown, "0.5");
  EXPECT_EQ(selected, "0.5");
  // Both refusals keep the dialog open, each with its own message, and the third OK closes it
  // without one.
  EXPECT_EQ(open, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{platform::kEnterNumber, platform::kZoomNotPositive}));
  EXPECT_DOUBLE_EQ(view->m_dZoom, 0.5);
}

}  // namespace
}  // namespace glyfedx
