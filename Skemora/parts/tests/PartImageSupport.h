#pragma once
// Images for the part drawing tests: a white canvas and the box of what was drawn on it.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include "platform/GuiTestSupport.h"

namespace skemora::parttest {

using platform::testing::EnsureGuiApplication;

inline QImage BlankImage(int size = 400) {
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The smallest rectangle holding every pixel that is not white.
inline QRect InkBounds(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace skemora::parttest
