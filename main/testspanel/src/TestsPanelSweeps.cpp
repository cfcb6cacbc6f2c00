// The tests panel's sweep and Monte Carlo set-ups: "Set up Sweeps..." and "Setup Monte
// Carlo..." with their set-up forms on a working copy of the current analysis's array, and the
// sweep page's preview of the swept parameters.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "PanelSupport.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "platform/Messages.h"
#include "zantrax/testspanel/MonteCarloSetupForm.h"
#include "zantrax/testspanel/SweepForm.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zantrax {
namespace {

using testspanel::Q;
using testspanel::Scaled;

// A counted array the caller holds one reference on, marked as a sweep's or a Monte Carlo's.
TScenarioArray* HeldCopy(const TScenarioArray* source, bool monteCarlo = false) {
  auto* copy = source ? new TScenarioArray(*source) : new TScenarioArray;
  copy->Retain();
  copy->isSweepArray = !monteCarlo;
  copy->isMCArray = monteCarlo;
  return copy;
}

}  // namespace

void TTestsFormNew::BuildSweepSetupControls(int buttonTop, int top) {
  LMDSpeedButtonSetupSweeps = new QPushButton("Set up Sweeps...", TabSheetSweep);
  LMDSpeedButtonSetupSweeps->setObjectName("LMDSpeedButtonSetupSweeps");
  LMDSpeedButtonSetupSweeps->setGeometry(Scaled(4), buttonTop, Scaled(140), Scaled(22));
  m_controls["LMDSpeedButtonSetupSweeps"] = LMDSpeedButtonSetupSweeps;
  auto* label = new QLabel("Preview Sweep Parameters", TabSheetSweep);
  label->setGeometry(Scaled(4), top, Scaled(200), Scaled(18));
  StringGridSweepPreview = new QTableWidget(1, 2, TabSheetSweep);
  StringGridSweepPreview->setObjectName("StringGridSweepPreview");
  StringGridSweepPreview->horizontalHeader()->hide();
  StringGridSweepPreview->verticalHeader()->hide();
  StringGridSweepPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridSweepPreview->horizontalHeader()->setStretchLastSection(true);
  StringGridSweepPreview->setGeometry(Scaled(4), top + Scaled(20), Scaled(206),
                                      Scaled(90));
  m_controls["StringGridSweepPreview"] = StringGridSweepPreview;
  connect(LMDSpeedButtonSetupSweeps, &QPushButton::clicked, this,
          [this] { LMDSpeedButtonSetupSweepsClick(); });
}

void TTestsFormNew::TabSheetSweepShow() {
  if (!m_project || !StringGridSweepPreview) return;
  CSimulation::SweepList swept;
  if (CSimulation* a = Current()) a->CollectSweepDistributions(swept, nullptr);
  std::vector<TParameterDistribution*> shown;
  for (int i = 0; i < swept.GetSize(); ++i)
    if (swept[i]) shown.push_back(swept[i]);
  swept.RemoveAll();
  StringGridSweepPreview->clearContents();
  StringGridSweepPreview->setRowCount(std::max<int>(1, static_cast<int>(shown.size())));
  for (int c = 0; c < 2; ++c) StringGridSweepPreview->setItem(0, c, new QTableWidgetItem);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const int row = static_cast<int>(i);
    StringGridSweepPreview->setItem(row, 0,
                                    new QTableWidgetItem(Q(shown[i]->GetQualifiedName())));
    StringGridSweepPreview->setItem(row, 1, new QTableWidgetItem(Q(shown[i]->GetDescription())));
  }
}

void TTestsFormNew::LMDSpeedButtonSetupSweepsClick() {
  if (!m_project) return;
  CSimulation* analysis = Current();
  // The working copy needs an analysis to go back into and a circuit to be filled from.
  if (!analysis) return;
  if (!analysis->GetSweepArray() && !m_project->GetSchematicForm(0)) return;
  m_project->m_appliedParameters.clear();
  TScenarioArray* working = HeldCopy(analysis->GetSweepArray());
  m_project->RefreshScenarioArray(*working);

  const bool closable = m_closable;
  m_closable = false;
  auto* form = new TFormSweepSetup(this);
  form->resize(Scaled(TFormSweepSetup::kDesignWidth),
               Scaled(TFormSweepSetup::kDesignHeight));
  form->m_project = m_project;
  form->m_scenario = working;
  form->m_chooseNewModel = m_host.chooseModelLike;
  const int result = form->exec();
  delete form;
  if (result == 1) {
    // The analysis takes the copy's reference and releases its old array.
    analysis->SetSweepArray(HeldCopy(working));
    TabSheetSweepShow();
    MarkModified();
  }
  working->Release();
  m_closable = closable;
}

void TTestsFormNew::BuildMonteCarloSetupControls(int top) {
  LMDSpeedButtonCreateMCarray = new QPushButton("Setup Monte Carlo...", TabSheetMC);
  LMDSpeedButtonCreateMCarray->setObjectName("LMDSpeedButtonCreateMCarray");
  LMDSpeedButtonCreateMCarray->setGeometry(Scaled(4), top, Scaled(140), Scaled(22));
  m_controls["LMDSpeedButtonCreateMCarray"] = LMDSpeedButtonCreateMCarray;
  connect(LMDSpeedButtonCreateMCarray, &QPushButton::clicked, this,
          [this] { LMDSpeedButtonCreateMCarrayClick(); });
}

void TTestsFormNew::LMDSpeedButtonCreateMCarrayClick() {
  if (!m_project) return;
  CSimulation* analysis = Current();
  // The working copy needs an analysis to go back into and a circuit to be filled from.
  if (!analysis) return;
  if (!analysis->GetMonteCarloArray() && !m_project->GetSchematicForm(0)) return;
  m_project->m_appliedParameters.clear();
  TScenarioArray* working = HeldCopy(analysis->GetMonteCarloArray(), true);
  m_project->RefreshScenarioArray(*working);

  const bool closable = m_closable;
  m_closable = false;
  auto* form = new TFormMCsetup(this);
  form->resize(Scaled(TFormMCsetup::kDesignWidth), Scaled(TFormMCsetup::kDesignHeight));
  form->m_project = m_project;
  form->m_scenario = working;
  form->EditIterationCount->setText(QString::asprintf("%i", working->scenarioCount[0]));
  const int result = form->exec();
  // The form closes with Ok only on a count it takes.
  const std::optional<int> count = TFormMCsetup::IterationCount(form->EditIterationCount->text());
  delete form;
  if (result == 1 && count) {
    MarkModified();
    TScenarioArray* stored = HeldCopy(working, true);
    stored->scenarioCount[0] = *count;
    // The analysis takes the copy's reference and releases its old array.
    analysis->SetMonteCarloArray(stored);
  }
  working->Release();
  m_closable = closable;
}

}  // namespace zantrax
