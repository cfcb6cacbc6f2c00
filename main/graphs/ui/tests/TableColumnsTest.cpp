// The table window's columns offscreen: each fitted to the texts it shows, never narrower than
// the document's column width nor wider than its cap, kept and widened as lines are appended,
// in both orientations; a window of its own opening with room for them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <string>
#include <vector>

#include "platform/WidgetTestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::TableWindow;
using zantrax::TQVSignal;

class TableColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    zantrax::CoreContext::Get().Reset();
    doc = new CGraphDoc;
    doc->SetGraphType(CGraphDoc::kTable);
    doc->SetTitle("Table1");
    doc->m_sigDigits = 3;
    doc->m_numberFormat = 1;
  }
  void TearDown() override {
    delete window.data();
    zantrax::GraphsUiContext::Get().Reset();
    zantrax::CoreContext::Get().Reset();
  }
  // The window on the document, filled and shown.
  void Open() {
    window = new TableWindow;
    window->SetDocument(doc);
    doc->SetTableForm(window);
    doc->SetForm(window);
    window->resize(500, 300);
    window->show();
    window->FillGrid();
  }
  TQVSignal* Plot(const std::string& title, const std::vector<double>& values, bool index = false) {
    auto* s = new TQVSignal(title.c_str(), title.c_str());
    for (double v : values) s->AddReal(v);
    s->SetXAxis(index);
    s->IsPrimitive = 1;
    if (!index && time) {
      s->SetIndexSignal(time);
      s->indexname = time->GetFullTitle();
    }
    s->Retain();
    TQVSignal* plot = doc->AddSignal(s, title.c_str(), index, false, false);
    s->Release();
    if (index) time = plot;
    return plot;
  }
  int Width(int column) const { return window->m_ctrl->horizontalHeader()->sectionSize(column); }
  // What a cell's text takes in the grid: the text and the delegate's margin either side.
  int TextRoom(const QString& text) const {
    const int margin = window->m_ctrl->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr,
                                                            window->m_ctrl) +
                       1;
    return window->m_ctrl->fontMetrics().horizontalAdvance(text) + 2 * margin;
  }
  // The widest text the column shows, and a failure for each cell cut short.
  int ExpectEveryCellWhole(int column) {
    QAbstractItemModel* model = window->m_ctrl->model();
    int widest = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
      const QString text = model->data(model->index(row, column)).toString();
      widest = std::max(widest, TextRoom(text));
      EXPECT_LE(TextRoom(text), Width(column))
          << "row " << row << " column " << column << ": \"" << text.toStdString() << "\"";
    }
    return widest;
  }

  CGraphDoc* doc = nullptr;
  QPointer<TableWindow> window;
  TQVSignal* time = nullptr;
};

// A transient's table: the index and three curves of values whose texts run to ten and more
// characters, one curve under a long heading. Every column holds its widest text whole, and no
// column is much wider than that or narrower than the document's width.
TEST_F(TableColumns, EachColumnIsWideEnoughForItsLongestText) {
  std::vector<double> t, v, i, big;
  for (int k = 0; k <= 200; ++k) {
    t.push_back(k * 1e-5);
    v.push_back(-1.23456 + k * 0.0198);
    i.push_back(k * 1.2e-9);
    big.push_back(12345.678 * k);
  }
  Plot("time", t, true);
  Plot("v(out)", v);
  Plot("i(r1)", i);
  Plot("v(collector_of_the_output_stage)", big);
  Open();
  ASSERT_EQ(window->m_ctrl->model()->columnCount(), 4);
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    const int widest = ExpectEveryCellWhole(c);
    const int minimum = c == 0 ? TableWindow::kFirstColumnWidth : doc->m_defaultColWidth;
    EXPECT_GE(Width(c), minimum);
    // Fitted: a few pixels of slack at most beyond the widest text or the minimum.
    EXPECT_LE(Width(c), std::max(widest, minimum) + 4);
  }
  EXPECT_GT(Width(3), Width(1)) << "the long heading widens its column";
}

// A column of short texts keeps the document's width; a heading longer than the cap is cut at
// the cap, so that one name cannot push the others out of sight.
TEST_F(TableColumns, ShortTextsKeepTheDocumentsWidthAndAHugeHeadingStopsAtTheCap) {
  doc->m_defaultColWidth = 90;
  Plot("t", {0, 1}, true);
  Plot("a", {0, 1});
  Plot(std::string(120, 'x'), {0, 1});
  Open();
  EXPECT_EQ(Width(0), TableWindow::kFirstColumnWidth);
  EXPECT_EQ(Width(1), 90);
  const int cap =
      TableWindow::kWidestColumnChars * window->m_ctrl->fontMetrics().averageCharWidth();
  EXPECT_EQ(Width(2), cap);
  EXPECT_LT(Width(2), TextRoom(QString(120, 'x')));
}

// Lines appended during a run keep the columns as fitted and widen a column whose new text is
// longer; a refill fits again. Transposed, the lines are columns and each fits its own.
TEST_F(TableColumns, AppendedLinesWidenTheirColumnsAndTransposedColumnsFitToo) {
  Plot("time", {0, 1e-3}, true);
  TQVSignal* out = Plot("v(out)", {0, 1e-3});
  Open();
  const int before = Width(1);
  time->AddReal(2e-3);
  out->AddReal(-0.123456);
  EXPECT_TRUE(window->AppendLines());
  ASSERT_EQ(window->m_ctrl->model()->rowCount(), 4);
  EXPECT_EQ(Width(0), TableWindow::kFirstColumnWidth) << "kept through the model's reset";
  EXPECT_GT(Width(1), before);
  ExpectEveryCellWhole(0);
  ExpectEveryCellWhole(1);

  window->Transpose();
  ASSERT_TRUE(doc->m_transposed);
  QAbstractItemModel* model = window->m_ctrl->model();
  ASSERT_EQ(model->columnCount(), 4);
  for (int c = 0; c < model->columnCount(); ++c) ExpectEveryCellWhole(c);
  // The appended line's column holds its longer value.
  EXPECT_GT(Width(3), Width(1));
}

// A long table is measured on a sample of its rows, its first and last among them: the last
// value, the longest, shows whole.
TEST_F(TableColumns, ALongTablesLastAndLongestValueShowsWhole) {
  std::vector<double> t, v;
  const int lines = 3 * TableWindow::kMeasuredRows + 17;
  for (int k = 0; k < lines; ++k) {
    t.push_back(k);
    v.push_back(k == lines - 1 ? -987654.321 : 1.5);
  }
  Plot("index", t, true);
  Plot("v", v);
  Open();
  QAbstractItemModel* model = window->m_ctrl->model();
  const int last = window->Filler().lastLine;
  ASSERT_EQ(last, lines);
  ASSERT_EQ(model->data(model->index(last, 1)).toString(), "-987.654k");
  EXPECT_LE(TextRoom(model->data(model->index(last, 1)).toString()), Width(1));
  EXPECT_GT(Width(1), TextRoom(model->data(model->index(1, 1)).toString()));
}

// "Create Table From Graph" without a tabbed window to take the table: a window of its own,
// opened with every column in sight.
TEST_F(TableColumns, AWindowOfItsOwnOpensWithRoomForItsColumns) {
  std::vector<double> t, a, b, c;
  for (int k = 0; k <= 50; ++k) {
    t.push_back(k * 1e-5);
    a.push_back(k * 0.0198);
    b.push_back(-k * 1.5e-3);
    c.push_back(k * 2.5);
  }
  Plot("time", t, true);
  Plot("v(in)", a);
  Plot("v(out)", b);
  Plot("i(v1)", c);
  zantrax::GraphWindowOpener opener;
  opener.OpenWindow(*doc, CGraphDoc::kTable);
  window = dynamic_cast<TableWindow*>(doc->m_tableForm);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  QApplication::processEvents();
  QHeaderView* header = window->m_ctrl->horizontalHeader();
  ASSERT_EQ(header->count(), 4);
  int columns = 0;
  for (int k = 0; k < header->count(); ++k) columns += header->sectionSize(k);
  EXPECT_GE(window->m_ctrl->viewport()->width(), columns);
  EXPECT_FALSE(window->m_ctrl->horizontalScrollBar()->isVisible());
  // A screenful of lines, not a strip of them.
  EXPECT_GE(window->m_ctrl->viewport()->height(),
            12 * window->m_ctrl->verticalHeader()->defaultSectionSize());
}

}  // namespace
}  // namespace zxtest
