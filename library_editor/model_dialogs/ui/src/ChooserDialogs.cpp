/*
 * Fills the application's chooserDialogs callbacks, so that code holding the application can run a
 * chooser without knowing its dialog class. A callback builds its dialog on the stack, runs it
 * modally and reports true for OK, false otherwise. Results go out through reference parameters,
 * written after OK alone, as copies that outlive the dialog. The two templates serve the choosers
 * that differ just by dialog class; the simulation and process model choosers have bodies of their
 * own.
 */
#include "kettrin/ChooserDialogs.h"

#include <memory>
#include <string>
#include <vector>

#include "kettrin/KettrinApp.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ModelTypeSelectDialogs.h"
#include "kettrin/MultiSelectDialogs.h"
#include "kettrin/ProcessModelSheet.h"
#include "kettrin/SimModelSelectDialog.h"
#include "skemora/CBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ProcessModelDialogs.h"

namespace kettrin {

namespace {

// A several-choice list run; its names on OK.
template <class Dialog>
ChooserDialogs::NamesDialog NamesOf(CKettrinApp& app) {
  // The capture refers to the application object itself, so the callback may be kept after this
  // function returns but must not be called once the application is gone.
  return [&app](QWidget* parent, std::vector<std::string>& names) {
    Dialog dialog(app, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    names = dialog.Result();
    return true;
  };
}

// A model type dialog run; it ends only with Close, so a copy is made only for an OK it never
// gives.
template <class Dialog, class T>
bool RunTypeDialog(CKettrinApp& app, const std::string& name, int mode, QWidget* parent,
                   std::string& chosenName, std::unique_ptr<T>& chosen) {
  Dialog dialog(app, name, mode, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Held still belongs to the dialog, so the copy is made before the dialog leaves scope. With
  // nothing held the result is still true while chosen and chosenName stay as they came in;
  // callers have to test chosen.
  if (const T* held = dialog.Held()) {
    chosen = std::make_unique<T>(*held);
    chosenName = held->name;
  }
  return true;
}

}  // namespace

// Calling this again simply replaces the callbacks.
void InstallChooserDialogs(CKettrinApp& app) {
  ChooserDialogs& dialogs = app.chooserDialogs;
  dialogs.simModel = [&app](std::int64_t id, int mode, QWidget* parent, std::string& chosenName,
                            std::unique_ptr<skemora::CBehavior>& chosen) {
    CSelectSimModelDlg dialog(app, id, mode, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (const skemora::CBehavior* model = dialog.CurrentModel()) {
      // LibraryCopy returns a plain pointer, and reset makes the caller's unique_ptr its owner,
      // dropping whatever it held before.
      chosen.reset(LibraryCopy(*model));
      chosenName = model->GetName();
    }
    return true;
  };
  dialogs.processModel = [&app](const std::string& name, int mode, QWidget* parent,
                                std::string& chosenName, std::unique_ptr<skemora::CPrimitiveModel>& chosen) {
    // The cast does no checking: mode has to be a number of ProcessSelectMode, not one of the
    // sheet's Mode values.
    skemora::CTechModelSelectDlg dialog(ProcessModelLibraryOf(app),
                                        static_cast<skemora::ProcessSelectMode>(mode), name, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The dialog's model goes with the dialog: the caller gets a copy.
    if (const skemora::CPrimitiveModel* model = dialog.LoadedModel()) {
      chosen = std::make_unique<skemora::CPrimitiveModel>(*model);
      // The copy keeps its row, so that a store of the model that takes it updates that row.
      chosen->databaseID = model->databaseID;
      chosenName = model->name;
    }
    return true;
  };
  dialogs.processModelType = [&app](const std::string& name, int mode, QWidget* parent,
                                    std::string& chosenName,
                                    std::unique_ptr<skemora::CPrimitiveModelType>& chosen) {
    return RunTypeDialog<CSelectProcessModelTypeDlg>(app, name, mode, parent, chosenName, chosen);
  };
  dialogs.paramSubModelType = [&app](const std::string& name, int mode, QWidget* parent,
                                     std::string& chosenName,
                                     std::unique_ptr<skemora::CParamSubModelType>& chosen) {
    return RunTypeDialog<CSelectParamSubDefnDlg>(app, name, mode, parent, chosenName, chosen);
  };
  dialogs.simModels = NamesOf<CSimModelMultiSelectDlg>(app);
  dialogs.processModels = NamesOf<CProcessModelMultiSelectDlg>(app);
  dialogs.processModelTypes = NamesOf<CProcessModelTypeMultiSelectDlg>(app);
  dialogs.paramSubModelTypes = NamesOf<CParamSubModelTypeMultiSelectDlg>(app);
}

}  // namespace kettrin
