// The femto question and a parameter value loaded from a text file chosen in the open dialog.
#include "skemora/ValueQuestions.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/ParamListEditor.h"
#include "skemora/CValue.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Checks when a typed value raises the femto question, and how a text file's contents reach the
// selected row of a parameter list. Message answers are scripted before the call that may ask, and
// the file dialog is driven by a WhenShown handler set before the call that opens it. TwoRows
// stands behind a ParamListEditor as its row source and owns the values, so the tests read results
// straight from it.
TEST(FemtoQuestion, OnlyAnFSuffixAsks) {
  const struct {
    const char* text;
    bool asks;
  } cases[] = {{"10f", true}, {"10F", true}, {"10p", false}, {"10u", false}, {"1k", false}};
  for (const auto& c : cases) {
    Messages().Clear();
    // With No scripted, "10f" must return false, while "10p" must return true without using the
    // answer.
    Messages().Script({Answer::No});
    const bool goOn = AskFemtoQuestion(c.text);
    EXPECT_EQ(goOn, !c.asks) << c.text;
    EXPECT_EQ(Messages().Texts(),
              c.asks ? std::vector<std::string>{kFemtoQuestion} : std::vector<std::string>{})
        << c.text;
  }
  Messages().Clear();
  Messages().Script({Answer::Yes});
  EXPECT_TRUE(AskFemtoQuestion("10f"));
}

// Two real rows of values of their own.
class TwoRows final : public ParamRowSource {
 public:
  TwoRows() {
    // Both rows start as strings that are not given, so Line shows "x" for them until a value is
    // loaded.
    for (CValue& v : values) v = CValue(kTypeString, -1);
  }
  int RowCount() const override { return rows; }
  std::string Line(int row) const override {
    return std::string(row ? "b" : "a") + "\t\t" + (values[row].IsGiven() ? values[row].GetText() : "x");
  }
  bool Texts(int row, ParamRowTexts& out) const override {
    out = {row ? "b" : "a", "", "", ""};
    return row < rows;
  }
  // A row at or past the count yields null. With rows set to 0 that holds for every row from 0 up.
  CValue* Value(int row) const override { return row < rows ? &values[row] : nullptr; }
  std::string ActualValue(int, const std::string& text, bool, const std::string&) const override {
    return text;
  }
  int rows = 2;
  // Mutable because Value() is const yet hands out a pointer through which the editor writes.
  mutable CValue values[2];
};

TEST(LoadValueFromFile, TheChosenFilesLinesBecomeTheSelectedValue) {
  WidgetApp();
  const std::filesystem::path file = std::filesystem::path(platform::testing::TempDir()) / "v.txt";
  // The temporary stream is destroyed at the end of this statement, so the file is flushed and
  // closed before it is loaded.
  std::ofstream(file) << "a\nb\n";
  TwoRows rows;
  ParamListEditor editor(&rows);
  editor.List()->setCurrentRow(1);
  QStringList filters;
  WhenShown([&](QDialog& d) {
    auto& open = static_cast<QFileDialog&>(d);
    filters = open.nameFilters();
    open.selectFile(QString::fromStdString(file.string()));
    // QFileDialog declares accept() protected. Calling it through QDialog compiles and, being
    // virtual, still runs the file dialog's own version.
    static_cast<QDialog&>(open).accept();
  });
  EXPECT_TRUE(LoadValueFromFile(editor, nullptr));
  EXPECT_EQ(filters, (QStringList{"textfile (*.txt)", "All Files (*.*)"}));
  // Each line end is stored as CR LF, so "a\nb\n" becomes "a\r\nb\r\n".
  EXPECT_EQ(rows.values[1].GetText(), "a\r\nb\r\n");
  EXPECT_TRUE(rows.values[1].IsGiven());
  EXPECT_FALSE(rows.values[0].IsGiven());

  // Cancelled: nothing changes.
  WhenShown([](QDialog& d) { d.reject(); });
  editor.List()->setCurrentRow(0);
  EXPECT_FALSE(LoadValueFromFile(editor, nullptr));
  EXPECT_FALSE(rows.values[0].IsGiven());

  // An empty list asks nothing.
  TwoRows none;
  // No handler is set for this call, so it has to return before a dialog opens.
  none.rows = 0;
  ParamListEditor empty(&none);
  EXPECT_FALSE(LoadValueFromFile(empty, nullptr));
}

}  // namespace
}  // namespace skemora
