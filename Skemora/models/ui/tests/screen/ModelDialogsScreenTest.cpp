// The model dialogs on a real X display (a virtual one started by xvfb-run), each grabbed whole
// from the screen and saved: "Select Process Model" on the database list with a preview, "Edit
// Process Model" on its flag row, "Select Model" with its list and model text, the model pins
// with an inactive pin, and "Non-linear Dependent Source Properties" with its hint. The list's
// (or equation box's) area on the screen is what the widget draws of itself, and not one colour.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "ModelDialogsFixture.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ParamListEditor.h"
#include "skemora/PrimitiveDialogWidgets.h"
#include "skemora/ProcessModelDialogs.h"
#include "skemora/SimModelDialogs.h"
#include "skemora/TemplateRestore.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

// Shows each model dialog on the X display, grabs the screen and compares one widget's area with
// the widget's own rendering. SetUp skips or fails when there is no usable display, and each test
// then prepares data, asserts that the dialog has something to draw and passes it to Check. The
// dialogs appear one after another at the same place, so each is hidden before the next is shown.
class ModelDialogsOnScreen : public testing::ModelDialogsTest {
 protected:
  void SetUp() override {
    // The variable turns the tests into skips where xvfb-run is missing. Without it, an unset or
    // empty DISPLAY is a failure, so a wrongly started run does not pass unnoticed.
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
    ModelDialogsTest::SetUp();
    // Under another Qt platform plugin, such as offscreen, the windows would never reach the X
    // display that is to be grabbed.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  }

  // Shows the dialog, grabs the screen into the file and checks the part's area.
  void Check(QDialog& dialog, QWidget& part, const std::string& file) {
    dialog.move(20, 20);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Exposed only means that the window is on the screen; the extra time lets its painting arrive
    // before the grab.
    QTest::qWait(300);
    QScreen* screen = dialog.screen();
    ASSERT_NE(screen, nullptr);
    // Window 0 is the whole screen, so the saved picture shows the dialog as displayed and not as
    // Qt would render it again.
    const QPixmap grab = screen->grabWindow(0);
    ASSERT_FALSE(grab.isNull());
    const std::filesystem::path png = ScreenFolder() / file;
    ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
    std::cout << "screen grab: " << png.string() << "\n";
    // The grab is in device pixels but widget geometry is in logical ones. At a ratio of 2, a part
    // at (30, 50) of 200 x 100 is cut out at (60, 100) with 400 x 200.
    const qreal scale = grab.devicePixelRatio();
    const QRect area(part.mapToGlobal(QPoint(0, 0)) * scale, part.size() * scale);
    // Both images get the same format without alpha, so that the comparison is about colours
    // alone.
    const QImage onScreen = grab.toImage().copy(area).convertToFormat(QImage::Format_RGB32);
    const QImage own = part.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onScreen.size(), own.size()) << file;
    EXPECT_TRUE(onScreen == own) << file;
    // Two blank images would be equal too, so at least one pixel must differ from the top left
    // one. The loops stop at the first that does.
    bool varied = false;
    for (int y = 0; y < onScreen.height() && !varied; ++y)
      for (int x = 0; x < onScreen.width() && !varied; ++x)
        varied = onScreen.pixel(x, y) != onScreen.pixel(0, 0);
    EXPECT_TRUE(varied) << file << " is of one colour";
    dialog.hide();
  }
};

TEST_F(ModelDialogsOnScreen, TheProcessModelDialogsAreDrawn) {
  ModelRows();
  CTechModelSelectDlg select(6, "", &doc);
  ASSERT_GT(select.ModelList()->count(), 0);
  ASSERT_FALSE(select.PreviewContent()->toPlainText().isEmpty());
  Check(select, *select.ModelList(), "select-process-model.png");

  // A small type with one real and one flag parameter, enough to give the editor a row of each
  // kind.
  auto* type = new CPrimitiveModelType;
  type->name = "D";
  type->identifiers = {"d"};
  type->modelClass = 2;
  int id = 1;
  for (const auto& [name, kind] : {std::pair{"is", kParmReal}, std::pair{"tnom_on", kParmFlag}}) {
    auto definition = std::make_unique<CParmDefn>();
    definition->name = name;
    definition->description = std::string("the ") + name;
    definition->type = kParmSet | kParmAsk | kind;
    definition->paramID = id++;
    definition->modelType = "Process";
    definition->isInput = 1;
    // Taken before the push, so it equals the definition's index in the list: 0 for "is", 1 for
    // "tnom_on". The paramID counts from 1 instead.
    definition->arrayIndex = static_cast<std::int16_t>(type->definitions.size());
    type->definitions.push_back(std::move(definition));
  }
  doc.AddModelType(type);
  CPrimitiveModel* model = Local("dlocal", 6);
  // The type must be complete and set on the model before the values are rebuilt, and both before
  // the editor opens on the model.
  model->SetModelType(type);
  model->RebuildValues();
  CTechModelEditDlg edit(*model, &doc);
  // Row 1 is the flag parameter, which brings up the flag box. The dialog is not shown yet, so the
  // check below asks isVisibleTo() where isVisible() would be false.
  edit.Editor()->List()->setCurrentRow(1);
  ASSERT_TRUE(edit.Editor()->FlagBox()->isVisibleTo(&edit));
  Check(edit, *edit.Editor()->List(), "edit-process-model.png");
}

TEST_F(ModelDialogsOnScreen, TheSimulationModelDialogsAreDrawn) {
  TemplateRestores().restoreBehaviorDB = RestoreBehaviorByID;
  // The two subcircuits differ in their resistor, 1k and 2k, so the text found below proves that
  // the preview belongs to the preselected model 1.
  Sql("INSERT INTO SimModels (id, Name, [Internal Type], Description) VALUES (1, 'clamp', 35, "
      "'a clamp'), (2, 'divider', 35, 'a divider');"
      "INSERT INTO SubCktText (id, parentID, modelText, modelName) VALUES (1, 1, '.SUBCKT clamp a "
      "b' || char(13, 10) || 'R1 a b 1k' || char(13, 10) || '.ENDS', 'clamp'), (2, 2, '.SUBCKT "
      "divider a b' || char(13, 10) || 'R1 a b 2k' || char(13, 10) || '.ENDS', 'divider');");
  CSelectSimModelDlg select(1, 0);
  ASSERT_EQ(select.ModelList()->count(), 2);
  ASSERT_TRUE(select.ModelText()->toPlainText().contains("R1 a b 1k"));
  Check(select, *select.ModelList(), "select-model.png");

  CBehavior behavior;
  behavior.title = "D1N4148";
  // One active and one inactive pin; the list marks the inactive K with a leading star, which the
  // picture should show.
  for (const auto& [name, alias, active] :
       {std::tuple{"A", "anode", 1}, std::tuple{"K", "cathode", 0}}) {
    auto* pin = new CBehPin(name);
    pin->symbolPin = alias;
    pin->active = static_cast<std::int16_t>(active);
    behavior.pins.Add(pin);
  }
  CModelPinActiveDlg pins(behavior);
  ASSERT_TRUE(pins.PinList()->item(1)->text().startsWith("* K"));
  Check(pins, *pins.PinList(), "model-pins.png");

  ArbitrarySourceEdit source;
  source.equation = "v = 2 * v(in) + 0.5 * v(in) * v(in) - sin(i(vsource))";
  source.refName = "B1";
  // The hint is already there when the dialog opens, with B1 a name that satisfies it.
  ArbitrarySourceDlg nonLinear(source);
  ASSERT_EQ(nonLinear.NameHint()->text(), "Name must start with 'B'");
  Check(nonLinear, *nonLinear.EquationEdit(), "non-linear-source.png");
}

}  // namespace
}  // namespace skemora
