// The "Parameters" page hosted in a test window, offscreen, driven with QTest: its lines and
// details, typing, choosing, commits on leaving a field, "&Accept" and "Given", a definition
// change, and a model stored and restored through a copy of the starter parts database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "StarterDatabaseCopy.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/ParamSubParamEditPage.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/ParamListEditor.h"
#include "skemora/testing/ParamSubDefinitions.h"

namespace kettrin {
namespace {

using skemora::CParamSubBehavior;
using skemora::CParamSubModelType;
using skemora::CValue;
using skemora::paramsubtest::MakeDefinition;
using skemora::paramsubtest::Param;

// The sheet's part: it owns the behaviour and names the chosen definition.
class TestSheet : public ParamSubPageHost {
 public:
  CParamSubBehavior* Behavior() override { return behavior.get(); }
  // Takes ownership and deletes the behaviour held until then, so a pointer into the old one is
  // dead afterwards.
  void ReplaceBehavior(CParamSubBehavior* b) override { behavior.reset(b); }
  CParamSubModelType* ChosenDefinition() override { return chosen; }

  std::unique_ptr<CParamSubBehavior> behavior;
  // Not owned: a test that sets it keeps the definition alive while the page may ask for it.
  CParamSubModelType* chosen = nullptr;
};

// A: real, input; B: not settable (0x10000); C: flag, input.
CParamSubModelType* ThreeParameterDefinition() {
  CParamSubModelType* d = MakeDefinition(
      "rsw", ".subckt rsw a b\r\nR1 a b {A}\r\n.ends\r\n",
      {Param{"A", "1k", 0x2004, true, "resistance"}, Param{"B", "", 0x12004, false, "hidden"},
       Param{"C", "no", 0x2001, true, "switch"}});
  d->params[0]->units = "Ohm";
  return d;
}

// Holds a behaviour with three value slots and, after Open, the page over it. A test that needs an
// unusual starting value changes it before Open, because the page fills its list and details while
// opening.
class ParamSubPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs the application object before the first widget is built. The message list is shared
    // by the tests of the process, so it is emptied for each one.
    platform::testing::WidgetApp();
    platform::testing::Messages().Clear();
    sheet.behavior = std::make_unique<CParamSubBehavior>();
    sheet.behavior->SetDefinition(ThreeParameterDefinition());
    // Pins and values both follow from the definition, so it is set before either is built.
    sheet.behavior->RebuildPins();
    // A value at each definition's slot; the inputs' hold their defaults, not given.
    sheet.behavior->InitParameters();
  }
  // The page in a window of its own, shown and active.
  CParamSubParamEditPage& Open(int mode = CParamSubParamEditPage::kNewMode) {
    // The window owns the page, the layout and the sink through Qt's parent links; page and sink
    // are plain pointers that live as long as it does.
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    page = new CParamSubParamEditPage(sheet, mode, window.get());
    layout->addWidget(page);
    // A focusable field outside the page. Moving the focus here makes the page's field lose it,
    // which is what triggers a commit.
    sink = new QLineEdit(window.get());
    sink->setObjectName("sink");
    layout->addWidget(sink);
    window->show();
    window->activateWindow();
    // Focus changes are delivered to an active window, so the typing and leaving tests depend on
    // this wait. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return *page;
  }
  // Finds a child of the page by its object name, a number written as text. A missing control is
  // reported here with its id, but null is still returned, so callers pass names the page is known
  // to have.
  template <class W>
  W* Control(const char* id) {
    W* w = page->findChild<W*>(QString::fromLatin1(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
  }
  QListWidget* List() { return Control<QListWidget>("1000"); }
  QLineEdit* Edit() { return Control<QLineEdit>("1012"); }
  QComboBox* Box() { return Control<QComboBox>("1118"); }
  QCheckBox* Given() { return Control<QCheckBox>("1116"); }
  std::string Label(const char* id) { return Control<QLabel>(id)->text().toStdString(); }
  std::string Line(int n) { return List()->item(n)->text().toStdString(); }
  // The value at a definition's slot: A 0, B 1, C 2.
  CValue& Value(int slot) { return *sheet.behavior->values[static_cast<std::size_t>(slot)]; }
  // A click on the list line, as the user selects it.
  void ClickLine(int n) {
    // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to
    // the list widget around it.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                      List()->visualItemRect(List()->item(n)).center());
  }
  // The focus leaves the value field for another control.
  void Leave() { sink->setFocus(Qt::MouseFocusReason); }

  // Declared before the window so that it is destroyed after it: the page holds a reference to
  // this sheet.
  TestSheet sheet;
  std::unique_ptr<QWidget> window;
  CParamSubParamEditPage* page = nullptr;
  QLineEdit* sink = nullptr;
};

TEST_F(ParamSubPageTest, OpeningListsTheSettableParametersAndShowsTheFirst) {
  Open();
  ASSERT_EQ(List()->count(), 2);
  // The columns are name, description and actual value, parted by tabs. "x" stands for a value
  // that is not given, even though its default "1k" is already in the field.
  EXPECT_EQ(Line(0), "A\tresistance\tx");
  EXPECT_EQ(Line(1), "C\tswitch\tx");
  EXPECT_EQ(List()->currentRow(), 0);
  EXPECT_EQ(Label("1001"), "A");
  EXPECT_EQ(Label("1041"), "Ohm");
  EXPECT_EQ(Label("1044"), "1k");
  EXPECT_EQ(Label("1002"), "resistance");
  EXPECT_EQ(Label("1043"), "x");
  EXPECT_TRUE(Edit()->isVisible());
  EXPECT_FALSE(Box()->isVisible());
  EXPECT_FALSE(Given()->isChecked());
  EXPECT_FALSE(Control<QCheckBox>("1117")->isVisible());
  EXPECT_FALSE(Control<QCheckBox>("1117")->isEnabled());
  EXPECT_FALSE(Control<QLabel>("1180")->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), Edit());
  // The whole text is selected on opening, so the first key typed replaces the default instead of
  // extending it.
  EXPECT_EQ(Edit()->selectedText(), "1k");
  EXPECT_FALSE(page->IsModified());
  // The tab stops lie at 75 and 200 dialog units of the list's font.
  const std::vector<int> stops = skemora::TabStopPixels(*List(), {75, 200});
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_GT(stops[1], stops[0]);
}

TEST_F(ParamSubPageTest, TypingGivesTheValueAndLeavingCommitsIt) {
  Open();
  // Replaces the selected "1k". The given mark and the actual value follow each key at once:
  // "15E-1K" is 15 times 0.1 times 1000, the 1500 read back after the commit.
  QTest::keyClicks(Edit(), "1.5k");
  EXPECT_TRUE(Given()->isChecked());
  EXPECT_TRUE(Value(0).IsGiven());
  EXPECT_EQ(Label("1043"), "15E-1K");
  EXPECT_TRUE(page->IsModified());
  // Nothing is written into the value until the field is left.
  EXPECT_EQ(Value(0).GetText(), "1k");
  Leave();
  EXPECT_EQ(Line(0), "A\tresistance\t1.5k");
  EXPECT_EQ(Value(0).GetText(), "1.5k");
  EXPECT_TRUE(Value(0).IsGiven());
  EXPECT_DOUBLE_EQ(Value(0).GetDouble(), 1500.0);
}

// What the user types shows under "Actual Value" as the number is read: its digits, its power
// of ten and its scale; a mil keeps its fraction (1mil is 25.4e-6, not 25e-6).
TEST_F(ParamSubPageTest, TheActualValueShowsTheNumberAsItIsRead) {
  Open();
  const std::pair<const char*, const char*> cases[] = {
      {"1", "1"},         {"2.5n", "25E-1N"},   {"1k", "1K"},       {"47u", "47U"},
      {"0", "0"},         {"-2.5n", "-25E-1N"}, {"1e-15", "1E-15"}, {"1e12", "1E12"},
      {"1mil", "254E-7"}, {"2mil", "508E-7"}};
  // The cases run in one visit to the field with no commit between them, so the last, "2mil", is
  // the one that Leave writes.
  for (const auto& [typed, shown] : cases) {
    // After the first case nothing is selected any more; without this, "2.5n" would be appended to
    // "1" and read as "12.5n".
    Edit()->clear();
    QTest::keyClicks(Edit(), typed);
    EXPECT_EQ(Label("1043"), shown) << typed;
  }
  Leave();
  EXPECT_EQ(Line(0), "A\tresistance\t2mil");
  // 2 mil is 2 times 25.4e-6. A fraction lost on the way would give 50e-6, off by 0.8e-6 and far
  // outside the tolerance.
  EXPECT_NEAR(Value(0).GetDouble(), 50.8e-6, 1e-12);
}

TEST_F(ParamSubPageTest, AFlagIsChosenInTheBoxAndAcceptMovesOnToTheFirstLine) {
  Open();
  ClickLine(1);
  EXPECT_EQ(page->CurrentIndex(), 1);
  EXPECT_TRUE(Box()->isVisible());
  EXPECT_FALSE(Edit()->isVisible());
  EXPECT_EQ(Box()->currentText(), "no");
  EXPECT_EQ(Label("1043"), "x");
  EXPECT_EQ(Label("1001"), "C");
  EXPECT_EQ(QApplication::focusWidget(), Box());

  // Puts the box on entry 0 while its text reads "no" again, so that one Down key lands on entry
  // 1, "True". The key counts as a user's choice, for which the box emits its activated signal;
  // setCurrentIndex alone does not.
  Box()->setCurrentIndex(0);
  Box()->setEditText("no");
  QTest::keyClick(Box(), Qt::Key_Down);  // "True"
  EXPECT_EQ(Box()->currentText(), "True");
  EXPECT_TRUE(Given()->isChecked());
  EXPECT_EQ(Label("1043"), "True");
  QTest::mouseClick(Control<QPushButton>("1"), Qt::LeftButton);
  EXPECT_EQ(Line(1), "C\tswitch\tTrue");
  EXPECT_TRUE(Value(2).IsGiven());
  EXPECT_EQ(List()->currentRow(), 0);
  EXPECT_EQ(page->CurrentIndex(), 0);
  EXPECT_EQ(Label("1001"), "A");
  EXPECT_EQ(QApplication::focusWidget(), Edit());
}

TEST_F(ParamSubPageTest, AFlagGivenAsYesShowsTrueAndUnspecifiedIsNoValue) {
  // Set before Open, so the page meets a stored "Yes". It is shown as the flag it reads as,
  // "TRUE", while an entry picked in the box shows its own spelling, "True".
  Value(2).SetRawText("Yes");
  Value(2).SetGiven(true);
  Open();
  ClickLine(1);
  EXPECT_EQ(Label("1043"), "TRUE");
  EXPECT_TRUE(Given()->isChecked());

  // From entry 1 a single Up key reaches entry 0, "Unspecified", which takes the given mark away
  // on commit instead of storing a text.
  Box()->setCurrentIndex(1);
  QTest::keyClick(Box(), Qt::Key_Up);  // "Unspecified"
  EXPECT_EQ(Box()->currentText(), "Unspecified");
  Leave();
  EXPECT_EQ(Line(1), "C\tswitch\tx");
  EXPECT_FALSE(Value(2).IsGiven());
}

TEST_F(ParamSubPageTest, EnterAcceptsOnceAndTheFocusLossThatFollowsChangesNothing) {
  Open();
  Edit()->selectAll();
  QTest::keyClicks(Edit(), "2k");
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(Line(0), "A\tresistance\t2k");
  EXPECT_EQ(Value(0).GetText(), "2k");
  EXPECT_EQ(List()->currentRow(), 1);
  EXPECT_EQ(QApplication::focusWidget(), Box());
  EXPECT_EQ(Value(2).GetText(), "no");
  EXPECT_FALSE(Value(2).IsGiven());
  EXPECT_EQ(Value(1).GetText(), "");
  EXPECT_EQ(Line(1), "C\tswitch\tx");
  EXPECT_TRUE(window->isVisible());

  // The skip covered only that move: a value typed on line 1 is committed when left.
  Box()->lineEdit()->selectAll();
  QTest::keyClicks(Box(), "False");
  Leave();
  EXPECT_EQ(Value(2).GetText(), "False");
  EXPECT_TRUE(Value(2).IsGiven());
  // "False" is a given value that happens to be false, unlike a flag that was never given.
  EXPECT_FALSE(Value(2).GetFlag());
  EXPECT_EQ(Line(1), "C\tswitch\tFalse");
}

TEST_F(ParamSubPageTest, GivenClickedBeforeLeavingTheField) {
  // An empty text typed into ends given, whatever "Given" says.
  Value(0).SetRawText("");
  Open();
  QTest::keyClicks(Edit(), "5");
  EXPECT_TRUE(Given()->isChecked());
  // The check box leaves the focus in the text field, so this click commits nothing; the commit
  // comes with Leave and ticks "Given" again, as the value was empty before.
  QTest::mouseClick(Given(), Qt::LeftButton);
  EXPECT_FALSE(Given()->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), Edit());
  Leave();
  EXPECT_TRUE(Value(0).IsGiven());
  EXPECT_TRUE(Given()->isChecked());
  EXPECT_EQ(Line(0), "A\tresistance\t5");

  // A given value's "Given" unticked: not given once the field is left.
  Edit()->setFocus();
  // The value now holds "5", so unticking takes effect at once and the commit on leaving keeps it.
  QTest::mouseClick(Given(), Qt::LeftButton);
  EXPECT_FALSE(Value(0).IsGiven());
  Leave();
  EXPECT_FALSE(Value(0).IsGiven());
  EXPECT_EQ(Line(0), "A\tresistance\tx");
}

TEST_F(ParamSubPageTest, ALineWithoutItsValueShowsAQuestionMarkAndKeepsTheDetails) {
  // The vector holds owning raw pointers, so the entry is deleted before it is dropped. The
  // definition still has three parameters, which leaves C with a list line but no slot.
  delete sheet.behavior->values.back();
  sheet.behavior->values.pop_back();
  Open();
  EXPECT_EQ(Line(1), "C\tswitch\t?");
  // With no value to show for C, the details stay on A although the click was on C's line; what is
  // typed next must therefore not reach A's value.
  ClickLine(1);
  EXPECT_EQ(Label("1001"), "A");
  EXPECT_EQ(Label("1002"), "resistance");
  // Typing now marks no value.
  QTest::keyClicks(Edit(), "9");
  EXPECT_FALSE(Value(0).IsGiven());
  Leave();
  EXPECT_EQ(Value(0).GetText(), "1k");
  EXPECT_EQ(Line(1), "C\tswitch\t?");
  ASSERT_EQ(sheet.behavior->values.size(), 2u);
}

TEST_F(ParamSubPageTest, ChangingTheDefinition) {
  Open();
  CParamSubBehavior* before = sheet.behavior.get();
  // Choosing the definition already in use must keep the same behaviour object, and with it the
  // values entered.
  sheet.chosen = before->GetDefinition();
  page->ChangeDefinition();
  EXPECT_EQ(sheet.behavior.get(), before);
  EXPECT_EQ(List()->count(), 2);

  std::unique_ptr<CParamSubModelType> lp2(MakeDefinition(
      "lp2", ".subckt lp2 a b\nR1 a b {r}\nC1 b 0 {c}\n.ends\n",
      {Param{"r", "1k", 0x2004, true, "resistance"}, Param{"c", "1n", 0x2004, true, "capacity"}}));
  // The test's own reference, dropped by Release at the end. The unique_ptr deletes the definition
  // if an ASSERT returns early, and gives it up before that Release.
  lp2->Retain();
  sheet.chosen = lp2.get();
  page->ChangeDefinition();
  ASSERT_NE(sheet.behavior.get(), nullptr);
  // Taken after the change, because the earlier behaviour was deleted by ReplaceBehavior and
  // "before" no longer points to anything.
  CParamSubBehavior& fresh = *sheet.behavior;
  ASSERT_NE(fresh.GetDefinition(), nullptr);
  // The new behaviour works on a definition object of its own with the same name, not on the
  // chosen one.
  EXPECT_NE(fresh.GetDefinition(), lp2.get());
  EXPECT_EQ(fresh.GetDefinition()->name, "lp2");
  ASSERT_EQ(fresh.pins.GetSize(), 2);
  EXPECT_EQ(fresh.pins[0]->name, "a");
  EXPECT_EQ(fresh.pins[1]->name, "b");
  ASSERT_EQ(fresh.values.size(), 2u);
  for (CValue* v : fresh.values) EXPECT_FALSE(v->IsGiven());
  ASSERT_EQ(List()->count(), 2);
  EXPECT_EQ(Line(0), "r\tresistance\tx");
  EXPECT_EQ(Line(1), "c\tcapacity\tx");
  EXPECT_EQ(page->OwnerID(), -1);
  EXPECT_EQ(Label("1001"), "r");
  (void)lp2.release()->Release();
}

// ------------------------------------------------------------------ through the store

class ParamSubPageStoreTest : public testing::StarterDatabaseCopy {};

TEST_F(ParamSubPageStoreTest, AnEditedCloneOfAStoredModelStoresBothValues) {
  platform::testing::WidgetApp();
  {
    std::unique_ptr<CParamSubBehavior> lp1(skemora::paramsubtest::MakeBehavior(
        MakeDefinition("LPDEF", ".subckt lpdef in out\nR1 in out {r}\nC1 out 0 {c}\n.ends\n",
                       {Param{"r", "1k", 0x2004, true, "resistance"},
                        Param{"c", "1n", 0x2004, true, "capacity"}}),
        "LP1"));
    lp1->RebuildPins();
    lp1->SetParamText("r", "2k");
    lp1->FindParamValue("r")->SetGiven(true);
    lp1->FindParamValue("c")->SetGiven(false);
    // The first store of the model; the block then destroys it, so what follows comes from the
    // database alone.
    ASSERT_TRUE(lp1->StoreDB(2));
  }
  // Sql ends each row with a line break. stoll stops at it, and throws if no row was found.
  const std::string id = Sql("SELECT id FROM SimModels WHERE Name = 'LP1';");
  std::unique_ptr<skemora::CBehavior> stored(CreateBehaviorByID(std::stoll(id)));
  // Covers both a failed restore and a model of another class, since dynamic_cast gives null for
  // either; the static_cast below relies on it.
  ASSERT_NE(dynamic_cast<CParamSubBehavior*>(stored.get()), nullptr);

  TestSheet sheet;
  sheet.behavior.reset(static_cast<CParamSubBehavior*>(stored->CloneForLibrary()));
  sheet.chosen = sheet.behavior->GetDefinition();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* page = new CParamSubParamEditPage(sheet, CParamSubParamEditPage::kEditMode, &window);
  layout->addWidget(page);
  auto* sink = new QLineEdit(&window);
  layout->addWidget(sink);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(page->OwnerID(), sheet.behavior->primRecordID);
  auto* list = page->findChild<QListWidget*>("1000");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text().toStdString(), "r\tresistance\t2k");
  EXPECT_EQ(list->item(1)->text().toStdString(), "c\tcapacity\tx");

  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  auto* edit = page->findChild<QLineEdit*>("1012");
  edit->selectAll();
  QTest::keyClicks(edit, "4.7n");
  // Leaving the field commits "4.7n" into the clone; the store below writes the clone's values,
  // not the field's text.
  sink->setFocus();
  EXPECT_EQ(list->item(1)->text().toStdString(), "c\tcapacity\t4.7n");

  ASSERT_TRUE(sheet.behavior->StoreDB(1)) << ::testing::PrintToString(platform::testing::Messages().Texts());
  const std::string guts = std::to_string(sheet.behavior->primRecordID);
  EXPECT_EQ(Sql("SELECT stringVal FROM ParamValues2 WHERE modelClass = 10 AND ownerID = " + guts +
                " ORDER BY arrayIndex;"),
            "2k\n4.7n\n");

  // Reopened over a copy that lacks value 1 and holds an unstored value 0: the stored row
  // fills the missing entry only.
  TestSheet again;
  again.behavior.reset(static_cast<CParamSubBehavior*>(sheet.behavior->CloneForLibrary()));
  delete again.behavior->values[1];
  // Set to null after the delete so that the entry is not freed twice. The slot itself stays,
  // unlike a shortened vector, and can be filled again.
  again.behavior->values[1] = nullptr;
  again.behavior->values[0]->SetText("9k");
  // Never shown: building the page is enough to fetch the missing value. Value 0 keeps its "9k"
  // although the database has "2k".
  CParamSubParamEditPage reopened(again, CParamSubParamEditPage::kEditMode);
  auto* lines = reopened.findChild<QListWidget*>("1000");
  ASSERT_EQ(lines->count(), 2);
  EXPECT_EQ(lines->item(0)->text().toStdString(), "r\tresistance\t9k");
  EXPECT_EQ(lines->item(1)->text().toStdString(), "c\tcapacity\t4.7n");
  ASSERT_NE(again.behavior->values[1], nullptr);
  EXPECT_TRUE(again.behavior->values[1]->IsGiven());
  EXPECT_DOUBLE_EQ(again.behavior->values[1]->GetDouble(), 4.7e-9);
}

}  // namespace
}  // namespace kettrin
