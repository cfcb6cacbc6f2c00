// The plot legend offscreen over a graph window of its own: its lines and rows, the values it
// reads at a pointer's x on line, Smith and polar series, its read-out types and digits, the
// run parameters of a plot, and its hints.
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "GraphWindowFixture.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/grapheditors/PlotLegendForm.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::TFormPlotLegend;
using zantrax::TQVSignal;
using zantrax::charts::CChartSeriesQt;
using Texts = std::vector<std::string>;

// Each test starts with v(out) as a straight line from (0, 0) to (1, 10), so the value expected at
// x is 10 * x. The form is created unbound; tests call SetGraph after arranging series and
// selection.
class PlotLegendTest : public GraphWindowFixture {
 protected:
  void SetUp() override {
    GraphWindowFixture::SetUp();
    Plot("time", {0, 1}, true);
    Plot("v(out)", {0, 10});
    // Set on the document before any SetGraph, as the legend starts with the document's digits.
    // Three digits give texts such as "5.000".
    doc->m_sigDigits = 3;
    doc->m_numberFormat = 1;
    form = std::make_unique<TFormPlotLegend>();
  }
  void TearDown() override {
    // The legend may still be bound to the fixture's window, so it is destroyed before the base
    // takes the window down.
    form.reset();
    GraphWindowFixture::TearDown();
  }
  // A missing row or cell reads as an empty text, so the test fails on a comparison and not on a
  // null pointer.
  QString Cell(int row) const {
    const QTableWidgetItem* cell = form->StringGridPlotValues->item(row, 0);
    return cell ? cell->text() : QString();
  }
  // A Smith or polar chart shown with one series of one point, selected, and the legend bound.
  CChartSeriesQt& OnePointChart(bool smith, double x, double y) {
    doc->m_graphType = smith ? CGraphDoc::kSmith : CGraphDoc::kPolar;
    // AddSeries below works on window->m_chart, so the chart has to be switched first.
    window->SwitchChart(smith ? window->ChartSmith : window->ChartPolar);
    CChartSeriesQt* s = window->m_chart->AddSeries(smith ? CChartSeriesQt::Kind::Smith
                                                         : CChartSeriesQt::Kind::Polar);
    s->title = "z";
    s->AddXY(x, y);
    window->m_selectedSeries = s;
    // Bound last, so that the legend finds the series and the selection already in place.
    form->SetGraph(window);
    return *s;
  }

  std::unique_ptr<TFormPlotLegend> form;
};

// Both ends of the data belong to the range: x = 1.0 reads 10, while -0.1 and 1.5 lie outside and
// give no value. At 0.5 the result is 0 + 0.5 * (10 - 0) = 5.
TEST_F(PlotLegendTest, InterpolatesBetweenPointsAndKeepsTheCellOutsideThem) {
  CChartSeriesQt* s = Series("v(out)");
  ASSERT_NE(s, nullptr);
  window->SelectSeries(s);
  form->SetGraph(window);
  ASSERT_EQ(form->StringGridPlotValues->rowCount(), 1);
  const struct {
    double x;
    const char* cell;  // null: the cell keeps its text
  } cases[] = {{0.5, "5.000"}, {1.0, "10.000"}, {0.0, "0.0"}, {-0.1, nullptr}, {1.5, nullptr}};
  for (const auto& c : cases) {
    // A text no read-out could produce, put back before each case, so an untouched cell can be
    // told from one rewritten with the same value.
    form->StringGridPlotValues->item(0, 0)->setText("kept");
    form->UpdateValues(window, c.x);
    EXPECT_EQ(Cell(0).toStdString(), c.cell ? c.cell : "kept") << c.x;
    const auto v = TFormPlotLegend::InterpolateAt(*s, c.x);
    EXPECT_EQ(v.has_value(), c.cell != nullptr) << c.x;
  }
  EXPECT_DOUBLE_EQ(*TFormPlotLegend::InterpolateAt(*s, 0.5), 5.0);
  EXPECT_DOUBLE_EQ(*TFormPlotLegend::InterpolateAt(*s, 1.0), 10.0);
  // Y Maximum and Minimum follow the selected series.
  EXPECT_EQ(form->LMDLabelMaxValue->text(), "10.000");
  EXPECT_EQ(form->LMDLabelMinValue->text(), "0.0");
}

// For Smith, R = 1 and X = 1 make z = 1 + j. Types 0 and 1 give (z - 1) / (z + 1) = 0.2 + 0.4j,
// type 2 gives z itself, and type 3 gives 1 / z = 0.5 - 0.5j. For polar, 60 degrees at radius 2
// gives 2 cos 60 = 1 and 2 sin 60 = 1.732; type 1 shows radius and angle, and types 2 and 3 read
// as type 0.
TEST_F(PlotLegendTest, SmithAndPolarPointsReadByTheDocumentsType) {
  const struct {
    bool smith;
    double x, y;  // Smith: R, X; polar: angle in degrees, radius
    int type;
    const char* cell;
  } cases[] = {
      {true, 1, 1, 0, "200.000m 400.000m"},  {true, 1, 1, 2, "1.000 1.000"},
      {true, 1, 1, 3, "500.000m -500.000m"}, {true, 1, 1, 1, "200.000m 400.000m"},
      {false, 60, 2, 0, "1.000 1.732"},      {false, 60, 2, 1, "2.000 60.000"},
      {false, 60, 2, 3, "1.000 1.732"},      {false, 60, 2, 2, "1.000 1.732"},
  };
  for (const auto& c : cases) {
    // Cleared before the series are freed, or the window would keep a pointer to a deleted one.
    window->m_selectedSeries = nullptr;
    window->ChartSmith->FreeAllSeries();
    window->ChartPolar->FreeAllSeries();
    OnePointChart(c.smith, c.x, c.y);
    // Written to the document past the type box, so the fallback for an unsuitable type is tested
    // in the reading itself.
    doc->m_valueDisplay = static_cast<std::uint8_t>(c.type);
    // The pointer's x is 0 although the polar point is at 60: the single point is read wherever
    // the pointer is.
    form->UpdateValues(window, 0);
    EXPECT_EQ(Cell(0).toStdString(), c.cell) << (c.smith ? "Smith" : "polar") << " type " << c.type;
  }
}

// A choice the chart cannot show puts both the box and the document back to index 0. Polar accepts
// 1 and refuses 2; Smith accepts 3 and refuses 1.
TEST_F(PlotLegendTest, TheTypeBoxFallsBackWhereTheChartHasNoSuchReadOut) {
  OnePointChart(false, 60, 2);
  form->show();
  EXPECT_TRUE(form->ComboBoxType->isEnabled()) << "a polar graph";
  form->ComboBoxType->setCurrentIndex(2);  // "Impedance"
  EXPECT_EQ(form->ComboBoxType->currentText(), "Real , Imag");
  EXPECT_EQ(doc->m_valueDisplay, 0);
  form->ComboBoxType->setCurrentIndex(1);
  EXPECT_EQ(doc->m_valueDisplay, 1) << "polar reads magnitude and phase";

  window->m_selectedSeries = nullptr;
  window->ChartPolar->FreeAllSeries();
  OnePointChart(true, 1, 1);
  form->ComboBoxType->setCurrentIndex(3);
  EXPECT_EQ(doc->m_valueDisplay, 3);
  form->ComboBoxType->setCurrentIndex(1);  // "Mag , Phase"
  EXPECT_EQ(form->ComboBoxType->currentText(), "Real , Imag");
  EXPECT_EQ(doc->m_valueDisplay, 0);

  // A cartesian graph has no read-out type to choose.
  doc->m_graphType = CGraphDoc::kCartesian;
  window->SwitchChart(window->ChartCartesian);
  form->SetGraph(window);
  EXPECT_FALSE(form->ComboBoxType->isEnabled());
  // Hiding and showing again runs the show handling a second time, which must not enable the box
  // for a cartesian chart.
  form->hide();
  form->show();
  EXPECT_FALSE(form->ComboBoxType->isEnabled());
}

TEST_F(PlotLegendTest, DigitsAreTheLegendsOwn) {
  form->SetGraph(window);
  form->show();
  EXPECT_EQ(form->m_digits, 3);
  // The spin box changes the legend's m_digits alone; the document keeps its 3.
  form->LMDSpinEditNumDigits->setValue(5);
  EXPECT_EQ(form->m_digits, 5);
  EXPECT_EQ(doc->m_sigDigits, 3);
  window->SelectSeries(Series("v(out)"));
  // Binding the same window again must not take the document's digits back, hence five decimals
  // below.
  form->SetGraph(window);
  form->UpdateValues(window, 0.5);
  EXPECT_EQ(Cell(0), "5.00000");
  EXPECT_EQ(form->LMDSpinEditNumDigits->maximum(), 20);
}

TEST_F(PlotLegendTest, SixPlotsOneWithMaximaGiveSixLinesAndRows) {
  // Together with the fixture's v(out) these make six plots.
  for (const char* t : {"v(a)", "v(b)", "v(c)", "v(d)", "v(e)"}) Plot(t, {1, 2});
  window->SelectSeries(Series("v(b)"));
  window->ToggleMaxima();
  // Makes sure the marker series exists; without it, its absence from the list would prove
  // nothing.
  ASSERT_NE(window->FindSeries("v(b)-max"), nullptr);
  form->SetGraph(window);
  EXPECT_EQ(form->ChartListBox1->count(), 6);
  EXPECT_EQ(form->StringGridPlotValues->rowCount(), 6);
  EXPECT_TRUE(form->ChartListBox1->findItems("v(b)-max", Qt::MatchExactly).isEmpty());
  EXPECT_EQ(form->ChartListBox1->currentItem()->text(), "v(b)") << "the remembered selection";
  EXPECT_EQ(form->StringGridPlotValues->currentRow(), form->ChartListBox1->currentRow());
}

TEST_F(PlotLegendTest, ValuesFromAnotherWindowChangeNothing) {
  window->SelectSeries(Series("v(out)"));
  form->SetGraph(window);
  form->StringGridPlotValues->item(0, 0)->setText("kept");
  GraphWindow other;
  // The x would give a value for the bound window. The same call with that window afterwards
  // changes the cell, so it is the window that made the difference.
  form->UpdateValues(&other, 0.5);
  EXPECT_EQ(Cell(0), "kept");
  form->UpdateValues(window, 0.5);
  EXPECT_EQ(Cell(0), "5.000");
}

TEST_F(PlotLegendTest, ClickingALineSelectsThatSeriesInTheWindow) {
  Plot("v(in)", {1, 1});
  form->SetGraph(window);
  form->resize(230, 500);
  form->show();
  // The click needs a window that is laid out and exposed, or the row's rectangle could be empty.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const auto found = form->ChartListBox1->findItems("v(in)", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  QTest::mouseClick(form->ChartListBox1->viewport(), Qt::LeftButton, {},
                    form->ChartListBox1->visualItemRect(found.front()).center());
  EXPECT_EQ(window->m_selectedSeries, Series("v(in)"));
  EXPECT_EQ(doc->m_selectedPlotName, "v(in)");
  EXPECT_EQ(form->StringGridPlotValues->currentRow(), form->ChartListBox1->currentRow());
  // v(in) is flat at 1 where v(out) reaches 10, so this text shows that the label followed the
  // click.
  EXPECT_EQ(form->LMDLabelMaxValue->text(), "1");
}

TEST_F(PlotLegendTest, TheHintsNameWhatTheirControlsAreFor) {
  std::vector<std::pair<QString, QWidget*>> shown;
  // The hook captures the local vector by reference, so Reset below has to remove it before the
  // test returns.
  zantrax::InstrumentViewsContext::Get().showControlHint = [&](const QString& text, QWidget* w) {
    shown.emplace_back(text, w);
  };
  QTest::mouseClick(form->LMDSpeedButton11, Qt::LeftButton);
  QTest::mouseClick(form->LMDSpeedButton1, Qt::LeftButton);
  zantrax::InstrumentViewsContext::Get().Reset();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].first, "Number of Digits After decimal point.");
  EXPECT_EQ(shown[0].second, form->LMDSpeedButton11);
  EXPECT_EQ(shown[1].first, "Extra Information about this plot.");
  EXPECT_EQ(shown[1].second, form->LMDSpeedButton1);
}

// Run parameters over synthetic run trees.
class RunParametersTest : public GraphWorld {
 protected:
  // One value per run: values[k] belongs to run k. The sweptParameter mark is what gets a signal
  // listed; v(in) below goes without it.
  static TQVSignal* Parameter(zantrax::CSimResParent* doc, const char* name,
                              std::vector<double> values) {
    TQVSignal* s = Runs::AddSignal(doc, name, std::move(values));
    s->sweptParameter = 1;
    return s;
  }
  // Gives the legend's lines for a plot taken from the given run path, outermost index first. A
  // new legend is made for each call, so lines from an earlier call cannot mix in.
  Texts Lines(zantrax::CSimResParent* root, std::vector<int> runs) {
    TQVSignal plot("v(out)", "v(out)");
    for (std::size_t i = 0; i < runs.size(); ++i)
      plot.runIndices[i] = static_cast<std::int16_t>(runs[i]);
    TFormPlotLegend legend;
    legend.ListRunParameters(root->GetSimResult(), &plot, 0);
    Texts lines;
    for (int i = 0; i < legend.ListBoxPlotInfo->count(); ++i)
      lines.push_back(legend.ListBoxPlotInfo->item(i)->text().toStdString());
    return lines;
  }
};

TEST_F(RunParametersTest, ARunListsItsParameterValueDeeperLevelsFirst) {
  // Lines constructs a widget, and this fixture does not create the application in a set-up of its
  // own.
  platform::testing::WidgetApp();
  Runs one;
  Parameter(one.Root(), "r1.resistance", {1e3, 2e3, 3e3});
  Runs::AddSignal(one.Root(), "v(in)", {1, 2, 3});  // no parameter
  for (int i = 0; i < 3; ++i) one.AddRun();
  // Run 2 takes the third value, 3e3, which is written as 3k.
  EXPECT_EQ(Lines(one.Root(), {2}), (Texts{"r1.resistance = 3k"}));

  Runs two;
  Parameter(two.Root(), "r1.resistance", {1e3, 2e3});
  for (int i = 0; i < 2; ++i) {
    zantrax::CSimResParent* outer = two.AddRun();
    Parameter(outer, "c1.capacitance", {1e-6, 2e-6});
    for (int j = 0; j < 2; ++j) two.AddRun(outer);
  }
  // Path {1, 0}: the outer index 1 picks 2e3 from the root, and the inner index 0 picks 1e-6 from
  // that outer run's own c1. The suffix [1] tells under which outer run the inner parameter
  // stands.
  EXPECT_EQ(Lines(two.Root(), {1, 0}), (Texts{"c1.capacitance[1] = 1µ", "r1.resistance = 2k"}));
}

}  // namespace
}  // namespace zxtest
