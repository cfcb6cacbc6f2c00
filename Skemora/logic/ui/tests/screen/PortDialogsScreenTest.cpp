// The input and output port forms on a real X display (a virtual one started by xvfb-run),
// opened by the port models' edits through the Qt logic dialogs the control installs, grabbed
// from the screen while they are up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/PortDialogWidgets.h"
#include "skemora/PortModels.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

// Opens each port form through the model's own EditProperties and inspects it while it is modal.
// The fixture installs Qt dialogs as the logic dialogs before a test and puts the former ones back
// afterwards. Each test first calls GrabNextForm, which queues a timer, and then starts the edit,
// whose event loop fires that timer. The callback fills a Grab, runs the test's own check and
// cancels. Queuing must come before the edit, because the edit does not return until the form
// closes.
struct Grab {
  bool saved = false;
  int dark = 0;
  std::string caption;
};

// The modal form grabbed into the PNG once it is exposed; then check runs on it and it is
// cancelled.
template <typename Dialog>
void GrabNextForm(const char* png, Grab& out, std::function<void(Dialog&)> check) {
  // GrabNextForm returns before the timer fires, so the check is captured by copy, while the Grab
  // stays a reference and must outlive the edit.
  QTimer::singleShot(0, [png, &out, check] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    // A modal window of another class gives null here, and then the Grab keeps its defaults, with
    // saved false.
    if (!dialog) return;
    dialog->move(20, 20);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(300);
    out.caption = dialog->windowTitle().toStdString();
    out.dark = platform::testing::SaveScreenOfWindow(*dialog, png, out.saved);
    // The check runs before the Cancel click, because the visibility tests in it need an open
    // form.
    check(*dialog);
    QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
}

// Needs an exact text match on a visible label; a hidden label with the same text does not end the
// search.
bool LabelShown(const QDialog& dialog, const char* text) {
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    if (label->text() == text && label->isVisible()) return true;
  return false;
}

class PortDialogsOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
    platform::testing::WidgetApp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // Kept so that TearDown can restore it; otherwise the installed pointer would refer to
    // dialogs_ after the fixture is destroyed.
    previous_ = SetLogicDialogs(&dialogs_);
  }
  void TearDown() override { SetLogicDialogs(previous_); }

  QtLogicDialogs dialogs_;
  LogicDialogs* previous_ = nullptr;
  CCktDoc doc;
};

TEST_F(PortDialogsOnScreen, TheInputPortFormShowsItsValueBitsAndFormats) {
  TInPortModel port;
  port.SetPortPinCount(4);
  port.refname = "U4";
  // 9 fits the four pins set above, whose largest value is 15.
  port.portValue = 9;
  Grab grab;
  std::string value, bits;
  bool formats = false, bitsLabel = false;
  GrabNextForm<CInputPortDlg>("input-port.png", grab, [&](CInputPortDlg& d) {
    // A hidden edit yields an empty string, so the comparison with "9" fails even if the widget
    // holds the right text.
    value = d.ValueEdit()->isVisible() ? d.ValueEdit()->text().toStdString() : "";
    bits = d.BitsEdit()->isVisible() ? d.BitsEdit()->text().toStdString() : "";
    bitsLabel = LabelShown(d, "# of Bits");
    formats = d.Decimal()->isVisible() && d.Hexadecimal()->isVisible() && d.Decimal()->isChecked();
  });
  // Starts true so that the false expected below can only come from the cancelled edit.
  bool changed = true;
  port.EditProperties(&doc, nullptr, changed);
  EXPECT_FALSE(changed);
  EXPECT_TRUE(grab.saved);
  EXPECT_EQ(grab.caption, "Input port properties");
  EXPECT_EQ(value, "9");
  EXPECT_EQ(bits, "4");
  EXPECT_TRUE(bitsLabel);
  EXPECT_TRUE(formats);
  EXPECT_GT(grab.dark, 100);
}

TEST_F(PortDialogsOnScreen, TheOutputPortFormShowsItsNameAndFormats) {
  TOutPortModel port;
  port.SetPortPinCount(8);
  port.refname = "Q1";
  // Format 2 is expected to open with the hexadecimal button checked, whereas the input port, left
  // at its default format, opens on decimal.
  port.format = 2;
  Grab grab;
  std::string name;
  // The starting values are the opposite of what is expected, so a callback that never ran fails
  // both checks.
  bool formats = false, fullPicture = true;
  GrabNextForm<COutputPortDlg>("output-port.png", grab, [&](COutputPortDlg& d) {
    name = d.NameEdit()->isVisible() ? d.NameEdit()->text().toStdString() : "";
    formats =
        d.Decimal()->isVisible() && d.Hexadecimal()->isVisible() && d.Hexadecimal()->isChecked();
    fullPicture = d.FullPicture()->isVisible();
  });
  bool changed = true;
  port.EditProperties(&doc, nullptr, changed);
  EXPECT_FALSE(changed);
  EXPECT_TRUE(grab.saved);
  EXPECT_EQ(grab.caption, "Output port properties");
  EXPECT_EQ(name, "Q1");
  EXPECT_TRUE(formats);
  EXPECT_FALSE(fullPicture);
  EXPECT_GT(grab.dark, 100);
}

}  // namespace
}  // namespace skemora
