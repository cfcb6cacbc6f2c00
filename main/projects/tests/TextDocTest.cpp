/*
 * Checks a text document together with its window: saving, loading, editing, and going away from
 * either side. NewTextWindow ties form, document and project together, and the tests then act on
 * the document and read the fake form's editor. File dialogs and message boxes answer from queues
 * that are filled beforehand, and a file dialog with no answer left counts as cancelled.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ProjectFixture.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs as they are on disk on every platform, so the line ends can be
// compared. A file that cannot be opened reads as empty text.
std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counts its destructor calls in an int of the test, which has to outlive the document. The count
// tells a document that was never deleted (0) from one deleted as it should be (1).
struct CountedTextDoc : CTextDoc {
  explicit CountedTextDoc(int* deaths) : deaths_(deaths) {}
  ~CountedTextDoc() override { ++*deaths_; }
  int* deaths_;
};

class TextDocTest : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    project = NewProject("P");
    dir = platform::testing::TempDir();
  }
  // A text window tab of the project with its document, as the new-text command makes it.
  CTextDoc* NewTextWindow(std::string_view title, CTextDoc* doc = nullptr) {
    TextForm* form = app->tabbed->NewTextSheet(app->tabbed->CurrentPageControl(), title);
    if (!doc) doc = new CTextDoc;
    doc->SetTitle(title);
    // Form and document must know each other: the document reaches the editor through its form,
    // and closing the tab has to find the document to delete.
    doc->SetForm(form);
    form->SetDocument(doc);
    project->AddTextDoc(doc);
    return doc;
  }
  // Only for a document that has a window; the cast is not checked.
  FakeEditor& EditorOf(CTextDoc& doc) { return static_cast<FakeTextForm*>(doc.GetForm())->editor; }
  CCircuitProject* project = nullptr;
  std::string dir;
};

TEST_F(TextDocTest, SaveAsAsksAboutTheChosenFileAndNoLeavesItByteForByte) {
  CTextDoc* doc = NewTextWindow("Edit1");
  EditorOf(*doc).SetLines({"first", "second"});
  std::string existing = dir + "/Edit1.txt";
  static const char kOriginal[] = "old\r\ncontent\0with a NUL";
  // The length is given, because a string made from the pointer alone would end at the NUL after
  // "content". The 1 taken off is the terminating NUL of the literal.
  const std::string original(kOriginal, sizeof kOriginal - 1);
  { std::ofstream(existing, std::ios::binary) << original; }

  app->saveAnswers.push_back(existing);
  Messages().Script({platform::Answer::No});
  doc->SaveAs();
  ASSERT_EQ(app->saveRequests.size(), 1u);
  EXPECT_EQ(app->saveRequests[0].filter, "Text files (*.txt)|*.txt");
  EXPECT_EQ(app->saveRequests[0].extension, ".txt");
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "File already exists.  ReplaceFile?");
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNo);
  EXPECT_EQ(ReadTextFile(existing), original);
  EXPECT_EQ(doc->GetPathName(), "Edit1.txt");  // the proposed name, nothing chosen

  app->saveAnswers.push_back(existing);
  Messages().Script({platform::Answer::Yes});
  doc->SaveAs();
  // Each line is written with CR LF after it, the last one too.
  EXPECT_EQ(ReadTextFile(existing), "first\r\nsecond\r\n");
  EXPECT_EQ(doc->GetPathName(), existing);

  // A new file is written unasked; a cancelled dialog writes nothing.
  Messages().Clear();
  app->saveAnswers.push_back(dir + "/new.txt");
  doc->SaveAs();
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(ReadTextFile(dir + "/new.txt"), "first\r\nsecond\r\n");
  // No answer is queued, so the dialog is cancelled and the document keeps the path of its last
  // save.
  doc->SaveAs();
  EXPECT_EQ(doc->GetPathName(), dir + "/new.txt");
}

TEST_F(TextDocTest, SelectAllClearSelectionAndAddLineLeaveExactlyTheLine) {
  CTextDoc* doc = NewTextWindow("Edit1");
  EditorOf(*doc).SetLines({"New Simulation", "Circuit: P", ""});
  doc->SelectAll();
  doc->ClearSelection();
  doc->AddLine("x");
  // Clearing must leave no empty line behind, and the added line brings no line break, so the
  // whole text is just "x".
  EXPECT_EQ(EditorOf(*doc).Lines(), std::vector<std::string>{"x"});
  EXPECT_EQ(EditorOf(*doc).text, "x");
}

TEST_F(TextDocTest, ClosingTheWindowDeletesTheDocumentOnceAndTheProjectForgetsIt) {
  int deaths = 0;
  CTextDoc* doc = NewTextWindow("Edit1", new CountedTextDoc(&deaths));
  ASSERT_EQ(project->FindTextDoc("Edit1"), doc);
  // The document is deleted along with its tab, so from here on the pointer must not be used; the
  // checks go by the counters and the project's list.
  app->tabbed->CloseSheet(doc->GetTabSheet());
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(FakeTextForm::destroyed, 1);
  EXPECT_TRUE(project->m_textDocs.IsEmpty());
  EXPECT_EQ(project->FindTextDoc("Edit1"), nullptr);
}

TEST_F(TextDocTest, DeletingTheDocumentDestroysItsWindowOnce) {
  int deaths = 0;
  CTextDoc* doc = NewTextWindow("Edit1", new CountedTextDoc(&deaths));
  // The other direction: the document goes first and takes its form and tab with it. Were each
  // side to delete the other without letting go first, the counts would not stay at 1.
  DeleteElement(doc);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(FakeTextForm::destroyed, 1);
  EXPECT_TRUE(app->tabbed->sheets.empty());
  EXPECT_TRUE(project->m_textDocs.IsEmpty());
}

TEST_F(TextDocTest, DeletingTheLogDocumentLeavesTheProjectWithoutOne) {
  AddShownSchematic(*project, "A");
  TextForm* log = project->CreateLogWindow(true);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(static_cast<FakeTextForm*>(log)->activations, 1);
  project->DeleteLogDoc();
  EXPECT_EQ(project->m_logDoc, nullptr);
  EXPECT_EQ(project->GetLogForm(), nullptr);
  EXPECT_TRUE(project->m_textDocs.IsEmpty());
  EXPECT_EQ(FakeTextForm::destroyed, 1);
  project->DeleteLogDoc();  // none left: nothing
  EXPECT_EQ(FakeTextForm::destroyed, 1);
}

TEST_F(TextDocTest, OpenLoadsTheChosenFilesLines) {
  CTextDoc* doc = NewTextWindow("Edit1");
  std::string path = dir + "/in.txt";
  { std::ofstream(path, std::ios::binary) << "a\r\nb\n\nc\r\n"; }
  doc->Open();  // cancelled
  EXPECT_TRUE(EditorOf(*doc).Lines().empty());
  ASSERT_EQ(app->openRequests.size(), 1u);
  EXPECT_EQ(app->openRequests[0].extension, "txt");
  EXPECT_EQ(app->openRequests[0].filter, "text files (*.txt)|*.txt");
  app->openAnswers.push_back(path);
  doc->Open();
  // CR LF and a bare LF both end a line. The empty line between b and c is kept, while the break
  // at the end of the file adds no fifth line.
  EXPECT_EQ(EditorOf(*doc).Lines(), (std::vector<std::string>{"a", "b", "", "c"}));
  // A file that cannot be read brings an error message and leaves the four lines loaded before.
  app->openAnswers.push_back(dir + "/missing.txt");
  doc->Open();
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(EditorOf(*doc).Lines().size(), 4u);
}

TEST_F(TextDocTest, EditingPrintingAndActivationReachTheWindow) {
  CTextDoc* doc = NewTextWindow("Edit1");
  doc->Copy();
  doc->Cut();
  doc->Paste();
  doc->Undo();
  doc->Print();
  FakeEditor& e = EditorOf(*doc);
  EXPECT_EQ(e.copies + e.cuts + e.pastes + e.undos, 4);
  EXPECT_EQ(e.printed, std::vector<std::string>{"Edit1"});
  doc->Activate();
  doc->Deactivate();
  auto* form = static_cast<FakeTextForm*>(doc->GetForm());
  EXPECT_EQ(form->activations, 1);
  EXPECT_EQ(form->deactivations, 1);
  EXPECT_TRUE(doc->IsTextDoc());

  // A document with no form and no project. SaveAs stops before it even asks for a file name.
  CTextDoc loose;
  loose.AddLine("x");  // no window: nothing
  loose.SelectAll();
  loose.SaveAs();
  EXPECT_TRUE(app->saveRequests.empty());
}

}  // namespace
}  // namespace zxtest
