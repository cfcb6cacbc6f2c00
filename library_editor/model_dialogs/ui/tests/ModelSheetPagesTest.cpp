// The model editor sheet's Simulation Guts and Non-linear properties pages in a test window,
// driven with QTest offscreen: the parameter lines of a model, the defaults merged from a real
// parts file, the layout by type code, selecting, editing and committing values, Accept, the
// model type change and the subcircuit text; the non-linear page's texts and switches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "PartsDbFixture.h"
#include "common/DeviceParams.h"
#include "common/ModelTextSets.h"
#include "common/SimModelSets.h"
#include "kettrin/LibraryValues.h"
#include "kettrin/ModelSheetPages.h"
#include "kettrin/SpiceDescriptors.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CValue.h"
#include "skemora/ParamListEditor.h"

namespace kettrin {
namespace {

using dialog_test::ClickLine;
using dialog_test::Lines;
using skemora::CBehavior;
using skemora::CValue;
using Names = std::vector<std::string>;

// The test device: six instance parameters, four of them listed (resistance, off, ic, model).
constexpr common::DeviceParam kTestParams[] = {
    {"resistance", 1, common::kParamReal | common::kParamSet, "OHM", "1k", "Resistance"},
    {"ac", 2, common::kParamReal | common::kParamSet | common::kParamRedundant, "", "", "AC value"},
    {"temp", 3, common::kParamReal | common::kParamAsk, "", "", "Temperature"},
    {"off", 4, common::kParamFlag | common::kParamSet, "", "", "Device initially off"},
    {"ic", 5, common::kParamReal | common::kParamSet, "", "", "Initial condition"},
    {"model", 6, common::kParamString | common::kParamSet, "", "", "Model name"}};
// "ac" is marked redundant and "temp" can only be asked for, so neither gets a line. A model's
// values follow the listed lines and not the parameter ids: slot 1 belongs to "off", whose id is
// 4.
const DeviceDescriptor kTestDevice{"Test", "test device", {}, kTestParams};

// A device whose first listed parameter is a flag.
constexpr common::DeviceParam kFlagFirstParams[] = {
    {"off", 1, common::kParamFlag | common::kParamSet, "", "", "Device initially off"},
    {"ic", 2, common::kParamReal | common::kParamSet, "", "", "Initial condition"}};
const DeviceDescriptor kFlagFirstDevice{"FlagFirst", "", {}, kFlagFirstParams};

// The caller owns the result and normally hands it to a model's values, which hold plain pointers.
CValue* NewValue(std::uint16_t type, int id, const std::string& text) {
  auto* value = new CValue(type, id);
  SetText(*value, text);
  return value;
}

// The test device's model: [0] "4.7k", [1] "x", [2] empty, no [3].
CBehavior* TestModel(int type = 7) {
  // The caller owns the model. Its three slots for four listed parameters cover both ways a value
  // can be absent: a null slot and a slot past the end.
  auto* model = new skemora::CPrimitiveBehavior;
  model->deviceType = type;
  model->values = {NewValue(skemora::kTypeReal, 1, "4.7k"), NewValue(skemora::kTypeFlag, 4, "x"),
                   nullptr};
  return model;
}

// Plays the sheet around a page: it owns the working model, hands out type, id and kind, and
// counts the modifications reported. A test sets the fields directly before showing a page and
// reads back what the page did to them.
class TestSheet : public ModelSheetHost {
 public:
  ~TestSheet() override { delete model; }
  CBehavior* WorkingModel() const override { return model; }
  // The old model is deleted before the new one is stored, so the replacement must be another
  // object. Null is accepted and leaves the sheet without a model. Pointers to the old model are
  // dead after this call.
  void ReplaceWorkingModel(CBehavior* replacement) override {
    delete model;
    model = replacement;
  }
  int ModelType() const override { return type; }
  std::int64_t ModelID() const override { return id; }
  void SetModelID(std::int64_t newID) override { id = newID; }
  int BehaviorKind() const override { return kind; }
  void SetBehaviorKind(int newKind) override { kind = newKind; }
  void SetModified() override { ++modified; }
  // A set descriptor answers for every model whatever its type code; with null, the base class
  // looks up the real device.
  const DeviceDescriptor* Descriptor(const CBehavior& of) const override {
    return descriptor ? descriptor : ModelSheetHost::Descriptor(of);
  }
  // Null stands for no parts file, so no defaults are merged and the values are just those the
  // test put in. Tests on a real file set readDatabase.
  common::CParmValueSet* ParmValueSet() const override {
    return readDatabase ? ModelSheetHost::ParmValueSet() : nullptr;
  }

  CBehavior* model = nullptr;
  int type = 7;
  std::int64_t id = 12;
  int kind = 0;
  int modified = 0;
  const DeviceDescriptor* descriptor = &kTestDevice;
  bool readDatabase = false;
};

// The page in a window of its own, shown.
struct ShownPage {
  // Builds the page inside a visible, active window. The sheet is used by reference and must
  // outlive this object, so tests declare it first.
  explicit ShownPage(TestSheet& sheet, int mode = 1) {
    auto* layout = new QVBoxLayout(&window);
    page = new CSimModelComboEdit(mode, sheet, &window);
    layout->addWidget(page);
    window.resize(640, 480);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus changes reach widgets only in the active window, and many commits happen on losing the
    // focus. Without this wait, typing and Tab could go nowhere.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  skemora::ParamListEditor& Editor() const { return *page->Editor(); }
  QListWidget& List() const { return *Editor().List(); }
  std::string Actual() const { return Editor().ActualLabel()->text().toStdString(); }
  // isVisible is true only when the parents are visible as well, so the answer means something
  // only after the window is shown.
  bool Visible(int id) const { return page->Control(id)->isVisible(); }

  QWidget window;
  // The window is the page's Qt parent and deletes it, so this pointer is not deleted here.
  CSimModelComboEdit* page = nullptr;
};

class GutsPage : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    sheet.model = TestModel();
  }
  // Replaces the value edit's text as a user does, then Tab.
  static void Type(QLineEdit& edit, const QString& text, bool tab = true) {
    // Select all and Delete clear the old text by key strokes, so the edit sends the same signals
    // as for a user. The final Tab takes the focus away and so commits; with tab false the edit
    // stays pending and a test can look at the state before the commit.
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
    if (tab) QTest::keyClick(&edit, Qt::Key_Tab);
  }

  TestSheet sheet;
};

TEST_F(GutsPage, TheLinesShowEachListedParameterWithItsValue) {
  ShownPage shown(sheet);
  // A line is the name, the description and the value text, with tabs between them. Slot 2 is null
  // and slot 3 does not exist, and both show "?".
  EXPECT_EQ(Lines(shown.List()),
            (Names{"resistance\tResistance\t4.7k", "off\tDevice initially off\tx",
                   "ic\tInitial condition\t?", "model\tModel name\t?"}));
  EXPECT_EQ(shown.List().currentRow(), 0);
  // The parsed number is shown as whole digits with an exponent and the suffix: 4.7k becomes 47
  // times ten to the -1, with K.
  EXPECT_EQ(shown.Actual(), "47E-1K");
  EXPECT_EQ(shown.Editor().ValueEdit()->text(), "4.7k");
  EXPECT_EQ(shown.Editor().TabStopPixels(), skemora::TabStopPixels(shown.List(), {75, 200}));
}

// Type 35 swaps the whole parameter editor for the subcircuit text. Types 2 and 9 label the
// process row as transient, 54 and 7 as process, and 59 has no such row but turns the edit button
// into "Edit Table".
TEST_F(GutsPage, TheControlsFollowTheTypeCode) {
  struct Case {
    int type;
    bool subckt, transient, process, processRow;
    const char* editCaption;
  };
  using C = SimGutsControls;
  for (const Case& c : std::vector<Case>{{35, true, false, false, false, nullptr},
                                         {2, false, true, false, true, nullptr},
                                         {9, false, true, false, true, nullptr},
                                         {59, false, false, false, false, "Edit Table"},
                                         {54, false, false, true, true, "Edit Process"},
                                         {7, false, false, true, true, "Edit Process"}}) {
    SCOPED_TRACE(c.type);
    // Each type gets its own sheet and model. The page is declared after them, so it is destroyed
    // before the model it shows.
    TestSheet typed;
    typed.model = TestModel(c.type);
    typed.type = c.type;
    ShownPage shown(typed);
    EXPECT_EQ(shown.Visible(C::kSubcktText), c.subckt);
    EXPECT_EQ(shown.Visible(C::kParamList), !c.subckt);
    EXPECT_EQ(shown.Visible(C::kAccept), !c.subckt);
    EXPECT_EQ(shown.Visible(C::kTransientLabel), c.transient);
    EXPECT_EQ(shown.Visible(C::kProcessLabel), c.process);
    EXPECT_EQ(shown.Visible(C::kProcessName), c.processRow);
    EXPECT_EQ(shown.Visible(C::kSelectProcess), c.processRow);
    EXPECT_EQ(shown.Visible(C::kClearProcess), c.processRow);
    // A null caption means the row makes no claim about the button's text, not that the text is
    // empty.
    if (c.editCaption) {
      EXPECT_EQ(static_cast<QPushButton*>(shown.page->Control(C::kEditProcess))->text(), c.editCaption);
    }
    if (!c.subckt) {
      EXPECT_FALSE(shown.Visible(C::kFlagValue));
      EXPECT_TRUE(shown.Visible(C::kValue));
      EXPECT_TRUE(shown.Visible(C::kSpecified));
      EXPECT_FALSE(shown.page->Control(C::kSpecified)->isEnabled());
      EXPECT_TRUE(shown.Visible(C::kEditProcess));
    }
  }
}

// The label beside a flag depends on where the text came from: a stored "yes" reads as TRUE, an
// entry picked from the list appears as picked, and text being typed gives "x". The list line
// keeps the text as typed, not the value it stands for.
TEST_F(GutsPage, AFlagShowsTheComboWithTheSelectionAndEditingRules) {
  SetText(*sheet.model->values[1], "yes");
  ShownPage shown(sheet);
  ClickLine(shown.List(), 1);
  QComboBox& flag = *shown.Editor().FlagBox();
  EXPECT_TRUE(flag.isVisible());
  EXPECT_FALSE(shown.Editor().ValueEdit()->isVisible());
  EXPECT_EQ(shown.Actual(), "TRUE");

  flag.setFocus();
  flag.showPopup();
  QTest::keyClick(flag.view(), Qt::Key_Down);  // "False" of Unspecified, True, False
  QTest::keyClick(flag.view(), Qt::Key_Down);
  QTest::keyClick(flag.view(), Qt::Key_Return);
  EXPECT_EQ(flag.currentText(), "False");
  EXPECT_EQ(shown.Actual(), "False");

  QLineEdit& text = *flag.lineEdit();
  // Typing replaces the selected text, so no Delete is needed here.
  QTest::keyClick(&text, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&text, "yes");
  EXPECT_EQ(shown.Actual(), "x");
  QTest::keyClick(&text, Qt::Key_Tab);
  EXPECT_EQ(shown.List().item(1)->text().toStdString(), "off\tDevice initially off\tyes");

  // The model is changed behind the page's back, so the line must be left and selected again for
  // the page to read it. Leaving must not write the old "yes" over "no", or the label would not
  // become FALSE.
  SetText(*sheet.model->values[1], "no");
  ClickLine(shown.List(), 0);
  ClickLine(shown.List(), 1);
  EXPECT_EQ(shown.Actual(), "FALSE");
}

TEST_F(GutsPage, AFirstFlagParameterHasTheFocusWithItsTextSelected) {
  sheet.descriptor = &kFlagFirstDevice;
  // The vector holds plain pointers, so assigning new contents would leak the old values unless
  // they are deleted first.
  for (CValue* old : sheet.model->values) delete old;
  sheet.model->values = {NewValue(skemora::kTypeFlag, 1, "true"), NewValue(skemora::kTypeReal, 2, "0")};
  ShownPage shown(sheet);
  QComboBox& flag = *shown.Editor().FlagBox();
  EXPECT_TRUE(flag.isVisible());
  EXPECT_FALSE(shown.Editor().ValueEdit()->isVisible());
  // The first focus must go to the flag box, because the value edit is hidden here. With its text
  // selected, the first key typed replaces "true".
  EXPECT_TRUE(flag.hasFocus());
  EXPECT_EQ(flag.lineEdit()->selectedText(), "true");
}

TEST_F(GutsPage, CommittingAnEmptySlotMakesItGiven) {
  sheet.model->values.push_back(nullptr);
  // Slot 2 was null, so nothing has to be deleted. The new value exists but has no text, which is
  // a different case from a missing slot.
  sheet.model->values[2] = new CValue(skemora::kTypeReal, 5);
  sheet.model->values[2]->SetRawText("");
  ShownPage shown(sheet);
  ClickLine(shown.List(), 2);
  EXPECT_FALSE(shown.Editor().GivenCheck()->isChecked());
  Type(*shown.Editor().ValueEdit(), "10");
  // A value without text becomes given through the commit, although its Given box was clear when
  // the line was selected.
  EXPECT_TRUE(sheet.model->values[2]->IsGiven());
  EXPECT_EQ(sheet.model->values[2]->GetText(), "10");
  EXPECT_EQ(shown.List().item(2)->text().toStdString(), "ic\tInitial condition\t10");
  // How many times one edit reports a change is left open; it only has to be reported.
  EXPECT_GT(sheet.modified, 0);
}

// A new model's flag has no text and shows "x": moving on from it enters nothing.
TEST_F(GutsPage, LeavingAnEmptyFlagAsShownKeepsItNotGiven) {
  for (CValue* old : sheet.model->values) delete old;
  sheet.descriptor = &kFlagFirstDevice;
  sheet.model->values = {new CValue(skemora::kTypeFlag, 1), NewValue(skemora::kTypeReal, 2, "0")};
  sheet.model->values[0]->SetRawText("");
  ShownPage shown(sheet);
  EXPECT_TRUE(shown.Editor().FlagBox()->hasFocus());
  // Selecting the other line takes the focus from the flag box and so runs the commit. The "x" it
  // shows is only a display for a flag without text and must not be stored as if it had been
  // typed.
  ClickLine(shown.List(), 1);
  EXPECT_FALSE(sheet.model->values[0]->IsGiven());
  EXPECT_EQ(shown.List().item(0)->text().toStdString(), "off\tDevice initially off\tx");
}

TEST_F(GutsPage, ARealShowsItsParsedNumberWhileGivenAndXWhenNot) {
  ShownPage shown(sheet);
  QLineEdit& edit = *shown.Editor().ValueEdit();
  // Without Tab nothing is committed, so the label and the Given box checked next must follow the
  // key strokes themselves.
  Type(edit, "2.2meg", false);
  EXPECT_TRUE(shown.Editor().GivenCheck()->isChecked());
  EXPECT_EQ(shown.Actual(), "22E-1MEG");
  QTest::keyClick(&edit, Qt::Key_Tab);
  // The list gets the text as entered, "2.2meg", not the parsed form 22E-1MEG.
  EXPECT_EQ(shown.List().item(0)->text().toStdString(), "resistance\tResistance\t2.2meg");
}

// Unticking Given makes the value not given; typing into it gives it again, as every edit of a
// value that is not given does.
TEST_F(GutsPage, TypingAfterUntickingGivenGivesTheValueAgain) {
  ShownPage shown(sheet);
  QCheckBox& given = *shown.Editor().GivenCheck();
  // A check box reacts only on its box and caption, so the click goes near the left edge; the
  // middle of a wide widget could miss both.
  QTest::mouseClick(&given, Qt::LeftButton, {}, QPoint(4, given.height() / 2));
  // Unticking reaches the model at once, without a commit.
  EXPECT_FALSE(sheet.model->values[0]->IsGiven());
  Type(*shown.Editor().ValueEdit(), "5k");
  EXPECT_TRUE(given.isChecked());
  EXPECT_TRUE(sheet.model->values[0]->IsGiven());
  EXPECT_EQ(shown.List().item(0)->text().toStdString(), "resistance\tResistance\t5k");
}

// A value that had text takes the Given box as it stands at the commit.
TEST_F(GutsPage, ACommitIntoAValueWithTextTakesTheGivenBox) {
  ShownPage shown(sheet);
  QLineEdit& edit = *shown.Editor().ValueEdit();
  // The text is left pending, so the explicit Commit below is what stores it.
  Type(edit, "5k", false);
  QCheckBox& given = *shown.Editor().GivenCheck();
  {
    // With signals blocked, unticking does not run the page's own reaction to the box, so only the
    // commit can carry the state into the model. The block ends with the scope, before Commit.
    const QSignalBlocker quiet(given);  // the box alone, as it reads at the commit
    given.setChecked(false);
  }
  shown.Editor().Commit();
  EXPECT_FALSE(sheet.model->values[0]->IsGiven());
  // A value that is not given shows "x" even though "5k" was typed into it.
  EXPECT_EQ(shown.List().item(0)->text().toStdString(), "resistance\tResistance\tx");
}

TEST_F(GutsPage, AcceptCommitsOnceAndMovesOnWrappingAfterTheLastLine) {
  // The missing fourth slot is added and the null one filled, so all four lines have a value and
  // Accept can be followed from the last line to the first.
  sheet.model->values.push_back(NewValue(skemora::kTypeString, 6, "dmod"));
  sheet.model->values[2] = NewValue(skemora::kTypeReal, 5, "1");
  ShownPage shown(sheet);
  QSignalSpy commits(&shown.Editor(), &skemora::ParamListEditor::Committed);
  QPushButton& accept = *shown.Editor().AcceptButton();
  EXPECT_EQ(accept.text(), "&Accept");
  // No Tab here: the edit must still be pending, or the commit counted below would be the one made
  // by leaving the field.
  Type(*shown.Editor().ValueEdit(), "3k", false);
  QTest::mouseClick(&accept, Qt::LeftButton);
  // The value edit's focus-out as the flag box of line 1 takes the focus commits nothing.
  EXPECT_EQ(commits.count(), 1);
  EXPECT_EQ(shown.Editor().CurrentRow(), 1);
  EXPECT_TRUE(shown.Editor().FlagBox()->hasFocus());
  EXPECT_EQ(sheet.model->values[0]->GetText(), "3k");

  ClickLine(shown.List(), 3);
  commits.clear();
  QTest::mouseClick(&accept, Qt::LeftButton);
  EXPECT_EQ(commits.count(), 1);
  EXPECT_EQ(shown.Editor().CurrentRow(), 0);
  EXPECT_EQ(shown.List().currentRow(), 0);
}

TEST_F(GutsPage, ATypeChangeMakesTheModelOfTheNewKind) {
  // Shows a page for the current model with the sheet already on the new type, as after the user's
  // choice, and returns whatever model the sheet holds afterwards. The page and its window are
  // gone by then, so the result must not depend on them.
  const auto changed = [&](int type) {
    sheet.type = type;
    ShownPage shown(sheet);
    shown.page->ChangeModelType();
    return sheet.model;
  };
  {
    SCOPED_TRACE(35);
    // The replaced model has been deleted by the sheet, so only the returned pointer may be used
    // from here on.
    auto* macro = dynamic_cast<skemora::CMacroBehavior*>(changed(35));
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(macro->behaviorKind, 2);
    EXPECT_EQ(macro->deviceType, 35);
    EXPECT_EQ(macro->modelAvailable, 0);
    EXPECT_EQ(macro->modelRequired, 0);
    // The sheet's id 12 is carried over to the new model, so the record keeps its identity through
    // a type change.
    EXPECT_EQ(macro->dbID, 12);
    EXPECT_EQ(sheet.kind, 2);
    EXPECT_EQ(sheet.id, 12);
  }
  {
    SCOPED_TRACE(6);  // a diode: pins and values from its device
    // With the test device set, every type would get its parameters; clearing it lets the lookup
    // find the real diode.
    sheet.descriptor = nullptr;
    CBehavior* diode = changed(6);
    ASSERT_NE(diode, nullptr);
    EXPECT_EQ(diode->deviceType, 6);
    EXPECT_EQ(diode->GetModelPinCount(), 2);
    EXPECT_FALSE(diode->values.empty());
    EXPECT_EQ(diode->dbID, 12);
    EXPECT_EQ(sheet.kind, 0);
    const CBehavior* same = diode;
    // The second call must keep the object. Comparing the pointers shows this, and the model's
    // contents stay with it.
    EXPECT_EQ(changed(6), same);  // the same code keeps the model object
  }
  for (int type : {54, 57, 1}) {  // kinds 4, 10 and 11
    SCOPED_TRACE(type);
    // Each pass ends with no model in the sheet, so the next one needs a fresh one to start from.
    // Deleting null on the later passes does nothing.
    delete sheet.model;
    sheet.model = TestModel();
    EXPECT_EQ(changed(type), nullptr);
  }
}

// A subcircuit model counting its pin rebuilds from the text.
class CountingMacro : public skemora::CMacroBehavior {
 public:
  // The type code must be 35 for the page to treat the model as a subcircuit and show its text.
  CountingMacro() { deviceType = 35; }
  // The base version is not called, so the pins stay as they are and only the number of requests
  // is recorded.
  void RebuildPinsFromText() override { ++rebuilds; }
  int rebuilds = 0;
};

TEST_F(GutsPage, TheSubcircuitTextGoesIntoTheModelWhenTheEditLosesTheFocus) {
  delete sheet.model;
  auto* macro = new CountingMacro;
  macro->text = ".subckt A 1 2\r\nR1 1 2 1k\r\n.ends\r\n";
  sheet.model = macro;
  // Type and kind must agree with the model before the page is built, because the layout follows
  // the type.
  sheet.type = 35;
  sheet.kind = 2;
  ShownPage shown(sheet);
  QPlainTextEdit& text = *shown.page->SubcktEdit();
  EXPECT_TRUE(text.isVisible());
  text.setFocus();
  text.selectAll();
  QTest::keyClick(&text, Qt::Key_Delete);
  QTest::keyClicks(&text, ".subckt B 1 2");
  QTest::keyClick(&text, Qt::Key_Return);
  QTest::keyClicks(&text, ".ends");
  // The process name is hidden for type 35 and so cannot take the focus. The clearFocus after it
  // is what makes the text edit lose it.
  shown.page->Control(SimGutsControls::kProcessName)->setFocus();
  text.clearFocus();
  // The stored text had \r\n line ends, but text coming back from the edit is separated by \n
  // alone.
  EXPECT_EQ(macro->text, ".subckt B 1 2\n.ends");
  // Leaving the edit once rebuilds the pins once; the key strokes before it must not.
  EXPECT_EQ(macro->rebuilds, 1);

  // Hiding the page copies the text back.
  text.setPlainText(".subckt C 1\n.ends");
  // The edit no longer has the focus, so no focus change can save this text; hiding the page has
  // to copy it.
  shown.page->hide();
  EXPECT_EQ(macro->text, ".subckt C 1\n.ends");
}

// The parts file's ParamValues2 rows for the model type, under owner -1 and model class 0.
class GutsPageOnFile : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, as it provides the connected parts file that AddRow writes to
    // and the page reads.
    partsdbtest::ConnectedPartsDbTest::SetUp();
    platform::testing::WidgetApp();
    sheet.model = TestModel();
    sheet.readDatabase = true;
  }
  // Writes one stored value for model type 7. Class, owner, slot and text vary, since they decide
  // whether a row applies and where it goes; the other columns are fixed so the loaded value can
  // be checked against them.
  void AddRow(int modelClass, std::int64_t owner, int slot, const std::string& text) {
    common::CParmValueSet& set = *pdb->GetParmValueSet();
    set.Open();
    set.AddNew();
    set.m_model_type = 7;
    set.m_modelClass = modelClass;
    set.m_ownerID = owner;
    set.m_arrayIndex = slot;
    set.m_stringVal = text;
    set.m_valueType = 4;
    set.m_floatVal = 1e-3;
    set.m_bGiven = true;
    set.m_bSpecified = false;
    set.m_paramID = 5;
    set.Update();
    // The set belongs to the parts file and is opened again by the next call, so each call closes
    // it.
    set.Close();
  }
  TestSheet sheet;
};

// Only the first row applies: it matches class 0 and owner -1, and slot 2 is empty. The second
// matches too, but slot 0 already holds "4.7k". The third has owner 5 and the fourth class 1, so
// slot 3 is not filled and the vector keeps its three entries.
TEST_F(GutsPageOnFile, RowsOfTheModelTypeFillOnlyEmptySlots) {
  AddRow(0, -1, 2, "1m");
  AddRow(0, -1, 0, "9k");
  AddRow(0, 5, 3, "2m");
  AddRow(1, -1, 3, "3m");
  ShownPage shown(sheet);
  ASSERT_EQ(sheet.model->values.size(), 3u);
  const CValue& filled = *sheet.model->values[2];
  EXPECT_EQ(filled.GetText(), "1m");
  EXPECT_TRUE(filled.IsGiven());
  // The row was stored with m_bSpecified false, and the loaded value is not unspecified, so the
  // Specified box is ticked when its line is selected.
  EXPECT_FALSE(filled.IsUnspecified());
  EXPECT_DOUBLE_EQ(filled.GetDouble(), 1e-3);
  EXPECT_EQ(filled.GetParamIndex(), 5);
  EXPECT_EQ(sheet.model->values[0]->GetText(), "4.7k");
  EXPECT_EQ(Lines(shown.List()),
            (Names{"resistance\tResistance\t4.7k", "off\tDevice initially off\tx",
                   "ic\tInitial condition\t1m", "model\tModel name\t?"}));
  ClickLine(shown.List(), 2);
  EXPECT_TRUE(shown.Editor().SpecifiedCheck()->isChecked());
}

// The free-form properties of the digital models, on the record-set layer both programs use.
TEST_F(GutsPageOnFile, TheModelPropertiesSetReadsItsTableAndFindsAQuotedName) {
  common::CModelPropSet& props = *pdb->GetModelPropSet();
  EXPECT_EQ(props.GetDefaultSQL(), "[Model Properties]");
  EXPECT_EQ(props.GetDefaultType(), platform::db::OpenType::Dynaset);
  props.Open();
  // The second name contains a quote, which would end an SQL string early unless the condition
  // handles it. The plain row is there to show that the filter leaves other names out.
  for (const char* name : {"plain", "o'brien"}) {
    props.AddNew();
    props.m_ModelName = name;
    props.m_Name = "delay";
    props.m_Value = std::string(name) + " value";
    props.Update();
  }
  std::vector<std::string> columns;
  for (const auto& column : props.GetColumns()) columns.push_back(column.name);
  EXPECT_EQ(columns, (Names{"ID", "ModelName", "Name", "Value"}));
  // The filter takes effect when the set is opened, so the set is closed before the filter is
  // changed.
  props.Close();
  props.m_filter = platform::db::Condition::Eq("ModelName", "o'brien");
  props.Open();
  ASSERT_FALSE(props.IsEOF());
  EXPECT_EQ(props.m_Value, "o'brien value");
  // Being at the end after one step proves that exactly one row matched.
  props.MoveNext();
  EXPECT_TRUE(props.IsEOF());
  props.Close();
  // The set belongs to the parts file and outlives this test body's use of it, so the filter is
  // not left behind.
  props.m_filter = {};
}

// ---- Non-linear properties ------------------------------------------------------------------

class NonLinearPage : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::WidgetApp(); }
  // Reads a label, a line edit or a plain text edit by trying the types in turn. The last cast is
  // unchecked, so the id must belong to one of these three.
  static std::string Text(const CNonLinearPage& page, int id) {
    QWidget* control = page.Control(id);
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
    return static_cast<QPlainTextEdit*>(control)->toPlainText().toStdString();
  }
  // The cast is unchecked: the id must be that of a radio button.
  static bool Checked(const CNonLinearPage& page, int id) {
    return static_cast<QRadioButton*>(page.Control(id))->isChecked();
  }
};

// The caller owns the model; the tests give it to a TestSheet, which deletes it.
skemora::CPrimitiveBehaviorNL* NonLinearModel(int type) {
  auto* model = new skemora::CPrimitiveBehaviorNL;
  model->deviceType = type;
  return model;
}

// Each type sets the formula's left side, the example's variable and the table heading together:
// 60 defines V from the current i, while 61 defines Q from the voltage v. Type 59 has none of
// these texts, and they must be empty rather than left at some default.
TEST_F(NonLinearPage, TheTextsFollowTheDeviceType) {
  using N = NonLinearControls;
  struct Case {
    int type;
    const char *explanation, *label, *example, *heading;
  };
  for (const Case& c : std::vector<Case>{
           {60, "Resistance for non-linear resistor is defined as d(V)/dI", "V = ",
            "e.g. i^2, or 2 * sin(i)", "V  I"},
           {61, "Capacitance for non-linear capacitor is defined as d(Q)/dV", "Q = ",
            "e.g. v^2, or 2 * sin(v)", "Q  V"},
           {64, "Conductance for non-linear conductor is defined as d(I)/dV", "I = ",
            "e.g. v^2, or 2 * sin(v)", "I  V"},
           {62, "Inductance for non-linear inductor is defined as d(Flux)/dI", "Flux = ",
            "e.g. i^2, or 2 * sin(i)", "Flux  I"},
           {59, "", "", "", ""}}) {
    SCOPED_TRACE(c.type);
    TestSheet sheet;
    sheet.model = NonLinearModel(c.type);
    QWidget window;
    // The page is on the stack and also a child of the window. It is declared after the window, so
    // it is destroyed first and leaves the parent's child list; in the other order the window
    // would try to delete it.
    CNonLinearPage page(1, sheet, &window);
    window.show();
    EXPECT_EQ(Text(page, N::kExplanation), c.explanation);
    EXPECT_EQ(Text(page, N::kEquationLabel), c.label);
    EXPECT_EQ(Text(page, N::kExample), c.example);
    EXPECT_EQ(Text(page, N::kTableHeading), c.heading);
  }
}

TEST_F(NonLinearPage, TheModelsTableAndSwitchesAreShown) {
  using N = NonLinearControls;
  TestSheet sheet;
  auto* model = NonLinearModel(60);
  // Mode 1 selects the table and 0 the equation, yet the equation is shown either way.
  model->tableMode = 1;
  model->equation = "i^2";
  model->dataTable.above = 1.5;
  model->dataTable.below = -2;
  // The limit switches count downwards: 0 means the limit is used and ticks the button, 1 leaves
  // it clear. So Use Above is ticked here and Use Below is not.
  model->dataTable.useAbove = 0;
  model->dataTable.useBelow = 1;
  // Order 3 shows as piecewise linear. The two interpolation buttons reflect the model but are
  // disabled, so the user cannot change them.
  model->dataTable.order = 3;
  model->dataTable.dataText = "0 0\n1 1";
  model->dataTable.title = "R1_table";
  sheet.model = model;
  QWidget window;
  CNonLinearPage page(1, sheet, &window);
  window.show();
  // Limits are written with six decimals, so 1.5 appears as 1.500000.
  EXPECT_EQ(Text(page, N::kAbove), "1.500000");
  EXPECT_EQ(Text(page, N::kBelow), "-2.000000");
  EXPECT_TRUE(Checked(page, N::kUseAbove));
  EXPECT_FALSE(Checked(page, N::kUseBelow));
  EXPECT_TRUE(Checked(page, N::kUseTable));
  EXPECT_FALSE(Checked(page, N::kUseEquation));
  EXPECT_EQ(Text(page, N::kTableData), "0 0\n1 1");
  EXPECT_EQ(Text(page, N::kTableName), "R1_table");
  EXPECT_EQ(Text(page, N::kEquation), "i^2");
  EXPECT_TRUE(Checked(page, N::kPiecewiseLinear));
  EXPECT_FALSE(page.Control(N::kPiecewiseLinear)->isEnabled());
  EXPECT_FALSE(page.Control(N::kCubicSpline)->isEnabled());

  // What the sheet takes back: the switches as 0 and -1, the limits read as numbers.
  auto* useBelow = static_cast<QRadioButton*>(page.Control(N::kUseBelow));
  // The click is aimed at the button's circle near the left edge, since the empty part of a wide
  // radio button does not react.
  QTest::mouseClick(useBelow, Qt::LeftButton, {}, QPoint(6, useBelow->height() / 2));
  auto* above = static_cast<QLineEdit*>(page.Control(N::kAbove));
  // Text that is no number reads as 0, so the earlier limit of 1.5 is lost and not kept.
  above->setText("abc");
  page.ApplyTo(*model);
  // Ticking Use Below turns the stored 1 into 0, the value for a limit in use; Use Above was not
  // touched and stays 0.
  EXPECT_EQ(model->dataTable.useBelow, 0);
  EXPECT_EQ(model->dataTable.useAbove, 0);
  EXPECT_EQ(model->dataTable.above, 0.0);
  EXPECT_EQ(model->dataTable.below, -2.0);
  EXPECT_EQ(model->tableMode, 1);
}

// The opposite settings to the table test: mode 0 ticks the equation, order 0 the cubic spline,
// and a useAbove of 1 leaves Use Above clear.
TEST_F(NonLinearPage, AnEquationModelChecksUseEquationAndCubicSpline) {
  using N = NonLinearControls;
  TestSheet sheet;
  auto* model = NonLinearModel(61);
  model->tableMode = 0;
  model->dataTable.order = 0;
  model->dataTable.useAbove = 1;
  sheet.model = model;
  QWidget window;
  CNonLinearPage page(1, sheet, &window);
  window.show();
  EXPECT_TRUE(Checked(page, N::kUseEquation));
  EXPECT_TRUE(Checked(page, N::kCubicSpline));
  EXPECT_FALSE(Checked(page, N::kUseAbove));
}

}  // namespace
}  // namespace kettrin
