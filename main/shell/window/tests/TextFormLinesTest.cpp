// Lines added to a text window (the log window of runs) come into its editor together: the
// document, its text and order, and the view are those of adding each line at once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "TextForms.h"

namespace zxtest {
namespace {

using zantrax::RichEditLines;
using zantrax::TTextForm;

// Runs the event loop until lines added now have been taken in however recently the last ones
// were.
void LetLinesIn() { QTest::qWait(RichEditLines::kTakeLinesMs + 50); }

// The editor as each line added at once leaves it: the first line of an empty document as
// its whole text, every other one appended.
void AddEachAtOnce(QTextEdit& edit, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const QString text = QString::fromStdString(line);
    if (edit.document()->isEmpty())
      edit.setPlainText(text);
    else
      edit.append(text);
  }
}

struct LinesCase {
  const char* name;
  std::vector<std::string> before;  // in the editor already
  std::vector<std::string> added;
};

class TextFormLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TextFormLines, AddedTogetherAsEachAtOnce) {
  QtApp();
  const LinesCase& c = GetParam();
  for (const bool readBack : {true, false}) {
    TTextForm form;
    form.show();
    form.SetText("");
    QTextEdit reference;
    reference.setAcceptRichText(false);
    reference.setLineWrapMode(QTextEdit::NoWrap);
    AddEachAtOnce(reference, c.before);
    AddEachAtOnce(reference, c.added);
    for (const std::string& line : c.before) form.Editor().AddLine(line);
    QCoreApplication::processEvents();
    for (const std::string& line : c.added) form.Editor().AddLine(line);
    if (readBack) {
      // Reading the lines takes the added ones in first.
      std::vector<std::string> expected;
      for (QTextBlock b = reference.document()->begin(); b.isValid(); b = b.next())
        expected.push_back(b.text().toStdString());
      EXPECT_EQ(form.Editor().Lines(), expected) << c.name;
    } else {
      // The event loop takes them in without a read.
      LetLinesIn();
    }
    EXPECT_EQ(form.RichEdit->toHtml(), reference.toHtml()) << c.name << " read " << readBack;
    EXPECT_EQ(form.RichEdit->document()->blockCount(), reference.document()->blockCount());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormLines,
    ::testing::Values(
        LinesCase{"a run's lines into an empty log",
                  {},
                  {"Doing analysis at TEMP = 27.000000 and TNOM = 27.000000",
                   "Using transient initial conditions", "No. of Data Rows : 3024"}},
        LinesCase{"lines after a kept one, with empty and broken lines",
                  {"New Simulation"},
                  {"", "\r\nDOING ANALYSIS", "two\nparts", "last"}},
        LinesCase{"lines that read as markup keep what appending each makes of them",
                  {"first"},
                  {"<b>bold</b> words", "a < b and c > d", "<p>para</p>", "plain"}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(TextFormLines, OtherEditsSeeEveryLineAddedBefore) {
  QtApp();
  TTextForm form;
  form.SetText("");
  form.Editor().AddLine("an older run");
  // Clearing the log before a new run clears the lines added before it too.
  form.Editor().SelectAll();
  form.Editor().ClearSelection();
  form.Editor().AddLine("New Simulation");
  form.Editor().AddLine("Circuit: amplifier");
  EXPECT_EQ(form.WholeText(), "New Simulation\r\nCircuit: amplifier");
  form.Editor().AddLine("replaced");
  form.SetText("kept");
  QCoreApplication::processEvents();
  EXPECT_EQ(form.WholeText(), "kept");
}

TEST(TextFormLines, ViewEndsAsWithEachLineAtOnce) {
  QtApp();
  for (const bool readOnly : {false, true}) {
    TTextForm form;
    form.resize(300, 120);
    form.show();
    form.SetText("");
    form.RichEdit->setReadOnly(readOnly);
    QTextEdit reference;
    reference.setAcceptRichText(false);
    reference.setLineWrapMode(QTextEdit::NoWrap);
    reference.setReadOnly(readOnly);
    reference.resize(form.RichEdit->size());
    reference.show();
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i) lines.push_back("line " + std::to_string(i));
    // Some lines come in one turn of the event loop, the rest in the next.
    const std::vector<std::string> first(lines.begin(), lines.begin() + 10);
    const std::vector<std::string> rest(lines.begin() + 10, lines.end());
    AddEachAtOnce(reference, first);
    QCoreApplication::processEvents();
    AddEachAtOnce(reference, rest);
    QCoreApplication::processEvents();
    for (const std::string& line : first) form.Editor().AddLine(line);
    QCoreApplication::processEvents();
    for (const std::string& line : rest) form.Editor().AddLine(line);
    LetLinesIn();
    QScrollBar* bar = form.RichEdit->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the lines do not fill the view";
    EXPECT_EQ(bar->maximum(), reference.verticalScrollBar()->maximum()) << readOnly;
    EXPECT_EQ(bar->value(), reference.verticalScrollBar()->value()) << readOnly;
    EXPECT_EQ(form.RichEdit->textCursor().position(), reference.textCursor().position());
  }
}

// A run that writes lines at every turn of its idle pump has them laid out at most once per
// interval, the first at once, every line in order, and the newest shown within the interval
// after the last.
TEST(TextFormLines, LinesComingOnAreTakenInAtMostOncePerInterval) {
  QtApp();
  TTextForm form;
  form.resize(300, 120);
  form.show();
  form.SetText("");
  std::vector<std::string> expected;
  int takes = 0, blocks = 0;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 3 * RichEditLines::kTakeLinesMs) {
    for (int k = 0; k < 3; ++k) {
      expected.push_back("line " + std::to_string(expected.size()));
      form.Editor().AddLine(expected.back());
    }
    QTest::qWait(2);
    const int now = form.RichEdit->document()->blockCount();
    if (expected.size() == 3) {
      EXPECT_EQ(now, 3) << "the first lines come in at once";
    }
    if (now != blocks) ++takes;
    blocks = now;
  }
  const qint64 elapsed = clock.elapsed();
  ASSERT_GT(expected.size(), 30u);
  EXPECT_LE(takes, elapsed / RichEditLines::kTakeLinesMs + 2) << "over " << elapsed << " ms";
  EXPECT_LT(form.RichEdit->document()->blockCount(), static_cast<int>(expected.size()));
  LetLinesIn();
  ASSERT_EQ(form.RichEdit->document()->blockCount(), static_cast<int>(expected.size()));
  EXPECT_EQ(form.RichEdit->document()->lastBlock().text().toStdString(), expected.back());
  EXPECT_EQ(form.Editor().Lines(), expected);
}

// A window not on screen lays out no line added while it is hidden, however long they keep
// coming; shown, or read, it holds every one in order.
TEST(TextFormLines, AHiddenWindowTakesItsLinesWhenShownOrRead) {
  QtApp();
  for (const bool show : {true, false}) {
    TTextForm form;
    form.SetText("");
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
      expected.push_back("line " + std::to_string(i));
      form.Editor().AddLine(expected.back());
      if (i % 10 == 9) LetLinesIn();
    }
    EXPECT_TRUE(form.RichEdit->document()->isEmpty());
    if (show) {
      form.show();
      EXPECT_EQ(form.RichEdit->document()->blockCount(), 40);
      EXPECT_EQ(form.RichEdit->document()->lastBlock().text().toStdString(), "line 39");
    }
    EXPECT_EQ(form.Editor().Lines(), expected) << "shown " << show;
  }
}

// A read in the middle of the interval sees every line added before it, in order.
TEST(TextFormLines, ReadsBetweenTakesSeeEveryLine) {
  QtApp();
  TTextForm form;
  form.show();
  form.SetText("");
  form.Editor().AddLine("first");
  QCoreApplication::processEvents();
  ASSERT_EQ(form.RichEdit->toPlainText().toStdString(), "first");
  form.Editor().AddLine("second");
  form.Editor().AddLine("third");
  QCoreApplication::processEvents();
  EXPECT_EQ(form.RichEdit->document()->blockCount(), 1) << "taken in before the interval";
  EXPECT_EQ(form.WholeText(), "first\r\nsecond\r\nthird");
  form.Editor().AddLine("fourth");
  form.Editor().SelectAll();
  form.Editor().CopyToClipboard();
  EXPECT_EQ(form.RichEdit->textCursor().selectedText().toStdString(),
            "first\u2029second\u2029third\u2029fourth");
  LetLinesIn();
  EXPECT_EQ(form.Editor().Lines(),
            (std::vector<std::string>{"first", "second", "third", "fourth"}));
}

}  // namespace
}  // namespace zxtest
