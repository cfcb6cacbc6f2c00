/*
 * SetUp leaves `graph` and `editor` pointing at a matching pair, and the helpers work through
 * these two pointers. Click and SavePage bring a control's page to the front before clicking it. A
 * test can then read the outcome from Chart or, for saved defaults, from Stored.
 */
#pragma once
// The real program with a new graph ("File" > "New Graph") and its graph options editor opened
// from the graph's "Edit Graph" button, for the tests of the editor and of the defaults it
// saves.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <string>

#include "EditGraphForm.h"
#include "EditorClicks.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {

class EditGraphProgram : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        if (QAction* item = Find(top->menu(), "New Graph")) item->trigger();
    graph = ActiveGraph();
    ASSERT_NE(graph, nullptr);
    graph->MakeActiveView();
    QTest::mouseClick(form->LMDSpeedButtonGraphEdit, Qt::LeftButton);
    for (QWidget* w : form->findChildren<QWidget*>())
      if (auto* found = dynamic_cast<zantrax::TFormEditGraph*>(w)) editor = found;
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Graph(), graph);
  }
  // Searches depth first, entering an item's submenu before its next sibling. The caption must
  // match exactly, including any "&" mnemonic; null means no match at any depth.
  static QAction* Find(QMenu* menu, const QString& caption) {
    for (QAction* item : menu->actions()) {
      if (item->text() == caption) return item;
      if (item->menu())
        if (QAction* inner = Find(item->menu(), caption)) return inner;
    }
    return nullptr;
  }
  // Takes the first graph document, in project order, whose form is a GraphWindow; null when there
  // is none.
  zantrax::GraphWindow* ActiveGraph() {
    for (int p = 0; p < workspace().GetProjectCount(); ++p)
      for (zantrax::ProjectGraphDoc* g : workspace().GetProject(p)->m_graphDocs)
        if (auto* window = dynamic_cast<zantrax::GraphWindow*>(g->GetForm())) return window;
    return nullptr;
  }
  std::string Stored(const std::string& section, const std::string& key) {
    return app().m_settings.GetString(
        std::string(zantrax::shell::kSettingsKey) + "\\Settings\\" + section, key, "<none>");
  }
  static void Reveal(QWidget* control) { RevealEditorControl(control); }
  static void Click(QAbstractButton* button) { ClickEditorControl(button); }
  // A failed assertion here leaves only this helper; the calling test runs on unless it checks for
  // fatal failures.
  void SavePage(const std::string& page) {
    QPushButton* button = editor->SavePageButton(page);
    ASSERT_NE(button, nullptr) << page;
    Click(button);
  }
  // Asked of the window on each call, so it follows a change of current chart.
  zantrax::charts::CChart& Chart() { return *graph->CurrentChart(); }

  zantrax::GraphWindow* graph = nullptr;
  zantrax::TFormEditGraph* editor = nullptr;
  ScriptedDialogs dialogs;
};

}  // namespace zxtest
