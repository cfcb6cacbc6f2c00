#pragma once
// The texts a widget paints, each with the box it covers on the widget: the widget rendered
// into a paint device whose engine keeps every text item and draws nothing else.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QLineF>
#include <QTextItem>
#include <QTransform>
#include <QColor>
#include <QWidget>
#include <string>
#include <vector>

namespace zxtest {

struct PaintedText {
  std::string text;
  QRectF box;  // widget pixels
  // The way the text runs on the widget: its baseline's direction, (1, 0) for a text read
  // left to right, (0, -1) for one read from below.
  QPointF direction;
  // The pen it is drawn with: a text drawn white on the white sheet is there but unseen.
  QColor colour;
};

class TextRecordingDevice : public QPaintDevice {
 public:
  explicit TextRecordingDevice(QSize size) : size_(size), engine_(texts) {}
  QPaintEngine* paintEngine() const override { return &engine_; }

  std::vector<PaintedText> texts;

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 1 << 24;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      case PdmWidthMM:
        return size_.width() * 254 / 960;
      case PdmHeightMM:
        return size_.height() * 254 / 960;
    }
    return 0;
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(std::vector<PaintedText>& out) : QPaintEngine(AllFeatures), out_(out) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
      const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                       item.ascent() + item.descent());
      const QTransform t = painter()->combinedTransform();
      const QLineF run = t.map(QLineF(0, 0, 1, 0));
      const double length = run.length();
      const QPointF direction =
          length > 0 ? QPointF(run.dx() / length, run.dy() / length) : QPointF(1, 0);
      out_.push_back(
          {item.text().toStdString(), t.mapRect(box), direction, painter()->pen().color()});
    }
    Type type() const override { return User; }

   private:
    std::vector<PaintedText>& out_;
  };

  QSize size_;
  mutable Engine engine_;
};

// What the widget paints now, text by text, in painting order.
inline std::vector<PaintedText> PaintedTextsOf(QWidget* widget) {
  TextRecordingDevice device(widget->size());
  widget->render(&device);
  return device.texts;
}

// The first painted text that reads exactly so; null when none does.
inline const PaintedText* FindPainted(const std::vector<PaintedText>& texts,
                                      const std::string& text) {
  for (const PaintedText& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

}  // namespace zxtest
