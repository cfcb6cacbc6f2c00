// "Select Process Model" over a real parts file and a document's own models.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

#include "ModelDialogsFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ProcessModelDialogs.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;

// Checks the model selection dialog, both built directly and run through RunSelectProcessModel,
// against database rows and the document's own models. ModelRows supplies three diodes of class 6
// and one bipolar row of class 26, and Local adds models to the document; a test calls them before
// it opens a dialog, which lists what it finds then. The tests cover filtering, the preview,
// refusal of a model and the reference count of the model handed over. A model returned by
// RunSelectProcessModel carries one reference for the caller, which the test releases.
std::vector<std::string> ProcessEntries(const QListWidget* list) {
  std::vector<std::string> out;
  for (int k = 0; k < list->count(); ++k) out.push_back(list->item(k)->text().toStdString());
  return out;
}

class SelectProcessModel : public testing::ModelDialogsTest {};

// The name argument decides the opening side: empty opens the database list with its first row
// selected, and "dlocal" opens the document's list with nothing selected.
TEST_F(SelectProcessModel, OpensOnTheDatabaseWithoutANameAndOnTheDocumentWithOne) {
  ModelRows();
  Local("dlocal", 6);
  Local("qlocal", 26);
  {
    CTechModelSelectDlg dlg(6, "", &doc);
    EXPECT_EQ(dlg.windowTitle(), "Select Process Model");
    EXPECT_TRUE(dlg.DatabaseButton()->isChecked());
    // QBJT has class 26 and the dialog was opened for 6, so it is not listed; the local models do
    // not appear on this side either.
    EXPECT_EQ(ProcessEntries(dlg.ModelList()),
              (std::vector<std::string>{"DMOD", "D1N4148", "DZ5V1"}));
    EXPECT_EQ(dlg.ModelList()->currentRow(), 0);
    EXPECT_EQ(dlg.PreviewName()->text(), "DMOD");
    EXPECT_EQ(dlg.PreviewDescription()->toPlainText(), "Default diode");
    EXPECT_TRUE(dlg.PreviewContent()->toPlainText().startsWith(".model DMOD D"))
        << dlg.PreviewContent()->toPlainText().toStdString();
    EXPECT_TRUE(dlg.PreviewContent()->toPlainText().contains("is = 1e-14"))
        << dlg.PreviewContent()->toPlainText().toStdString();
    EXPECT_FALSE(dlg.ManufacturerBox()->isEnabled());
    EXPECT_EQ(dlg.ManufacturerBox()->count(), 0);
  }
  CTechModelSelectDlg dlg(6, "dlocal", &doc);
  EXPECT_TRUE(dlg.LocalButton()->isChecked());
  // "qlocal" is left out because its device type is 26.
  EXPECT_EQ(ProcessEntries(dlg.ModelList()), std::vector<std::string>{"dlocal"});
  EXPECT_EQ(dlg.ModelList()->selectedItems().size(), 0);
  EXPECT_EQ(dlg.PreviewName()->text(), "");
  EXPECT_EQ(dlg.PreviewContent()->toPlainText(), "");
  EXPECT_TRUE(Messages().messages.empty());
}

// Class code -1 lists every class, and "Unspecified" in either case means no name filter. Name and
// keyword ignore case: "d1n" finds D1N4148, and "brien" finds DZ5V1 by its description "O'Brien
// zener". "Q" with code 6 gives nothing, as QBJT is of another class. A quote is matched as text,
// so the last case looks for a name like that and finds none.
TEST_F(SelectProcessModel, TheFiltersListTheRowsTheyMatch) {
  ModelRows();
  struct Case {
    const char* name;
    const char* keyword;
    int code;
    std::vector<std::string> rows;
  };
  const std::vector<std::string> diodes{"DMOD", "D1N4148", "DZ5V1"};
  const Case cases[] = {
      {"", "", 6, diodes},
      {"Unspecified", "", 6, diodes},
      {"unspecified", "", 6, diodes},
      {"D1N", "", 6, {"D1N4148"}},
      {"d1n", "", 6, {"D1N4148"}},
      {"", "brien", 6, {"DZ5V1"}},
      {"", "o'brien", 6, {"DZ5V1"}},
      {"", "o'", 6, {"DZ5V1"}},
      {"", "", -1, {"DMOD", "D1N4148", "DZ5V1", "QBJT"}},
      {"Q", "", 6, {}},
      {"' OR 1=1 --", "", -1, {}},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so no filter text carries over from the one before.
    CTechModelSelectDlg dlg(c.code, "", &doc);
    dlg.NameFilter()->setText(c.name);
    dlg.KeywordFilter()->setText(c.keyword);
    dlg.ApplyFilterButton()->click();
    EXPECT_EQ(ProcessEntries(dlg.ModelList()), c.rows)
        << c.name << "|" << c.keyword << "|" << c.code;
  }
}

// A typed "*", "?", "_" or "%" is a character of the name, not a wildcard.
TEST_F(SelectProcessModel, TypedWildcardsAreLiteralCharacters) {
  ModelRows();
  // All five names start with "a", so if "*" worked as a wildcard "a*" would list every one of
  // them instead of just "a*1".
  for (const char* name : {"a*1", "ab", "a_b", "axb", "a%c"})
    Sql(std::string("INSERT INTO SpiceModel (modelName, deviceClassID, modelClassID) VALUES ('") +
        name + "', 6, 2);");
  struct Case {
    const char* name;
    const char* keyword;
    std::vector<std::string> rows;
  };
  // "n*z" would fit "O'Brien zener" if the star stood for any text; read literally it fits
  // nothing, while "N Z" matches across the space. "a?" is empty because no name has a question
  // mark.
  const Case cases[] = {
      {"a*", "", {"a*1"}},
      {"a_", "", {"a_b"}},
      {"a%", "", {"a%c"}},
      {"a?", "", {}},
      {"", "n*z", {}},
      {"", "N Z", {"DZ5V1"}},
  };
  for (const Case& c : cases) {
    CTechModelSelectDlg dlg(6, "", &doc);
    dlg.NameFilter()->setText(c.name);
    dlg.KeywordFilter()->setText(c.keyword);
    dlg.ApplyFilterButton()->click();
    EXPECT_EQ(ProcessEntries(dlg.ModelList()), c.rows) << c.name << "|" << c.keyword;
  }
}

TEST_F(SelectProcessModel, ARowGoneSinceTheListingIsReportedAndThePreviewKept) {
  ModelRows();
  CTechModelSelectDlg dlg(6, "", &doc);
  // Deleted after the dialog has listed its rows, so D1N4148 is still row 1 in the list but can no
  // longer be loaded.
  Sql("DELETE FROM SpiceModel WHERE modelName = 'D1N4148';");
  dlg.ModelList()->setCurrentRow(1);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Attempt to restore process model D1N4148 failed."});
  // The failed load leaves the preview on DMOD, the row selected at opening, although the current
  // row has moved.
  EXPECT_EQ(dlg.PreviewName()->text(), "DMOD");
  EXPECT_EQ(dlg.PreviewDescription()->toPlainText(), "Default diode");
}

TEST_F(SelectProcessModel, SelectHandsOverANewModelOfTheDocumentHeldOnceForTheCaller) {
  ModelRows();
  // The button and the double click must give the same result, so both go through the same checks
  // below.
  for (bool doubleClick : {false, true}) {
    WhenShown([&](QDialog& d) {
      auto& dlg = static_cast<CTechModelSelectDlg&>(d);
      dlg.ModelList()->setCurrentRow(1);
      if (doubleClick) {
        QListWidget* list = dlg.ModelList();
        const QPoint at = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      } else {
        dlg.SelectButton()->click();
      }
      // Without the reject, a dialog that failed to close would keep RunSelectProcessModel from
      // returning and the test would hang instead of failing.
      if (d.isVisible()) {
        ADD_FAILURE() << "still open";
        d.reject();
      }
    });
    // The result has three states: no value for cancel, a null pointer for "Select" with nothing
    // chosen, and a model. The check below therefore tests the optional and then the pointer.
    const std::optional<CPrimitiveModel*> chosen = RunSelectProcessModel(6, "", &doc, nullptr);
    ASSERT_TRUE(chosen && *chosen) << doubleClick;
    CPrimitiveModel* model = *chosen;
    EXPECT_EQ(model->GetTitle(), "D1N4148");
    EXPECT_EQ(model->GetDocument(), &doc);
    ASSERT_NE(model->GetModelType(), nullptr);
    // The single reference is the caller's, so the Release below gives up the last one and the
    // model must not be used after it.
    EXPECT_EQ(model->GetRefCount(), 1);
    EXPECT_NE(model->GetModelLine().find("is = 2.52e-9"), std::string::npos)
        << model->GetModelLine();
    model->Release();
  }
  // The streamed part is evaluated when the check fails, and then there is at least one message
  // for front() to return.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(SelectProcessModel, CancelAndSelectingNothingLeaveEveryCount) {
  ModelRows();
  CPrimitiveModel* local = Local("dlocal", 6);
  // The baseline for all three runs: cancel and an empty choice must return to it, and choosing
  // the model must add exactly one.
  const int held = local->GetRefCount();
  WhenShown([](QDialog& d) { static_cast<CTechModelSelectDlg&>(d).CancelButton()->click(); });
  EXPECT_FALSE(RunSelectProcessModel(6, "dlocal", &doc, nullptr).has_value());
  EXPECT_EQ(local->GetRefCount(), held);
  // The local list selects nothing: "Select" chooses none.
  WhenShown([](QDialog& d) { static_cast<CTechModelSelectDlg&>(d).SelectButton()->click(); });
  const std::optional<CPrimitiveModel*> none = RunSelectProcessModel(6, "dlocal", &doc, nullptr);
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(*none, nullptr);
  EXPECT_EQ(local->GetRefCount(), held);
  // A local model chosen: one reference more, the caller's.
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CTechModelSelectDlg&>(d);
    dlg.ModelList()->setCurrentRow(0);
    dlg.SelectButton()->click();
  });
  const std::optional<CPrimitiveModel*> mine = RunSelectProcessModel(6, "dlocal", &doc, nullptr);
  ASSERT_TRUE(mine && *mine == local);
  EXPECT_EQ(local->GetRefCount(), held + 1);
  // Gives back the reference added by the selection; the one held by the document's list remains.
  local->Release();
}

TEST_F(SelectProcessModel, AModelOfAnotherDeviceClassIsRefusedAndTheDialogStaysOpen) {
  ModelRows();
  // With -1 the bipolar row is listed too, as row 3 after the three diodes, which is how a model
  // of another class can be selected at all.
  CTechModelSelectDlg dlg(-1, "", &doc);
  dlg.show();
  dlg.ModelList()->setCurrentRow(3);
  EXPECT_EQ(dlg.PreviewName()->text(), "QBJT");
  dlg.SelectButton()->click();
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Wrong device class... can't use as the model."});
  // Shown without a modal run, so the test can look at the dialog after the refused click: it is
  // still open and has no result.
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.Result(), nullptr);
}

}  // namespace
}  // namespace skemora
