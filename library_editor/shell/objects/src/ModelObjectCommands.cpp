/*
 * Carries out the menu commands that create, edit, copy and delete model type definitions and
 * simulation models. Each command that creates something runs its dialog, copies the dialog's
 * fields into the working object where needed and stores that as a new row. The two type commands
 * also share the model type registry: they look the name up before storing and add a heap copy
 * only after a store that returned 1. The edit commands just open a selection dialog in a given
 * mode, and the work happens inside it. InstallModelObjectCommands ties each handler to its
 * command number.
 */
#include "kettrin/ModelObjectCommands.h"

#include "kettrin/ChooserDialogs.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPrimitiveModelType.h"

#include <QDialog>

#include <cstdint>
#include <memory>

#include "kettrin/Commands.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelGeneralDialog.h"
#include "kettrin/ModelTypeSelectDialogs.h"
#include "kettrin/ParamSubTypeSheet.h"
#include "kettrin/SimModelSelectDialog.h"
#include "platform/Messages.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/FillIn.h"

namespace kettrin {

namespace {

// The dialogs read the database as they open, and what is new can be stored nowhere else.
bool DatabaseOpen(const CKettrinApp& app) {
  // The message is shown here, so a caller only has to return on false.
  if (app.GetDatabase()) return true;
  platform::Alert(kOpenDatabaseFirst);
  return false;
}

std::string Told(const char* format, const std::string& name) {
  return skemora::behaviors_detail::FillIn(format, {name});
}

}  // namespace

void OnNewParamSubModelType(CKettrinApp& app) {
  if (!DatabaseOpen(app)) return;
  CParamSubTypeSheet sheet(2, kNewParamSubTypeCaption, nullptr, nullptr);
  // Cancel, or a sheet that holds no definition, ends the command before anything is stored.
  if (sheet.exec() != QDialog::Accepted || !sheet.Definition()) return;
  skemora::CParamSubModelType& working = *sheet.Definition();
  // The working definition is a reference to the sheet's own, so the edits are gathered in place
  // and no second object needs keeping in step.
  TakeParamSubSheet(sheet, working);
  // The row keeps the name as typed; only the look-up is without case.
  const std::string typed = sheet.DescriptivePage()->name;
  working.name = typed;
  ModelTypeRegistry& registry = KettrinContext::Get().modelTypes;
  // Looking up before the store means a duplicate name leaves neither a row nor a registry entry
  // behind.
  if (registry.FindParamSubByName(typed)) {
    platform::Alert(Told(kParamSubTypeExists, typed));
    return;
  }
  if (working.StoreDB(2) != 1) return;  // the store told why
  // Copied after the store, so that the registered definition carries its row's id.
  auto* registered = new skemora::CParamSubModelType(working);
  // When the registry turns the copy down it still belongs to this function and is deleted here;
  // otherwise the pointer is left to the registry.
  if (!registry.AddParamSub(registered)) delete registered;
}

void OnEditParamSubModelType(CKettrinApp& app) {
  std::string name;
  ChooseParamSubModelType(app, name, 1);
}

void OnNewProcessModelType(CKettrinApp& app) {
  if (!DatabaseOpen(app)) return;
  CEditProcessModelTypeDlg dlg(app.MainWindow());
  if (dlg.exec() != QDialog::Accepted) return;
  skemora::CPrimitiveModelType& type = dlg.Type();
  type.level = static_cast<std::int16_t>(dlg.level);
  type.name = dlg.name;
  type.description = dlg.description;
  type.parentModelName = dlg.parentIdentifier;
  // With 41 as the highest registered number this gives 42. It must be set before the store so
  // that the row carries it, and the same number is passed to the registry at the end.
  const std::int32_t number = app.NextProcessModelTypeNumber();
  type.modelClass = static_cast<std::int16_t>(number);
  type.identifiers = SplitModelIdentifiers(dlg.identifiers);
  ModelTypeRegistry& registry = KettrinContext::Get().modelTypes;
  if (registry.HasName(type.name)) {
    platform::Alert(Told(kProcessModelTypeExists, dlg.name));
    return;
  }
  std::int16_t mode = 2;
  if (type.Store(mode) != 1) return;  // the store told why
  // Copied after the store: the registered type carries its row's id and stored name.
  auto* registered = new skemora::CPrimitiveModelType(type);
  registry.Add(registered, number);
}

void OnEditProcessModelType(CKettrinApp& app) {
  std::string name;
  ChooseProcessModelType(app, name, 1);
}

bool ChooseProcessModelType(CKettrinApp& app, std::string& name, int mode) {
  if (!DatabaseOpen(app)) return false;
  skemora::CPrimitiveModelType* type = nullptr;
  const bool chosen = app.ChooseProcessModelType(name, type, mode);
  // Callers want only the name, so an object the chooser hands back is deleted here; deleting null
  // does nothing.
  delete type;
  return chosen;
}

bool ChooseParamSubModelType(CKettrinApp& app, std::string& name, int mode) {
  if (!DatabaseOpen(app)) return false;
  skemora::CParamSubModelType* definition = nullptr;
  const bool chosen = app.ChooseParamSubModelType(name, definition, mode);
  delete definition;
  return chosen;
}

// Both edit commands make the same call, so a change to mode 1 affects them together. None of
// these four checks for a database itself.
void OnEditSimModel(CKettrinApp& app) { RunSimModelSelect(app, 1); }
void OnEditDigitalModel(CKettrinApp& app) { RunSimModelSelect(app, 1); }
void OnCopySimModel(CKettrinApp& app) { RunSimModelSelect(app, 4); }
void OnDeleteSimModel(CKettrinApp& app) { RunSimModelSelect(app, 3); }

void OnNewDigitalModel(CKettrinApp& app) {
  if (!DatabaseOpen(app)) return;
  CModelGeneralDlg dialog(app, nullptr, CModelGeneralDlg::kNew, app.MainWindow());
  if (dialog.exec() != QDialog::Accepted || !dialog.WorkingModel()) return;
  std::int16_t mode = 2;
  // The result is not needed: unlike the model types, a stored model gets no registry entry here.
  dialog.WorkingModel()->StoreDBGuarded(mode);  // a refusal is told by the store
}

void InstallModelObjectCommands(CKettrinApp& app) {
  // The type commands choose through the application's choosers.
  InstallChooserDialogs(app);
  // The handlers hold the application by reference, so it must outlive their registration.
  RegisterCommand(32842, [&app] { OnNewDigitalModel(app); });
  RegisterCommand(32778, [&app] { OnEditSimModel(app); });
  RegisterCommand(32843, [&app] { OnEditDigitalModel(app); });
  RegisterCommand(32911, [&app] { OnCopySimModel(app); });
  RegisterCommand(32823, [&app] { OnDeleteSimModel(app); });
  RegisterCommand(32861, [&app] { OnNewParamSubModelType(app); });
  RegisterCommand(32862, [&app] { OnEditParamSubModelType(app); });
  RegisterCommand(32851, [&app] { OnNewProcessModelType(app); });
  RegisterCommand(32852, [&app] { OnEditProcessModelType(app); });
}

}  // namespace kettrin
