// "Edit Parameter List" driven with QTest offscreen: the commit on a change of selection with
// its refusals, Accept, New parameter, Delete Parameter and OK, and the data type texts and
// type bits in both directions.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "kettrin/ModelListDialogs.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace kettrin {
namespace {

using dialog_test::Check;
using dialog_test::ClickLine;
using dialog_test::Lines;
using dialog_test::Press;
using dialog_test::SetCheck;
using dialog_test::TypeInto;
using platform::testing::Messages;
using platform::testing::WhenShown;
using Names = std::vector<std::string>;

using L = ParamListControls;

// The texts are compared whole with what the dialog raises, so a change of wording in the dialog
// has to be repeated here.
constexpr const char* kEmptyName = "Can't accept a parameter with an empty name";
// Two wordings exist for the same rule. The one with "character" comes from a change of selection,
// the shorter one below from Accept and OK, so the comparison also tells which path refused the
// name.
constexpr const char* kPeriodOnSelect =
    "Parameter name can't include period character.  Please rename it.";
constexpr const char* kPeriodOnAccept = "Parameter name can't include period.  Please rename it.";

// Units, modelType and paramID are fixed so that a test can see whether a commit keeps them. The
// direction is passed twice, as a bit in type and as the input flag, and the caller has to keep
// the two in agreement.
skemora::CParmDefn Definition(const std::string& name, const std::string& description,
                              const std::string& defaultText, std::int32_t type, bool input) {
  skemora::CParmDefn d;
  d.name = name;
  d.description = description;
  d.defValue = defaultText;
  d.units = "V";
  d.type = type;
  d.isInput = input ? 1 : 0;
  d.modelType = "Process";
  d.paramID = 17;
  return d;
}

// The dialog works directly on its public parameters vector: a test fills it, runs the dialog with
// a script and then reads the same vector. Commits made while the dialog is open are therefore
// visible whether it ended with OK or Cancel.
class ParamListDialog : public ::testing::Test {
 protected:
  // Members are constructed before SetUp runs, so the constructor of the dialog can't count on the
  // call below having been made.
  void SetUp() override {
    platform::testing::WidgetApp();
    dialog.parameters = {Definition("vto", "Threshold", "0.7", 4 | kParamUsedForInput, true),
                         Definition("kp", "Transconductance", "2e-5", 4, false)};
  }

  // The script has to be handed over before exec, because exec blocks in its own event loop until
  // the dialog ends. Each script therefore finishes by pressing Cancel or OK.
  int Run(std::function<void(QDialog&)> act) {
    WhenShown(std::move(act));
    return dialog.exec();
  }

  static QListWidget& List(QDialog& d) { return *d.findChild<QListWidget*>(ControlName(L::kParamList)); }
  // Looks for a line edit first and falls back to a multi-line edit, so callers need not know
  // which kind a control is. The id must belong to one of the two, as the second lookup is used
  // unchecked.
  static std::string Text(QDialog& d, int id) {
    if (auto* edit = d.findChild<QLineEdit*>(ControlName(id))) return edit->text().toStdString();
    return d.findChild<QPlainTextEdit*>(ControlName(id))->toPlainText().toStdString();
  }
  static std::string DataType(QDialog& d) {
    return d.findChild<QComboBox*>(ControlName(L::kDataType))->currentText().toStdString();
  }
  // Chooses the data type by typing its first letters into the closed drop-down list.
  static void ChooseDataType(QDialog& d, const QString& prefix) {
    // Qt joins keys typed in quick succession into one search prefix for a closed list. "Int" is
    // needed in full to tell "Integer" from "Instance", which share their first two letters.
    auto* box = d.findChild<QComboBox*>(ControlName(L::kDataType));
    box->setFocus();
    QTest::keyClicks(box, prefix);
  }

  // It is built without data. The list is filled from parameters only when the dialog runs, which
  // lets a test replace or extend them up to the call of Run.
  CEditParamListDlg dialog;
};

TEST_F(ParamListDialog, ShowsALinePerParameterAndTheFirstInTheControls) {
  Run([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Parameter List");
    // A line of the list is the name, a tab and the description.
    EXPECT_EQ(Lines(List(d)), (Names{"vto\tThreshold", "kp\tTransconductance"}));
    EXPECT_EQ(List(d).currentRow(), 0);
    EXPECT_EQ(Text(d, L::kParamName), "vto");
    EXPECT_EQ(Text(d, L::kDescription), "Threshold");
    EXPECT_EQ(Text(d, L::kUnits), "V");
    EXPECT_EQ(Text(d, L::kDefaultValue), "0.7");
    EXPECT_EQ(DataType(d), "Real");
    EXPECT_TRUE(Check(d, L::kUseForInput));
    EXPECT_FALSE(Check(d, L::kUseForOutput));
    auto* box = d.findChild<QComboBox*>(ControlName(L::kDataType));
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    EXPECT_EQ(items, (QStringList{"Real", "Integer", "Flag (Boolean)", "String", "File-Based Table",
                                  "Single Column Table", "Dual Column Table", "Instance"}));
    // ChooseDataType depends on this: an editable box would take the keys as text instead of
    // searching its items.
    EXPECT_FALSE(box->isEditable());
    // These controls must exist but be both hidden and disabled, so neither the mouse nor the
    // keyboard can reach them.
    for (int id : {1216, 1233, 1236, 1234, 1235, 1237, 1238, 1239}) {
      auto* inert = d.findChild<QWidget*>(ControlName(id));
      ASSERT_NE(inert, nullptr) << id;
      EXPECT_FALSE(inert->isVisible()) << id;
      EXPECT_FALSE(inert->isEnabled()) << id;
    }
    Press(d, L::kCancel);
  });
}

TEST_F(ParamListDialog, SelectingAnotherLineCommitsTheShownParameter) {
  // Leaving a line writes the controls into its definition at once. The Cancel that follows does
  // not take this back, hence the changed values expected after a Rejected result.
  const int result = Run([](QDialog& d) {
    TypeInto(d, L::kDefaultValue, "2.5");
    TypeInto(d, L::kDescription, "Vth");
    ClickLine(List(d), 1);
    EXPECT_EQ(Lines(List(d)), (Names{"vto\tVth", "kp\tTransconductance"}));
    EXPECT_EQ(Text(d, L::kParamName), "kp");
    EXPECT_EQ(Text(d, L::kDefaultValue), "2e-5");
    EXPECT_FALSE(Check(d, L::kUseForInput));
    Press(d, L::kCancel);
  });
  EXPECT_EQ(result, QDialog::Rejected);
  const skemora::CParmDefn& vto = dialog.parameters[0];
  EXPECT_EQ(vto.defValue, "2.5");
  EXPECT_EQ(vto.description, "Vth");
  // The type is rebuilt from the controls: 4 for "Real" and 0x2000 for the checked input box.
  EXPECT_EQ(vto.type, 4 | 0x2000);
  EXPECT_EQ(vto.isInput, 1);
  EXPECT_EQ(vto.modelType, "Process");  // what the dialog does not edit stays
  EXPECT_EQ(vto.paramID, 17);
}

TEST_F(ParamListDialog, AnEmptyNameIsRefusedAndTheLineSelectedAgain) {
  Run([](QDialog& d) {
    TypeInto(d, L::kParamName, "");
    ClickLine(List(d), 1);
    EXPECT_EQ(Messages().Last().text, kEmptyName);
    EXPECT_EQ(List(d).currentRow(), 0);
    // The refused text stays in the control. Loading "vto" again would throw away what the user
    // was about to correct.
    EXPECT_EQ(Text(d, L::kParamName), "");
    Press(d, L::kCancel);
  });
  EXPECT_EQ(dialog.parameters[0].name, "vto");
}

TEST_F(ParamListDialog, ANameWithAPeriodIsRefusedOnSelectingAndOnAccept) {
  Run([](QDialog& d) {
    TypeInto(d, L::kParamName, "a.b");
    // Typed before the refusal, this value has to survive it and be committed later together with
    // the corrected name.
    TypeInto(d, L::kDefaultValue, "9");
    ClickLine(List(d), 1);
    EXPECT_EQ(Messages().Last().text, kPeriodOnSelect);
    // The refused parameter stays selected, so that the renamed one is committed into it.
    EXPECT_EQ(List(d).currentRow(), 0);
    Press(d, L::kAccept);
    EXPECT_EQ(Messages().Last().text, kPeriodOnAccept);
    // The list still shows the stored name, since neither refused attempt wrote anything.
    EXPECT_EQ(Lines(List(d)), (Names{"vto\tThreshold", "kp\tTransconductance"}));
    TypeInto(d, L::kParamName, "ab");
    ClickLine(List(d), 1);
    EXPECT_EQ(Text(d, L::kParamName), "kp");
    Press(d, L::kCancel);
  });
  // One message for the selection and one for Accept. The commit of "ab" raises none.
  EXPECT_EQ(Messages().messages.size(), 2u);
  EXPECT_EQ(dialog.parameters[0].name, "ab");
  EXPECT_EQ(dialog.parameters[0].defValue, "9");
  EXPECT_EQ(dialog.parameters[1].name, "kp");
  EXPECT_EQ(dialog.parameters[1].defValue, "2e-5");
}

TEST_F(ParamListDialog, TheDataTypeAndTheDirectionsMakeTheType) {
  Run([](QDialog& d) {
    // The definition starts as "Real", so the result also shows that the old bit 4 is removed and
    // not merely joined by the new one.
    ChooseDataType(d, "Int");
    EXPECT_EQ(DataType(d), "Integer");
    SetCheck(d, L::kUseForInput, true);
    SetCheck(d, L::kUseForOutput, true);
    Press(d, L::kAccept);
    Press(d, L::kCancel);
  });
  // 2 stands for "Integer", and input 0x2000 with output 0x1000 gives 0x3000. The separate
  // isOutput flag has to follow the same check box.
  EXPECT_EQ(dialog.parameters[0].type, 2 | 0x3000);
  EXPECT_EQ(dialog.parameters[0].isOutput, 1);
}

TEST_F(ParamListDialog, ADefinitionWithTheIntegerAndRealBitsShowsInteger) {
  // With both bits set the value is 6, and the integer bit is looked at before the real one.
  dialog.parameters[1].type = 2 | 4;
  // Both added definitions need a name without a period: leaving a line commits it, and a refused
  // name would hold the selection there and stop the later clicks.
  dialog.parameters.push_back(Definition("name", "", "", 32, false));
  dialog.parameters.push_back(Definition("odd", "", "", 0x8000, false));
  Run([](QDialog& d) {
    ClickLine(List(d), 1);
    EXPECT_EQ(DataType(d), "Integer");
    ClickLine(List(d), 2);
    EXPECT_EQ(DataType(d), "String");
    ClickLine(List(d), 3);  // no data type bit: "Real"
    EXPECT_EQ(DataType(d), "Real");
    Press(d, L::kCancel);
  });
}

TEST_F(ParamListDialog, NewParameterAppendsNewParamAndShowsIt) {
  Run([](QDialog& d) {
    // The new entry goes to the end of the list and is selected, so its default values can be
    // overwritten straight away.
    Press(d, L::kNewParameter);
    EXPECT_EQ(Lines(List(d)), (Names{"vto\tThreshold", "kp\tTransconductance", "NewParam\t"}));
    EXPECT_EQ(List(d).currentRow(), 2);
    EXPECT_EQ(Text(d, L::kParamName), "NewParam");
    EXPECT_EQ(Text(d, L::kDefaultValue), "0");
    EXPECT_EQ(DataType(d), "Real");
    Press(d, L::kCancel);
  });
  // Appending takes effect on parameters immediately, so the entry is still there after Cancel.
  // Its type is a plain 4, without a direction bit.
  ASSERT_EQ(dialog.parameters.size(), 3u);
  EXPECT_EQ(dialog.parameters[2].type, 4);
  EXPECT_EQ(dialog.parameters[2].description, "");
}

TEST_F(ParamListDialog, DeleteParameterOnTheLastLineSelectsTheLineBefore) {
  Run([](QDialog& d) {
    ClickLine(List(d), 1);
    Press(d, L::kDeleteParameter);
    EXPECT_EQ(Lines(List(d)), (Names{"vto\tThreshold"}));
    EXPECT_EQ(List(d).currentRow(), 0);
    EXPECT_EQ(Text(d, L::kParamName), "vto");
    Press(d, L::kCancel);
  });
  ASSERT_EQ(dialog.parameters.size(), 1u);
  // The controls still hold "kp" when the deletion moves the selection. A commit at that moment
  // would have turned this name into "kp".
  EXPECT_EQ(dialog.parameters[0].name, "vto");
}

TEST_F(ParamListDialog, DeletingEveryParameterAndOkReturnsNone) {
  const int result = Run([](QDialog& d) {
    // The first press removes "vto" and leaves "kp" as the only line, the second removes that one.
    // Deleting from the front keeps a line selected without a click in between.
    Press(d, L::kDeleteParameter);
    Press(d, L::kDeleteParameter);
    EXPECT_TRUE(Lines(List(d)).empty());
    EXPECT_EQ(Text(d, L::kParamName), "");
    // The list and the name are both empty here. OK must neither complain about the empty name nor
    // make a definition from the blank controls.
    Press(d, L::kOk);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_TRUE(dialog.parameters.empty());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ParamListDialog, AcceptOnTheLastLineWrapsToTheFirst) {
  Run([](QDialog& d) {
    ClickLine(List(d), 1);
    TypeInto(d, L::kUnits, "A/V^2");
    Press(d, L::kAccept);
    EXPECT_EQ(List(d).currentRow(), 0);
    EXPECT_EQ(Text(d, L::kParamName), "vto");
    Press(d, L::kAccept);
    EXPECT_EQ(List(d).currentRow(), 1);
    // The units are loaded back from the definition, which shows that the first Accept stored
    // them.
    EXPECT_EQ(Text(d, L::kUnits), "A/V^2");
    Press(d, L::kCancel);
  });
  EXPECT_EQ(dialog.parameters[1].units, "A/V^2");
}

TEST_F(ParamListDialog, OkOnAnEmptyListReturnsOneDefinitionFromTheControls) {
  // Without a line there is no definition to commit into, so OK has to build a new one from
  // whatever the controls hold.
  dialog.parameters.clear();
  const int result = Run([](QDialog& d) {
    EXPECT_EQ(DataType(d), "Real");
    TypeInto(d, L::kParamName, "tox");
    TypeInto(d, L::kDescription, "Oxide thickness");
    TypeInto(d, L::kUnits, "m");
    TypeInto(d, L::kDefaultValue, "1e-7");
    SetCheck(d, L::kUseForOutput, true);
    SetCheck(d, L::kIsRequired, true);
    Press(d, L::kOk);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  ASSERT_EQ(dialog.parameters.size(), 1u);
  const skemora::CParmDefn& made = dialog.parameters[0];
  EXPECT_EQ(made.name, "tox");
  EXPECT_EQ(made.description, "Oxide thickness");
  EXPECT_EQ(made.units, "m");
  EXPECT_EQ(made.defValue, "1e-7");
  // "Real" gives 4 and the output box 0x1000. The input box was left clear, so neither 0x2000 nor
  // isInput is set.
  EXPECT_EQ(made.type, 4 | 0x1000);
  EXPECT_EQ(made.isOutput, 1);
  EXPECT_EQ(made.isInput, 0);
  EXPECT_EQ(made.isRequired, 1);
}

TEST_F(ParamListDialog, AcceptOnAnEmptyListRefusesANameWithAPeriod) {
  dialog.parameters.clear();
  Run([](QDialog& d) {
    TypeInto(d, L::kParamName, "t.ox");
    Press(d, L::kAccept);
    EXPECT_EQ(Messages().Last().text, kPeriodOnAccept);
    // The period rule is applied before a definition is made, so the refused name leaves no line
    // behind.
    EXPECT_TRUE(Lines(List(d)).empty());
    Press(d, L::kCancel);
  });
  EXPECT_TRUE(dialog.parameters.empty());
}

// OK differs from Accept here: the message is shown but the dialog still ends as accepted. The
// whole edit is dropped, including the valid default value "1".
TEST_F(ParamListDialog, OkWithAPeriodInTheNameTellsClosesAndKeepsTheDefinition) {
  const int result = Run([](QDialog& d) {
    TypeInto(d, L::kParamName, "v.to");
    TypeInto(d, L::kDefaultValue, "1");
    Press(d, L::kOk);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(Messages().Texts(), (Names{kPeriodOnAccept}));
  EXPECT_EQ(dialog.parameters[0].name, "vto");
  EXPECT_EQ(dialog.parameters[0].defValue, "0.7");
}

TEST(ParamDataTypes, TextsToBitsWithoutCase) {
  // The second argument of the call below is handed back for an unknown text. 0x40000 matches no
  // expected value in this table, so a text that is not recognised can't pass by chance.
  const std::vector<std::pair<std::string, std::int32_t>> cases{
      {"REAL", 4},           {"Real", 4},
      {"real", 4},           {"Integer", 2},
      {"STRING", 32},        {"flag (boolean)", 1},
      {"Single Column Table", 8}, {"Dual Column Table", 16},
      {"File-Based Table", 128},  {"Instance", 64}};
  for (const auto& [text, bits] : cases) EXPECT_EQ(ParamDataTypeBits(text, 0x40000), bits) << text;
  EXPECT_EQ(ParamDataTypeBits("Complex", 0x40000), 0x40000);
  // An empty text counts as unknown too and returns the bits passed in.
  EXPECT_EQ(ParamDataTypeBits("", 8), 8);
}

TEST(ParamDataTypes, AnUnknownTextKeepsTheOldBitsWithTheDirectionsAdded) {
  // The two flags are input and then output. Input adds 0x2000 to the kept 0x8008, which makes
  // 0xA008; nothing of the old value is cleared.
  EXPECT_EQ(ParamTypeFromControls("Complex", 8 | 0x8000, true, false), 8 | 0x8000 | 0x2000);
  EXPECT_EQ(ParamTypeFromControls("Complex", 16, true, true), 16 | 0x3000);
  // A known text replaces the old bits, directions included.
  EXPECT_EQ(ParamTypeFromControls("Integer", 4 | 0x3000, false, false), 2);
}

TEST(ParamDataTypes, BitsToTextByTheFirstBitInOrder) {
  // The pairs form a chain: each sets two bits that are neighbours in the order of testing, and
  // the earlier one must win. Moving one test in the function breaks at least one pair. Direction
  // bits alone, 0x3000, give an empty text.
  const std::vector<std::pair<std::int32_t, std::string>> cases{
      {2 | 4, "Integer"}, {4 | 32, "Real"},  {32 | 1, "string"},
      {1 | 64, "Flag (Boolean)"}, {64 | 8, "Instance"}, {8 | 16, "Single Column Table"},
      {16 | 128, "Dual Column Table"}, {128, "File-Based Table"}, {0x3000, ""}};
  // The text for 32 comes back as "string" while the drop-down list has "String", so the two have
  // to be matched without regard to case.
  for (const auto& [bits, text] : cases) EXPECT_EQ(ParamDataTypeText(bits), text) << bits;
}

}  // namespace
}  // namespace kettrin
