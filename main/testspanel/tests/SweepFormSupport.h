#pragma once
// The sweep set-up form shown over a project whose analyses are the real ones (a scripted
// schematic control answers the circuit), with a working copy built part by part as the
// project's refresh leaves it, and the clicks and typing a user does on the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "ProjectSimIfBinding.h"
#include "zantrax/analyses/testing/FakeSimIfServices.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/scenarios/ParameterDistribution.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/testspanel/SweepForm.h"

namespace zxtest {

using zantrax::TFormSweepSetup;
using zantrax::TParameterDistribution;
using zantrax::TPartDistribution;
using zantrax::TScenarioArray;

inline std::string CellText(const QTableWidget* grid, int column, int row) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text().toStdString() : std::string();
}

// The cells of a column from row 1 on.
inline std::vector<std::string> ColumnTexts(const QTableWidget* grid, int column) {
  std::vector<std::string> out;
  for (int r = 1; r < grid->rowCount(); ++r) out.push_back(CellText(grid, column, r));
  return out;
}

// Who is placed at what marks; every one of them has the input mark.
struct ParamSpec {
  const char* name;
  const char* base = "1";
  bool primary = false, principal = false;
  bool dc = false, transient = false, ac = false, disto = false;
};

class SweepFormWorld : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    BeforeProject();
    zantrax::InstallProjectSimIF(&simApp, runEngine);
    project = NewProject("Divider");
    doc = AddShownSchematic(*project, "Top");
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    UseAnalysis(0);
    array = new TScenarioArray;
    array->Retain();
    array->isSweepArray = true;
  }
  void TearDown() override {
    form.reset();
    if (array) array->Release();
    ProjectWorld::TearDown();
  }

  // Before the project is made: the controls' scripts and the engine are set here.
  virtual void BeforeProject() {}

  // The project's current analysis by its kind (0 operating point, 2 AC sweep, 3 transient).
  void UseAnalysis(int kind) { project->m_currentAnalysis = simIF->GetAnalysis(kind); }

  TParameterDistribution* NewParam(const std::string& owner, const ParamSpec& spec,
                                   std::uint8_t type = zantrax::kParamPart) {
    auto* d = new TParameterDistribution;
    d->paramtype = type;
    d->partName = owner;
    d->paramName = spec.name;
    d->circuit = doc;
    d->cktTitle = doc->GetTitle();
    d->isInput = true;
    d->isPercentTol = false;
    d->isPrimary = spec.primary;
    d->isPrincipal = spec.principal;
    d->isDC = spec.dc;
    d->isTransient = spec.transient;
    d->isAC = spec.ac;
    d->isDisto = spec.disto;
    d->base = std::make_unique<zantrax::CValue>(spec.base, zantrax::kTypeReal, -1);
    d->original = std::make_unique<zantrax::CValue>(*d->base);
    return d;
  }
  TPartDistribution* AddPart(const std::string& title, std::vector<ParamSpec> params,
                             bool model = false) {
    auto* part = new TPartDistribution;
    part->title = title;
    part->circuit = doc;
    part->IsModel = model;
    for (const ParamSpec& p : params) {
      part->Add(NewParam(title, p));
    }
    // The array holds the one reference.
    part->Retain();
    (model ? array->modelDistributions : array->partDistributions).push_back(part);
    return part;
  }
  // A part's model: the "model" distribution of type model name.  The fixture's pointers
  // stay the array's.
  TParameterDistribution* AddModelName(TPartDistribution& part, const char* model) {
    TParameterDistribution* d = NewParam(part.title, {"model"}, zantrax::kParamModelName);
    d->base = std::make_unique<zantrax::CValue>(model, zantrax::kTypeString, -1);
    d->original = std::make_unique<zantrax::CValue>(*d->base);
    part.Add(d);
    return d;
  }
  TParameterDistribution* AddTopLevel(std::vector<TParameterDistribution*>& list,
                                      const ParamSpec& spec, std::uint8_t type) {
    TParameterDistribution* d = NewParam("", spec, type);
    d->circuit = nullptr;
    d->Retain();
    list.push_back(d);
    return d;
  }
  // V1 (dc for DC, acmag for AC), R1 and R2 (resistance, primary), Q1's model QN, the model QN
  // (bf primary, is principal), the user variable "gain" and the options "gmin" (principal)
  // and "reltol".
  void DividerArray() {
    v1 = AddPart("V1", {{"dc", "5", true, false, true}, {"acmag", "1", false, false, false,
                                                         false, true}});
    r1 = AddPart("R1", {{"resistance", "4.7k", true, true}, {"tc1", "0", false, true},
                        {"tc2", "0"}});
    r2 = AddPart("R2", {{"resistance", "1k", true, true}});
    q1 = AddPart("Q1", {{"area", "1", true}});
    AddModelName(*q1, "QN");
    qn = AddPart("QN", {{"bf", "100", true, true}, {"is", "1e-14", false, true}}, true);
    gain = AddTopLevel(array->userDistributions, {"gain", "2", true}, zantrax::kParamUser);
    gmin = AddTopLevel(array->systemDistributions, {"gmin", "1e-12", false, true},
                       zantrax::kParamSystem);
    reltol = AddTopLevel(array->systemDistributions, {"reltol", "0.001"}, zantrax::kParamSystem);
  }

  // The form shown on the working copy (its FormShow runs).
  void Show() {
    form = std::make_unique<TFormSweepSetup>();
    form->m_project = project;
    form->m_scenario = array;
    form->show();
    QApplication::processEvents();
  }

  // The row of the grid whose first cells read so; -1 when none does.
  static int RowOf(const QTableWidget* grid, const std::string& first,
                   const std::string& second = {}) {
    for (int r = 1; r < grid->rowCount(); ++r)
      if (CellText(grid, 0, r) == first && (second.empty() || CellText(grid, 1, r) == second))
        return r;
    return -1;
  }
  // A click on the grid's row, as a user makes it.
  static void ClickRow(QTableWidget* grid, int row) {
    ASSERT_GE(row, 0);
    QTableWidgetItem* item = grid->item(row, 0);
    ASSERT_NE(item, nullptr);
    grid->scrollToItem(item);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
    QApplication::processEvents();
  }
  void Tab(QWidget* sheet) {
    form->PageControlSweep0->setCurrentWidget(sheet);
    QApplication::processEvents();
  }
  // The part grid's row of the part's parameter clicked, the show filter on "All".
  void SelectPartParam(const std::string& part, const std::string& param) {
    Tab(form->TabSheetPartParam);
    if (!form->ctlShowAll->isChecked()) Click(form->ctlShowAll);
    ClickRow(form->StringGridPartParams, RowOf(form->StringGridPartParams, part, param));
  }
  static void Click(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    QApplication::processEvents();
  }
  // The number typed with no multiplier chosen; a multiplier letter typed moves into the list.
  static void Type(zantrax::TFrameInputOld* frame, const char* text) {
    frame->LMDComboBoxExp->setCurrentIndex(frame->LMDComboBoxExp->findText(
        QString::fromUtf8(zantrax::TFrameInputOld::kMultipliers[5])));
    frame->LMDEditInput->selectAll();
    frame->LMDEditInput->clear();
    QTest::keyClicks(frame->LMDEditInput, text);
  }
  // Lines typed, Return between them.
  static void TypeLines(QWidget* w, const std::string& text) {
    std::string line;
    for (char c : text) {
      if (c != '\n') {
        line += c;
        continue;
      }
      QTest::keyClicks(w, QString::fromStdString(line));
      QTest::keyClick(w, Qt::Key_Return);
      line.clear();
    }
    QTest::keyClicks(w, QString::fromStdString(line));
  }
  void ChooseInterval(const char* type) {
    form->ComboBoxIntervalType->setCurrentIndex(form->ComboBoxIntervalType->findText(type));
    QApplication::processEvents();
  }
  // "Sweep" with the interval type, the range typed and "Accept Changes".
  void SweepSelected(const char* type, const char* start, const char* end, const char* step,
                     int stepsPerInterval = 0) {
    Click(form->RadioButtonSweep);
    ChooseInterval(type);
    Type(form->FrameInputOldStart, start);
    Type(form->FrameInputOldEnd, end);
    Type(form->FrameInputOldStep, step);
    if (stepsPerInterval) form->LMDSpinEditStepsPerInt->setValue(stepsPerInterval);
    Click(form->LMDButtonAccept);
  }
  void ValuesSelected(const char* lines) {
    Click(form->RadioButtonValues);
    form->MemoValues->setFocus();
    form->MemoValues->clear();
    TypeLines(form->MemoValues, lines);
    Click(form->LMDButtonAccept);
  }
  std::vector<std::string> SweepRow(int row) {
    std::vector<std::string> out;
    for (int c = 0; c < 4; ++c) out.push_back(CellText(form->StringGridSweepParams, c, row));
    return out;
  }
  TParameterDistribution* Param(TPartDistribution* part, const char* name) {
    return part ? part->FindParameter(name) : nullptr;
  }
  static void Swept(TParameterDistribution& d, int level, std::vector<double> values) {
    d.disttype = zantrax::kDistArbitrary;
    d.level = level;
    d.valueList.clear();
    for (double v : values) {
      zantrax::CValue value;
      value.SetReal(v);
      d.valueList.push_back(value);
    }
  }

  zantrax::testing::FakeSimIfApp simApp;
  zantrax::SimIfEngine* runEngine = nullptr;
  CCircuitProject* project = nullptr;
  zantrax::CCktDoc* doc = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  TScenarioArray* array = nullptr;
  std::unique_ptr<TFormSweepSetup> form;
  TPartDistribution *v1 = nullptr, *r1 = nullptr, *r2 = nullptr, *q1 = nullptr, *qn = nullptr;
  TParameterDistribution *gain = nullptr, *gmin = nullptr, *reltol = nullptr;
};

}  // namespace zxtest
