// The digital model "General" dialog in the library editor started on a starter copy: a new
// model of each class by its kind, the class-specific dialogs, OK's checks and additions, an
// edited model's copy and kind change, Create Symbol, and the Select Simulation Model dialog's
// Edit and New Model through it; rows read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "SimModelFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelGeneralDialog.h"
#include "kettrin/SimModelSelectDialog.h"
#include "kettrin/SmallModelDialogs.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CDigitalModel.h"
#include "skemora/MemoryModels.h"
#include "skemora/TDynDevModel.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TSubcktModel.h"

namespace {

using kettrin::CModelGeneralDlg;
using kettrin::DigitalKindCode;
using kettrin::DigitalKindName;
using platform::testing::Messages;
using platform::testing::WhenShown;
using sim_model_test::Retype;
using Names = std::vector<std::string>;

// The line edits of a form dialog in row order.
std::vector<QLineEdit*> FormFields(QDialog& d) {
  std::vector<QLineEdit*> fields;
  auto* form = d.findChild<QFormLayout*>();
  // Without a form layout the result is empty, which callers catch by checking the size before
  // they index it.
  if (!form) return fields;
  // Rows without a line edit are skipped, so an index into the result counts line edits and not
  // form rows.
  for (int row = 0; row < form->rowCount(); ++row)
    if (QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole))
      if (auto* edit = qobject_cast<QLineEdit*>(field->widget())) fields.push_back(edit);
  return fields;
}

void PressOk(QDialog& d) {
  // A standard button box is tried first and ends the search, so a dialog gets one OK click.
  // Otherwise a plain button labelled "OK" is looked for, and finding none is recorded as a
  // failure.
  if (auto* box = d.findChild<QDialogButtonBox*>()) {
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return;
  }
  for (QPushButton* b : d.findChildren<QPushButton*>())
    if (b->text() == "OK") {
      QTest::mouseClick(b, Qt::LeftButton);
      return;
    }
  ADD_FAILURE() << "no OK in " << d.windowTitle().toStdString();
}

// The kind chosen in the Model Type list as a user closes it on an entry.
void ChooseKind(CModelGeneralDlg& dialog, const std::string& name) {
  QComboBox* box = dialog.ModelTypeBox();
  const int at = box->findText(QString::fromStdString(name), Qt::MatchExactly);
  ASSERT_GE(at, 0) << name;
  box->setCurrentIndex(at);
  // Setting the index does not emit this signal, so it is sent by hand. It goes out even if the
  // entry was current already, which is how choosing the same kind again is tested.
  emit box->activated(at);
}

class ModelGeneralTest : public sim_model_test::SimModelFixture {
 protected:
  // The title of the dialog the More Properties button opens; act runs on it.
  std::string More(CModelGeneralDlg& dialog, std::function<void(QDialog&)> act) {
    std::string title;
    // Registered before the click, which returns after the dialog has closed; the title is filled
    // in by then.
    WhenShown([&title, act](QDialog& d) {
      title = d.windowTitle().toStdString();
      act(d);
    });
    // The non-fatal form is needed because the fatal one cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(dialog.MorePropertiesButton()->isEnabled());
    QTest::mouseClick(dialog.MorePropertiesButton(), Qt::LeftButton);
    return title;
  }
  static int PinCount(const skemora::CDigitalModel& model) {
    int n = 0;
    // The list may hold null entries. Leaving them out makes the count comparable with the stored
    // pin rows.
    for (skemora::TModelPin* pin : model.LogicPins()) n += pin ? 1 : 0;
    return n;
  }
};

TEST_F(ModelGeneralTest, ANewModelStartsAsANandOfTheGenericTechnology) {
  CModelGeneralDlg dialog(*app, nullptr, CModelGeneralDlg::kNew);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "General");
  EXPECT_EQ(DigitalKindName(58), "Nand 7400");
  EXPECT_EQ(DigitalKindCode("Nand 7400"), 58);
  // Unknown input is answered with a marker: the text "error" for a code, -1 for a name.
  EXPECT_EQ(DigitalKindName(30000), "error");
  EXPECT_EQ(DigitalKindCode("No such kind"), -1);
  EXPECT_EQ(dialog.ModelTypeBox()->currentText(), "Nand 7400");
  EXPECT_EQ(dialog.Technology()->currentText(), "Generic");
  EXPECT_TRUE(dialog.ModelName()->text().isEmpty());
  EXPECT_TRUE(dialog.Description()->toPlainText().isEmpty());
  EXPECT_TRUE(dialog.Category()->currentText().isEmpty());
  EXPECT_TRUE(dialog.Manufacturer()->currentText().isEmpty());
  // No model was passed in, so the dialog has made one itself.
  ASSERT_NE(dialog.WorkingModel(), nullptr);
  EXPECT_EQ(dialog.WorkingModel()->classID, 58);
  EXPECT_GT(PinCount(*dialog.WorkingModel()), 0);
  EXPECT_FALSE(dialog.MorePropertiesButton()->isEnabled());
  EXPECT_FALSE(dialog.SetModelPinsButton()->isVisible());
  // Every kind name, sorted.
  Names listed;
  for (int k = 0; k < dialog.ModelTypeBox()->count(); ++k)
    listed.push_back(dialog.ModelTypeBox()->itemText(k).toStdString());
  Names names;
  // The expected names come from the table the application itself uses, so a kind added there
  // needs no change here.
  for (const auto& [name, kind] : kettrin::KettrinContext::Get().digitalKinds.byName) names.push_back(name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(listed, names);
  // The kind it has keeps the model.
  const skemora::CDigitalModel* before = dialog.WorkingModel();
  ChooseKind(dialog, "Nand 7400");
  EXPECT_EQ(dialog.WorkingModel(), before);
}

TEST_F(ModelGeneralTest, EachKindGivesItsClassAndItsMorePropertiesDialog) {
  CModelGeneralDlg dialog(*app, nullptr, CModelGeneralDlg::kNew);
  dialog.show();
  // Three kind codes share this class. The loop leaves the dialog on 122, which is the model the
  // ROM text below goes into.
  for (int rom : {4, 50, 122}) {
    ChooseKind(dialog, DigitalKindName(rom));
    EXPECT_NE(dynamic_cast<skemora::TROM*>(dialog.WorkingModel()), nullptr) << rom;
  }
  EXPECT_EQ(More(dialog, [](QDialog& d) {
              auto& text = static_cast<kettrin::CEditROMTextDlg&>(d);
              text.TextEdit()->setPlainText("00 FF");
              PressOk(d);
            }),
            "Edit ROM text");
  EXPECT_EQ(dynamic_cast<skemora::TROM*>(dialog.WorkingModel())->contentsText, "00 FF");

  ChooseKind(dialog, DigitalKindName(24));
  // Fetched after the kind was chosen, because choosing another kind replaces the working model.
  // The pointer is good until the next such choice.
  auto* clocked = dynamic_cast<skemora::TDynDevModel*>(dialog.WorkingModel());
  ASSERT_NE(clocked, nullptr);
  // The digital class is a number separate from the kind code: kind 24 reports class 6.
  EXPECT_EQ(dialog.DigitalClass(), 6);
  EXPECT_EQ(More(dialog, [](QDialog& d) {
              const auto fields = FormFields(d);
              ASSERT_FALSE(fields.empty());
              Retype(fields[0], "2n");
              PressOk(d);
            }),
            "Edit Triggering Parameters");
  // The value keeps the text as typed and also yields the number: "2n" is read as 2e-9.
  EXPECT_EQ(clocked->setupTime.GetText(), "2n");
  EXPECT_DOUBLE_EQ(clocked->setupTime.GetDouble(), 2e-9);

  ChooseKind(dialog, DigitalKindName(10));
  ASSERT_NE(dynamic_cast<skemora::TPLDmodel*>(dialog.WorkingModel()), nullptr);
  EXPECT_EQ(More(dialog, [](QDialog& d) {
              static_cast<kettrin::CEditPLDPropsDlg&>(d).TextEdit()->setPlainText("a = b");
              PressOk(d);
            }),
            "Edit PLD properties");
  EXPECT_EQ(dynamic_cast<skemora::TPLDmodel*>(dialog.WorkingModel())->text, "a = b");

  ChooseKind(dialog, DigitalKindName(14));
  auto* subckt = dynamic_cast<skemora::TSubcktModel*>(dialog.WorkingModel());
  ASSERT_NE(subckt, nullptr);
  // Written straight into the working model, so the dialog can be seen to open with the model's
  // own text.
  subckt->subcktText = "inner";
  EXPECT_EQ(More(dialog, [](QDialog& d) {
              auto* text = d.findChild<QPlainTextEdit*>();
              ASSERT_NE(text, nullptr);
              EXPECT_EQ(text->toPlainText(), "inner");
              d.reject();
            }),
            "Edit Subcircuit text");

  // A plain kind has nothing more to edit.
  ChooseKind(dialog, "Nand 7400");
  EXPECT_FALSE(dialog.MorePropertiesButton()->isEnabled());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ModelGeneralTest, PowerValuesAreSetFromTheirTexts) {
  CModelGeneralDlg dialog(*app, nullptr, CModelGeneralDlg::kNew);
  dialog.show();
  WhenShown([](QDialog& d) {
    const auto fields = FormFields(d);
    // The size is checked before the loop, since the field index also runs through the seven
    // texts.
    ASSERT_EQ(fields.size(), 7u);
    const char* texts[] = {"5p", "20p", "2m", "1u", "2u", "3m", "16m"};
    for (std::size_t k = 0; k < fields.size(); ++k) Retype(fields[k], texts[k]);
    PressOk(d);
  });
  QTest::mouseClick(dialog.PowerButton(), Qt::LeftButton);
  // The General dialog is still open here, so OK in the power dialog has written into the working
  // model directly.
  const skemora::CDigitalModel& m = *dialog.WorkingModel();
  std::vector<double> got;
  // Sorting both sides means the test does not say which row fills which member, just that the
  // seven numbers arrive, such as 5e-12 for "5p" and 16e-3 for "16m".
  for (const skemora::CValue* v : {&m.CapIn, &m.CPD, &m.staticI, &m.Iih, &m.Iil, &m.Ioh, &m.Iol})
    got.push_back(v->GetDouble());
  // The dialog's rows in their own order; every value given from its text.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<double>{5e-12, 20e-12, 1e-6, 2e-6, 2e-3, 3e-3, 16e-3}));
}

TEST_F(ModelGeneralTest, OkNeedsANameAddsNewNamesAndTheCallerStoresTheModel) {
  CModelGeneralDlg dialog(*app, nullptr, CModelGeneralDlg::kNew);
  // The call to exec blocks until the dialog closes, so all user steps are in this callback.
  WhenShown([&](QDialog&) {
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(Messages().Texts(), (Names{"name is empty.  can't save"}));
    // An OK without a name gives the message and leaves the dialog open, so the same callback can
    // fill in the fields and press OK again.
    EXPECT_TRUE(dialog.isVisible());
    Retype(dialog.ModelName(), "NAND9");
    // Typed as free text and not picked from the list; accepting the dialog is what adds the row
    // for such a name.
    dialog.Category()->setEditText("Test Gates");
    dialog.Manufacturer()->setEditText("Acme Logic");
    Retype(dialog.Description(), "test nand");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  // Both rows are there before the model is stored, so OK has added them. The model's own row
  // comes with the store call below.
  EXPECT_EQ(Db("SELECT count(*) FROM Manufacturer WHERE Manufacturer = 'Acme Logic';"), "1\n");
  EXPECT_EQ(Db("SELECT count(*) FROM categories WHERE name = 'Test Gates';"), "1\n");
  skemora::CDigitalModel& model = *dialog.WorkingModel();
  // The tool ends its output with a line break, so one is added to the number.
  EXPECT_EQ(std::to_string(model.manufacturerID) + "\n", Db("SELECT id FROM Manufacturer WHERE Manufacturer = 'Acme Logic';"));
  // Goes with a model that has no row yet; the test of an edited model passes 1.
  std::int16_t mode = 2;
  ASSERT_TRUE(model.StoreDBGuarded(mode));
  // The comparison in the query gives 1 if the category matches, so the expected line is kind 58,
  // the description and 1.
  EXPECT_EQ(Db("SELECT [digital Class], Description, CategoryID = (SELECT id FROM categories WHERE name = 'Test Gates') "
               "FROM SimModels WHERE Name = 'NAND9';"),
            "58|test nand|1\n");
  EXPECT_EQ(Db("SELECT count(*) FROM DigitalModelPins WHERE modelName = 'NAND9';"),
            std::to_string(PinCount(model)) + "\n");
}

TEST_F(ModelGeneralTest, AnEditedModelIsACopyAndAKindChangeKeepsItsRow) {
  std::unique_ptr<skemora::CBehavior> restored(app->RestoreSimModelByName("LS 00/4 2-input Nand", true));
  // A borrowed view of the restored model; the unique_ptr keeps ownership and has to outlive the
  // dialogs given this pointer.
  auto* nand = dynamic_cast<skemora::CDigitalModel*>(restored.get());
  ASSERT_NE(nand, nullptr);
  // Kept with its trailing line break, which later comparisons add or cut off.
  const std::string rowID = Db("SELECT id FROM SimModels WHERE Name = 'LS 00/4 2-input Nand';");
  {
    CModelGeneralDlg dialog(*app, nand, CModelGeneralDlg::kEdit);
    EXPECT_EQ(dialog.ModelName()->text(), "LS 00/4 2-input Nand");
    EXPECT_EQ(dialog.ModelTypeBox()->currentText(), "Nand 7400");
    EXPECT_EQ(dialog.Description()->toPlainText(), "Two-input NAND gate");
    WhenShown([&](QDialog& d) {
      Retype(dialog.ModelName(), "renamed");
      d.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    // The name typed before the rejection did not reach the caller's model.
    EXPECT_EQ(nand->title, "LS 00/4 2-input Nand");
  }
  CModelGeneralDlg dialog(*app, nand, CModelGeneralDlg::kEdit);
  EXPECT_NE(dialog.WorkingModel(), nand);
  const int pinsBefore = PinCount(*dialog.WorkingModel());
  ChooseKind(dialog, DigitalKindName(24));
  // Changing the kind makes a fresh model and switches the mode to new, but the database id is
  // carried over. That id is what lets the later store replace the old row.
  EXPECT_EQ(dialog.Mode(), CModelGeneralDlg::kNew);
  EXPECT_EQ(std::to_string(dialog.WorkingModel()->dbID) + "\n", rowID);
  EXPECT_EQ(dialog.WorkingModel()->classID, 24);
  // The pins come from the new kind and are not taken over from the gate.
  EXPECT_NE(PinCount(*dialog.WorkingModel()), pinsBefore);
  // The texts stay.
  EXPECT_EQ(dialog.ModelName()->text(), "LS 00/4 2-input Nand");
  WhenShown([&](QDialog&) { QTest::mouseClick(dialog.OkButton(), Qt::LeftButton); });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  // What is stored is a separate copy that this test owns, not the dialog's working model.
  std::unique_ptr<skemora::CBehavior> copy(kettrin::LibraryCopy(*dialog.WorkingModel()));
  std::int16_t mode = 1;
  ASSERT_TRUE(copy->StoreDBGuarded(mode));
  // Cuts the line break off the id, so that "12" and a line break would become "12|24" and a line
  // break.
  EXPECT_EQ(Db("SELECT id, [digital Class] FROM SimModels WHERE Name = 'LS 00/4 2-input Nand';"),
            rowID.substr(0, rowID.size() - 1) + "|24\n");
  // Equal counts show that no pin rows of the former kind are left under this name.
  EXPECT_EQ(Db("SELECT count(*) FROM DigitalModelPins WHERE modelName = 'LS 00/4 2-input Nand';"),
            std::to_string(PinCount(*dialog.WorkingModel())) + "\n");
}

TEST_F(ModelGeneralTest, EditModeWithoutAModelIsRefused) {
  CModelGeneralDlg dialog(*app, nullptr, CModelGeneralDlg::kEdit);
  // Returns at once with the message, so no callback is needed to close a dialog.
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_EQ(Messages().Texts(), (Names{"Can't edit a NULL model"}));
  EXPECT_EQ(dialog.WorkingModel(), nullptr);
}

TEST_F(ModelGeneralTest, CreateSymbolNeedsANameAndAsksBeforeReplacingASymbol) {
  CModelGeneralDlg dialog(*app, nullptr, CModelGeneralDlg::kNew);
  dialog.show();
  // Without a name the click ends in a message and opens no dialog, so none is registered here.
  QTest::mouseClick(dialog.CreateSymbolButton(), Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(), (Names{"You must name the model before creating a symbol for it."}));
  Messages().Clear();
  Retype(dialog.ModelName(), "NANDSYM");
  std::string title;
  WhenShown([&](QDialog& d) {
    title = d.windowTitle().toStdString();
    d.accept();
  });
  QTest::mouseClick(dialog.CreateSymbolButton(), Qt::LeftButton);
  EXPECT_EQ(title, "Specify Pin Names for Symbol Creation");
  // The symbol is written when the pin name dialog is accepted; the model itself has not been
  // stored at this point.
  EXPECT_EQ(Db("SELECT count(*) FROM Symbols WHERE [symbol name] = 'NANDSYM';"), "1\n");
  const std::string symbolID = Db("SELECT id FROM Symbols WHERE [symbol name] = 'NANDSYM';");

  // A second time the merge asker is asked; No keeps the stored symbol.
  int asked = 0;
  auto& asker = kettrin::KettrinContext::Get().askMergeConflict;
  // Plain auto makes a real copy here, although asker is a reference. The copy is needed because
  // the next line overwrites the function in the shared context.
  const auto kept = asker;
  asker = [&asked](const std::string&, const std::string&, int&) {
    ++asked;
    return false;
  };
  // The pin name dialog comes up the second time as well and has to be accepted.
  WhenShown([](QDialog& d) { d.accept(); });
  QTest::mouseClick(dialog.CreateSymbolButton(), Qt::LeftButton);
  // Put back before the checks: the replacement refers to a local counter and must not stay in the
  // shared context after this test.
  asker = kept;
  EXPECT_EQ(asked, 1);
  // The id is compared as well as the question counted, since a replaced symbol could have the
  // same name under a new id.
  EXPECT_EQ(Db("SELECT id FROM Symbols WHERE [symbol name] = 'NANDSYM';"), symbolID);
}

TEST_F(ModelGeneralTest, SelectSimulationModelEditsADigitalModelAndMakesANewOne) {
  kettrin::CSelectSimModelDlg select(*app, -1, 6);
  select.show();
  select.NameFilter()->setText("LS 00");
  QTest::mouseClick(select.ApplyFilterButton(), Qt::LeftButton);
  // The filter must leave one row, because Edit is clicked below without selecting a row.
  ASSERT_EQ(select.ModelList()->count(), 1);
  std::string title;
  WhenShown([&](QDialog& d) {
    title = d.windowTitle().toStdString();
    auto* general = dynamic_cast<CModelGeneralDlg*>(&d);
    ASSERT_NE(general, nullptr);
    Retype(general->Description(), "edited nand");
    Retype(general->ModelName(), "LS 00 renamed");
    QTest::mouseClick(general->OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(select.EditButton(), Qt::LeftButton);
  EXPECT_EQ(title, "General");
  // Renamed over its own row.
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels WHERE Name = 'LS 00/4 2-input Nand';"), "0\n");
  // The count and the description come from one query, so the line shows both that there is a
  // single renamed row and that it holds the new text.
  EXPECT_EQ(Db("SELECT count(*), Description FROM SimModels WHERE Name = 'LS 00 renamed';"), "1|edited nand\n");

  WhenShown([&](QDialog& d) {
    auto& kinds = static_cast<kettrin::CNewSimModelTypeDlg&>(d);
    kinds.KindList()->setCurrentItem(kinds.KindList()->findItems("Digital", Qt::MatchExactly).front());
    // Registered before the kind dialog is accepted, since that is what leads to the General
    // dialog.
    WhenShown([](QDialog& g) {
      auto& general = static_cast<CModelGeneralDlg&>(g);
      Retype(general.ModelName(), "NEWNAND");
      QTest::mouseClick(general.OkButton(), Qt::LeftButton);
    });
    kinds.OnOK();
  });
  QTest::mouseClick(select.NewModelButton(), Qt::LeftButton);
  // No store call is made in this test, so the selection dialog has stored the accepted model. The
  // kind was left alone and is the starting 58.
  EXPECT_EQ(Db("SELECT [digital Class] FROM SimModels WHERE Name = 'NEWNAND';"), "58\n");
  EXPECT_EQ(Db("SELECT count(*) > 0 FROM DigitalModelPins WHERE modelName = 'NEWNAND';"), "1\n");
}

}  // namespace
