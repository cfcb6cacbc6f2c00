// The program's own start-up with its tabbed window, driven as a user drives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <fstream>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>

#include "MainFormUnit.h"
#include "RealControlFixture.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "ShellFixture.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "TextForms.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/TextDoc.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::TPageControl;
using zantrax::TTabCircuitsForm;

// The one tabbed window of the client area, shown maximised and captioned "Circuit", with the
// schematic "Circuit" in its top-centre pane.
void ExpectStartedWindow(zantrax::TMainForm& form) {
  const QList<QMdiSubWindow*> subs = form.MdiArea->subWindowList();
  ASSERT_EQ(subs.size(), 1);
  EXPECT_TRUE(subs[0]->isMaximized());
  EXPECT_EQ(subs[0]->windowTitle(), "Circuit");
  auto* w = dynamic_cast<TTabCircuitsForm*>(subs[0]->widget());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(form.app().GetTabbedWindow(), w);
  TPageControl* tc = w->PageControlTC;
  ASSERT_EQ(tc->count(), 2);
  EXPECT_EQ(tc->tabText(1), "Circuit");
  EXPECT_EQ(tc->currentIndex(), 1);
  EXPECT_FALSE(tc->TabShown(tc->BlankSheet()));
  zantrax::CCircuitProject* project = form.app().GetWorkspace()->GetActiveProject();
  ASSERT_NE(project, nullptr);
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(w->FindSchematicForm(tc->Sheet(1)));
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->m_document, project->m_schematics.Get(0));
  EXPECT_EQ(w->m_activeForm, static_cast<zantrax::CWindow*>(schematic));
  ASSERT_NE(schematic->ControlWidget(), nullptr);
  EXPECT_EQ(schematic->ControlWidget(), project->m_schematics.Get(0)->Ctl()->control()->widget());
  EXPECT_TRUE(schematic->ControlWidget()->isVisible());
  EXPECT_EQ(form.MergedMenu(), form.KindMenu(zantrax::shell::MenuKind::Schematic));
}

// Presses the drop-down button and clicks the item of its menu once the menu is up.
void ChooseFromDropDown(QToolButton* button, const QString& item) {
  bool chosen = false;
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions())
      if (a->text() == item) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        chosen = true;
        return;
      }
    menu->close();
  });
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::qWait(50);
  EXPECT_TRUE(chosen) << item.toStdString();
}

TEST_F(RealProgram, StartUpShowsTheSchematicCircuitInAMaximisedTabbedWindow) {
  ExpectStartedWindow(*form);
  if (HasFailure()) return;
  auto* w = dynamic_cast<TTabCircuitsForm*>(form->MdiArea->subWindowList()[0]->widget());
  auto* layout = form->findChild<QToolButton*>("LMDSpeedButtonLayout2");
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(layout->isVisible());
  ChooseFromDropDown(layout, "Two over two");
  EXPECT_EQ(w->m_layout, TTabCircuitsForm::kTwoOverTwo);
  for (TPageControl* shown :
       {w->PageControlTL, w->PageControlTC, w->PageControlBL, w->PageControlBC}) {
    EXPECT_TRUE(shown->isVisible()) << shown->Position().toStdString();
    EXPECT_GT(shown->width(), 100) << shown->Position().toStdString();
    EXPECT_GT(shown->height(), 100) << shown->Position().toStdString();
    const QString expected = shown == w->PageControlTC ? "Circuit" : "Blank";
    EXPECT_EQ(shown->tabText(shown->currentIndex()), expected);
    EXPECT_TRUE(shown->tabBar()->isTabVisible(shown->currentIndex()));
  }
  EXPECT_EQ(w->PageControlTR->width(), 1);
  EXPECT_EQ(w->PageControlBR->width(), 1);
  EXPECT_EQ(w->PageControlTL->width(), w->PanelBase->width() / 2);
}

TEST_F(ShellWorld, WithTheDatabaseUnreachableTheWindowStillStartsAfterOneWarning) {
  // A file that is no database: nothing is copied over it and the open fails.
  const std::filesystem::path broken = TestDir() / "unreachable.mdb";
  std::ofstream(broken) << "not a parts database\n";
  platform::Settings(settingsPath)
      .SetString("Software\\Tarnwick Software\\Zantrax5\\Settings\\Database", "PathName",
                 broken.string());
  zantrax::TMainForm form(nullptr, registrations.Definer(), settingsPath);
  form.show();
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, zantrax::kDatabaseOpenFailed);
  ExpectStartedWindow(form);
}

// The circuit block of a project file: its "(cktDoc" up to the matching bracket.
std::string CircuitBlock(const std::string& projectText) {
  const std::size_t at = projectText.find("(cktDoc");
  if (at == std::string::npos) return {};
  int depth = 0;
  for (std::size_t i = at; i < projectText.size(); ++i) {
    if (projectText[i] == '(') ++depth;
    if (projectText[i] == ')' && --depth == 0) return projectText.substr(at, i - at + 1);
  }
  return {};
}

TEST_F(RealProgram, GoOnTheStartUpProjectOpensItsLogWindowBehindCircuit) {
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  zantrax::CCktDoc* circuit = project->m_schematics.Get(0);
  zantrax::SchematicControl* control = circuit->Ctl();
  ASSERT_NE(control, nullptr);
  // The circuit comes in through the control's text exchange.
  const std::string text = CircuitBlock(ReadWhole(platform::testing::DataPath("rc_lowpass.cpr")));
  ASSERT_FALSE(text.empty());
  circuit->SelectCircuit();
  control->AppendEdifText(text, 1);
  control->RestoreSchematicFromEdifText("");
  ASSERT_EQ(control->IsEmptyCkt(), 0);
  // A live run goes on until Reset: it comes once the log has lines, or after ten seconds.
  QElapsedTimer running;
  running.start();
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    bool logged = false;
    if (project->m_logDoc && project->m_logDoc->GetTextForm())
      for (const std::string& line : project->m_logDoc->GetTextForm()->Editor().Lines())
        logged = logged || line.find("ANALYSIS") != std::string::npos;
    if (!logged && running.elapsed() < 10000) return;
    watch.stop();
    form->ResetClick();
  });
  watch.start();
  form->GoClick();
  auto* w = dynamic_cast<TTabCircuitsForm*>(app().GetTabbedWindow());
  ASSERT_NE(w, nullptr);
  TPageControl* tc = w->PageControlTC;
  ASSERT_NE(project->m_logDoc, nullptr) << "no log window";
  std::string tabs;
  for (int i = 0; i < tc->count(); ++i) tabs += tc->tabText(i).toStdString() + "|";
  // The live run's graph opens beside them once its first block has come.
  ASSERT_GE(tc->count(), 3) << tabs;
  EXPECT_EQ(tc->tabText(1), "Circuit");
  EXPECT_EQ(tc->tabText(2), "Log Window");
  EXPECT_NE(tc->currentIndex(), 2) << "the log opened behind the schematic";
  auto* log = dynamic_cast<zantrax::TTextForm*>(project->m_logDoc->GetForm());
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(w->FindForm(tc->Sheet(2)), static_cast<zantrax::CWindow*>(log));
  const std::vector<std::string> lines = log->Editor().Lines();
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  // The engine's report of the run, and nothing of the editor's own.
  EXPECT_NE(all.find("DOING ANALYSIS"), std::string::npos) << all;
  EXPECT_EQ(all.find("RichEdit"), std::string::npos) << all;
}

}  // namespace
}  // namespace zxtest
