// The curve tracer's and the test-definition form's share of the application and the main
// window, and their openers.
#include "CurveTracerBinding.h"

#include <QPointer>
#include <vector>

#include "BehaviorRestore.h"
#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "ShellDialogs.h"
#include "TSchematicForm.h"
#include "appClass.h"
#include "platform/Messages.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/partsdb/CategoryPaths.h"
#include "zantrax/partspanel/PartsPanelContext.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/testspanel/CurveTracerHost.h"
#include "zantrax/testspanel/DefineTestForm.h"
#include "zantrax/testspanel/TestsPanelForm.h"
#include "zantrax/testspanel/TransistorCurveForm.h"

namespace zantrax {

namespace {

constexpr const char* kNoModelForPart = "No model for this part.";

// A QPointer reads null once its window is destroyed, so users of this test for null instead of
// assuming that the window given to InstallCurveTracer still exists.
QPointer<TMainForm>& Main() {
  static QPointer<TMainForm> main;
  return main;
}

// The tracer is a child of the main window, so Qt can delete it along with its parent. The
// QPointer then reads null and DeleteTracer does not delete it a second time.
QPointer<TFormTransistorCurve>& Tracer() {
  static QPointer<TFormTransistorCurve> tracer;
  return tracer;
}

// The model the curve tracer accepted for a part still to be placed from the device chooser;
// the part placed next takes it.
BehaviorHandle& PendingModel() {
  // The behaviour stays here after the tracer's dialog is gone, until TakePendingCurveTracerModel
  // collects it, another choice replaces it or ReleaseCurveTracer drops it.
  static BehaviorHandle pending;
  return pending;
}

// The tabbed window current before the curve tracer's first one, while one of its is made.
struct SavedWindow {
  // A flag of its own, because a null window is also a valid saved state: there may have been no
  // tabbed window before, or it may have been destroyed since.
  bool saved = false;
  QPointer<TTabCircuitsForm> window;
};
SavedWindow& Saved() {
  static SavedWindow saved;
  return saved;
}

void DeleteTracer() {
  if (TFormTransistorCurve* tracer = Tracer()) delete tracer;
  Tracer() = nullptr;
}

// A new curve tracer over the behaviour (its hold handed over), owned by the main window.
TFormTransistorCurve* NewTracer(TMainForm& main, BehaviorHandle behavior, std::string_view part,
                                int categoryId) {
  // A tracer still on record is deleted first, so there is at most one.
  DeleteTracer();
  auto* tracer = new TFormTransistorCurve(&main);
  tracer->EditPartName->setText(QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())));
  tracer->m_editable = true;
  tracer->m_categoryId = categoryId;
  // release() gives up the handle's ownership, so the hold now lies in this raw pointer. Code that
  // takes the behaviour out of the tracer must null the pointer, as TraceChosenDevice does.
  tracer->m_behavior = behavior.release();
  Tracer() = tracer;
  return tracer;
}

// The control's process model of the behaviour, read with its type, attached to it; the
// parameterised subcircuit's definition when its text came without one.
void AttachModelsFromControl(TSchematicForm& form, CBehavior& behavior) {
  // A parameterised subcircuit carries a definition instead of a process model, so it leaves here
  // and the primitive steps below do not run for it.
  if (auto* sub = dynamic_cast<CParamSubBehavior*>(&behavior)) {
    if (!sub->m_definition && !sub->m_modelName.empty())
      sub->m_definition = form.RestoreParamSubModelTypeFromControl(sub->m_modelName);
    return;
  }
  // A behaviour that already has a process model keeps it; one that is not primitive or names no
  // model has nothing to look up.
  if (!behavior.IsPrimitive() || behavior.m_modelName.empty() || behavior.m_processModel) return;
  // The model is read twice. The name of its type is known only from the model itself, so this
  // first read, without a type, serves to get m_modelDefnName; the second read is given the type.
  // If the type or the second read fails, the first model is the one attached.
  CPrimitiveModel* model = form.RestorePrimitiveModelFromControl(behavior.m_modelName);
  if (!model) return;
  if (CPrimitiveModelType* type = form.RestorePrimitiveModelTypeFromControl(model->m_modelDefnName)) {
    // This hold spans the second read, so the type cannot go away in the middle of it. It is given
    // back below whether or not that read worked.
    type->Retain();
    if (CPrimitiveModel* typed = form.RestorePrimitiveModelFromControl(behavior.m_modelName, type)) {
      DeleteElement(model);
      model = typed;
    }
    type->Release();
  }
  // The behaviour's raw pointer counts as a hold, so the model is retained before it is stored
  // there.
  model->Retain();
  behavior.m_processModel = model;
}

void EditCurveTracerTests(TMainForm& main) {
  TFormDefineTest form(&main);
  if (shell::App && shell::App->m_workspace)
    if (CCircuitProject* project = shell::App->m_workspace->GetActiveProject())
      form.EditPathName->setText(QString::fromStdString(std::string(project->GetPathName())));
  form.exec();
}

void CurveTracerClick() {
  if (!shell::App || !shell::App->m_workspace) return;
  CCircuitProject* project = shell::App->m_workspace->GetActiveProject();
  if (!project) return;
  auto* form = dynamic_cast<TSchematicForm*>(project->GetSchematicForm(0));
  const std::string part(project->m_selectedPart);
  if (!form || part.empty()) return;
  // No value means Cancel or a part without a behaviour, and the part then keeps the model it has.
  // An empty text is not applied either.
  const std::optional<std::string> text = TraceModelOfPart(*form, *project, part);
  if (text && !text->empty() && form->Document()) form->Document()->SelectModelFromZDF(part, *text);
}

// The device chooser's "Curve Tracer...": true when a part was created and armed.
bool TraceChosenDevice(const PartsPanelContext::CurveTracerRequest& request) {
  TMainForm* main = Main();
  if (!main || !shell::App) return false;
  CCircuitProject* project = shell::App->m_workspace ? shell::App->m_workspace->GetActiveProject() : nullptr;
  SchematicForm* form = project ? shell::App->GetActiveSchematicForm() : nullptr;
  // A missing schematic control does not stop the tracer from opening; it makes the result false
  // further down, so nothing is armed or left waiting.
  SchematicControl* ctl = form && form->m_ctl ? &form->m_ctl : nullptr;
  BehaviorHandle behavior;
  // Without a model id the handle stays empty and takes the same path as a failed restore: the
  // message, then false.
  if (request.modelId) behavior = shell::RestoreBehaviorDB(&main->m_database, *request.modelId, true);
  if (!behavior) {
    platform::ShowMessage(kNoModelForPart, "Alert");
    return false;
  }
  TFormTransistorCurve* tracer = NewTracer(*main, std::move(behavior), request.deviceName, request.categoryId);
  tracer->m_createPart = true;
  // A model accepted earlier but never placed is dropped here, so a Cancel now cannot leave it
  // waiting for some later part.
  PendingModel().reset();
  const bool created = tracer->exec() == QDialog::Accepted && tracer->m_partCreated && ctl;
  if (created) {
    // The model as the tracer leaves it waits for the part the user places next.
    if (tracer->m_behavior) {
      // The pending handle takes over the tracer's hold. The tracer's pointer is nulled before
      // DeleteTracer so that the hold has a single owner.
      PendingModel().reset(tracer->m_behavior);
      tracer->m_behavior = nullptr;
    }
    if (CCktDoc* doc = shell::App->GetActiveCktDoc()) doc->SelectCircuit();
    // This only arms the part in the control; its model follows later through
    // TakePendingCurveTracerModel.
    ctl->ChoosePartByName(request.deviceName);
  }
  DeleteTracer();
  return created;
}

// The functions look up shell::App at each call rather than capturing it, so they fall back to a
// neutral answer when there is no application.
void InstallHost() {
  CurveTracerHost& host = CurveTracerHost::Get();
  host.setMark = [](bool on) {
    if (shell::App) shell::App->m_curveTracerMark = on;
  };
  host.setProject = [](CCircuitProject* project) {
    if (shell::App) shell::App->m_curveTracerProject = project;
  };
  host.testDir = [] { return shell::App ? shell::App->m_testDir : std::string(); };
  host.makeTabbedWindow = [](QWidget* parent) -> QWidget* {
    if (!shell::App) return nullptr;
    SavedWindow& saved = Saved();
    // Only the first window made records what was current. With form A current, making T1 saves A,
    // and making T2 after it still leaves A saved, so dropping returns to A and not to T1.
    if (!saved.saved) {
      saved.saved = true;
      saved.window = dynamic_cast<TTabCircuitsForm*>(shell::App->m_activeProjectForm);
    }
    auto* window = new TTabCircuitsForm(parent);
    shell::App->m_activeProjectForm = window;
    return window;
  };
  host.dropTabbedWindow = [](QWidget* window) {
    SavedWindow& saved = Saved();
    if (shell::App) {
      // The saved window comes back if it still exists. Otherwise the active form is cleared only
      // when it is the window being dropped, so it never points at a window about to be deleted,
      // while some other active form is left alone.
      if (saved.saved && saved.window)
        shell::App->m_activeProjectForm = saved.window.data();
      else if (shell::App->m_activeProjectForm == dynamic_cast<TTabCircuitsForm*>(window))
        shell::App->m_activeProjectForm = nullptr;
    }
    saved = {};
    // Deletion waits for the event loop, so code of the window that is still running can return
    // first.
    if (window) window->deleteLater();
  };
  host.graphsBelowSchematics = [] { return shell::App && shell::App->m_graphsBelowSchematics; };
  host.setGraphsBelowSchematics = [](bool on) {
    if (shell::App) shell::App->m_graphsBelowSchematics = on;
  };
  // The panel that was set before is returned so that the caller can put it back with a second
  // swap.
  host.swapTestsPanel = [](TestsPanelForm* panel) -> TestsPanelForm* {
    if (!shell::App) return nullptr;
    TestsPanelForm* before = shell::App->GetTestsForm();
    shell::App->SetTestsForm(panel);
    return before;
  };
  host.openFile = [](std::string_view title, std::string_view start) {
    shell::FileDialogRequest request;
    request.filter = "Circuit Project (*.cpr)|*.cpr";
    request.defaultExtension = "cpr";
    request.fileName = std::string(start);
    request.title = std::string(title);
    return shell::GetDialogs().OpenFile(request);
  };
}

}  // namespace

TFormTransistorCurve* OpenCurveTracer() { return Tracer(); }

std::optional<std::string> TakePendingCurveTracerModel() {
  // The handle is moved out before anything else, so the model is handed out once and a second
  // call finds nothing waiting.
  BehaviorHandle behavior = std::move(PendingModel());
  if (!behavior) return std::nullopt;
  AppServices* app = App();
  CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
  if (CCircuitProject* project = workspace ? workspace->GetActiveProject() : nullptr) {
    // The process model goes to the project when the behaviour has one, otherwise the behaviour
    // itself. Without an active project the text is still returned.
    if (CPrimitiveModel* model = behavior->GetProcessModel())
      model->SendToProject(*project);
    else
      behavior->SendToProject(*project);
  }
  return std::string(behavior->WriteText());
}

std::optional<std::string> TraceModelOfPart(TSchematicForm& form, CCircuitProject& project,
                                            std::string_view part) {
  TMainForm* main = Main();
  if (!main || !shell::App) return std::nullopt;
  const std::string category = form.m_ctl ? std::string(form.m_ctl.GetPartCategory(part)) : std::string();
  BehaviorHandle behavior = form.RestoreBehaviorFromControl(part);
  if (!behavior) return std::nullopt;
  AttachModelsFromControl(form, *behavior);
  // Taken before the dialog runs, so that the form active at the start can be activated again
  // after it.
  SchematicForm* active = shell::App->GetActiveSchematicForm();
  const int categoryId = CategoryIDFromPath(shell::App->m_categoryTree, category);
  TFormTransistorCurve* tracer = NewTracer(*main, std::move(behavior), part, categoryId);
  std::optional<std::string> text;
  if (tracer->exec() == QDialog::Accepted && tracer->m_behavior) {
    CBehavior& accepted = *tracer->m_behavior;
    if (CPrimitiveModel* model = accepted.GetProcessModel())
      model->SendToProject(project);
    else
      accepted.SendToProject(project);
    // The text is written while the tracer still holds the behaviour; DeleteTracer below ends
    // that.
    text = std::string(accepted.WriteText());
  }
  DeleteTracer();
  if (auto* again = dynamic_cast<TSchematicForm*>(active)) again->ActivateForm(true);
  return text;
}

void InstallCurveTracer(TMainForm& main) {
  Main() = &main;
  InstallHost();
  ProjectsContext::Get().panelsHeldElsewhere = [] { return shell::App && shell::App->m_curveTracerMark; };
  PartsPanelContext::Get().curveTracer = &TraceChosenDevice;
  const QPointer<TMainForm> owner(&main);
  main.SetMenuHandler("CurveTracerClick", [] { CurveTracerClick(); });
  main.SetMenuHandler("MenuItemDefineTestClick", [owner] {
    if (owner) EditCurveTracerTests(*owner);
  });
}

void ReleaseCurveTracer() {
  // The tracer goes first, while the host functions and the main window are still in place for it;
  // the hooks are cleared after it.
  DeleteTracer();
  PendingModel().reset();
  CurveTracerHost::Get().Reset();
  ProjectsContext::Get().panelsHeldElsewhere = nullptr;
  PartsPanelContext::Get().curveTracer = nullptr;
  Saved() = {};
  Main() = nullptr;
}

}  // namespace zantrax
