/*
 * Fills combo boxes with colour swatches and reads the chosen colour back through each item's user
 * data. The custom item alone is added without data, and that missing value is what makes Chosen
 * open the dialog; the answer then goes through Select, which adds the colour as an ordinary item
 * if the box lacks it.
 */
#include "TraceColors.h"

#include <QColorDialog>
#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <QSignalBlocker>

#include "zantrax/charts/Chart.h"

namespace zantrax::trace_colors {

namespace {

struct NamedColor {
  const char* name;
  // The low byte is red: Orange, 0x00A5FF, is red 0xFF, green 0xA5 and blue 0.
  int bgr;
};
constexpr NamedColor kColors[] = {
    {"Black", 0x000000},      {"Maroon", 0x000080},     {"Green", 0x008000},
    {"Olive", 0x008080},      {"Navy", 0x800000},       {"Purple", 0x800080},
    {"Teal", 0x808000},       {"Gray", 0x808080},       {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},        {"Lime", 0x00FF00},       {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},       {"Fuchsia", 0xFF00FF},    {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},      {"Mint", 0xC0DCC0},       {"Sky Blue", 0xF0CAA6},
    {"Cream", 0xF0FBFF},      {"Medium Gray", 0xA4A0A0}, {"Orange", 0x00A5FF},
    {"Pink", 0xCBC0FF}};
constexpr const char* kCustomColor = "Custom...";

QIcon Swatch(int bgr) {
  QPixmap p(14, 10);
  p.fill(charts::ToQColor(static_cast<CChartSeries::Color>(bgr)));
  return QIcon(p);
}

}  // namespace

void Fill(QComboBox* box, bool withCustom) {
  for (const NamedColor& c : kColors) box->addItem(Swatch(c.bgr), c.name, c.bgr);
  if (withCustom) box->addItem(kCustomColor);
}

void Select(QComboBox* box, int bgr) {
  int at = box->findData(bgr);
  if (at < 0) {
    const int custom = box->findText(kCustomColor);
    at = custom >= 0 ? custom : box->count();
    // The name keeps the blue-first order, padded to six digits: 0x0012AB becomes #0012ab.
    box->insertItem(at, Swatch(bgr), QString("#%1").arg(bgr, 6, 16, QChar('0')), bgr);
  }
  const QSignalBlocker block(box);
  box->setCurrentIndex(at);
}

int Chosen(QComboBox* box, int current, QWidget* dialogParent) {
  const QVariant data = box->currentData();
  if (data.isValid()) return data.toInt();
  const QColor chosen = QColorDialog::getColor(
      charts::ToQColor(static_cast<CChartSeries::Color>(current)), dialogParent);
  const int bgr = chosen.isValid() ? static_cast<int>(charts::FromQColor(chosen)) : current;
  Select(box, bgr);
  return bgr;
}

}  // namespace zantrax::trace_colors
