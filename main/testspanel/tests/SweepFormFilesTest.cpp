// Value-list files chosen in the sweep set-up form's file dialog, the dialog driven as a user
// does: the lines of each file in order, line ends of every kind, long lines, words that are
// no number, the dialog's filters, a cancelled dialog and a model list loaded from a file.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <filesystem>
#include <fstream>

#include "SweepFormSupport.h"
#include "platform/WidgetTestSupport.h"

namespace zxtest {
namespace {

using platform::testing::WhenShown;

// The form is already showing when a test body starts. Load notes what the file dialog offered in
// the fields below, so a test can check it after the dialog has closed; the next Load overwrites
// them.
class SweepFormFiles : public SweepFormWorld {
 protected:
  void SetUp() override {
    SweepFormWorld::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function. Without this check DividerArray
    // would go on with array still null.
    if (HasFatalFailure()) return;
    DividerArray();
    dir = std::filesystem::path(platform::testing::TempDir()) / "sweep_value_files";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Show();
  }
  std::string Write(const char* name, const std::string& bytes) {
    const std::filesystem::path path = dir / name;
    // Binary mode keeps "\r\n" and a lone "\r" as the bytes given. The stream is a temporary, so
    // the file is closed and complete before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // "Load From File..." with the files chosen in the dialog (none: cancelled).
  void Load(const std::vector<std::string>& files) {
    // The handler has to be in place before the click below, which opens the dialog.
    WhenShown([this, files](QDialog& d) {
      auto& open = static_cast<QFileDialog&>(d);
      filters = open.nameFilters();
      chosenFilter = open.selectedNameFilter();
      fileMode = open.fileMode();
      if (files.empty()) {
        d.reject();
        return;
      }
      // Several names go into the name box each in quotes, as in "a.txt" "b.txt"; a single one is
      // typed bare. trimmed() drops the blank left after the last quote.
      QString typed;
      for (const std::string& f : files) typed += "\"" + QString::fromStdString(f) + "\" ";
      if (files.size() == 1) typed = QString::fromStdString(files.front());
      open.findChild<QLineEdit*>("fileNameEdit")->setText(typed.trimmed());
      // QFileDialog makes accept() protected while QDialog has it public. The call through the
      // base still runs QFileDialog's own, which takes in the typed names.
      static_cast<QDialog&>(open).accept();
    });
    Click(form->ButtonLoadFromFileValue);
  }
  QStringList MemoLines() const { return form->MemoValues->toPlainText().split('\n'); }
  void OnR1Values() {
    SelectPartParam("R1", "resistance");
    Click(form->RadioButtonValues);
  }

  std::filesystem::path dir;
  QStringList filters;
  QString chosenFilter;
  // Starts at a mode other than the expected ExistingFiles, so that check fails if the handler
  // never ran.
  QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
};

TEST_F(SweepFormFiles, AFilesLinesOfEveryEndingBecomeTheValuesInOrder) {
  OnR1Values();
  // The last "\n" ends the third line and starts no fourth, so the memo holds three lines and not
  // an empty one after them.
  Load({Write("values.txt", "1k\n2.2k\r\n4.7k\n")});
  EXPECT_EQ(MemoLines(), (QStringList{"1k", "2.2k", "4.7k"}));
  EXPECT_EQ(filters, (QStringList{"Text files (*.txt)", "All files (*.*)"}));
  EXPECT_EQ(chosenFilter, "All files (*.*)");
  EXPECT_EQ(fileMode, QFileDialog::ExistingFiles);
  Click(form->LMDButtonAccept);
  TParameterDistribution* resistance = Param(r1, "resistance");
  ASSERT_EQ(resistance->valueList.size(), 3u);
  EXPECT_EQ(resistance->valueList[0].GetDouble(), 1000);
  EXPECT_EQ(resistance->valueList[1].GetDouble(), 2200);
  EXPECT_EQ(resistance->valueList[2].GetDouble(), 4700);
  EXPECT_EQ(CellText(form->StringGridSweepParams, 3, 1), "3");
}

TEST_F(SweepFormFiles, TheFilesLinesAreTrimmedAndWhateverItHoldsIsAValue) {
  struct {
    const char* what;
    std::string bytes;
    QStringList lines;
    // The m_given expected of each value. A word such as "x" stays in the list, which then has
    // size 1, but is marked as not given.
    std::vector<bool> given;
  } const cases[] = {
      {"old Mac line ends", "1\r2\r3", {"1", "2", "3"}, {true, true, true}},
      {"blanks, tabs and empty lines", "  10m \t\n\n\r\n\t20m\n", {"10m", "20m"}, {true, true}},
      {"a word", "x\n", {"x"}, {false}},
      {"a long line", std::string(600, '7') + "\n", {QString(600, '7')}, {true}},
  };
  OnR1Values();
  // R1 stays selected and the file is written anew on each pass, so a load must also replace the
  // memo's former lines: "10m" and "20m" may not follow 1, 2, 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load({Write("case.txt", c.bytes)});
    EXPECT_EQ(MemoLines(), c.lines);
    Click(form->LMDButtonAccept);
    const TParameterDistribution* resistance = Param(r1, "resistance");
    ASSERT_EQ(resistance->valueList.size(), c.given.size());
    for (std::size_t i = 0; i < c.given.size(); ++i)
      EXPECT_EQ(resistance->valueList[i].m_given, c.given[i]) << i;
  }
}

TEST_F(SweepFormFiles, TwoFilesChosenAtOnceGiveTheSecondsLinesAfterTheFirsts) {
  OnR1Values();
  const std::string first = Write("first.txt", "1\n2\n");
  // No line end after 40: a last line without one still counts.
  const std::string second = Write("second.txt", "30\n40");
  Load({first, second});
  EXPECT_EQ(MemoLines(), (QStringList{"1", "2", "30", "40"}));
}

TEST_F(SweepFormFiles, ACancelledDialogKeepsTheMemoAndTheModelList) {
  OnR1Values();
  TypeLines(form->MemoValues, "5\n6");
  Load({});
  EXPECT_EQ(MemoLines(), (QStringList{"5", "6"}));

  Tab(form->TabSheetModelName);
  ClickRow(form->StringGridModelNames, RowOf(form->StringGridModelNames, "Q1"));
  Click(form->RadioButtonValues);
  // Puts Q1's own model QN into the list, so that there is an entry a cancelled load could lose.
  Click(form->LMDButtonAddOriginal);
  Load({});
  ASSERT_EQ(form->ListBoxModels->count(), 1);
  EXPECT_EQ(form->ListBoxModels->item(0)->text().toStdString(), "QN");
}

TEST_F(SweepFormFiles, AModelListFileReplacesTheModelListWithItsFirstFilesLines) {
  Tab(form->TabSheetModelName);
  ClickRow(form->StringGridModelNames, RowOf(form->StringGridModelNames, "Q1"));
  Click(form->RadioButtonValues);
  Click(form->LMDButtonAddOriginal);
  // The "\r\n" goes but the blank after 2N2222 stays, unlike in a values list, where lines are
  // trimmed. Q9 from the second file must not appear, which leaves three entries.
  Load({Write("models.txt", "QP\r\n2N2222 \nQN"), Write("more.txt", "Q9\n")});
  ASSERT_EQ(form->ListBoxModels->count(), 3);
  EXPECT_EQ(form->ListBoxModels->item(0)->text().toStdString(), "QP");
  EXPECT_EQ(form->ListBoxModels->item(1)->text().toStdString(), "2N2222 ") << "taken unchanged";
  Click(form->LMDButtonAccept);
  EXPECT_EQ(Param(q1, "model")->valueList.size(), 3u);
}

TEST_F(SweepFormFiles, AFileGoneBeforeItIsReadIsNamedAndTheOthersStillLoad) {
  OnR1Values();
  const std::string gone = Write("gone.txt", "1\n");
  const std::string kept = Write("kept.txt", "2\n");
  platform::testing::Messages().Clear();
  // The file must exist while accept() runs, since the dialog takes existing files only. Removing
  // it before the handler returns makes it vanish between the choice and the reading.
  WhenShown([&](QDialog& d) {
    d.findChild<QLineEdit*>("fileNameEdit")
        ->setText(QString::fromStdString("\"" + gone + "\" \"" + kept + "\""));
    d.accept();
    // Chosen, then gone before the form reads it.
    std::filesystem::remove(gone);
  });
  Click(form->ButtonLoadFromFileValue);
  EXPECT_EQ(MemoLines(), QStringList{"2"});
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_TRUE(platform::testing::Messages().Contains(gone));
}

TEST_F(SweepFormFiles, AByteOrderMarkIsNoPartOfTheFirstValue) {
  // Calls the reader directly, with no dialog. The literal is split after \xBF because a following
  // "1" would be read as one more hex digit of the escape.
  const std::optional<QStringList> lines = TFormSweepSetup::ReadValueFileLines(
      QString::fromStdString(Write("marked.txt", "\xEF\xBB\xBF" "1\n2\n")), true);
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (QStringList{"1", "2"}));
  // A file that cannot be read gives no list at all, which a caller can tell from the empty list
  // of an empty file.
  EXPECT_FALSE(TFormSweepSetup::ReadValueFileLines(
      QString::fromStdString((dir / "none.txt").string()), true));
}

}  // namespace
}  // namespace zxtest
