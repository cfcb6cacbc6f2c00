/*
 * Runs a modal dialog that edits a font and a colour together, and converts between the stored
 * records and Qt's types. ChooseFontAndColor fills the dialog through ShownFont and ToQColor, and
 * on acceptance reads it back through LogFontOf and ToColourRef. Heights count points here, not
 * pixels, so ShownFont and LogFontOf must stay a matched pair.
 */
#include "common/fonts/FontAndColorChooser.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace common {

namespace {

// The colour button shows its colour as an icon-sized swatch.
void ShowColour(QPushButton* button, const QColor& colour) {
  QPixmap swatch(16, 16);
  swatch.fill(colour);
  button->setIcon(QIcon(swatch));
}

}  // namespace

// Red sits in the lowest byte and the top byte is ignored: 0x00804020 gives red 32, green 64, blue
// 128.
QColor ToQColor(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

std::uint32_t ToColourRef(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

LogFont LogFontOf(const QFont& q) {
  LogFont font;
  // The negative sign marks a character height; a font sized in pixels reports -1 points and gets
  // height 0.
  font.height = -static_cast<std::int32_t>(std::lround(q.pointSizeF() > 0 ? q.pointSizeF() : 0));
  font.weight = static_cast<std::int32_t>(q.weight());
  font.italic = q.italic() ? 1 : 0;
  font.underline = q.underline() ? 1 : 0;
  font.strikeOut = q.strikeOut() ? 1 : 0;
  font.SetFaceName(q.family().toStdString());
  return font;
}

QFont ShownFont(const LogFont& font) {
  QFont q = MakeQFont(font);
  // Replaces the pixel size that MakeQFont set; height 0 keeps the default size.
  if (font.height != 0) q.setPointSize(std::abs(font.height));
  return q;
}

bool ChooseFontAndColor(LogFont& font, std::uint32_t& color, int& pointSize, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle("Font");
  auto* chooser = new QFontDialog(&dialog);
  chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog |
                      QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts);
  // A QFontDialog is a window by default; as a plain widget it sits inside the layout.
  chooser->setWindowFlags(Qt::Widget);
  chooser->setCurrentFont(ShownFont(font));

  QColor chosen = ToQColor(color);
  auto* colour = new QPushButton("&Color...");
  colour->setObjectName("color");
  ShowColour(colour, chosen);
  // Capturing locals by reference holds because exec() returns before they go out of scope.
  QObject::connect(colour, &QPushButton::clicked, &dialog, [&] {
    const QColor picked =
        QColorDialog::getColor(chosen, &dialog, "Color", QColorDialog::DontUseNativeDialog);
    if (!picked.isValid()) return;
    chosen = picked;
    ShowColour(colour, chosen);
  });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->setObjectName("buttons");
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(colour);
  row->addStretch();
  row->addWidget(buttons);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(chooser);
  layout->addLayout(row);

  // Cancelling leaves font, color and pointSize untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  const QFont picked = chooser->currentFont();
  font = LogFontOf(picked);
  color = ToColourRef(chosen);
  // Scaled before rounding, so 10.5 points is reported as 105 while the font's height holds -11.
  pointSize = static_cast<int>(std::lround(picked.pointSizeF() * 10.0));
  return true;
}

}  // namespace common
