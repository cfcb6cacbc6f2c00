// Saving a symbol window into a copy of the starter parts database, as the user saves it from
// the window's File menu: new symbols with the name dialog, existing ones with the pins-changed
// question and the rename, the close prompt, and what a refused save leaves.
#include <QLineEdit>

#include "SymbolWindowFixture.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TRectangle.h"
#include "kettrin/SymbolStore.h"

namespace kettrin_test {
namespace {

using glyfedx::CSymbolTemplate;
using platform::testing::Messages;

class SymbolSavingTest : public SymbolWindowTest {
 protected:
  std::string Count(const std::string& where) {
    return Sqlite(database, "select count(*) from Symbols where " + where + ";");
  }
  // Answers the name dialog with the text (checking it is "Save As..." primed with primed).
  void AnswerName(const std::string& name, const std::string& primed = {}, bool ok = true) {
    WhenDialogUp([=](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Save As...");
      auto* edit = dialog.findChild<QLineEdit*>(QString::number(kettrin::CSymbolNameDlg::kNameEdit));
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->maxLength(), 50);
      if (!primed.empty()) {
        EXPECT_EQ(edit->text().toStdString(), primed);
      }
      edit->setText(QString::fromStdString(name));
      if (ok)
        PressOk(dialog);
      else
        dialog.reject();
    });
  }
  // A rectangle drawn with the Draw menu's tool, as a user drags it.
  void DrawRectangle(kettrin::CSymbolFrame& window, QPoint from, QPoint to) {
    Click("Draw", 32772);
    Drag(window.SymbolView()->View()->viewport(), {from, (from + to) / 2, to});
  }
  kettrin::CSymbolFrame* OpenStored(const std::string& name) {
    auto symbol = std::make_shared<CSymbolTemplate>();
    EXPECT_TRUE(kettrin::RestoreDBByName(*symbol, name));
    kettrin::KettrinContext::Get().symbolToOpen = symbol;
    return kettrin::OpenNewSymbolWindow(*app);
  }
};

TEST_F(SymbolSavingTest, NewSymbolSavedAndReadBack) {
  kettrin::CSymbolFrame* window = NewSymbol();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(EnabledInMenu("File", kettrin::kCmdSymbolSave)) << "nothing to save yet";
  EXPECT_TRUE(EnabledInMenu("File", kettrin::kCmdSymbolSaveAs));
  DrawRectangle(*window, {40, 40}, {120, 100});
  ASSERT_TRUE(window->Document().IsModified());
  ASSERT_TRUE(EnabledInMenu("File", kettrin::kCmdSymbolSave));

  const std::string before = Count("1");
  AnswerName("MySym");
  Click("File", kettrin::kCmdSymbolSave);
  EXPECT_EQ(window->windowTitle(), "MySym");
  EXPECT_FALSE(window->Document().IsModified());
  EXPECT_FALSE(window->Document().m_isNewSymbol);
  EXPECT_EQ(Count("[Symbol Name] = 'MySym'"), "1\n");
  EXPECT_EQ(std::stoi(Count("1")), std::stoi(before) + 1);

  // The second save asks nothing and edits the same row.
  DrawRectangle(*window, {200, 40}, {260, 90});
  bool asked = false;
  WhenDialogUp([&asked](QDialog& dialog) {
    asked = true;
    dialog.reject();
  });
  Click("File", kettrin::kCmdSymbolSave);
  EXPECT_FALSE(asked);
  EXPECT_EQ(std::stoi(Count("1")), std::stoi(before) + 1);

  CSymbolTemplate back;
  ASSERT_TRUE(kettrin::RestoreDBByName(back, "MySym"));
  int rectangles = 0;
  for (const auto& o : back.m_ids)
    if (o && o->GetKind() == glyfedx::kKindRectangle) ++rectangles;
  EXPECT_EQ(rectangles, 2);
}

TEST_F(SymbolSavingTest, RefusedSavesStoreNothing) {
  kettrin::CSymbolFrame* window = NewSymbol();
  ASSERT_NE(window, nullptr);
  DrawRectangle(*window, {40, 40}, {120, 100});
  const std::string before = Count("1");

  // An empty name: nothing stored, no message.
  Messages().Clear();
  AnswerName("");
  Click("File", kettrin::kCmdSymbolSaveAs);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Count("1"), before);
  EXPECT_TRUE(window->Document().IsModified());

  // A taken name: the store's refusal, and the title is the symbol's name again.
  AnswerName("AND2");
  Click("File", kettrin::kCmdSymbolSaveAs);
  EXPECT_TRUE(Messages().Contains(kettrin::kSymbolNewNameExists));
  EXPECT_EQ(Count("1"), before);
  EXPECT_EQ(window->windowTitle().toStdString(), window->Document().Symbol()->m_strName);
  EXPECT_TRUE(window->Document().IsModified());

  // No database.
  Messages().Clear();
  platform::db::Database* open = app->GetDatabase();
  app->SetDatabase(nullptr);
  Click("File", kettrin::kCmdSymbolSaveAs);
  EXPECT_TRUE(Messages().Contains(kettrin::kOpenDatabaseBeforeSaving));
  EXPECT_TRUE(window->Document().IsModified());
  app->SetDatabase(open);
}

TEST_F(SymbolSavingTest, RenamedPinAsksAndSaveAsRenames) {
  Program();
  kettrin::CSymbolFrame* window = OpenStored("AND2");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "AND2");
  window->Document().Symbol()->FindPin("Y")->m_strName = "Z";
  window->Document().SetModifiedFlag(true);

  // No: nothing stored.
  Messages().Clear();
  Messages().Script({platform::Answer::No});
  Click("File", kettrin::kCmdSymbolSave);
  EXPECT_TRUE(Messages().Contains(kettrin::kPinsChangedQuestion));
  EXPECT_EQ(Sqlite(database, "select count(*) from Sym_Pins p join Symbols s on p.SymbolID = s.id where "
                             "s.[Symbol Name] = 'AND2' and p.PinName = 'Z';"),
            "0\n");
  EXPECT_TRUE(window->Document().IsModified());

  // Save As "AND2X", Yes to both questions: the row renamed, no copy.
  const std::string id = Sqlite(database, "select id from Symbols where [Symbol Name] = 'AND2';");
  const std::string before = Count("1");
  Messages().Clear();
  Messages().Script({platform::Answer::Yes, platform::Answer::Yes});
  AnswerName("AND2X", "AND2");
  Click("File", kettrin::kCmdSymbolSaveAs);
  EXPECT_TRUE(Messages().Contains("Symbol name has changed.  Continue with changes?"));
  EXPECT_EQ(Count("1"), before);
  EXPECT_EQ(Sqlite(database, "select id from Symbols where [Symbol Name] = 'AND2X';"), id);
  EXPECT_EQ(Count("[Symbol Name] = 'AND2'"), "0\n");
  EXPECT_EQ(window->windowTitle(), "AND2X");
  EXPECT_FALSE(window->Document().IsModified());
}

TEST_F(SymbolSavingTest, ClosingAChangedSymbolAsksAndCancelKeepsIt) {
  kettrin::CMainFrame& frame = Program();
  kettrin::CSymbolFrame* window = OpenStored("AND2");
  ASSERT_NE(window, nullptr);
  window->Document().SetModifiedFlag(true);
  Messages().Clear();
  Messages().Script({platform::Answer::Yes});
  AnswerName("AND2", "AND2", false);
  Click("File", kettrin::kCmdSymbolClose);
  QApplication::processEvents();
  EXPECT_TRUE(Messages().Contains("Save changes to AND2?"));
  ASSERT_EQ(frame.WorkArea()->subWindowList().size(), 1) << "Cancel in the name dialog keeps the window";
  EXPECT_TRUE(window->Document().IsModified());

  // No closes without storing.
  Messages().Clear();
  Messages().Script({platform::Answer::No});
  Click("File", kettrin::kCmdSymbolClose);
  QApplication::processEvents();
  EXPECT_EQ(frame.WorkArea()->subWindowList().size(), 0);
}

}  // namespace
}  // namespace kettrin_test
