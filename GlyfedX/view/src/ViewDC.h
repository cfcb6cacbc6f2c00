#pragma once
// A painter on a scratch image carrying the view's symbol-to-window transform: what the
// objects' Invalidate, hit tests and measuring take outside a paint event.
#include <QImage>
#include <QPainter>
#include <QTransform>

namespace glyfedx {

class ViewDC {
 public:
  explicit ViewDC(const QTransform& toWindow) : image_(1, 1, QImage::Format_RGB32) {
    painter_.begin(&image_);
    painter_.setTransform(toWindow);
  }
  QPainter* get() { return &painter_; }

 private:
  QImage image_;
  QPainter painter_;
};

}  // namespace glyfedx
