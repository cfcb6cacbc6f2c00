// "MOSFET properties" driven as a user would over MOSFETs M1 and M2 on the model "NCH", run by
// the MOSFET's editor.
#include "skemora/MosfetSheet.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPackagePin.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelButtons.h"
#include "PrimitivePartSupport.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Two MOSFET behaviours point at one model object, so a test can change the model through M1's
// editor and look for the effect on M2. Tests drive it through Edit and then check the document,
// the behaviours and the recorded events once the sheet has gone.
class Mosfets {
 public:
  Mosfets() {
    doc.m_pControl = &events;
    auto* type = new CPrimitiveModelType;
    type->name = "NMOS";
    type->identifiers = {"nmos"};
    primitivetest::AddProcessParams(*type, {{"vto"}, {"kp"}});
    doc.AddModelType(type);
    model = new CPrimitiveModel;
    model->SetTitle("NCH");
    model->SetModelType(type);
    // The type has its parameters and the model has its type by now; the two lines below need
    // value 0 to exist. It is set to "0.7" and marked as given, the text that a cancelled edit has
    // to bring back.
    model->RebuildValues();
    model->GetValue(0)->SetText("0.7");
    model->GetValue(0)->SetGiven(true);
    CCktDoc::AddToSharedList(doc.m_processModels, model);
    m1 = Add("M1");
    m2 = Add("M2");
  }

  CMOSBehavior* Add(const std::string& name) {
    // Both parts receive the same model pointer, not a copy each; the sharing tests depend on
    // that.
    return primitivetest::AddModelPart<CMOSBehavior>(doc, 27, name, {"d", "g", "s", "b"}, model);
  }

  // M1's editor with the real sheet, acting as told once it shows.
  void Edit(std::function<void(CMOSSheet&)> act) {
    // The action is queued first because EditProperties returns only when the sheet has closed.
    // The action therefore has to close the sheet itself, with OK, Cancel or the close box. The
    // cast is unchecked and holds because this editor opens a CMOSSheet.
    WhenShown([act](QDialog& d) { act(static_cast<CMOSSheet&>(d)); });
    m1->EditProperties(&doc, m1->part, nullptr);
  }

  // Declared ahead of doc, so it is destroyed after it: doc keeps a pointer to this recorder for
  // its whole life.
  testing::RecordingControlEvents events;
  CCktDoc doc;
  CPrimitiveModel* model = nullptr;
  CMOSBehavior* m1 = nullptr;
  CMOSBehavior* m2 = nullptr;
};

// The row of the list whose line starts with the keyword.
int RowOf(ParamListEditor* editor, const char* keyword) {
  // A row's text is columns split by tabs. Matching the keyword together with its tab keeps "w"
  // from finding a longer keyword that merely starts with w. No match gives -1.
  for (int row = 0; row < editor->List()->count(); ++row)
    if (editor->List()->item(row)->text().startsWith(QString(keyword) + "\t")) return row;
  return -1;
}

// The behaviour's value in the list row of the keyword.
std::string TextOf(CPrimitiveBehavior* b, const char* keyword) {
  // rfind with position 0 tests only the start of the text, so this is the same prefix match as
  // RowOf, made on the behaviour's own rows. A missing keyword gives "(none)", which a test can
  // tell from a real value.
  for (int row = 0; row < b->GetParamListCount(); ++row)
    if (b->GetParamListText(row).rfind(std::string(keyword) + "\t", 0) == 0)
      return b->GetParamListEntry(row)->GetText();
  return "(none)";
}

void Press(QDialog& d, QDialogButtonBox::StandardButton which) {
  static_cast<CMOSSheet&>(d).Buttons()->button(which)->click();
}

class MosfetSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    Messages().Clear();
    // The behaviour's request for a MOSFET dialog is answered by the real sheet here, where a test
    // could otherwise script the reply.
    dialogs.mosfet = [](MosfetEdit& e) { return RunMosfetSheet(e, nullptr); };
    // The copy is still made; the hook only notes first that it was asked for, so the log shows
    // its place among the other steps.
    Behaviors().makeModelUnique = [this](CPrimitiveBehavior& b) {
      log.push_back("unique");
      return b.MakeModelUnique();
    };
  }
  // The hook captured this fixture, so it must be gone before the fixture is.
  void TearDown() override { Behaviors().makeModelUnique = nullptr; }
  testing::ScriptedPrimitiveDialogs dialogs;
  std::vector<std::string> log;
};

TEST_F(MosfetSheetTest, OpensOnTheInstancePageAndOkTakesWWithoutTrailingBlanks) {
  Mosfets c;
  const std::string before = TextOf(c.m1, "w");
  ASSERT_NE(before, "(none)");
  // Cancel, then the window's close box: W as it was.
  for (const bool closeBox : {false, true}) {
    c.Edit([closeBox](CMOSSheet& sheet) {
      EXPECT_EQ(sheet.windowTitle(), "MOSFET properties");
      ASSERT_EQ(sheet.Pages()->count(), 2);
      EXPECT_EQ(sheet.Pages()->tabText(0), "Instance properties");
      EXPECT_EQ(sheet.Pages()->tabText(1), "Shared Properties");
      EXPECT_EQ(sheet.Pages()->currentIndex(), 0);
      EXPECT_EQ(sheet.InstancePage()->PartTitleEdit()->text(), "M1");
      ParamListEditor* editor = sheet.InstancePage()->Editor();
      editor->List()->setCurrentRow(RowOf(editor, "w"));
      editor->ValueEdit()->selectAll();
      QTest::keyClicks(editor->ValueEdit(), "9u");
      // The value is committed before the sheet is cancelled, so Cancel has to undo a change
      // already made and not just drop typed text.
      editor->Commit();
      if (closeBox)
        sheet.close();
      else
        Press(sheet, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(TextOf(c.m1, "w"), before) << closeBox;
  }
  c.Edit([](CMOSSheet& sheet) {
    ParamListEditor* editor = sheet.InstancePage()->Editor();
    editor->List()->setCurrentRow(RowOf(editor, "w"));
    editor->ValueEdit()->selectAll();
    // No Commit here: OK itself has to take the text still in the field. "2u" with two blanks
    // behind it arrives as "2u".
    QTest::keyClicks(editor->ValueEdit(), "2u  ");
    Press(sheet, QDialogButtonBox::Ok);
  });
  EXPECT_EQ(TextOf(c.m1, "w"), "2u");
  EXPECT_NE(TextOf(c.m2, "w"), "2u");
  EXPECT_TRUE(c.doc.IsModified());
  // The recorder has run since the fixture was built, so a single entry also shows that the two
  // cancelled passes reported nothing.
  EXPECT_EQ(c.events.sourceChanges, std::vector<std::string>{"M1"});
}

TEST_F(MosfetSheetTest, AModelParameterChangesEveryMosfetAtOnceAndCancelRestoresIt) {
  Mosfets c;
  c.Edit([&c](CMOSSheet& sheet) {
    sheet.Pages()->setCurrentIndex(1);
    EXPECT_TRUE(sheet.SharedPage()->SharedLabel()->isVisible());
    EXPECT_EQ(sheet.SharedPage()->ModelNameLabel()->text(), "NCH");
    ParamListEditor* editor = sheet.SharedPage()->Editor();
    editor->List()->setCurrentRow(0);
    editor->ValueEdit()->selectAll();
    QTest::keyClicks(editor->ValueEdit(), "1.2");
    editor->Commit();
    // Read while the sheet is still open: M2 sees "1.2" before any OK, because the edit goes
    // straight into the shared model.
    EXPECT_EQ(c.m2->GetProcessModel()->GetValue(0)->GetText(), "1.2") << "at once";
    Press(sheet, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(c.model->GetValue(0)->GetText(), "0.7");
  // The same model object is still in use, so Cancel put the text back in place and did not swap
  // in a saved copy.
  EXPECT_EQ(c.m2->GetProcessModel(), c.model);
}

TEST_F(MosfetSheetTest, OneMosfetIsAlreadyUniqueAndItsSharedLabelHidden) {
  Mosfets c;
  // With M2 detached, M1 is the model's one remaining user.
  c.m2->SetProcessModel(nullptr);
  c.Edit([](CMOSSheet& sheet) {
    sheet.Pages()->setCurrentIndex(1);
    // A widget on a hidden page also reports itself as not visible, so the page is checked first
    // to give the next line its meaning.
    EXPECT_TRUE(sheet.SharedPage()->isVisible());
    EXPECT_FALSE(sheet.SharedPage()->SharedLabel()->isVisible());
    sheet.SharedPage()->MakeUniqueButton()->click();
    EXPECT_TRUE(sheet.isVisible());
    Press(sheet, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kAlreadyUnique});
}

TEST_F(MosfetSheetTest, YesToEitherQuestionClosesWithOkAndTheChoiceRunsBeforeTheUniqueCopy) {
  Mosfets c;
  testing::ScriptedModelDialogs names;
  names.names = {std::string("NOWN")};
  dialogs.selectModel = [this](int, const std::string&, CCktDoc*) {
    log.push_back("select");
    // An empty answer means no model was picked, so M1 is still on "NCH" when the unique copy is
    // made.
    return std::optional<CPrimitiveModel*>();
  };
  Messages().Script({Answer::Yes, Answer::Yes});
  c.Edit([](CMOSSheet& sheet) {
    sheet.SharedPage()->SelectModelButton()->click();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    // Clicked on a sheet that the first Yes has already closed. This puts both choices on record
    // in one run, so that their order can be seen in the log.
    sheet.SharedPage()->MakeUniqueButton()->click();
  });
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{kCloseToSelectModel, kCloseToMakeUnique}));
  EXPECT_EQ(log, (std::vector<std::string>{"select", "unique"}));
  ASSERT_NE(c.m1->GetProcessModel(), nullptr);
  EXPECT_EQ(c.m1->GetProcessModel()->GetTitle(), "NOWN");
  EXPECT_EQ(c.m2->GetProcessModel(), c.model);
}

TEST_F(MosfetSheetTest, AOneSectionMosfetRenamedToATakenPackageTitleKeepsItsOwn) {
  Mosfets c;
  CPart* part = c.m1->part;
  auto* own = new CPartPackage(*part, &c.doc);
  // The case is for a package with fewer than two sections, so the test stops here if the package
  // does not qualify.
  ASSERT_LT(own->GetGroupCount(""), 2);
  own->SetTitle("M1");
  part->m_partPackage = own;
  CCktDoc::AddToSharedList(c.doc.partPackages, own);
  auto* other = new CPartPackage;
  other->SetTitle("M5");
  CCktDoc::AddToSharedList(c.doc.partPackages, other);
  c.Edit([](CMOSSheet& sheet) {
    sheet.InstancePage()->PartTitleEdit()->setText("M5");
    Press(sheet, QDialogButtonBox::Ok);
  });
  // The part takes the new name while its package keeps the old title, since "M5" belongs to the
  // other package.
  EXPECT_EQ(part->GetRefName(), "M5");
  EXPECT_EQ(own->GetTitle(), "M1");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Device instance name (not to be confused with the part "
                                     "instance name) is already in use.  It will not be "
                                     "changed from its previous value."});
  // Detached before the fixture goes, so that the part is torn down without a pointer to this
  // package.
  part->m_partPackage = nullptr;
}

}  // namespace
}  // namespace skemora
