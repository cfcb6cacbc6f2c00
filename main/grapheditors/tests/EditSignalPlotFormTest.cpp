// The signal plot form offscreen: its checks at OK, the pick lists typing at the caret, the
// sources it lists from a result set, and the tree it parses.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "GraphTestSupport.h"
#include "zantrax/grapheditors/EditSignalPlotForm.h"
#include "zantrax/parser/parser.h"

namespace zxtest {
namespace {

using zantrax::TFormEditSignalPlot;
using Texts = std::vector<std::string>;

// Reads the rows in list order, so comparing the result with a fixed list also catches a wrong
// order and rows listed twice.
Texts SignalPlotItems(const QListWidget* list) {
  Texts texts;
  for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
  return texts;
}

// Matches the whole text, so "v(out)" does not find "v(out)[1]". Returns null when there is no
// such row; a caller that uses the item's position needs it to exist.
QListWidgetItem* Item(QListWidget* list, const char* text) {
  const auto found = list->findItems(text, Qt::MatchExactly);
  return found.isEmpty() ? nullptr : found.front();
}

// A result set of time, v(out) = 1, 2, 3, a deep node, a meter, an expression signal and a
// family member.
class SignalPlotFormTest : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
    out = Runs::AddSignal(runs.Root(), "v(out)", {1, 2, 3});
    Runs::AddSignal(runs.Root(), "v(x1:n3)", {1, 1, 1});
    TQVSignal* meter = Runs::AddExpression(runs.Root(), "i(vm1)");
    // The meter mark is what sets i(vm1) apart from the other expression signal, v(out)*5: the
    // first is offered as a source, the second is not.
    meter->isMeter = 1;
    Runs::AddExpression(runs.Root(), "v(out)*5");
    TQVSignal* member = Runs::AddSignal(runs.Root(), "v(out)", {4, 5, 6});
    // Run index 1 makes this second v(out) a family member, which the source list shows as
    // "v(out)[1]".
    member->runIndices[0] = 1;
    // Kept in the fixture because several tests replace the form, and each new form must be given
    // the result again.
    result = runs.Root()->GetSimResult();
    form = std::make_unique<TFormEditSignalPlot>();
    form->m_result = result;
  }
  void TearDown() override {
    // The form points at the result, so it goes before the world that the result was made in.
    form.reset();
    GraphWorld::TearDown();
  }
  // Shown (FormShow runs), named, written and OK clicked; true when it closed accepted.
  bool Ok(const char* name, const char* expression) {
    // A refused OK leaves the form open, so it is shown only when hidden; showing it is what runs
    // FormShow.
    if (!form->isVisible()) form->show();
    form->EditPlotName->setText(name);
    form->MemoPlotExpression->setPlainText(expression);
    // Clears the outcome of an earlier try, so Accepted can only come from this click.
    form->setResult(0);
    QTest::mouseClick(form->LMDButtonOK, Qt::LeftButton);
    // Both are needed: the form must have accepted the input and also have closed.
    return form->result() == QDialog::Accepted && !form->isVisible();
  }
  Texts MessageTexts() const { return platform::testing::Messages().Texts(); }
  std::string Caption() const { return platform::testing::Messages().Last().caption; }

  Runs runs;
  TQVSignal* out = nullptr;
  CSimulationResult* result = nullptr;
  std::unique_ptr<TFormEditSignalPlot> form;
};

// Runs one table of names through a new form each time. The empty name is refused in both modes,
// while names of functions and operators are refused only for plots that are not primitive. "SUM"
// and "Db" show that letter case does not matter, and "phase" and "**" that the check knows names
// the pick lists do not offer.
TEST_F(SignalPlotFormTest, NameChecks) {
  struct Case {
    const char* name;
    bool primitive;
    const char* message;  // none: accepted
  };
  const char* const kFunction =
      "Plot name cannot be the same as a function name.  Try a different name.";
  const char* const kOperator =
      "Plot name cannot be the same as an operator name.  Try a different name.";
  for (const Case& c : {Case{"", false, "Plot name cannot be empty."},
                        Case{"", true, "Plot name cannot be empty."}, Case{"SUM", false, kFunction},
                        Case{"Db", false, kFunction}, Case{"phase", false, kFunction},
                        Case{"**", false, kOperator}, Case{"SUM", true, nullptr},
                        Case{"Db", true, nullptr}, Case{"phase", true, nullptr},
                        Case{"**", true, nullptr}}) {
    SCOPED_TRACE(std::string(c.name) + (c.primitive ? " primitive" : ""));
    // Messages pile up across cases, so the log is emptied; otherwise an accepted case would still
    // see the refusal before it.
    platform::testing::Messages().Clear();
    // A new form for each case keeps the name, the primitive mark and the closed state of the last
    // one out of this one.
    form = std::make_unique<TFormEditSignalPlot>();
    form->m_result = result;
    form->m_primitive = c.primitive;
    // The expression is one that parses, so the name alone decides the outcome.
    const bool accepted = Ok(c.name, "v(out)");
    EXPECT_EQ(accepted, c.message == nullptr);
    if (c.message) {
      // Comparing with a list of one also proves that a single message came, not a second one from
      // a later check.
      EXPECT_EQ(MessageTexts(), Texts{c.message});
      EXPECT_EQ(Caption(), "Alert");
    } else {
      EXPECT_TRUE(MessageTexts().empty());
    }
  }
}

// The same input, a good name and no expression, is tried twice: without a graph it is refused
// under the caption "Error", and with a histogram graph it is accepted without a message.
TEST_F(SignalPlotFormTest, EmptyExpressionIsRefusedExceptOnAHistogramGraph) {
  EXPECT_FALSE(Ok("gain", ""));
  EXPECT_EQ(MessageTexts(), Texts{"Expression cannot be empty."});
  EXPECT_EQ(Caption(), "Error");

  platform::testing::Messages().Clear();
  auto* histogram = new CGraphDoc;
  // The test holds a reference of its own while the form points at the graph, and gives it back at
  // the end.
  histogram->Retain();
  histogram->SetGraphType(CGraphDoc::kHistogram);
  form = std::make_unique<TFormEditSignalPlot>();
  form->m_result = result;
  form->m_graphDoc = histogram;
  EXPECT_TRUE(Ok("gain", ""));
  EXPECT_TRUE(MessageTexts().empty());
  // Accepted here does not mean there is a tree: whoever reads m_expression after OK must be ready
  // for null.
  EXPECT_EQ(form->m_expression, nullptr);
  // The form still points at the graph, so it is destroyed before the graph is released. The next
  // test ends in the same order.
  form.reset();
  histogram->Release();
}

// The closing parenthesis is missing, so the name passes and the parser refuses. The form must
// stay open with both entries as typed, so the user can correct them.
TEST_F(SignalPlotFormTest, UnparsableExpressionKeepsTheFormOpenAndMarksTheGraph) {
  auto* graph = new CGraphDoc;
  graph->Retain();
  form->m_graphDoc = graph;
  EXPECT_FALSE(Ok("gain", "v(out"));
  EXPECT_EQ(MessageTexts(), Texts{"Can't parse expression."});
  EXPECT_EQ(Caption(), "Error");
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->EditPlotName->text(), "gain");
  EXPECT_EQ(form->MemoPlotExpression->toPlainText(), "v(out");
  // The edited marks are set on the graph and on the result even though OK was refused, so they do
  // not tell that a plot was changed.
  EXPECT_TRUE(graph->m_userEdited);
  EXPECT_TRUE(result->m_userEdited);
  form.reset();
  graph->Release();
}

TEST_F(SignalPlotFormTest, DisabledMemoAndSkippedParseAccept) {
  // With the memo disabled neither check applies: the empty name and the empty expression, each
  // refused elsewhere, both pass.
  form->MemoPlotExpression->setEnabled(false);
  EXPECT_TRUE(Ok("", ""));
  EXPECT_TRUE(MessageTexts().empty());

  form = std::make_unique<TFormEditSignalPlot>();
  form->m_result = result;
  // The text is the one the parser refuses in the test above. With m_skipParse it is accepted as
  // it stands, and no tree is made.
  form->m_skipParse = true;
  EXPECT_TRUE(Ok("gain", "v(out"));
  EXPECT_EQ(form->m_expression, nullptr);
}

// The capital V still finds v(out) = 1, 2, 3, so the tree gives 2, 4, 6, while the stored
// expression and the memo keep the capital.
TEST_F(SignalPlotFormTest, ParsedTreeEvaluatesAndTheMemoStaysAsTyped) {
  ASSERT_TRUE(Ok("gain", "V(out)*2"));
  EXPECT_EQ(form->m_plotName, "gain");
  EXPECT_EQ(form->m_plotExpression, "V(out)*2");
  EXPECT_EQ(form->MemoPlotExpression->toPlainText(), "V(out)*2");
  ASSERT_NE(form->m_expression, nullptr);
  TQVSignal probe;
  // The tree is checked by its values, not its shape: a bare signal takes it, is evaluated, and is
  // read point by point.
  probe.SetExpression(form->m_expression);
  probe.EvaluateFromScratch(false);
  std::vector<double> values;
  for (int i = 0; i < probe.GetLength(); ++i) values.push_back(probe.GetReal(i));
  EXPECT_EQ(values, (std::vector<double>{2, 4, 6}));
}

// The form is shown twice because a list filled at each showing without being emptied first would
// hold its entries doubled the second time.
TEST_F(SignalPlotFormTest, PickListsHoldTheFunctionsAndOperatorsAfterEveryShowing) {
  const Texts functions{"addInv", "atan", "atan2",  "cos",  "db",  "deriv",       "diff",
                        "divide", "exp",  "group_delay", "imag", "integral", "log10", "ln",
                        "mag",    "multInv", "ph", "ph_deg", "pow", "product", "re",
                        "sin",    "sqrt", "sum",   "tan",  "rms", "abs"};
  for (int showing = 0; showing < 2; ++showing) {
    form->show();
    EXPECT_EQ(SignalPlotItems(form->ListBoxFunctions), functions);
    EXPECT_EQ(SignalPlotItems(form->ListBoxOperators), (Texts{"+", "-", "*", "^", "/"}));
    form->hide();
  }
}

// A single click on a function or operator types its text: first at a bare caret, then over
// selected text, which it replaces.
TEST_F(SignalPlotFormTest, ClicksTypeAtTheCaretOrOverTheSelection) {
  form->show();
  form->MemoPlotExpression->setPlainText("v(a)+");
  // The caret is put at the end on purpose, so the pick lands after "v(a)+" and not in front of
  // it.
  form->MemoPlotExpression->moveCursor(QTextCursor::End);
  QListWidgetItem* atan2 = Item(form->ListBoxFunctions, "atan2");
  // The click goes to the viewport, since the rectangle of a list item is given in the viewport's
  // coordinates.
  QTest::mouseClick(form->ListBoxFunctions->viewport(), Qt::LeftButton, {},
                    form->ListBoxFunctions->visualItemRect(atan2).center());
  EXPECT_EQ(form->MemoPlotExpression->toPlainText(), "v(a)+atan2");

  form->MemoPlotExpression->setPlainText("v(xx)");
  QTextCursor cursor = form->MemoPlotExpression->textCursor();
  // The anchor at 2 and the caret at 4 select the "xx" of "v(xx)", so picking "*" leaves "v(*)".
  cursor.setPosition(2);
  cursor.setPosition(4, QTextCursor::KeepAnchor);
  form->MemoPlotExpression->setTextCursor(cursor);
  QListWidgetItem* times = Item(form->ListBoxOperators, "*");
  QTest::mouseClick(form->ListBoxOperators->viewport(), Qt::LeftButton, {},
                    form->ListBoxOperators->visualItemRect(times).center());
  EXPECT_EQ(form->MemoPlotExpression->toPlainText(), "v(*)");
}

// Sources differ from functions and operators: one click only selects the row, and the memo stays
// empty until the double click.
TEST_F(SignalPlotFormTest, ASourceIsTypedOnADoubleClickOnly) {
  form->show();
  form->MemoPlotExpression->clear();
  QListWidgetItem* source = Item(form->ListBoxSignalSources, "v(out)");
  ASSERT_NE(source, nullptr);
  const QPoint at = form->ListBoxSignalSources->visualItemRect(source).center();
  QTest::mouseClick(form->ListBoxSignalSources->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(form->MemoPlotExpression->toPlainText(), "");
  QTest::mouseDClick(form->ListBoxSignalSources->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(form->MemoPlotExpression->toPlainText(), "v(out)");
}

TEST_F(SignalPlotFormTest, APrimitivePlotsExpressionCannotBeEdited) {
  // Set before the form is shown, so that the showing can lock the memo and bring up the note.
  form->m_primitive = true;
  form->show();
  // Read-only stops the user's typing, not a call from code, so the text still goes in; the click
  // on "sum" below must then leave it alone.
  form->MemoPlotExpression->setPlainText("v(out)");
  QListWidgetItem* sum = Item(form->ListBoxFunctions, "sum");
  QTest::mouseClick(form->ListBoxFunctions->viewport(), Qt::LeftButton, {},
                    form->ListBoxFunctions->visualItemRect(sum).center());
  EXPECT_EQ(form->MemoPlotExpression->toPlainText(), "v(out)");
  EXPECT_TRUE(form->MemoPlotExpression->isReadOnly());
  EXPECT_TRUE(form->LabelPrimitive->isVisible());
  EXPECT_EQ(form->LabelPrimitive->text(),
            "** This is a primitive signal generated by the simulation. You cannot edit its "
            "expression.");
}

// Of the six signals made in SetUp four are listed: v(x1:n3) is left out as a deep node and
// v(out)*5 as a plain expression. The second showing proves that the list is not doubled.
TEST_F(SignalPlotFormTest, ResultSourcesArePrimitiveAndMeterSignalsListedOnce) {
  const Texts shallow{"time", "v(out)", "i(vm1)", "v(out)[1]"};
  for (int showing = 0; showing < 2; ++showing) {
    form->show();
    EXPECT_EQ(SignalPlotItems(form->ListBoxSignalSources), shallow);
    form->hide();
  }
  // An engine vector without a text of its own is given its full title.
  EXPECT_EQ(out->text, "v(out)");
  EXPECT_FALSE(form->LMDCheckBoxGroupSignalFamilies->isVisible());
  EXPECT_FALSE(form->LMDCheckBoxGroupSignalFamilies->isEnabled());

  form = std::make_unique<TFormEditSignalPlot>();
  form->m_result = result;
  form->m_includeDeep = true;
  // The result set now has a run, which is what enables the signal families box; it stays hidden
  // even so.
  runs.AddRun();
  form->show();
  // With m_includeDeep the deep node appears in its own place, third, and the order of the others
  // is unchanged.
  EXPECT_EQ(SignalPlotItems(form->ListBoxSignalSources),
            (Texts{"time", "v(out)", "v(x1:n3)", "i(vm1)", "v(out)[1]"}));
  EXPECT_FALSE(form->LMDCheckBoxGroupSignalFamilies->isVisible());
  EXPECT_TRUE(form->LMDCheckBoxGroupSignalFamilies->isEnabled());
}

}  // namespace
}  // namespace zxtest
