// The chart's title and foot as drawn: lines one under another, each in a box of its back
// colour, framed in its frame colour while the frame is visible, fitted to the text or across
// the chart.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"

namespace zantrax::charts {
namespace {

// Shows a real widget of 600 by 400, since these tests grab the plot area from the screen widget
// instead of rendering an image.
class ChartTextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    chart = std::make_unique<CChart>();
    chart->resize(600, 400);
    chart->show();
    QApplication::processEvents();
  }
  // Lays out and draws anew before grabbing. The title, foot and plotting rectangles describe that
  // layout, so read them only after this call.
  QImage Drawn() {
    chart->Replot();
    return chart->PlotArea()->grab().toImage();
  }
  // Matches the colour exactly, so blended edges of letters do not count. QRect's bottom and right
  // are inclusive, and pixels outside the image are skipped.
  static int Count(const QImage& image, const QRect& area, const QColor& colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.valid(x, y) && image.pixelColor(x, y) == colour) ++n;
    return n;
  }
  std::unique_ptr<CChart> chart;
};

TEST_F(ChartTextBoxTest, ATitleOfSeveralLinesDrawsThemOneUnderAnother) {
  chart->titleColor = QColor(200, 0, 0);
  chart->SetTitleLines({"Gain"});
  // Called only for its layout, which gives the height of a one-line title to compare with.
  Drawn();
  const QRect one = chart->TitleRect();
  chart->SetTitleLines({"Gain", "Volts"});
  EXPECT_EQ(chart->TitleLines(), (QStringList{"Gain", "Volts"}));
  EXPECT_EQ(chart->Title(), "Gain\nVolts");
  const QImage image = Drawn();
  const QRect two = chart->TitleRect();
  ASSERT_FALSE(one.isEmpty());
  // One and a half times, not twice, leaves room for margins that do not grow with the number of
  // lines.
  EXPECT_GT(two.height(), one.height() * 3 / 2) << "two lines take two rows of text";
  const QRect upper(two.left(), two.top(), two.width(), two.height() / 2);
  const QRect lower(two.left(), two.top() + two.height() / 2, two.width(), two.height() / 2);
  EXPECT_GT(Count(image, upper, chart->titleColor), 0) << "the first line";
  EXPECT_GT(Count(image, lower, chart->titleColor), 0) << "the second line";
  EXPECT_LT(chart->PlotRect().top(), two.bottom() + 40) << "the plot starts under the title";
  EXPECT_GT(chart->PlotRect().top(), two.bottom());
  // The one-line setter still makes one line of them.
  chart->SetTitle("a\nb");
  // SetTitle joins its text into one line, where SetTitleLines keeps the lines apart.
  EXPECT_EQ(chart->TitleLines(), QStringList{"a b"});
}

TEST_F(ChartTextBoxTest, TheTitleAndFootBoxesTakeTheirColoursFrameAndFit) {
  const QColor back(0, 255, 255), frame(0, 0, 128);
  struct Case {
    const char* name;
    bool foot, frameVisible, fit;
  };
  for (const Case& c : {Case{"foot framed, fitted", true, true, true},
                        Case{"foot framed, across", true, true, false},
                        Case{"title framed, fitted", false, true, true},
                        Case{"title unframed", false, false, true}}) {
    SCOPED_TRACE(c.name);
    // One chart serves all four cases, so each sets what it depends on.
    chart->SetTitleLines({"Gain"});
    chart->foot = "Volts";
    chart->footVisible = c.foot;
    (c.foot ? chart->footBackColor : chart->titleBackColor) = back;
    (c.foot ? chart->footFrameColor : chart->titleFrameColor) = frame;
    (c.foot ? chart->footFrameVisible : chart->titleFrameVisible) = c.frameVisible;
    (c.foot ? chart->footAdjustFrame : chart->titleAdjustFrame) = c.fit;
    const QImage image = Drawn();
    const QRect box = c.foot ? chart->FootRect() : chart->TitleRect();
    ASSERT_FALSE(box.isEmpty());
    if (c.foot) {
      EXPECT_GT(box.top(), chart->PlotRect().bottom()) << "under the chart";
    }
    if (c.fit) {
      EXPECT_LT(box.width(), image.width() / 2) << "the box fits the text";
    } else {
      EXPECT_GT(box.width(), image.width() * 9 / 10) << "the box spans the chart";
    }
    // The frame: the box's outline in the frame colour, or the back colour when unframed.
    const QRect edges[] = {{box.left(), box.top(), box.width(), 1},
                           {box.left(), box.bottom(), box.width(), 1},
                           {box.left(), box.top(), 1, box.height()},
                           {box.right(), box.top(), 1, box.height()}};
    for (const QRect& edge : edges) {
      const int length = edge.width() * edge.height();
      // The count must equal the edge's full length, so a single missing or blended pixel fails.
      // The edges share their corners, which does no harm as each is counted on its own.
      EXPECT_EQ(Count(image, edge, c.frameVisible ? frame : back), length);
    }
    // Inside the frame, beside the text: the back colour.
    EXPECT_EQ(image.pixelColor(box.left() + 1, box.center().y()), back);
    // Puts back what the next case does not set itself: a title case leaves the foot's colours
    // alone, and a foot case the title's.
    chart->footVisible = false;
    chart->titleFrameVisible = false;
    chart->titleBackColor = Qt::white;
  }
}

}  // namespace
}  // namespace zantrax::charts
