// "Options" on its Display page on a real X display (a virtual one started by xvfb-run),
// grabbed whole; each font sample and colour swatch on screen is its own rendering and not of
// one colour.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "ScreenSupport.h"
#include "skemora/OptionsSheet.h"

namespace skemora {
namespace {

// Fills an options record with distinct font inks and a set of colours, opens the sheet on it and
// checks each sample and swatch on the Display page. A frame passes when its area of the screen
// grab equals its own rendering and holds enough different colours. Colours counts these exactly,
// ignoring alpha, so a frame that is blank both on screen and in its own rendering still fails.
int Colours(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
  return static_cast<int>(colours.size());
}

TEST(OptionsSheetOnScreen, TheDisplayPageShowsItsSamplesAndSwatches) {
  ASSERT_ON_X_DISPLAY();

  OptionsRecord record;
  record.flags.fill(1);
  const std::uint32_t inks[] = {0x000080, 0x800000, 0x008000, 0x000000, 0x0000FF,
                                0xFF0000, 0x008080, 0x800080, 0x404040};
  // inks is indexed by the same counter, so its nine entries must cover kOptionsFontCount; a
  // further font kind needs a further ink.
  for (std::size_t i = 0; i < kOptionsFontCount; ++i) {
    record.fonts[i].font.SetFaceName("DejaVu Sans");
    record.fonts[i].font.height = -10;
    record.fonts[i].color = inks[i];
  }
  record.colours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000, 0x7D7D7D, 0x00FF00};
  record.gridResolution = "1";
  record.printScale = 100;
  COptionsSheet sheet(record, "");
  ASSERT_TRUE(screentest::ShowPainted(sheet));
  const QPixmap grab = screentest::GrabAndKeep(sheet, "options-display.png");
  ASSERT_FALSE(grab.isNull());

  // The frames are looked up on the screen, so their page has to be the one in front.
  EXPECT_EQ(sheet.Pages()->currentWidget(), sheet.Display());
  const QImage whole = grab.toImage().convertToFormat(QImage::Format_RGB32);
  const auto check = [&](QWidget* frame, int atLeast) {
    const QRect onScreen(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    const QImage seen = whole.copy(onScreen);
    // Both images are brought to RGB32 because QImage's comparison also takes the format into
    // account, and equal pixels in different formats could compare unequal.
    const QImage own = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(seen.size(), own.size()) << frame->objectName().toStdString();
    EXPECT_TRUE(seen == own) << frame->objectName().toStdString();
    EXPECT_GE(Colours(seen), atLeast) << frame->objectName().toStdString();
  };
  // A sample must show at least three colours, one more than a swatch, so a frame line around a
  // plain background is not enough.
  for (std::size_t i = 0; i < kOptionsFontCount; ++i)
    check(sheet.Display()->Sample(static_cast<OptionsFontKind>(i)), 3);
  // A swatch: its frame line and its colour.
  for (std::size_t i = 0; i < kOptionsColourCount; ++i)
    check(sheet.Display()->Swatch(static_cast<OptionsColour>(i)), 2);
}

}  // namespace
}  // namespace skemora
