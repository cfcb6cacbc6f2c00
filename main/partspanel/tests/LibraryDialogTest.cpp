// The external library list dialog driven with QTest, its file dialog scripted: the paths
// shown, removed and added in order, and what the file dialog is asked.
#include <QListWidget>
#include <QPushButton>
#include <deque>

#include "ChooserFixture.h"
#include "zantrax/partspanel/LibraryDlg.h"

namespace zxtest {
namespace {

// Runs the library dialog modally over a list of paths and compares its list box with m_paths
// after each run. The file dialog is replaced by a function that hands out the queued answers in
// order and records what it was asked. Tests fill m_paths and the queue first, then call Run,
// which drives the dialog and closes it with OK or Cancel.
class LibraryDialog : public ChooserWorld {
 protected:
  void SetUp() override {
    ChooserWorld::SetUp();
    PartsPanelContext::Get().openFileDialog = [this](std::string_view title,
                                                     std::string_view extension)
        -> std::optional<std::string> {
      asked.push_back(std::string(title) + " " + std::string(extension));
      // An empty queue counts as a cancelled file dialog, which also keeps front() off an empty
      // deque.
      if (answers.empty()) return std::nullopt;
      // Copied before pop_front destroys the element.
      std::optional<std::string> answer = answers.front();
      answers.pop_front();
      return answer;
    };
  }
  static std::vector<std::string> Paths(const TFormLibraryEditor& d) {
    std::vector<std::string> out;
    for (const CString& path : d.m_paths) out.push_back(path);
    return out;
  }
  // Shown modally with the paths, driven, and closed with OK or Cancel; the modal result.
  int Run(TFormLibraryEditor& d, const std::function<void(TFormLibraryEditor&)>& drive, bool ok) {
    // Differs from both Accepted and Rejected, so a run that never finished is noticed.
    int result = -1;
    EXPECT_TRUE(WhileModal<TFormLibraryEditor>(
        [&](TFormLibraryEditor& shown) {
          drive(shown);
          // Checked after each drive and before closing, while the list box still shows what the
          // user would see.
          EXPECT_EQ(Entries(shown.ListBox1), Paths(shown));
          // This click ends exec(); without it Run would not return.
          QTest::mouseClick(ok ? shown.ButtonOK : shown.ButtonCancel, Qt::LeftButton);
        },
        [&] { result = d.exec(); }));
    return result;
  }

  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> asked;
};

TEST_F(LibraryDialog, BothPathsShowAndRemovingTheFirstLeavesTheSecond) {
  TFormLibraryEditor d;
  EXPECT_EQ(d.windowTitle(), "External Spice Library Editor");
  // Filled before Run, since the dialog shows on opening the paths it already holds.
  d.m_paths.Add("a.lib");
  d.m_paths.Add("b.lib");
  const int result = Run(
      d,
      [](TFormLibraryEditor& shown) {
        EXPECT_EQ(Entries(shown.ListBox1), (std::vector<std::string>{"a.lib", "b.lib"}));
        ClickEntry(shown.ListBox1, "a.lib");
        QTest::mouseClick(shown.ButtonRemove, Qt::LeftButton);
      },
      true);
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(Paths(d), std::vector<std::string>{"b.lib"});
}

TEST_F(LibraryDialog, AFileAddedTwiceIsListedTwiceAtTheEnd) {
  // One answer for each of the three clicks below. The repeated path must be kept twice, and the
  // empty answer must add nothing.
  answers = {"/libs/c.lib", "/libs/c.lib", std::nullopt};
  TFormLibraryEditor d;
  d.m_paths.Add("b.lib");
  Run(
      d,
      [](TFormLibraryEditor& shown) {
        for (int i = 0; i < 3; ++i) QTest::mouseClick(shown.ButtonAddLib, Qt::LeftButton);
      },
      true);
  EXPECT_EQ(Paths(d), (std::vector<std::string>{"b.lib", "/libs/c.lib", "/libs/c.lib"}));
  // The file dialog is "Open Library" with the extension "lib"; the third was cancelled.
  EXPECT_EQ(asked, std::vector<std::string>(3, "Open Library lib"));
}

TEST_F(LibraryDialog, RemoveWithNothingSelectedChangesNothingAndCancelReportsIt) {
  TFormLibraryEditor d;
  d.m_paths.Add("a.lib");
  d.m_paths.Add("b.lib");
  const int result = Run(
      d,
      [](TFormLibraryEditor& shown) {
        // clearSelection leaves the current item as it was, so Remove has to go by the selection;
        // going by the current row could delete a path that is not highlighted.
        shown.ListBox1->clearSelection();
        QTest::mouseClick(shown.ButtonRemove, Qt::LeftButton);
        EXPECT_EQ(Entries(shown.ListBox1), (std::vector<std::string>{"a.lib", "b.lib"}));
      },
      false);
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(Paths(d), (std::vector<std::string>{"a.lib", "b.lib"}));
}

}  // namespace
}  // namespace zxtest
