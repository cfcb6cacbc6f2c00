/*
 * Fills a combo box with named colours and reads or sets the chosen one. Each colour item carries
 * its value as unsigned item data, which is what lookups compare. The choice that asks for a
 * custom colour carries no data and must stay the last item, because it is recognised by that
 * place, its text and the lack of data.
 */
#include "zantrax/grapheditors/NamedColorBox.h"

#include <QColor>
#include <QComboBox>
#include <QIcon>
#include <QPixmap>

namespace zantrax {

namespace {

struct NamedColor {
  const char* name;
  ColorRef color;
};
// Standard and extended colours, as the box lists them.
constexpr NamedColor kColors[] = {
    {"Black", Rgb(0, 0, 0)},         {"Maroon", Rgb(128, 0, 0)},
    {"Green", Rgb(0, 128, 0)},       {"Olive", Rgb(128, 128, 0)},
    {"Navy", Rgb(0, 0, 128)},        {"Purple", Rgb(128, 0, 128)},
    {"Teal", Rgb(0, 128, 128)},      {"Gray", Rgb(128, 128, 128)},
    {"Silver", Rgb(192, 192, 192)},  {"Red", Rgb(255, 0, 0)},
    {"Lime", Rgb(0, 255, 0)},        {"Yellow", Rgb(255, 255, 0)},
    {"Blue", Rgb(0, 0, 255)},        {"Fuchsia", Rgb(255, 0, 255)},
    {"Aqua", Rgb(0, 255, 255)},      {"White", Rgb(255, 255, 255)},
    {"Money Green", Rgb(192, 220, 192)}, {"Sky Blue", Rgb(166, 202, 240)},
    {"Cream", Rgb(255, 251, 240)},   {"Medium Gray", Rgb(160, 160, 164)}};

constexpr const char* kCustomChoice = "Custom...";

bool EndsInCustomChoice(const QComboBox& box) {
  return box.count() > 0 && !box.itemData(box.count() - 1).isValid() &&
         box.itemText(box.count() - 1) == QLatin1String(kCustomChoice);
}

// Red is in the low byte, then green, then blue: 0x0000FF gives a red swatch.
QIcon Swatch(ColorRef c) {
  QPixmap pixmap(16, 12);
  pixmap.fill(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  return QIcon(pixmap);
}

}  // namespace

void FillNamedColors(QComboBox& box) {
  for (const NamedColor& c : kColors)
    box.addItem(Swatch(c.color), c.name, QVariant::fromValue<uint>(c.color));
}

ColorRef NamedBoxColor(const QComboBox& box) {
  // Without a current item, or on the custom choice, there is no data and the result is 0, the
  // same as black.
  return static_cast<ColorRef>(box.currentData().toUInt());
}

void SelectNamedColor(QComboBox& box, ColorRef color) {
  // Items are matched on the low three bytes, so anything above them is dropped before the search.
  color &= 0xFFFFFF;
  int at = box.findData(QVariant::fromValue<uint>(color));
  if (at < 0) {
    // An unlisted colour goes in front of the trailing custom choice, or at the end when there is
    // none. With 20 colours and the choice at index 20, the new item takes 20 and the choice moves
    // to 21.
    at = EndsInCustomChoice(box) ? box.count() - 1 : box.count();
    box.insertItem(at, Swatch(color), "Custom", QVariant::fromValue<uint>(color));
  }
  box.setCurrentIndex(at);
}

void AddCustomColorChoice(QComboBox& box) {
  if (!EndsInCustomChoice(box)) box.addItem(kCustomChoice);
}

bool IsCustomColorChoice(const QComboBox& box) {
  return box.currentIndex() >= 0 && box.currentIndex() == box.count() - 1 &&
         EndsInCustomChoice(box);
}

}  // namespace zantrax
