// The model pin list, parameter list and bus model dialogs on a real X display (a virtual one
// started by xvfb-run), grabbed from the screen while they are up: the lists show their lines
// with the names in the column of the tab stop, and the fields as they render themselves.
//
// With ZX_SCREEN_WALK set each dialog stays up for a person to use (on their DISPLAY), and what
// it hands back is printed when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "kettrin/DigitalValueDialogs.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/ModelListDialogs.h"
#include "kettrin/ModelSheetPages.h"
#include "platform/QtMessageSink.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CValue.h"
#include "skemora/ParamListEditor.h"

namespace kettrin {
namespace {

using platform::testing::OneColour;
using platform::testing::ScreenFolder;

// Reads the environment at each call, and a variable set to an empty string also counts, since
// getenv gives null only when it is unset.
bool Walking() { return std::getenv("ZX_SCREEN_WALK") != nullptr; }

// Skips without xvfb-run; the application on the X display. A person walking the dialogs sees
// the messages in message boxes.
bool OnDisplay() {
  // False makes the caller skip its test. This check comes first, so no application is created
  // when there is no X display to reach.
  if (std::getenv("ZX_SCREEN_NO_XVFB")) return false;
  const char* display = std::getenv("DISPLAY");
  // The expectation records a failure and does not return, so a test without a display still
  // counts as failed even though its caller then skips.
  EXPECT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  // Static because its address is handed to the message sink setting, so it has to outlive this
  // call. Later tests in the same run use the same object.
  static platform::QtMessageSink boxes;
  if (Walking()) platform::SetMessageSink(&boxes);
  // On another Qt platform plugin a grab would not be a picture of an X screen, so the comparisons
  // below would prove nothing.
  EXPECT_EQ(QGuiApplication::platformName(), "xcb");
  return display && *display;
}

// Filled by LookAt. The defaults are the failing values: when LookAt returns early, the fields it
// did not reach make the test's expectations fail.
struct Seen {
  bool grabbed = false;
  bool listAsRendered = false;
  bool listDrawn = false;
  int namePixels = 0;  // dark pixels of the second line right of the tab stop
};

// The list's part of the screen against its own rendering (inside a border of two pixels: the
// frame's corners show the parent on the screen only), and the name column of the second line
// (the first is selected: light text on the highlight).
void LookAt(QDialog& dialog, QListWidget& list, int tabStop, const std::string& file, Seen& seen) {
  dialog.move(20, 20);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Exposed does not mean fully painted; the pause lets the event loop deliver the remaining
  // paints before the screen is read.
  QTest::qWait(300);
  QScreen* screen = dialog.screen();
  const QPixmap grab = screen ? screen->grabWindow(0) : QPixmap();
  if (grab.isNull()) return;
  const QImage image = grab.toImage().convertToFormat(QImage::Format_RGB32);
  // Global positions are used directly as positions in the grabbed image, which holds for a screen
  // starting at 0,0 with one image pixel per unit. The intersection keeps the saved picture free
  // of parts beyond the screen's edge.
  const QRect frame = dialog.frameGeometry().intersected(screen->geometry());
  const std::filesystem::path png = ScreenFolder() / file;
  seen.grabbed = image.copy(frame).save(QString::fromStdString(png.string()), "PNG");
  std::cout << "screen grab: " << png.string() << "\n";
  // Both pictures are in RGB32, so the comparison is about colours and not pixel formats. This one
  // is painted by the widget itself, whatever covers it on the screen.
  const QImage own = list.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect at(list.mapToGlobal(QPoint(0, 0)), list.size());
  const QImage shown = image.copy(at);
  // A list of 200 by 100 pixels is compared over 196 by 96, starting at 2,2.
  const QRect inner = own.rect().adjusted(2, 2, -2, -2);
  seen.listAsRendered = own.size() == shown.size() && own.copy(inner) == shown.copy(inner);
  // An empty list would also equal its own rendering, so this separately asks for more than one
  // colour.
  seen.listDrawn = !OneColour(own);
  const std::vector<int> stops = skemora::TabStopPixels(list, {tabStop});
  // With fewer than two lines there is no unselected one to measure, and namePixels stays 0.
  if (list.count() < 2 || stops.empty()) return;
  QRect line = list.visualItemRect(list.item(1));
  // visualItemRect is relative to the viewport, not to the list with its frame, so the viewport
  // does the mapping to the screen.
  line.moveTopLeft(list.viewport()->mapToGlobal(line.topLeft()));
  // setLeft moves only the left edge: with a stop at 80 pixels, a line from 24 to 300 is measured
  // from 104 to 300.
  line.setLeft(line.left() + stops.front());
  seen.namePixels = platform::testing::DarkPixels(image, line);
}

// Runs the dialog: scripted, the look is taken and the dialog closed with Cancel; walking, it
// waits for the person.
int RunShown(QDialog& dialog, std::function<void()> look) {
  if (!Walking()) {
    // Queued before exec, which blocks; the timer fires inside the dialog's own event loop. The
    // dialog must have a push button named ControlName(2) that closes it, or exec would not
    // return.
    QTimer::singleShot(0, [&dialog, look] {
      look();
      QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(2)), Qt::LeftButton);
    });
  }
  return dialog.exec();
}

TEST(ModelDialogsOnScreen, TheModelPinListShowsItsLinesInTwoColumns) {
  if (!OnDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  skemora::CBehavior model;
  model.title = model.modelname = "amp";
  for (const char* name : {"in", "out", "vcc", "vee"}) {
    auto* pin = new skemora::CBehPin(name, name, 1);
    // The count is read before the pin is added, so the pin does not count itself.
    pin->ordinal = model.GetModelPinCount();
    pin->pinClass = 1;
    pin->Retain();
    pin->SetListIndex(model.pins.Add(pin));
  }
  model.GetModelPin(1)->active = 0;
  CEditModelPinsDlg dialog(model);
  Seen seen;
  // The tab stop has to be the one the dialog's list uses, as LookAt measures the name column from
  // there.
  const int result = RunShown(dialog, [&] { LookAt(dialog, *dialog.PinList(), 55, "model-pins.png", seen); });
  if (Walking()) {
    std::cout << "result " << result << "\n";
    for (const auto& pin : dialog.Pins())
      std::cout << "pin " << ModelPinLine(*pin) << " direction " << pin->direction << " kind " << pin->pinClass
                << " group " << pin->groupClass << "\n";
    // Leaves the test here: in a walk LookAt never ran, so seen still holds its failing defaults.
    GTEST_SKIP() << "walked";
  }
  EXPECT_TRUE(seen.grabbed);
  EXPECT_TRUE(seen.listAsRendered);
  EXPECT_TRUE(seen.listDrawn);
  EXPECT_GT(seen.namePixels, 10);
}

TEST(ModelDialogsOnScreen, TheParameterListShowsNamesAndDescriptions) {
  if (!OnDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  CEditParamListDlg dialog;
  // LookAt needs at least two entries, as it measures the second line.
  for (const auto& [name, description] : std::vector<std::pair<const char*, const char*>>{
           {"vto", "Threshold voltage"}, {"kp", "Transconductance"}, {"lambda", "Channel-length modulation"}}) {
    skemora::CParmDefn definition;
    definition.name = name;
    definition.description = description;
    definition.defValue = "0";
    definition.type = 4;
    dialog.parameters.push_back(definition);
  }
  Seen seen;
  const int result = RunShown(dialog, [&] { LookAt(dialog, *dialog.ParamList(), 65, "parameter-list.png", seen); });
  if (Walking()) {
    std::cout << "result " << result << "\n";
    for (const skemora::CParmDefn& d : dialog.parameters)
      std::cout << "parameter " << d.name << " \"" << d.description << "\" default " << d.defValue << " units "
                << d.units << " type " << d.type << "\n";
    GTEST_SKIP() << "walked";
  }
  EXPECT_TRUE(seen.grabbed);
  EXPECT_TRUE(seen.listAsRendered);
  EXPECT_TRUE(seen.listDrawn);
  EXPECT_GT(seen.namePixels, 10);
}

TEST(ModelDialogsOnScreen, TheBusModelDialogShowsItsFields) {
  if (!OnDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  CEditBusModelDlg dialog(2);
  dialog.busModel->title = "data";
  bool grabbed = false;
  int dark = 0;
  const int result = RunShown(dialog, [&] {
    dialog.move(20, 20);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(300);
    // The return value is the count of dark pixels, while grabbed is set through the reference.
    dark = platform::testing::SaveScreenOfWindow(dialog, "bus-model.png", grabbed);
  });
  if (Walking()) {
    std::cout << "result " << result << " name " << dialog.busModel->title << " category "
              << dialog.busModel->category << " pins";
    for (int i = 0; i < dialog.busModel->GetModelPinCount(); ++i)
      std::cout << " " << dialog.busModel->GetModelPin(i)->ordinal << ":" << dialog.busModel->GetModelPin(i)->name;
    std::cout << "\n";
    GTEST_SKIP() << "walked";
  }
  EXPECT_TRUE(grabbed);
  EXPECT_GT(dark, 100);
}

TEST(ModelDialogsOnScreen, ThePowerAndTriggeringDialogsShowTheirTexts) {
  if (!OnDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  skemora::PowerEdit power{"5p", "20p", "1m", "1u", "-1u", "-4m", "8m"};
  skemora::TriggeringEdit triggering{"5n", "2n", "10n", "40Meg"};
  std::vector<std::string> files;
  int dark = 0;
  // Call this just before the function that opens the dialog. That function creates the dialog
  // itself and blocks until it closes, so the queued step finds it as the active modal widget. The
  // file name is captured by value because the parameter is gone when the timer fires.
  const auto look = [&](const char* file) {
    if (Walking()) return;
    QTimer::singleShot(0, [&, file] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->move(20, 20);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
      QTest::qWait(300);
      bool grabbed = false;
      // Adds up over both dialogs, so the final limit of 200 applies to the sum.
      dark += platform::testing::SaveScreenOfWindow(*dialog, file, grabbed);
      if (grabbed) files.push_back(file);
      QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
  };
  look("power.png");
  const bool powerOk = EditPowerTexts(power);
  // Queued only after the first dialog has closed; queued earlier, it would fire while that dialog
  // was still up.
  look("triggering.png");
  const bool triggeringOk = EditTriggeringTexts(triggering);
  if (Walking()) {
    std::cout << "power " << powerOk << ": Cin " << power.cin << " Cpd " << power.cpd << " Icc " << power.icc
              << " I-ih " << power.iih << " I-il " << power.iil << " I-oh " << power.ioh << " I-ol " << power.iol
              << "\ntriggering " << triggeringOk << ": setup " << triggering.setupTime << " hold "
              << triggering.holdTime << " pulse " << triggering.pulseWidth << " freq " << triggering.maxFrequency
              << "\n";
    GTEST_SKIP() << "walked";
  }
  // Compares order as well as content, so each dialog must have been grabbed once, power first.
  EXPECT_EQ(files, (std::vector<std::string>{"power.png", "triggering.png"}));
  EXPECT_GT(dark, 200);
}

// The two model pages in a window of tabs, as the model editor sheet will host them, over a
// diode of its own device table and a non-linear resistor in table mode.
class PagesHost : public ModelSheetHost {
 public:
  // Takes ownership of the model, which must come from new and must not be deleted by the caller.
  explicit PagesHost(skemora::CBehavior* model, int type) : model_(model), type_(type) {}
  ~PagesHost() override { delete model_; }
  skemora::CBehavior* WorkingModel() const override { return model_; }
  void ReplaceWorkingModel(skemora::CBehavior* model) override {
    // The old model is deleted first, so the new one must be a different object, and pointers to
    // the old one end here.
    delete model_;
    model_ = model;
  }
  int ModelType() const override { return type_; }
  std::int64_t ModelID() const override { return 1; }
  // Ignored, as is SetBehaviorKind: the ID stays 1 and the kind follows from the type, 13 for type
  // 60 and 0 for type 6.
  void SetModelID(std::int64_t) override {}
  int BehaviorKind() const override { return type_ == 60 ? 13 : 0; }
  void SetBehaviorKind(int) override {}
  common::CParmValueSet* ParmValueSet() const override { return nullptr; }

 private:
  skemora::CBehavior* model_;
  int type_;
};

TEST(ModelDialogsOnScreen, TheSimulationGutsAndNonLinearPagesShowTheirFields) {
  if (!OnDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  skemora::CBehavior* diode = CreateBehaviorForModelType(6);
  diode->InitParameters();
  PagesHost gutsHost(diode, 6);
  // The cast is unchecked and relies on the factory making this class for type 60.
  auto* resistor = static_cast<skemora::CPrimitiveBehaviorNL*>(CreateBehaviorForModelType(60));
  resistor->tableMode = 1;
  resistor->dataTable.order = 3;
  resistor->dataTable.title = "R1_table";
  resistor->dataTable.dataText = "0 0\n1 2\n2 8";
  resistor->dataTable.above = 1.5;
  PagesHost nonLinearHost(resistor, 60);

  // Declared after both hosts and so destroyed before them, which keeps the hosts and their models
  // alive as long as the pages that were given them.
  QDialog dialog;
  dialog.setWindowTitle("Model pages");
  auto* layout = new QVBoxLayout(&dialog);
  auto* tabs = new QTabWidget(&dialog);
  auto* guts = new CSimModelComboEdit(1, gutsHost);
  auto* nonLinear = new CNonLinearPage(1, nonLinearHost);
  tabs->addTab(guts, "Simulation Guts");
  tabs->addTab(nonLinear, "Non-linear properties");
  layout->addWidget(tabs);
  auto* close = new QPushButton("Close", &dialog);
  // A plain QDialog has no Cancel, so this button takes the name that RunShown looks for.
  close->setObjectName(ControlName(2));
  // Otherwise Enter in one of the fields could press Close and end the dialog.
  close->setAutoDefault(false);
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
  layout->addWidget(close, 0, Qt::AlignRight);
  dialog.resize(620, 520);
  bool grabbed = false, grabbedTable = false;
  int dark = 0, darkTable = 0;
  RunShown(dialog, [&] {
    dialog.move(20, 20);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(300);
    dark = platform::testing::SaveScreenOfWindow(dialog, "sim-guts.png", grabbed);
    // The first tab is already current for the first grab; after the switch the second page needs
    // its own pause to be painted.
    tabs->setCurrentIndex(1);
    QTest::qWait(300);
    darkTable = platform::testing::SaveScreenOfWindow(dialog, "non-linear.png", grabbedTable);
  });
  if (Walking()) {
    for (std::size_t i = 0; i < gutsHost.WorkingModel()->values.size(); ++i)
      if (const skemora::CValue* value = gutsHost.WorkingModel()->values[i])
        std::cout << "value " << i << " \"" << value->GetText() << "\" given " << value->IsGiven() << "\n";
    GTEST_SKIP() << "walked";
  }
  EXPECT_TRUE(grabbed);
  EXPECT_TRUE(grabbedTable);
  EXPECT_GT(dark, 100);
  EXPECT_GT(darkTable, 100);
  // The dialog is closed but not destroyed, so the page and its list can still be read.
  EXPECT_GT(guts->Editor()->List()->count(), 3);
}

}  // namespace
}  // namespace kettrin
