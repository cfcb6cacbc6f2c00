// The model editor sheet in the library editor started on a starter copy, driven with QTest
// offscreen: a new model's type list and page 1 through type changes, Apply and OK without a
// name, OK adding the typed category and manufacturer and the caller's store, an edited starter
// model, and the sheet given no model to edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ModelTypes.h"
#include "kettrin/SymbolStore.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "kettrin/ModelListDialogs.h"
#include "kettrin/PinNamingDialogs.h"
#include "skemora/CBehavior.h"
#include "skemora/CBehPin.h"
#include "skemora/SimModelDialogs.h"

namespace {

using kettrin::CEditModelSheet;
using kettrin::CModelDescPage;
using platform::testing::Messages;
using Texts = std::vector<std::string>;

// Starts the library editor and gives the tests the means to act on a sheet as a user would: show
// it, choose a type, type into a control. Results are read from the sheet's working model, from
// the list of messages shown, or from the database through Db. OK and Apply change the working
// model; a test that checks the model's own row first stores a copy of it, as the sheet's caller
// does.
class ModelEditSheetTest : public kettrin_test::KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    kettrin::KettrinContext::Get().showNotes = false;
    // Several tests compare the whole list of messages, so those of the start must not be in it.
    Messages().Clear();
  }
  // Waits until the window is active, because setFocus in the tests takes effect in an active
  // window. A failure ends this helper and the calling test goes on.
  void Show(CEditModelSheet& sheet) {
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  }
  // The control must be a combo box, since the cast is dereferenced unchecked; the sheet has to
  // outlive the reference.
  static QComboBox& TypeBox(CEditModelSheet& sheet) {
    return *qobject_cast<QComboBox*>(sheet.General()->Control(CModelDescPage::kModelType));
  }
  // The entry chosen from the list as a user does: the list opened, the entry clicked.
  static void Choose(CEditModelSheet& sheet, const QString& text) {
    QComboBox& box = TypeBox(sheet);
    const int at = box.findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    // setCurrentIndex does not send activated, which Qt reserves for a choice made by the user, so
    // the signal is sent by hand. It goes out even if the entry was already current.
    box.setCurrentIndex(at);
    emit box.activated(at);
  }
  // Looked up anew on every call because a type change can put another page at index 1; QTabWidget
  // gives null if there is no such tab.
  static QWidget* Page1(CEditModelSheet& sheet) { return sheet.Tabs()->widget(1); }
  // Replaces what the control holds, by selecting it before typing. A combo box is typed into
  // through its line edit, so it has to be editable. Other widgets are left as they are, so the
  // description, a QPlainTextEdit, is typed into by its own test.
  static void Type(QWidget* edit, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
      line->setFocus();
      line->selectAll();
      QTest::keyClicks(line, text);
    } else if (auto* box = qobject_cast<QComboBox*>(edit)) {
      box->setFocus();
      box->lineEdit()->selectAll();
      QTest::keyClicks(box->lineEdit(), text);
    }
  }
  // Each row ends in a line feed and a query without rows gives an empty string; the expected
  // values below count on both.
  std::string Db(const std::string& sql) { return kettrin_test::Sqlite(database, sql); }
  // The messages shown so far, for a failure's text.
  static std::string Shown() {
    std::string all;
    for (const std::string& text : Messages().Texts()) all += text + "\n";
    return all;
  }
};

TEST_F(ModelEditSheetTest, NewModelStartsAsResistorAndPageOneFollowsTheKind) {
  CEditModelSheet sheet(*app, CEditModelSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  EXPECT_EQ(TypeBox(sheet).count(), 58);
  // The position in the list is not the device type: the resistor is entry 42 but has deviceType
  // 4, checked below. ModelTypeToComboIndex turns a type into a position.
  EXPECT_EQ(TypeBox(sheet).currentIndex(), 42);
  EXPECT_EQ(TypeBox(sheet).currentText(), "Resistor");
  ASSERT_EQ(sheet.Tabs()->count(), 2);
  EXPECT_EQ(Page1(sheet), sheet.Guts());
  ASSERT_NE(sheet.WorkingModel(), nullptr);
  EXPECT_EQ(sheet.WorkingModel()->deviceType, 4);

  // The type already shown changes nothing.
  Choose(sheet, "Resistor");
  // Choose sends activated even for the current entry, so the sheet itself has to notice that the
  // type is the same.
  EXPECT_FALSE(sheet.ApplyButton()->isEnabled());
  EXPECT_FALSE(sheet.General()->Modified());

  Choose(sheet, "Capacitor (Non-linear)");
  EXPECT_EQ(Page1(sheet), sheet.NonLinear());
  EXPECT_EQ(sheet.BehaviorKind(), kettrin::kKindNonLinear);
  EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
  // From one non-linear type to another the page stays the same one, and the tab count shows that
  // it was not added a second time.
  Choose(sheet, "Resistor (Non-linear)");
  EXPECT_EQ(Page1(sheet), sheet.NonLinear());
  EXPECT_EQ(sheet.Tabs()->count(), 2);
  Choose(sheet, "Diode");
  EXPECT_EQ(Page1(sheet), sheet.Guts());
  EXPECT_EQ(sheet.Tabs()->count(), 2);
  ASSERT_NE(sheet.WorkingModel(), nullptr);
  // The working model has to follow the type chosen, or page 1 and the model behind it would
  // disagree.
  EXPECT_EQ(sheet.WorkingModel()->deviceType, sheet.ModelType());
  EXPECT_EQ(sheet.BehaviorKind(), kettrin::kKindPrimitive);
}

// The two non-linear types share one page, so its label must be refreshed when the model changes.
// The test covers both moments: a type chosen while the page is hidden, read on the next showing,
// and one chosen while it is in front.
TEST_F(ModelEditSheetTest, TheNonLinearPageShowsTheModelOfEachNewType) {
  CEditModelSheet sheet(*app, CEditModelSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  const auto explanation = [&sheet] {
    return qobject_cast<QLabel*>(sheet.NonLinear()->Control(kettrin::NonLinearControls::kExplanation))
        ->text()
        .toStdString();
  };
  Choose(sheet, "Capacitor (Non-linear)");
  sheet.Tabs()->setCurrentIndex(1);
  EXPECT_EQ(explanation(), "Capacitance for non-linear capacitor is defined as d(Q)/dV");
  // Back to the first tab, so that the next type is chosen while the non-linear page is hidden.
  sheet.Tabs()->setCurrentIndex(0);
  Choose(sheet, "Resistor (Non-linear)");
  sheet.Tabs()->setCurrentIndex(1);
  EXPECT_EQ(explanation(), "Resistance for non-linear resistor is defined as d(V)/dI");
  // Chosen while the page is shown: read at once.
  Choose(sheet, "Conductor (Non-linear)");
  EXPECT_EQ(explanation(), "Conductance for non-linear conductor is defined as d(I)/dV");
}

TEST_F(ModelEditSheetTest, ApplyAndOkRefuseAnEmptyNameAndTheSheetStaysOpen) {
  CEditModelSheet sheet(*app, CEditModelSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  // An edit is needed to enable Apply; the keywords supply one while the name stays empty.
  Type(sheet.General()->Control(CModelDescPage::kKeywords), "k");
  ASSERT_TRUE(sheet.ApplyButton()->isEnabled());
  QTest::mouseClick(sheet.ApplyButton(), Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(), Texts{"name is empty.  can't save"});
  // The refused Apply took nothing over: the "k" typed on the page has not reached the model.
  EXPECT_EQ(sheet.WorkingModel()->keywords, "");
  // Without this the message from Apply would still be in the list compared after OK.
  Messages().Clear();
  sheet.OnOK();
  EXPECT_EQ(Messages().Texts(), Texts{"name is empty.  can't save"});
  EXPECT_TRUE(sheet.isVisible());
  // Rejected is also the result a QDialog has before it is finished, so it is the visibility check
  // above that shows the sheet was not closed.
  EXPECT_EQ(sheet.result(), QDialog::Rejected);
}

TEST_F(ModelEditSheetTest, ApplyTakesWhatTheGeneralPageShows) {
  CEditModelSheet sheet(*app, CEditModelSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  Type(sheet.General()->Control(CModelDescPage::kName), "zap1");
  Type(sheet.General()->Control(CModelDescPage::kKeywords), "kw");
  ASSERT_TRUE(sheet.ApplyButton()->isEnabled());
  QTest::mouseClick(sheet.ApplyButton(), Qt::LeftButton);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().size();
  EXPECT_EQ(sheet.WorkingModel()->title, "zap1");
  EXPECT_EQ(sheet.WorkingModel()->keywords, "kw");
  // A successful Apply leaves nothing to apply, so the button goes off again while the sheet stays
  // open.
  EXPECT_FALSE(sheet.ApplyButton()->isEnabled());
  EXPECT_TRUE(sheet.isVisible());
}

TEST_F(ModelEditSheetTest, OkAddsTheTypedCategoryAndManufacturerAndTheCallerStoresTheModel) {
  // Neither name may exist beforehand; otherwise the ids found after OK would not prove that OK
  // added the rows.
  ASSERT_EQ(Db("SELECT count(*) FROM Manufacturer WHERE Manufacturer = 'Zeta';"), "0\n");
  ASSERT_EQ(Db("SELECT count(*) FROM categories WHERE name = 'Imported';"), "0\n");
  CEditModelSheet sheet(*app, CEditModelSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  Type(sheet.General()->Control(CModelDescPage::kName), "zr1");
  Type(sheet.General()->Control(CModelDescPage::kCategory), "Imported");
  Type(sheet.General()->Control(CModelDescPage::kManufacturer), "Zeta");
  sheet.OnOK();
  EXPECT_TRUE(Messages().messages.empty()) << Shown();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  const std::string category = Db("SELECT id FROM categories WHERE name = 'Imported';");
  const std::string manufacturer = Db("SELECT id FROM Manufacturer WHERE Manufacturer = 'Zeta';");
  // Db returns an empty string when no row matches, so this tells whether the category was added.
  ASSERT_NE(category, "");
  ASSERT_NE(manufacturer, "");
  // Db's id ends in a line feed, so one is added to the model's number before the comparison.
  EXPECT_EQ(std::to_string(sheet.WorkingModel()->categoryID) + "\n", category);
  EXPECT_EQ(std::to_string(sheet.WorkingModel()->manufacturerID) + "\n", manufacturer);

  std::unique_ptr<skemora::CBehavior> copy(kettrin::LibraryCopy(*sheet.WorkingModel()));
  // Mode 2 goes with a new model; the test that edits a starter model stores with mode 1.
  std::int16_t mode = 2;
  ASSERT_TRUE(copy->StoreDBGuarded(mode)) << Shown();
  // substr cuts the line feed off each id. With a category id of "12\n" and a manufacturer id of
  // "5\n" the row expected is "12,5,4\n", where 4 is the resistor's type.
  EXPECT_EQ(Db("SELECT CategoryID || ',' || ManufacturerID || ',' || \"Internal Type\" FROM SimModels "
               "WHERE Name = 'zr1';"),
            category.substr(0, category.size() - 1) + "," +
                manufacturer.substr(0, manufacturer.size() - 1) + ",4\n");
}

TEST_F(ModelEditSheetTest, EditedStarterModelShowsItsRowAndHidesTheInertButtons) {
  std::unique_ptr<skemora::CBehavior> model(app->RestoreSimModelByName("LM741CN", true));
  ASSERT_NE(model, nullptr);
  CEditModelSheet sheet(*app, CEditModelSheet::kEdit, "Edit Model", nullptr, 0, model.get());
  Show(sheet);
  auto* name = qobject_cast<QLineEdit*>(sheet.General()->Control(CModelDescPage::kName));
  auto* category = qobject_cast<QComboBox*>(sheet.General()->Control(CModelDescPage::kCategory));
  EXPECT_EQ(name->text(), "LM741CN");
  // The starter row: [CategoryID] 8, [Internal Type] 28.
  EXPECT_EQ(category->currentText(), "Analog:Active:Op-amps");
  EXPECT_EQ(TypeBox(sheet).currentIndex(), kettrin::ModelTypeToComboIndex(28));
  EXPECT_EQ(TypeBox(sheet).currentText(), "Operational Amplifier");
  EXPECT_EQ(Page1(sheet), sheet.Guts());
  // The general page is the current tab here, so a false isVisible comes from the buttons
  // themselves and not from a hidden page.
  for (int id : {CModelDescPage::kReFixSources, CModelDescPage::kGenerateDependencies}) {
    QWidget* button = sheet.General()->Control(id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_FALSE(button->isVisible()) << id;
    EXPECT_FALSE(button->isEnabled()) << id;
  }
  // The sheet works on a copy.
  EXPECT_NE(sheet.WorkingModel(), model.get());
  // A new type makes a new model, which the Guts page then treats as new.
  EXPECT_EQ(sheet.Guts()->Mode(), CEditModelSheet::kEdit);
  Choose(sheet, "Diode");
  EXPECT_EQ(sheet.Guts()->Mode(), CEditModelSheet::kNew);
  // Although the model was made anew for the diode, it still carries the dbID of the model being
  // edited.
  EXPECT_EQ(sheet.WorkingModel()->dbID, model->dbID);
}

// A new subcircuit model whose text is typed into the Guts page.
class SubcircuitButtonsTest : public ModelEditSheetTest {
 protected:
  // Brings the sheet to the state the buttons need, in this order: the subcircuit type is chosen
  // first because that sets up the Guts page for a netlist, then the text is put there, and last
  // the general page, which holds the buttons, is brought back to the front.
  void Open(const QString& text) {
    sheet = std::make_unique<CEditModelSheet>(*app, CEditModelSheet::kNew, "Edit Subcircuit",
                                              nullptr, 0, nullptr);
    Show(*sheet);
    Type(sheet->General()->Control(CModelDescPage::kName), "zs1");
    Choose(*sheet, "Subcircuit (Spice Netlist)");
    ASSERT_EQ(sheet->BehaviorKind(), kettrin::kKindSubcircuit);
    sheet->Tabs()->setCurrentIndex(1);
    ASSERT_EQ(sheet->Tabs()->currentWidget(), sheet->Guts());
    sheet->Guts()->SubcktEdit()->setPlainText(text);
    sheet->Tabs()->setCurrentIndex(0);
    // Emptied together with the messages, so that whatever a test finds in either comes from the
    // button it clicks.
    kettrin::KettrinContext::Get().g_errorText.Empty();
    Messages().Clear();
  }
  // Needs Open to have run, and the general page to be the current tab, since the click goes to a
  // button on it.
  void Click(int id) {
    QTest::mouseClick(static_cast<QPushButton*>(sheet->General()->Control(id)), Qt::LeftButton);
  }
  // Reads the edit directly, which works while its tab is in the background.
  std::string GutsText() const { return sheet->Guts()->SubcktEdit()->toPlainText().toStdString(); }
  // The page shows the repaired text's CR LF line ends as line breaks.
  static std::string WithoutCR(std::string text) {
    // Removes CR and leaves LF, so "a\r\nb" becomes "a\nb", the form in which QPlainTextEdit
    // returns its text.
    std::erase(text, '\r');
    return text;
  }
  // Held by the fixture because the test goes on using the sheet after Open returns; null until
  // then.
  std::unique_ptr<CEditModelSheet> sheet;
};

// The netlist holds one plain resistor, with no controlled source and no .model line, so neither
// check has anything to report.
TEST_F(SubcircuitButtonsTest, ChecksOfACleanTextFindNoProblems) {
  Open(".subckt zs1 1 2\nR1 1 2 1k\n.ends\n");
  Click(CModelDescPage::kCheckModels);
  EXPECT_EQ(Messages().Texts(), Texts{"No problems found"});
  Messages().Clear();
  Click(CModelDescPage::kCheckSources);
  EXPECT_EQ(Messages().Texts(), Texts{"No problems found"});
}

// In SPICE terms e1 is a voltage source between nodes 2 and 0, controlled by V(1,0) with the
// coefficients 0 and 2, so its value is 0 + 2 * V(1,0). The check has to report it, and the fix
// has to replace it with a B source.
TEST_F(SubcircuitButtonsTest, FixControlledSourcesPutsTheBSourceIntoThePageAndTheModel) {
  const QString text = ".subckt zs1 1 2\ne1 2 0 poly(1) 1 0 0 2\n.ends\n";
  Open(text);
  Click(CModelDescPage::kCheckSources);
  // A finding goes to g_errorText rather than into a message, so an empty list here means that "No
  // problems found" was not shown.
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_NE(kettrin::KettrinContext::Get().g_errorText.GetText().find("e1 2 0 poly(1) 1 0 0 2"),
            std::string::npos)
      << kettrin::KettrinContext::Get().g_errorText.GetText();
  Click(CModelDescPage::kFixSources);
  const std::string fixed = GutsText();
  // The leading line feed ties the match to the start of a line, where a netlist element has its
  // name. The line it replaces stays in the text as a comment, checked next.
  EXPECT_NE(fixed.find("\nbe1 "), std::string::npos) << fixed;
  EXPECT_NE(fixed.find("* e1 2 0 poly(1) 1 0 0 2"), std::string::npos) << fixed;
  // Page and model must hold the same repaired text, or a later OK and the page would disagree
  // about it.
  EXPECT_EQ(WithoutCR(sheet->WorkingModel()->GetSubcktText()), fixed);
}

TEST_F(SubcircuitButtonsTest, FixModelsTurnsAVoltageSwitchIntoSW) {
  Open(".subckt zs1 1 2 3\ns1 1 2 3 0 zsw\n.model zsw vswitch(ron=1 roff=1meg von=1 voff=0)\n.ends\n");
  Click(CModelDescPage::kFixModels);
  const std::string fixed = GutsText();
  EXPECT_NE(fixed.find(".model zsw SW"), std::string::npos) << fixed;
  // Searching with the line feed in front finds an active .model line; the old line kept behind a
  // comment sign would not count.
  EXPECT_EQ(fixed.find("\n.model zsw vswitch"), std::string::npos) << fixed;
  EXPECT_EQ(WithoutCR(sheet->WorkingModel()->GetSubcktText()), fixed);
}

// The new model is a resistor, so each of the four buttons must answer with the refusal and leave
// the sheet unmarked.
TEST_F(ModelEditSheetTest, SubcircuitButtonsRefuseOtherModels) {
  CEditModelSheet sheet(*app, CEditModelSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  for (int id : {CModelDescPage::kCheckModels, CModelDescPage::kCheckSources,
                 CModelDescPage::kFixModels, CModelDescPage::kFixSources}) {
    Messages().Clear();
    QTest::mouseClick(static_cast<QPushButton*>(sheet.General()->Control(id)), Qt::LeftButton);
    EXPECT_EQ(Messages().Texts(), Texts{"Operation valid only on subcircuit models"}) << id;
  }
  EXPECT_FALSE(sheet.ApplyButton()->isEnabled());
}

TEST_F(ModelEditSheetTest, OkOnAnEditedModelAndTheCallersStoreUpdateItsRow) {
  std::unique_ptr<skemora::CBehavior> model(app->RestoreSimModelByName("LM741CN", true));
  ASSERT_NE(model, nullptr);
  // Read before the edit, to check afterwards that the same row was updated.
  const std::string id = Db("SELECT id FROM SimModels WHERE Name = 'LM741CN';");
  CEditModelSheet sheet(*app, CEditModelSheet::kEdit, "Edit Model", nullptr, 0, model.get());
  Show(sheet);
  auto* description =
      qobject_cast<QPlainTextEdit*>(sheet.General()->Control(CModelDescPage::kDescription));
  description->setFocus();
  description->selectAll();
  QTest::keyClicks(description, "an op-amp");
  EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
  sheet.OnOK();
  EXPECT_TRUE(Messages().messages.empty()) << Shown();
  ASSERT_EQ(sheet.result(), QDialog::Accepted);
  std::unique_ptr<skemora::CBehavior> copy(kettrin::LibraryCopy(*sheet.WorkingModel()));
  // Mode 1 stores over the row the model was restored from.
  std::int16_t mode = 1;
  ASSERT_TRUE(copy->StoreDBGuarded(mode)) << Shown();
  // Besides the new description, the id, category 8 and type 28 must come through unchanged. The
  // id loses its line feed before it is joined.
  EXPECT_EQ(Db("SELECT id || ',' || Description || ',' || CategoryID || ',' || \"Internal Type\" "
               "FROM SimModels WHERE Name = 'LM741CN';"),
            id.substr(0, id.size() - 1) + ",an op-amp,8,28\n");
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels WHERE Name = 'LM741CN';"), "1\n");
}

TEST_F(ModelEditSheetTest, CreateSymbolStoresTheBoxSymbolOnceAndNeedsAName) {
  CEditModelSheet sheet(*app, CEditModelSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  auto* create = static_cast<QPushButton*>(sheet.General()->Control(CModelDescPage::kCreateSymbol));
  // The model has no name yet, so the click must end in the message; no handler is registered for
  // a dialog at this point.
  QTest::mouseClick(create, Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(), Texts{"You must name the model before creating a symbol for it."});
  Messages().Clear();

  Type(sheet.General()->Control(CModelDescPage::kName), "zbox");
  std::vector<std::string> titles;
  // For the second attempt, which is about the symbol's name: it accepts the dialog without typing
  // pin names.
  auto acceptNames = [&titles](QDialog& dialog) {
    titles.push_back(dialog.windowTitle().toStdString());
    dialog.accept();
  };
  // The symbol pin names typed for the resistor's two pins, each accepted.
  platform::testing::WhenShown([&titles](QDialog& dialog) {
    titles.push_back(dialog.windowTitle().toStdString());
    auto& names = static_cast<kettrin::CSpecifyPinNamesDlg&>(dialog);
    for (const char* name : {"PA", "PB"}) {
      // The edit is reused for both pins: its text is replaced, and OnAccept takes the name before
      // the next one is typed.
      names.SymbolPinNameEdit()->selectAll();
      QTest::keyClicks(names.SymbolPinNameEdit(), name);
      names.OnAccept();
    }
    dialog.accept();
  });
  QTest::mouseClick(create, Qt::LeftButton);
  EXPECT_EQ(titles, Texts{"Specify Pin Names for Symbol Creation"});
  EXPECT_TRUE(Messages().messages.empty()) << Shown();
  EXPECT_EQ(Db("SELECT count(*) FROM Symbols WHERE \"symbol name\" = 'zbox';"), "1\n");
  // The box symbol's pins are the names typed.
  EXPECT_EQ(Db("SELECT PinName FROM Sym_Pins WHERE symbolID = "
               "(SELECT id FROM Symbols WHERE \"symbol name\" = 'zbox') ORDER BY PinName;"),
            "PA\nPB\n");

  platform::testing::WhenShown(acceptNames);
  QTest::mouseClick(create, Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(), Texts{kettrin::kSymbolNewNameExists});
  // The refused second attempt must not have added another symbol of that name.
  EXPECT_EQ(Db("SELECT count(*) FROM Symbols WHERE \"symbol name\" = 'zbox';"), "1\n");
}

TEST_F(ModelEditSheetTest, SetModelPinsOpensThePinListForXSpiceAndTheActiveFlagsOtherwise) {
  CEditModelSheet sheet(*app, CEditModelSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  auto* pins = static_cast<QPushButton*>(sheet.General()->Control(CModelDescPage::kSetModelPins));
  std::vector<std::string> titles;
  // The resistor's first pin made inactive in the active flag dialog.
  ASSERT_EQ(sheet.WorkingModel()->GetModelPinCount(), 2);
  // The starting value matters, because InvertPin flips the flag: from 1 it goes to 0, as checked
  // below.
  ASSERT_EQ(sheet.WorkingModel()->GetModelPin(0)->active, 1);
  platform::testing::WhenShown([&titles](QDialog& dialog) {
    titles.push_back(dialog.windowTitle().toStdString());
    auto& flags = static_cast<skemora::CModelPinActiveDlg&>(dialog);
    flags.InvertPin(0);
    dialog.accept();
  });
  QTest::mouseClick(pins, Qt::LeftButton);
  EXPECT_EQ(titles, Texts{"Set the active flag for simulation model pins"});
  EXPECT_EQ(sheet.WorkingModel()->GetModelPin(0)->active, 0);
  // The pin that was not inverted keeps its flag.
  EXPECT_EQ(sheet.WorkingModel()->GetModelPin(1)->active, 1);

  titles.clear();
  QComboBox& box = TypeBox(sheet);
  // Goes from the type number to the list position and on to the entry's text, so the test does
  // not depend on how the entry is worded.
  const int xspice = kettrin::ModelTypeToComboIndex(56);
  ASSERT_GE(xspice, 0);
  Choose(sheet, box.itemText(xspice));
  ASSERT_EQ(sheet.WorkingModel()->deviceType, 56);
  // The count is taken first because the check below is on the two pins added, whatever number the
  // new model starts with.
  const int before = sheet.WorkingModel()->GetModelPinCount();
  platform::testing::WhenShown([&titles](QDialog& dialog) {
    titles.push_back(dialog.windowTitle().toStdString());
    auto& list = static_cast<kettrin::CEditModelPinsDlg&>(dialog);
    list.OnAddPin();
    list.OnAddPin();
    list.OnOK();
  });
  QTest::mouseClick(pins, Qt::LeftButton);
  EXPECT_EQ(titles, Texts{"Edit the list of simulation model pins"});
  // The dialog's pins, numbered by their position.
  ASSERT_EQ(sheet.WorkingModel()->GetModelPinCount(), before + 2);
  // Ordinals run from 0 without gaps: with no pins before, the two added ones get 0 and 1.
  for (int i = 0; i < before + 2; ++i) EXPECT_EQ(sheet.WorkingModel()->GetModelPin(i)->ordinal, i) << i;
}

// Uses exec, not Show, because the refusal has to come from opening the sheet. No handler is set
// to close it, so a sheet that did open would keep exec from returning.
TEST_F(ModelEditSheetTest, EditingNoModelIsRefusedWithoutOpening) {
  CEditModelSheet sheet(*app, CEditModelSheet::kEdit, "Edit Model", nullptr, 0, nullptr);
  EXPECT_EQ(sheet.exec(), QDialog::Rejected);
  EXPECT_EQ(Messages().Texts(), Texts{"Can't edit a NULL model"});
  EXPECT_FALSE(sheet.isVisible());
}

}  // namespace
