// "PLD properties" over a placed PLD part under offscreen Qt, driven with QTest while the
// part's properties command runs it through the installed Qt seams, the file dialog behind
// the form's chooser, "Edit Text Field" and "Get Password" nested in it, on a real parts
// database for the new category and manufacturer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LogicCircuit.h"
#include "PartsDbFixture.h"
#include "platform/EditTextFieldDlg.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CExtPin.h"
#include "skemora/CVertex.h"
#include "skemora/DigitalModelGeneralDialog.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/MemoryDialogs.h"
#include "skemora/ModelDialogWidgets.h"
#include "skemora/ModelPinDialogs.h"
#include "skemora/PinDelayDialogs.h"
#include "skemora/PartsLookups.h"
#include "skemora/PldPropertiesDialog.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDevice.h"
#include "skemora/TPLDmodel.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::LogicCircuit;

// The registered output brings in two names the text never declares, Q1.D and Clock. That is why
// the tests below expect five model pins, and an input count of 3 although only A and B are
// written as inputs.
const std::string kPalasm =
    "CHIP TEST PAL16R4\r\nPIN 1 A\r\nPIN 2 B\r\nPIN 14 Q1 REGISTERED\r\nEQUATIONS\r\nQ1 = A * B\r\n";

// Yields null both when no modal widget is active and when the active one is of another class, so
// a caller can tell whether the form it expects is really on top.
template <class T>
T* Modal() {
  return qobject_cast<T*>(QApplication::activeModalWidget());
}

// Selecting everything first makes the typed keys replace the old text instead of adding to it. An
// empty string sends no key and leaves the old text standing, so emptying a field takes clear().
void TypePld(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// The box must hold the asked standard button, because button() returns null for one it lacks.
void Press(QDialogButtonBox* buttons, QDialogButtonBox::StandardButton which) {
  QTest::mouseClick(buttons->button(which), Qt::LeftButton);
}

// A click on the radio button's mark.
void Choose(QRadioButton* button) {
  // Without a position QTest clicks the middle of the widget. In a layout that stretches the
  // button past its label, the middle can fall where a radio button does not react.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Arms one action for a modal form that is not open yet. Opening the form blocks the test, so this
// must be called first; the zero timer then fires inside the form's own event loop. It fires once,
// and if another form or none is active the action is dropped silently, which only the seen flag
// reveals. That flag and whatever the action captures by reference must outlive the timer.
template <class T>
void When(std::function<void(T&)> action, bool* seen = nullptr) {
  QTimer::singleShot(0, [action, seen] {
    T* dialog = Modal<T>();
    if (seen) *seen = dialog != nullptr;
    if (dialog) action(*dialog);
  });
}

// Keeps the order of the model's pins and skips null slots, so the result can be shorter than the
// pin list.
std::vector<std::string> PinNames(const CDigitalModel& model) {
  std::vector<std::string> names;
  for (TModelPin* pin : model.LogicPins())
    if (pin) names.push_back(pin->name);
  return names;
}

// Installs its own dialog objects in three global seams for the length of one test. The seams keep
// raw pointers to members of this fixture, so each must be put back before the fixture goes away.
class PldDialog : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    // Qt needs an application object before any widget is constructed.
    platform::testing::WidgetApp();
    // The message log outlives a single test, and several tests compare its whole content.
    Messages().Clear();
    RegisterPldModel();
    // Each setter hands back the dialogs installed before, which TearDown needs to restore.
    previousLogic_ = SetLogicDialogs(&logic_);
    previousModel_ = SetModelDialogs(&model_);
    previousBehavior_ = Behaviors().dialogs;
    Behaviors().dialogs = &behavior_;
    folder_ = platform::testing::TempDir();
    palasm = File("test.txt", kPalasm);
    part = new TPLDevice(&c.doc);
    part->InitNewPart();
    part->SetRefName("U1");
    part->m_symbolname = "PLD";
    part->position = CPoint{960, 960};
    // The model starts without pins, text or data file. The Cancel test relies on this when it
    // expects everything to be empty again.
    auto* model = new TPLDmodel;
    model->SetDocument(&c.doc);
    model->title = "PLDMODEL";
    part->SetBehavior(model);
    CCktDoc::AddToSharedList(c.doc.parts, part);
    // Building the part may already have marked the document; clearing the flag here lets
    // IsModified() tell only what a form did.
    c.doc.SetModifiedFlag(false);
  }
  void TearDown() override {
    SetLogicDialogs(previousLogic_);
    SetModelDialogs(previousModel_);
    Behaviors().dialogs = previousBehavior_;
    ConnectedPartsDbTest::TearDown();
  }
  // Binary mode keeps each "\r\n" as written; text mode on Windows would turn it into "\r\r\n".
  // The stream is a temporary, so the file is flushed and closed before the path is returned.
  std::string File(const std::string& name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Asks the part each time, so a test sees the model the part holds after the form closes, even
  // if that is no longer the object made in SetUp.
  TPLDmodel* Model() const { return part->Model(); }
  // The part compiled from the PALASM file through the dialog, then OK.
  void CompileThroughTheDialog() {
    // Capturing by reference works because EditProperties returns only after the form has closed.
    // The chooser has to be replaced before the data file button is clicked, or the click would
    // run the real file dialog.
    When<CPLDPropertiesDlg>([&](CPLDPropertiesDlg& d) {
      d.SetFileChooser([&](QWidget*) -> std::optional<std::string> { return palasm; });
      Choose(d.FormatButton(TPLDmodel::kPalasmEquations));
      QTest::mouseClick(d.SetDataFileButton(), Qt::LeftButton);
      Press(d.Buttons(), QDialogButtonBox::Ok);
    });
    part->EditProperties(nullptr, &c.doc);
  }

  LogicCircuit c;
  TPLDevice* part = nullptr;
  std::string palasm;
  QtLogicDialogs logic_;
  QtModelDialogs model_;
  QtDigitalModelDialogs behavior_;
  LogicDialogs* previousLogic_ = nullptr;
  ModelDialogs* previousModel_ = nullptr;
  BehaviorDialogs* previousBehavior_ = nullptr;
  std::filesystem::path folder_;
};

TEST_F(PldDialog, SetDataFileCompilesAtOnceReloadReinterpretsAndCancelDropsIt) {
  std::string caption, label, labelAfterNoFile;
  std::vector<std::string> afterNoFile, compiled, afterReload;
  // Starts at a value no compile yields, so a form that never opened cannot pass for one that
  // counted the inputs.
  int inputs = -1;
  bool initialStateOff = false, reloadFailed = false;
  When<CPLDPropertiesDlg>([&](CPLDPropertiesDlg& d) {
    caption = d.windowTitle().toStdString();
    initialStateOff = !d.InitialStateButton()->isEnabled();
    // The form edits a copy of the part. Its model is read through this reference after each
    // click, and the results go into locals because the copy cannot be relied on once the form is
    // closed.
    const TPLDmodel& copy = *d.Form().part->Model();
    Choose(d.FormatButton(TPLDmodel::kPalasmEquations));
    // An empty optional stands for a file dialog that was cancelled: nothing is compiled and the
    // file label stays blank.
    d.SetFileChooser([](QWidget*) -> std::optional<std::string> { return std::nullopt; });
    QTest::mouseClick(d.SetDataFileButton(), Qt::LeftButton);
    afterNoFile = PinNames(copy);
    labelAfterNoFile = d.FileNameLabel()->text().toStdString();
    d.SetFileChooser([&](QWidget*) -> std::optional<std::string> { return palasm; });
    QTest::mouseClick(d.SetDataFileButton(), Qt::LeftButton);
    label = d.FileNameLabel()->text().toStdString();
    compiled = PinNames(copy);
    inputs = d.Form().part->inputPinCount;
    // The same file as SIM-style equations does not read: the earlier compile stays.
    Choose(d.FormatButton(TPLDmodel::kSimEquations));
    QTest::mouseClick(d.ReloadButton(), Qt::LeftButton);
    reloadFailed = !Messages().messages.empty();
    afterReload = PinNames(copy);
    Press(d.Buttons(), QDialogButtonBox::Cancel);
  });
  part->EditProperties(nullptr, &c.doc);
  EXPECT_EQ(caption, "PLD properties");
  EXPECT_TRUE(initialStateOff);
  EXPECT_TRUE(afterNoFile.empty());
  EXPECT_EQ(labelAfterNoFile, "");
  EXPECT_EQ(label, palasm);
  const std::vector<std::string> pins{"A", "B", "Q1", "Q1.D", "Clock"};
  EXPECT_EQ(compiled, pins);
  EXPECT_EQ(inputs, 3);
  EXPECT_TRUE(reloadFailed);
  EXPECT_EQ(afterReload, pins);
  // Cancel: the part and its model as they were.
  EXPECT_TRUE(PinNames(*Model()).empty());
  EXPECT_EQ(part->inputPinCount, 0);
  EXPECT_EQ(part->GetPartPins().GetSize(), 0);
  EXPECT_TRUE(part->dataFilePath.empty());
  EXPECT_TRUE(Model()->dataFilePath.empty());
  EXPECT_FALSE(c.doc.IsModified());
  EXPECT_TRUE(c.events.portDialogEvents.empty());
}

TEST_F(PldDialog, ReloadContentsWithAnotherFormatReadsTheSameFileAgain) {
  const std::string sim = File("sim.txt",
                               "%SIGNAL\r\nPIN 1 = A\r\nPIN 2 = B\r\nPIN 12 = Y\r\n%END\r\n"
                               "%EQUATION\r\nY = A & B\r\n%END\r\n");
  std::vector<std::string> asPalasm, asSim;
  When<CPLDPropertiesDlg>([&](CPLDPropertiesDlg& d) {
    Choose(d.FormatButton(TPLDmodel::kPalasmEquations));
    d.SetFileChooser([&](QWidget*) -> std::optional<std::string> { return sim; });
    QTest::mouseClick(d.SetDataFileButton(), Qt::LeftButton);
    asPalasm = PinNames(*d.Form().part->Model());
    // Reading SIM text as PALASM is bound to fail here, and its messages must not reach the final
    // check that the log is empty.
    Messages().Clear();
    Choose(d.FormatButton(TPLDmodel::kSimEquations));
    QTest::mouseClick(d.ReloadButton(), Qt::LeftButton);
    asSim = PinNames(*d.Form().part->Model());
    Press(d.Buttons(), QDialogButtonBox::Ok);
  });
  part->EditProperties(nullptr, &c.doc);
  EXPECT_TRUE(asPalasm.empty());
  // Y has a plain equation without a register, so just the three declared pins appear, with no
  // Clock or .D name.
  EXPECT_EQ(asSim, (std::vector<std::string>{"A", "B", "Y"}));
  EXPECT_EQ(PinNames(*Model()), asSim);
  EXPECT_EQ(Model()->pldType, TPLDmodel::kSimEquations);
  // The streamed part is evaluated only when the expectation fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(PldDialog, EditDataFileCompilesTheEditedText) {
  CompileThroughTheDialog();
  std::string caption, shown;
  When<CPLDPropertiesDlg>([&](CPLDPropertiesDlg& d) {
    // Armed inside the outer action because the click below blocks until the text form closes. The
    // timer then runs in the nested event loop, where the text form is the active modal one, and
    // the outer OK follows only after that.
    When<platform::CEditTextFieldDlg>([&](platform::CEditTextFieldDlg& t) {
      caption = t.windowTitle().toStdString();
      shown = t.Editor()->toPlainText().toStdString();
      // Pin 2 changes from B to C both in the declaration and in the equation, so the new names
      // can come only from a fresh compile of this text.
      t.Editor()->setPlainText(
          "CHIP TEST PAL16R4\nPIN 1 A\nPIN 2 C\nPIN 14 Q1 REGISTERED\nEQUATIONS\nQ1 = A * C\n");
      Press(t.Buttons(), QDialogButtonBox::Ok);
    });
    QTest::mouseClick(d.EditDataFileButton(), Qt::LeftButton);
    Press(d.Buttons(), QDialogButtonBox::Ok);
  });
  part->EditProperties(nullptr, &c.doc);
  EXPECT_EQ(caption, "Edit Text Field");
  EXPECT_NE(shown.find("Q1 = A * B"), std::string::npos);
  EXPECT_EQ(PinNames(*Model()), (std::vector<std::string>{"A", "C", "Q1", "Q1.D", "Clock"}));
  EXPECT_NE(Model()->text.find("Q1 = A * C"), std::string::npos);
  EXPECT_EQ(part->inputPinCount, 3);
}

TEST_F(PldDialog, OkNeedsAReferenceNameThenThePartTakesTheNames) {
  CompileThroughTheDialog();
  EXPECT_TRUE(c.events.portDialogEvents.empty()) << "the reference name stayed";
  EXPECT_TRUE(c.doc.IsModified());
  // Stops here if the first pass compiled nothing, since the second pass and its pin checks build
  // on it.
  ASSERT_EQ(PinNames(*Model()).size(), 5u);
  c.doc.SetModifiedFlag(false);
  bool stayedOpen = false;
  std::vector<std::string> emptyNameMessages;
  When<CPLDPropertiesDlg>([&](CPLDPropertiesDlg& d) {
    d.RefNameEdit()->clear();
    Press(d.Buttons(), QDialogButtonBox::Ok);
    // A refused OK returns at once with the form still visible; the messages are copied now,
    // before the second OK could add to them.
    stayedOpen = d.isVisible();
    emptyNameMessages = Messages().Texts();
    TypePld(d.RefNameEdit(), "PLD2");
    TypePld(d.SymbolNameEdit(), "MyPLD");
    TypePld(d.ModelNameEdit(), "M1");
    d.CategoryBox()->setCurrentText("Programmable");
    d.ManufacturerBox()->setCurrentText("Acme Logic");
    Press(d.Buttons(), QDialogButtonBox::Ok);
  });
  part->EditProperties(nullptr, &c.doc);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(emptyNameMessages, std::vector<std::string>{kPldNameIsEmpty});
  EXPECT_EQ(part->GetRefName(), "PLD2");
  EXPECT_EQ(part->m_symbolname, "MyPLD");
  EXPECT_EQ(Model()->title, "M1");
  // After OK the model must point back to the part in the document, not to the copy the form was
  // working on.
  EXPECT_EQ(Model()->GetPart(), part);
  CSymbol symbol;
  ASSERT_TRUE(c.doc.GetSymbolByName("MyPLD", symbol));
  // The model has five pins but the symbol four, and the loop below walks those four.
  EXPECT_EQ(symbol.GetPinCount(), 4);
  std::int64_t category = -1, manufacturer = -1;
  EXPECT_GE(CategoryNameToID("Programmable", category), 0);
  EXPECT_GE(ManufacturerNameToID("Acme Logic", manufacturer), 0);
  EXPECT_EQ(Model()->categoryID, category);
  EXPECT_EQ(Model()->manufacturerID, manufacturer);
  EXPECT_TRUE(c.doc.IsModified());
  // The symbol, title, category and manufacturer changed as well, yet a single event is expected,
  // for the new reference name.
  EXPECT_EQ(c.events.portDialogEvents, std::vector<std::string>{"dirty"});
  // Every pin on a vertex at its place.
  for (int i = 0; i < 4; ++i) {
    const CExtPin* pin = part->GetExtPin(i);
    ASSERT_NE(pin, nullptr);
    ASSERT_NE(pin->GetVertex(), nullptr) << pin->GetPinName();
    // Pin locations are relative to the part. With the part at 960, 960, a pin at local x 0 needs
    // its vertex at x 960.
    EXPECT_EQ(pin->GetVertex()->GetX(), part->position.x + pin->GetLocation().x);
    EXPECT_EQ(pin->GetVertex()->GetY(), part->position.y + pin->GetLocation().y);
  }

  // OK with the same reference name fires nothing.
  When<CPLDPropertiesDlg>([&](CPLDPropertiesDlg& d) { Press(d.Buttons(), QDialogButtonBox::Ok); });
  part->EditProperties(nullptr, &c.doc);
  // The log was not cleared in between, so the one entry is still that of the rename.
  EXPECT_EQ(c.events.portDialogEvents.size(), 1u);
  EXPECT_EQ(PinNames(*Model()).size(), 5u);
}

// The pin buttons open the installed pin forms on the copy; OK in "Set Model Pins..." puts the
// copy's part pins on the edited pins again.
TEST_F(PldDialog, ThePinButtonsOpenThePinForms) {
  CompileThroughTheDialog();
  bool delays = false, modelPins = false;
  int partPinsAfter = -1;
  When<CPLDPropertiesDlg>([&](CPLDPropertiesDlg& d) {
    // The nested form must be closed by its action, or the click would never return. The flag
    // proves that the form opened, since rejecting it leaves no other trace.
    When<CPinDelaysDlg>([](CPinDelaysDlg& p) { p.reject(); }, &delays);
    QTest::mouseClick(d.PinPropertiesButton(), Qt::LeftButton);
    // Armed only after the first nested form has closed; a timer armed together with the other one
    // would be spent while the wrong form was active.
    When<CEditModelPinsDlg>([](CEditModelPinsDlg& p) { p.accept(); }, &modelPins);
    QTest::mouseClick(d.ModelPinsButton(), Qt::LeftButton);
    partPinsAfter = d.Form().part->GetPartPins().GetSize();
    d.reject();
  });
  part->EditProperties(nullptr, &c.doc);
  EXPECT_TRUE(delays) << "Edit Pin Properties";
  EXPECT_TRUE(modelPins) << "Set Model Pins";
  EXPECT_EQ(partPinsAfter, 5);
}

TEST_F(PldDialog, AProtectedCircuitAsksThePasswordFirst) {
  // The mixed case matters: the second pass types "secret" and is let in, so the comparison
  // ignores letter case.
  c.doc.SetPassword("SeCrEt");
  c.doc.isPasswordEnabled = 1;
  c.doc.m_bPasswordGiven = 0;
  bool shown = false;
  When<CGetPasswordDlg>([&](CGetPasswordDlg& p) {
    TypePld(p.PasswordEdit(), "wrong");
    // The button box is found by its type, which works as long as the form holds just one.
    Press(p.findChild<QDialogButtonBox*>(), QDialogButtonBox::Ok);
  });
  When<CPLDPropertiesDlg>([&](CPLDPropertiesDlg& d) {
    shown = true;
    d.reject();
  });
  part->EditProperties(nullptr, &c.doc);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Password is incorrect."});
  EXPECT_FALSE(shown);

  Messages().Clear();
  When<CGetPasswordDlg>([&](CGetPasswordDlg& p) {
    TypePld(p.PasswordEdit(), "secret");
    Press(p.findChild<QDialogButtonBox*>(), QDialogButtonBox::Ok);
    // Armed after OK in the password form, because a timer set before that would find the password
    // form still active and do nothing.
    When<CPLDPropertiesDlg>([&](CPLDPropertiesDlg& d) {
      shown = true;
      d.reject();
    });
  });
  part->EditProperties(nullptr, &c.doc);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
