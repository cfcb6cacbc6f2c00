// Drawing of schematic text labels: where their texts go in each output target, their boxes
// and their frames.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <string>
#include <vector>

#include "platform/GuiTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLetter.h"
#include "skemora/GraphicSettings.h"
#include "skemora/ModelContext.h"
#include "skemora/SymbolTextSettings.h"
#include "skemora/ViewSeam.h"

namespace skemora {
namespace {

using platform::testing::EnsureGuiApplication;

// A paint device whose engine records every text it is asked to draw and where.
class TextRecorder final : public QPaintDevice {
 public:
  struct Text {
    QPointF at;
    QString text;
  };
  class Engine final : public QPaintEngine {
   public:
    // The engine writes into the recorder's own list, so it must not outlive it.
    explicit Engine(std::vector<Text>& texts) : texts_(texts) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Adds one entry for each piece of text the painter hands over, so the tests can count the
    // lines drawn. Box fills and pixmaps leave no entry.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      texts_.push_back({p, item.text()});
    }
    Type type() const override { return QPaintEngine::User; }

   private:
    std::vector<Text>& texts_;
  };

  TextRecorder() : engine_(texts) {}
  // Qt asks for the engine through a const method but needs to change it, which is why engine_ is
  // mutable. It is declared after texts, so the list exists before the engine takes its reference
  // and is destroyed after it.
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<Text> texts;

 protected:
  // Fixed figures keep font measuring independent of the screen: the resolution of 96 dots per
  // inch decides how large a font comes out.
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight:
        return 1000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        // Qt divides this figure by the same scale, so the ratio comes out as 1.
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  mutable Engine engine_;
};

class TargetView final : public ViewSeam {
 public:
  // Zoom 1 and unchanged coordinates mean that the recorded positions can be compared directly
  // with the label's bounds. Only the output target varies between tests.
  double GetZoomFactor() const override { return 1.0; }
  int GetOutputTarget() const override { return target; }
  int GetDrawingState() const override { return 0; }
  bool IsSelectionOutlineShown() const override { return false; }
  const CLetter* GetResizingLabel() const override { return nullptr; }
  CRect ToDevice(const CRect& r) const override { return r; }
  CPoint ToDevice(CPoint p) const override { return p; }
  void InvalidateRect(const CRect&, bool) override {}
  bool DrawWireBetween(QPainter*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       bool) override {
    return false;
  }
  void RenameNetAt(CVertex*, const std::string&) override {}
  bool EditWireName(std::string&) override { return false; }
  bool EditTextField(const std::string&, std::string&) override { return false; }
  int target = 0;
};

class LabelDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fonts can be used only once a QGuiApplication exists, so this comes before any drawing.
    EnsureGuiApplication();
    doc.m_pViewSeam = &view;
    doc.m_textFieldFont.height = -2;
    doc.m_textFieldFont.SetFaceName("Arial");
    label.bounds = CRect{10, 40, 600, 400};
  }
  CCktDoc doc;
  TargetView view;
  CLetter label{&doc};
};

TEST_F(LabelDrawing, CopyModeWritesEachLineOneLineHeightPlusTwoBelowTheLast) {
  // With target 1 the label takes its line height from this shared setting instead of measuring
  // it, so the step is 13 + 2 = 15 and the third line lies 30 below the first. Both kinds of line
  // ending split the text.
  SymbolText().textLineHeight = 13;
  label.text = "one\r\ntwo\nthree";
  view.target = 1;
  TextRecorder device;
  {
    // The inner block ends the painter before the recorded texts are looked at.
    QPainter painter(&device);
    label.Draw(&painter, &doc, 4, 0);
  }
  ASSERT_EQ(device.texts.size(), 3u);
  EXPECT_EQ(device.texts[0].text, "one");
  EXPECT_EQ(device.texts[1].text, "two");
  EXPECT_EQ(device.texts[2].text, "three");
  for (const auto& t : device.texts) EXPECT_EQ(t.at.x(), 10.0);
  EXPECT_EQ(device.texts[1].at.y() - device.texts[0].at.y(), 15.0);
  EXPECT_EQ(device.texts[2].at.y() - device.texts[0].at.y(), 30.0);
}

TEST_F(LabelDrawing, NormalDrawingMeasuresTheLineHeightAndHiddenLabelsDrawNothing) {
  label.text = "abc";
  TextRecorder device;
  {
    QPainter painter(&device);
    label.Draw(&painter, &doc, 4, 0);
    // The second draw must add nothing: one recorded text for two calls shows that the hidden
    // label was left out.
    label.SetVisible(0);
    label.Draw(&painter, &doc, 4, 0);
  }
  ASSERT_EQ(device.texts.size(), 1u);
  EXPECT_EQ(device.texts[0].text, "abc");
  // Normal drawing stores the height it measured in the shared setting that copy mode reads.
  EXPECT_GT(SymbolText().textLineHeight, 0);
  EXPECT_NE(SymbolText().textLineHeight, 10);  // measured in the label's font
  EXPECT_GT(label.textExtent.bottom, label.textExtent.top);
}

TEST_F(LabelDrawing, ValueLabelInBoxModePaintsItsBox) {
  // The style is changed in the shared context, and it is what turns the box black.
  Context().labelStyles[1].invert = true;  // node voltage labels light on black
  label.isNodeVoltage = 1;
  label.text = "1.5V";
  QImage image(700, 500, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    // The last argument, 5, selects box mode; the other tests draw with 0.
    label.Draw(&painter, &doc, 4, 5);
  }
  // The bounds are read after drawing because the label may have refitted its box. The OR sets the
  // alpha byte, so only the colors are compared.
  const QRgb inside = image.pixel(label.bounds.left + 2, label.bounds.top + 2) | 0xFF000000;
  EXPECT_EQ(inside, 0xFF000000u);  // black box
  // Free text draws nothing in box mode.
  CLetter free(&doc);
  free.text = "x";
  free.bounds = CRect{300, 300, 400, 350};
  {
    QPainter painter(&image);
    free.Draw(&painter, &doc, 4, 5);
  }
  // The point is inside the free text's bounds and also inside the bounds SetUp gave the first
  // label, so white is expected only because that label's box shrank to its short text.
  EXPECT_EQ(image.pixel(310, 310) | 0xFF000000, 0xFFFFFFFFu);
}

// A value label whose box was made before its value was known (an empty text measures as the
// margins alone) takes its value on one line: the box widens to the text in the drawn font.
TEST_F(LabelDrawing, AValueLabelMadeNarrowDrawsItsValueWholeOnOneLine) {
  for (const char* value : {"6.74uA", "-1.25mA", "993.26mV"}) {
    SCOPED_TRACE(value);
    CLetter narrow(&doc);
    narrow.isBranch = 1;
    // A box only 32 units wide, too narrow for the values. Were the text wrapped to fit, more than
    // one piece would be recorded.
    narrow.bounds = CRect{10, 40, 42, 72};
    narrow.text = value;
    TextRecorder device;
    {
      QPainter painter(&device);
      narrow.Draw(&painter, &doc, 4, 0);
    }
    ASSERT_EQ(device.texts.size(), 1u);
    EXPECT_EQ(device.texts[0].text, value);
    // The box holds the text as the label's drawn font measures it, and is one line high.
    common::LogFont font = Context().labelStyles[static_cast<int>(CLetter::kBranchCurrent) - 1].font;
    // Repeats the scaling of the style's font by the drawing scale, cut to whole units, so that
    // the text is measured at the size it was drawn.
    font.height = static_cast<std::int32_t>(font.height * Graphics().drawingScale);
    font.width = static_cast<std::int32_t>(font.width * Graphics().drawingScale);
    TextRecorder probe;  // the same device the label drew on
    QPainter measure(&probe);
    measure.setFont(common::MakeQFont(font));
    const QRect whole = measure.fontMetrics().boundingRect(QString::fromLatin1(value));
    EXPECT_GE(narrow.bounds.right - narrow.bounds.left, whole.width());
    // Less than twice the line height leaves no room for a second line.
    EXPECT_LT(narrow.bounds.bottom - narrow.bounds.top, 2 * measure.fontMetrics().height());
  }
}

TEST_F(LabelDrawing, BoxOfTheLabelBoxHelper) {
  QImage image(50, 50, QImage::Format_RGB32);
  image.fill(Qt::red);
  {
    QPainter painter(&image);
    // Passing false gives a white box. The second pixel checks that the red outside it is
    // untouched.
    DrawLabelBox(&painter, CRect{5, 5, 30, 30}, false);
  }
  EXPECT_EQ(image.pixel(15, 15) | 0xFF000000, 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(40, 40) | 0xFF000000, 0xFFFF0000u);
}

}  // namespace
}  // namespace skemora
