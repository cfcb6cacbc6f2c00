// A two-port model's "Edit Table" on the Simulation Guts page, in the library editor started on a
// starter copy: the model made through New Simulation Model, its data text edited in the real
// two-port table dialog, the option-line question and its answers, and the text stored with the
// model read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "kettrin/MainFrame.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ModelSheetPages.h"
#include "kettrin/SmallModelDialogs.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CValue.h"
#include "skemora/DeviceDialogWidgets.h"

namespace {

using kettrin::CEditModelSheet;
using kettrin::CModelDescPage;
using kettrin::CSimModelComboEdit;
using platform::Answer;
using platform::testing::Messages;
using platform::testing::WhenShown;

// Checks when the option line of a two-port table is offered for the parameter list, what each
// answer does and which text is stored. RunSheet makes a new model through the nested dialogs,
// sets its four parameters to known values, passes sheet and model to the test's body and accepts
// the sheet. Within the body EditTable plays the table dialog, and Read takes a snapshot of the
// parameters that can be compared as a whole. The stored text is read after the sheet has closed.
constexpr const char* kMatchingText = "! two-port\n  # GHz S MA R 50\n1 0.9 -10 0 0 3 80 0 0\n";
// Differs from RunSheet's starting values in unit, number format and resistance. The text above
// agrees with them, and has its option line indented below a remark.
constexpr const char* kOtherText = "# MHz S DB R 75\n1 0.9 -10 0 0 3 80 0 0\n";
constexpr const char* kBareText = "1 0.9 -10 0 0 3 80 0 0\n";

// The four values the option line speaks for, as the test reads them.
struct Options {
  std::string resistance, unit;
  bool resistanceReal = false, resistanceGiven = false, magnitude = false, decibels = false;
  // Compares all members, so a field added later takes part in the checks by itself.
  bool operator==(const Options&) const = default;
};

// The model's values follow its listed parameters: resistance, freq-units, mag-phase, DB-phase.
skemora::CValue* ValueOf(skemora::CBehavior& model, int id) {
  // Ids 4 to 7 become positions 0 to 3, so 6 reads the third value. An id below 4 turns into a
  // huge unsigned number and fails the bounds check.
  const std::size_t at = static_cast<std::size_t>(id - 4);
  return at < model.values.size() ? model.values[at] : nullptr;
}

Options Read(skemora::CBehavior& model) {
  Options o;
  // A missing value leaves the defaults in place, which then shows up as a mismatch.
  if (skemora::CValue* v = ValueOf(model, 4)) {
    o.resistance = v->GetText();
    o.resistanceReal = v->GetType() == skemora::kTypeReal;
    o.resistanceGiven = v->IsGiven();
  }
  if (skemora::CValue* v = ValueOf(model, 5)) o.unit = v->GetText();
  if (skemora::CValue* v = ValueOf(model, 6)) o.magnitude = v->GetFlag();
  if (skemora::CValue* v = ValueOf(model, 7)) o.decibels = v->GetFlag();
  return o;
}

class TwoPortTableTest : public kettrin_test::KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    kettrin::InstallModelEditorCommands(*app);
    Messages().Clear();
  }

  // New Simulation Model of the Spice kind named so and typed as a two-port; the model holds
  // resistance 50, unit GHz, magnitude-angle set and dB clear before body runs on the sheet,
  // which is then accepted.
  void RunSheet(const std::string& modelName,
                std::function<void(CEditModelSheet&, skemora::CTwoPortBehavior&)> body) {
    // Both callbacks copy the name and the body, so they do not depend on how long the locals
    // around them live.
    WhenShown([modelName, body](QDialog& kindsDialog) {
      auto& kinds = static_cast<kettrin::CNewSimModelTypeDlg&>(kindsDialog);
      const auto found = kinds.KindList()->findItems("Spice or XSpice model", Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1);
      kinds.KindList()->setCurrentItem(found.front());
      WhenShown([modelName, body](QDialog& next) {
        auto* sheet = dynamic_cast<CEditModelSheet*>(&next);
        ASSERT_NE(sheet, nullptr);
        auto* name = qobject_cast<QLineEdit*>(sheet->General()->Control(CModelDescPage::kName));
        name->setFocus();
        QTest::keyClicks(name, QString::fromStdString(modelName));
        auto* types = qobject_cast<QComboBox*>(sheet->General()->Control(CModelDescPage::kModelType));
        const int at = types->findText("2-Port");
        ASSERT_GE(at, 0);
        types->setCurrentIndex(at);
        // Setting the index in code does not emit this signal, so it is sent by hand as if a user
        // had picked the entry.
        emit types->activated(at);
        sheet->Tabs()->setCurrentWidget(sheet->Guts());
        // Fetched after the type change; the cast confirms that the sheet now works on a two-port
        // model.
        auto* model = dynamic_cast<skemora::CTwoPortBehavior*>(sheet->WorkingModel());
        ASSERT_NE(model, nullptr);
        ValueOf(*model, 4)->SetText("50");
        ValueOf(*model, 5)->SetString("GHz");
        ValueOf(*model, 6)->SetFlag(true);
        ValueOf(*model, 7)->SetFlag(false);
        body(*sheet, *model);
        sheet->OnOK();
      });
      kinds.OnOK();
    });
    // The callbacks are in place by now, and the dialogs run from this call.
    app->Frame()->Action(32784)->trigger();
  }

  // Edit Table clicked; the table dialog takes the text and OK (or is cancelled).
  static void EditTable(CEditModelSheet& sheet, const std::string& text, bool ok = true) {
    WhenShown([text, ok](QDialog& d) {
      auto* dlg = dynamic_cast<skemora::CTwoPortDataDlg*>(&d);
      // Any other dialog is closed, so the click can return; the caller's text comparison then
      // fails.
      if (!dlg) return d.reject();
      dlg->TableEdit()->setPlainText(QString::fromStdString(text));
      if (ok)
        dlg->accept();
      else
        dlg->reject();
    });
    auto* button = qobject_cast<QPushButton*>(sheet.Guts()->Control(CSimModelComboEdit::kEditProcess));
    ASSERT_NE(button, nullptr);
    // The button has the id used for Edit Process; the label shows that the page has switched it
    // for a two-port.
    ASSERT_EQ(button->text(), "Edit Table");
    QTest::mouseClick(button, Qt::LeftButton);
  }

  std::string StoredText(const std::string& modelName) {
    return kettrin_test::Sqlite(database, "SELECT data_text FROM DataTable WHERE ParentID = "
                                          "(SELECT id FROM SimModels WHERE Name = '" +
                                              modelName + "');");
  }
};

// Must match the values RunSheet sets, with the resistance being a real number and given.
const Options kBefore{"50", "GHz", true, true, true, false};

TEST_F(TwoPortTableTest, TheTableIsStoredAndTheOptionLineOfferedOnlyWhenItDiffers) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<Answer> answers;
    bool asked;
    Options after;
  };
  // What "# MHz S DB R 75" turns into: resistance 75, magnitude off, decibels on, and the unit in
  // lower case.
  const Options fromLine{"75", "mhz", true, true, false, true};
  const std::vector<Case> cases{{"matching", kMatchingText, {}, false, kBefore},
                                {"yes", kOtherText, {Answer::Yes}, true, fromLine},
                                {"no", kOtherText, {Answer::No}, true, kBefore},
                                {"no option line", kBareText, {}, false, kBefore}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Messages().Clear();
    // Queued before the sheet opens, since the question comes up while the table dialog's click is
    // still running.
    for (Answer a : c.answers) Messages().Script({a});
    // The distance from the first element is the case's index, giving "zt_0" to "zt_3". This needs
    // c to be a reference into the vector, not a copy.
    const std::string modelName = std::string("zt_") + std::to_string(&c - &cases.front());
    Options after;
    std::string text, pageText;
    RunSheet(modelName, [&](CEditModelSheet& sheet, skemora::CTwoPortBehavior& model) {
      EditTable(sheet, c.text);
      // Copied out here, while the sheet and its working model are alive.
      after = Read(model);
      text = model.tableText;
      // The page holds the text in a member of its own, which has to follow the model's.
      pageText = sheet.Guts()->subcktText;
    });
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(pageText, c.text);
    if (c.asked) {
      ASSERT_EQ(Messages().messages.size(), 1u);
      EXPECT_EQ(Messages().messages.front().text, kettrin::kUseOptionLineQuestion);
      EXPECT_EQ(std::string(kettrin::kUseOptionLineQuestion),
                "parameters for resistance, frequency units, and/or S units are different than those "
                "in the parameter list.  Would you like to use the #-sign parameters?");
    } else {
      EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    }
    EXPECT_EQ(after, c.after) << after.resistance << " " << after.unit << " " << after.magnitude << " "
                              << after.decibels;
    // The table text ends in a line break already, and the tool adds another after the value.
    EXPECT_EQ(StoredText(modelName), std::string(c.text) + "\n");
  }
}

TEST_F(TwoPortTableTest, CancelChangesNeitherTheTextNorTheParameters) {
  Options after;
  std::string text;
  RunSheet("zt_cancel", [&](CEditModelSheet& sheet, skemora::CTwoPortBehavior& model) {
    // Set directly, so that there is a text the cancelled dialog could have overwritten.
    model.tableText = kBareText;
    EditTable(sheet, kOtherText, false);
    after = Read(model);
    text = model.tableText;
  });
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(after, kBefore);
  EXPECT_EQ(text, kBareText);
}

}  // namespace
