// "ROM properties" over a placed ROM 32x8 under offscreen Qt, driven with QTest while the
// part's properties command runs it through the installed Qt seams, with "Edit Text Field",
// "Get Password", "Edit Power Parameters" and "Edit Triggering Parameters" nested in it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LogicCircuit.h"
#include "PartsDbFixture.h"
#include "skemora/PartsLookups.h"
#include "platform/EditTextFieldDlg.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/LogicModels.h"
#include "skemora/DigitalModelGeneralDialog.h"
#include "skemora/MemoryDialogs.h"
#include "skemora/ModelPinDialogs.h"
#include "skemora/PinDelayDialogs.h"
#include "skemora/MemoryModels.h"
#include "skemora/ModelDialogWidgets.h"
#include "skemora/PartClasses.h"
#include "skemora/TDynDevModel.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::LogicCircuit;

// Gives null when no modal dialog is open or when the open one is of another type, so callers
// check the result before using it.
template <class T>
T* MemoryModal() {
  return qobject_cast<T*>(QApplication::activeModalWidget());
}

// Selecting everything first makes the typed keys replace the old text. An empty text sends no
// keys and leaves the field as it was, which is why a field is emptied with clear() instead.
void TypeMemory(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// The box must hold the asked standard button, since button() gives null for one it lacks.
void PressMemory(QDialogButtonBox* buttons, QDialogButtonBox::StandardButton which) {
  QTest::mouseClick(buttons->button(which), Qt::LeftButton);
}

// Runs the action on the modal dialog of the type once it is shown.
template <class T>
void WhenMemory(std::function<void(T&)> action, bool* seen = nullptr) {
  // A zero timer fires only once an event loop runs. It is therefore armed before the call that
  // opens the dialog and goes off inside that dialog's own modal loop. The action has to close the
  // dialog, because the blocked call returns only then. The seen pointer is copied, so the flag
  // behind it must outlive the timer.
  QTimer::singleShot(0, [action, seen] {
    T* dialog = MemoryModal<T>();
    if (seen) *seen = dialog != nullptr;
    if (dialog) action(*dialog);
  });
}

// Each test gets a document with the part U7, whose behavior is a TROM32. A test arms
// WhenMemory(), then calls part->EditModelProperties(), which stays in the dialog until the armed
// action closes it. What the command did is then read from Rom(), the part and the document. The
// dialog handlers are members, installed by SetUp() and taken out by TearDown().
class RomDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    Messages().Clear();
    RegisterLogicModels();
    // The setters return the handlers installed before, which TearDown() needs to put them back.
    previousLogic_ = SetLogicDialogs(&logic_);
    previousModel_ = SetModelDialogs(&model_);
    previousBehavior_ = Behaviors().dialogs;
    Behaviors().dialogs = &behavior_;
    // A symbol with a pin for each of the model's.
    CDigitalModel* model = CreateDigitalModel(4);
    auto symbol = std::make_unique<CSymbolTemplate>("ROMSYM");
    // The table is asked for the same number, 4, that the model was created with, so the symbol's
    // pin names are those of the model's device.
    for (const DigitalDevicePin& pin : DeviceTableLookup(4)->pins)
      symbol->AddGraphic(-1, new CPin(pin.name));
    // The definition is a local and ends with SetUp(), while the part made from it lives on in the
    // document.
    CPartTemplate definition(std::move(symbol), &c.doc);
    definition.SetBehavior(model);
    std::unique_ptr<CPart> made = NewPartOfClass(definition.GetBehavior(), &definition, &c.doc);
    // After release() the fixture keeps a plain pointer and never deletes the part, which goes on
    // the document's parts list below.
    part = made.release();
    part->SetRefName("U7");
    CCktDoc::AddToSharedList(c.doc.parts, part);
    // The texts are set through Rom(), on the behavior the part holds, because that is what the
    // command will edit.
    Rom()->SetTitle("Boot ROM");
    Rom()->description = "first stage";
    Rom()->edifName = "BOOT";
    Rom()->contentsFilePath = "roms/a.txt";
    // Cleared last, after the steps that build the circuit, so that IsModified() in a test tells
    // of the dialog's work alone.
    c.doc.SetModifiedFlag(false);
  }
  void TearDown() override {
    // The installed handlers are members of this fixture and die with it, so leaving them in place
    // would leave dangling pointers for the next test.
    SetLogicDialogs(previousLogic_);
    SetModelDialogs(previousModel_);
    Behaviors().dialogs = previousBehavior_;
  }

  // Looks the model up anew on each call, because OK in the dialog gives the part another model
  // object. A pointer taken before the command may be out of date after it. Gives null if the
  // behavior is not a TROM32.
  TROM32* Rom() const { return dynamic_cast<TROM32*>(part->m_behavior); }

  LogicCircuit c;
  CPart* part = nullptr;
  QtLogicDialogs logic_;
  QtModelDialogs model_;
  QtDigitalModelDialogs behavior_;
  LogicDialogs* previousLogic_ = nullptr;
  ModelDialogs* previousModel_ = nullptr;
  BehaviorDialogs* previousBehavior_ = nullptr;
};

// The ROM form's two pin buttons open the installed pin forms on its copy of the ROM.
TEST_F(RomDialog, ThePinButtonsOpenThePinForms) {
  bool delays = false, modelPins = false;
  // The waits nest. The outer action runs inside the ROM form's loop, and each click() in it
  // blocks until the pin form it opened has been rejected. Capturing the locals by reference works
  // because all of this ends before EditModelProperties() returns.
  WhenMemory<CROMPropertiesDlg>([&](CROMPropertiesDlg& d) {
    WhenMemory<CPinDelaysDlg>([](CPinDelaysDlg& p) { p.reject(); }, &delays);
    d.PinPropertiesButton()->click();
    // Armed only after the first pin form has closed. Armed together with the first wait, it would
    // fire while CPinDelaysDlg is still the modal dialog and find the wrong type.
    WhenMemory<CEditModelPinsDlg>([](CEditModelPinsDlg& p) { p.reject(); }, &modelPins);
    d.ModelPinsButton()->click();
    d.reject();
  });
  part->EditModelProperties(nullptr, 0);
  EXPECT_TRUE(delays) << "Edit Pin Properties";
  EXPECT_TRUE(modelPins) << "Set Model Pins";
}

TEST_F(RomDialog, TheEditedContentsGoIntoANewModelOfThePart) {
  TROM32* old = Rom();
  // Holds the old model while the part changes over to the new one, so that its words can still be
  // read below. It also keeps its address from being reused, which makes the comparison of the two
  // pointers meaningful. Release() at the end pairs with it.
  old->Retain();
  bool seen = false;
  std::vector<std::string> shown;
  std::string textCaption;
  bool pinButtonsOn = false;
  WhenMemory<CROMPropertiesDlg>(
      [&](CROMPropertiesDlg& d) {
        // Copied out as strings before anything is edited, because the form is gone by the time
        // they are compared.
        shown = {d.windowTitle().toStdString(),
                 d.RefNameEdit()->text().toStdString(),
                 d.ModelNameEdit()->text().toStdString(),
                 d.DescriptionEdit()->toPlainText().toStdString(),
                 d.EdifNameEdit()->text().toStdString(),
                 d.FileNameLabel()->text().toStdString()};
        pinButtonsOn = d.PinPropertiesButton()->isEnabled() && d.ModelPinsButton()->isEnabled();
        // Armed before the click on the data button, since that click returns only when the text
        // form has closed. OK on the ROM form comes after it and carries the new text to the part.
        WhenMemory<platform::CEditTextFieldDlg>([&](platform::CEditTextFieldDlg& t) {
          textCaption = t.windowTitle().toStdString();
          t.Editor()->setPlainText("1F 80");
          PressMemory(t.Buttons(), QDialogButtonBox::Ok);
        });
        QTest::mouseClick(d.EditDataFileButton(), Qt::LeftButton);
        PressMemory(d.Buttons(), QDialogButtonBox::Ok);
      },
      &seen);
  part->EditModelProperties(nullptr, 0);
  ASSERT_TRUE(seen);
  EXPECT_EQ(shown, (std::vector<std::string>{"ROM properties", "U7", "Boot ROM", "first stage",
                                             "BOOT", "roms/a.txt"}));
  EXPECT_TRUE(pinButtonsOn) << "the pin forms are installed";
  EXPECT_EQ(textCaption, "Edit Text Field");
  ASSERT_NE(Rom(), old);
  ASSERT_NE(Rom(), nullptr);
  // A record is an address followed by its value, both in hex: in "1F 80" the address 1F is 31,
  // the last of the 32 words, and it gets 0x80.
  EXPECT_EQ(Rom()->words[31], 0x80);
  EXPECT_EQ(Rom()->contentsText, "1F 80");
  EXPECT_EQ(Rom()->title, "Boot ROM");
  // The old model still has -1, the value of a word that no record has set, so the edit was not
  // made in place.
  EXPECT_EQ(old->words[31], -1);
  // The one reference left is the test's own, which shows that the part has let go of the old
  // model.
  EXPECT_EQ(old->GetRefCount(), 1);
  EXPECT_TRUE(c.doc.IsModified());
  EXPECT_TRUE(Messages().messages.empty());
  old->Release();
}

TEST_F(RomDialog, AnIllegalRecordIsShownAndKeptAsTyped) {
  WhenMemory<CROMPropertiesDlg>([&](CROMPropertiesDlg& d) {
    WhenMemory<platform::CEditTextFieldDlg>([&](platform::CEditTextFieldDlg& t) {
      // Hex 20 is 32, one past the last address 31.
      t.Editor()->setPlainText("20 1");
      PressMemory(t.Buttons(), QDialogButtonBox::Ok);
    });
    QTest::mouseClick(d.EditDataFileButton(), Qt::LeftButton);
    PressMemory(d.Buttons(), QDialogButtonBox::Ok);
  });
  part->EditModelProperties(nullptr, 0);
  // The whole list is compared, so the message has to come exactly once, although the ROM form is
  // also closed with OK afterwards.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{
                                    "Illegal Address.  (0<= address <= 31) at (or above) line 1"});
  EXPECT_EQ(Rom()->contentsText, "20 1");
  // All 32 words are compared, so the bad record may not land on another address, such as 0 by
  // wrapping round.
  EXPECT_EQ(Rom()->words, std::vector<std::int64_t>(32, -1));
}

TEST_F(RomDialog, ADataFileIsLoadedReloadedAndDroppedOnCancel) {
  const std::filesystem::path folder = platform::testing::TempDir();
  const std::string file = (folder / "boot.txt").string();
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the dialog reads it. Opening it again later replaces the contents.
  std::ofstream(file) << "0 FF\n";
  std::string label;
  std::int64_t afterCancel = 0;
  std::string typedRef;
  WhenMemory<CROMPropertiesDlg>([&](CROMPropertiesDlg& d) {
    // Typed before the file is loaded, to show that loading leaves the other fields as the user
    // typed them.
    TypeMemory(d.RefNameEdit(), "U9");
    // An empty optional stands for a file chooser that was cancelled, after which no file is
    // loaded.
    d.SetFileChooser([](QWidget*) -> std::optional<std::string> { return std::nullopt; });
    QTest::mouseClick(d.SetDataFileButton(), Qt::LeftButton);
    afterCancel = Rom()->words[0];
    d.SetFileChooser([&](QWidget*) -> std::optional<std::string> { return file; });
    QTest::mouseClick(d.SetDataFileButton(), Qt::LeftButton);
    label = d.FileNameLabel()->text().toStdString();
    typedRef = d.RefNameEdit()->text().toStdString();
    // The file changes behind the form's back, so Reload has something new to read from the path
    // already set.
    std::ofstream(file) << "0 11\n1 2\n";
    QTest::mouseClick(d.ReloadButton(), Qt::LeftButton);
    PressMemory(d.Buttons(), QDialogButtonBox::Cancel);
  });
  // This pointer is only compared and never followed, so no Retain() is needed here.
  TROM32* before = Rom();
  part->EditModelProperties(nullptr, 0);
  EXPECT_EQ(afterCancel, -1);
  EXPECT_EQ(label, file);
  EXPECT_EQ(typedRef, "U9");
  // Cancel keeps the same model object and drops everything done in the form: the loaded words,
  // the file path, the typed reference name and the modified flag.
  EXPECT_EQ(Rom(), before);
  EXPECT_EQ(Rom()->words[0], -1);
  EXPECT_EQ(Rom()->contentsFilePath, "roms/a.txt");
  EXPECT_EQ(part->GetRefName(), "U7");
  EXPECT_FALSE(c.doc.IsModified());

  // The same with OK: the loaded and then reloaded words are the new model's.
  WhenMemory<CROMPropertiesDlg>([&](CROMPropertiesDlg& d) {
    // Written anew because the first half left the second text in the file. Word 0 must go from FF
    // to 11 to prove the reload.
    std::ofstream(file) << "0 FF\n";
    d.SetFileChooser([&](QWidget*) -> std::optional<std::string> { return file; });
    QTest::mouseClick(d.SetDataFileButton(), Qt::LeftButton);
    std::ofstream(file) << "0 11\n1 2\n";
    QTest::mouseClick(d.ReloadButton(), Qt::LeftButton);
    PressMemory(d.Buttons(), QDialogButtonBox::Ok);
  });
  part->EditModelProperties(nullptr, 0);
  EXPECT_EQ(Rom()->words[0], 0x11);
  EXPECT_EQ(Rom()->words[1], 2);
  EXPECT_EQ(Rom()->contentsFilePath, file);
  // The model's text has carriage return and line feed at its line ends, though the test writes
  // plain newlines.
  EXPECT_EQ(Rom()->contentsText, "0 11\r\n1 2\r\n");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(RomDialog, ThePowerValuesAreEditedAsTexts) {
  Rom()->SetCapIn("5p");
  std::vector<std::string> shown;
  std::string cinLabel;
  WhenMemory<CROMPropertiesDlg>([&](CROMPropertiesDlg& d) {
    WhenMemory<CEditPowerDlg>([&](CEditPowerDlg& p) {
      // Read before the edits below. Of the seven fields only the first has a text, the 5p set on
      // the model above.
      for (int i = 0; i < 7; ++i) shown.push_back(p.Field(i)->text().toStdString());
      TypeMemory(p.Field(2), "2u");
      // TypeMemory() with an empty text would leave the 5p standing.
      p.Field(0)->clear();
      PressMemory(p.findChild<QDialogButtonBox*>(), QDialogButtonBox::Ok);
    });
    QTest::mouseClick(d.PowerButton(), Qt::LeftButton);
    PressMemory(d.Buttons(), QDialogButtonBox::Ok);
  });
  part->EditModelProperties(nullptr, 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"5p", "", "", "", "", "", ""}));
  // Field 2 ends up in staticI with its text as typed. The emptied field 0 takes CapIn's value
  // away instead of turning it into a zero.
  EXPECT_EQ(Rom()->staticI.GetGivenText(), "2u");
  EXPECT_FALSE(Rom()->CapIn.IsGiven());
}

TEST(PowerAndTriggeringDialogs, ShowTheirLabelsAndKeepEmptyFieldsNotGiven) {
  platform::testing::WidgetApp();
  CEditPowerDlg power(PowerEdit{"5p", "", "", "", "", "", ""});
  // Finds the caption through the form layout's row for the field. A row without a QLabel gives an
  // empty string, so the comparison fails instead of crashing.
  const auto labelOf = [](QDialog& d, QWidget* field) {
    auto* layout = d.findChild<QFormLayout*>();
    auto* label = qobject_cast<QLabel*>(layout->labelForField(field));
    return label ? label->text().toStdString() : std::string();
  };
  EXPECT_EQ(labelOf(power, power.Field(0)), "Cin (Input capacitance)");
  EXPECT_EQ(labelOf(power, power.Field(2)), "Icc (Vcc pin's current)");

  // A model whose limits are not given.
  TDynDevModel model;
  for (CValue* value : {&model.setupTime, &model.holdTime, &model.pulseWidth, &model.maxFrequency})
    value->SetText("");
  // A value that is not given yields an empty text, which the form then shows as an empty edit.
  TriggeringEdit edit{model.setupTime.GetGivenText(), model.holdTime.GetGivenText(),
                      model.pulseWidth.GetGivenText(), model.maxFrequency.GetGivenText()};
  CEditTriggeringDlg triggering(edit);
  EXPECT_TRUE(triggering.SetupEdit()->text().isEmpty());
  EXPECT_EQ(triggering.windowTitle(), "Edit Triggering Parameters");
  EXPECT_EQ(labelOf(triggering, triggering.SetupEdit()), "Minimum Setup Time");
  EXPECT_EQ(labelOf(triggering, triggering.HoldEdit()), "Minimum Hold Time");
  EXPECT_EQ(labelOf(triggering, triggering.PulseWidthEdit()), "Minimum Pulse Width");
  EXPECT_EQ(labelOf(triggering, triggering.MaxFrequencyEdit()), "Maximum clock frequency");
  // Nothing was typed, so the texts make a full round trip: empty in, empty out, and still not
  // given once set on the model again.
  const TriggeringEdit back = triggering.Edit();
  model.setupTime.SetText(back.setupTime);
  model.maxFrequency.SetText(back.maxFrequency);
  EXPECT_FALSE(model.setupTime.IsGiven());
  EXPECT_FALSE(model.maxFrequency.IsGiven());
}

// Three runs of the same command: a wrong password, the right one, and then none asked for because
// the document remembers that it was given.
TEST_F(RomDialog, AProtectedCircuitAsksThePasswordOnce) {
  c.doc.SetPassword("SeCrEt");
  c.doc.isPasswordEnabled = 1;
  c.doc.m_bPasswordGiven = 0;
  bool romShown = false;
  bool masked = false;
  // Starts as a text the field should not have, so the empty string found later must have come
  // from the form.
  std::string initial = "x";
  WhenMemory<CGetPasswordDlg>([&](CGetPasswordDlg& p) {
    initial = p.PasswordEdit()->text().toStdString();
    masked = p.PasswordEdit()->echoMode() == QLineEdit::Password;
    TypeMemory(p.PasswordEdit(), "wrong");
    QTest::mouseClick(p.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  WhenMemory<CROMPropertiesDlg>([&](CROMPropertiesDlg& d) {
    romShown = true;
    d.reject();
  });
  part->EditModelProperties(nullptr, 0);
  EXPECT_EQ(initial, "");
  EXPECT_TRUE(masked);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Password is incorrect."});
  // A wrong password ends the command with the message, before a ROM form opens.
  EXPECT_FALSE(romShown);

  Messages().Clear();
  WhenMemory<CGetPasswordDlg>([&](CGetPasswordDlg& p) {
    // The password was set as SeCrEt, so this also shows that upper and lower case are not told
    // apart.
    TypeMemory(p.PasswordEdit(), "secret");
    QTest::mouseClick(p.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // Armed after the OK click, for the ROM form that follows once the password form has closed.
    WhenMemory<CROMPropertiesDlg>([&](CROMPropertiesDlg& d) {
      romShown = true;
      d.reject();
    });
  });
  part->EditModelProperties(nullptr, 0);
  EXPECT_TRUE(romShown);
  EXPECT_TRUE(Messages().messages.empty());

  // Unlocked: the first modal dialog is the ROM's.
  romShown = false;
  WhenMemory<CROMPropertiesDlg>([&](CROMPropertiesDlg& d) {
    romShown = true;
    d.reject();
  });
  part->EditModelProperties(nullptr, 0);
  EXPECT_TRUE(romShown);
  // The flag on the document is what lets the third run go straight to the ROM form.
  EXPECT_EQ(c.doc.m_bPasswordGiven, 1);
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// The lists of a parts database file: its categories and manufacturers, the model's chosen.
class RomDialogWithDatabase : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    platform::testing::WidgetApp();
    RegisterLogicModels();
    previousLogic_ = SetLogicDialogs(&logic_);
  }
  void TearDown() override { SetLogicDialogs(previousLogic_); }

  QtLogicDialogs logic_;
  LogicDialogs* previousLogic_ = nullptr;
};

TEST_F(RomDialogWithDatabase, TheListsComeFromTheDatabaseAndTheChosenManufacturerIsKept) {
  // Starting at -1 lets the assertions below tell an assigned ID from one that was never filled
  // in.
  std::int64_t root = -1, memories = -1, acme = -1, beta = -1;
  GetOrAddCategoryID("root", root);
  GetOrAddCategoryID("Memories", memories);
  // Under the tree's root, as every category of a real database.
  Sql("INSERT INTO [category parents] (parentID, childID, position) VALUES (" +
      std::to_string(root) + ", " + std::to_string(memories) + ", 0);");
  GetOrAddManufacturerID("Acme", acme);
  GetOrAddManufacturerID("Beta", beta);
  ASSERT_GE(memories, 0);
  ASSERT_GE(acme, 0);
  std::unique_ptr<TROM32> rom(dynamic_cast<TROM32*>(CreateDigitalModel(4)));
  // The database IDs are 64 bits wide and the model's are 32, hence the narrowing casts.
  rom->categoryID = static_cast<std::int32_t>(memories);
  rom->manufacturerID = static_cast<std::int32_t>(acme);
  std::vector<std::string> categories, manufacturers;
  std::string category, manufacturer;
  WhenMemory<CROMPropertiesDlg>([&](CROMPropertiesDlg& d) {
    for (int i = 0; i < d.CategoryBox()->count(); ++i)
      categories.push_back(d.CategoryBox()->itemText(i).toStdString());
    for (int i = 0; i < d.ManufacturerBox()->count(); ++i)
      manufacturers.push_back(d.ManufacturerBox()->itemText(i).toStdString());
    category = d.CategoryBox()->currentText().toStdString();
    manufacturer = d.ManufacturerBox()->currentText().toStdString();
    // Changed only after the current texts were read, so one run checks both the preselected
    // manufacturer and the newly chosen one.
    d.ManufacturerBox()->setCurrentText("Beta");
    PressMemory(d.Buttons(), QDialogButtonBox::Ok);
  });
  // No part is involved here: EditProperties() hands the replacement model out through this
  // pointer, and the test takes ownership of it. The original rom stays with its own unique_ptr.
  CBehavior* made = nullptr;
  rom->EditProperties(nullptr, nullptr, &made);
  std::unique_ptr<CBehavior> replaced(made);
  // Only looked for among the entries, as the box may list other categories too, whereas the
  // manufacturers must be exactly the two added.
  EXPECT_NE(std::find(categories.begin(), categories.end(), "Memories"), categories.end());
  EXPECT_EQ(manufacturers, (std::vector<std::string>{"Acme", "Beta"}));
  EXPECT_EQ(category, "Memories");
  EXPECT_EQ(manufacturer, "Acme");
  auto* edited = dynamic_cast<TROM32*>(replaced.get());
  ASSERT_NE(edited, nullptr);
  // The name and the ID have to change together, or the model would name one manufacturer and
  // point to another.
  EXPECT_EQ(edited->manufacturer, "Beta");
  EXPECT_EQ(edited->manufacturerID, beta);
}

}  // namespace
}  // namespace skemora
