// The application's choosers: a selection dialog run over the main window (or over the modal
// dialog that asked), and what the user chose turned into new objects for the caller.
#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "glyfedx/CSymbol.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PatchSetupDlg.h"
#include "platform/Messages.h"
#include "skemora/CBehavior.h"
#include "skemora/CPackage.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSymbolTemplate.h"

namespace kettrin {

namespace {

// A chooser opened from a modal dialog (the patch setup's Add buttons) belongs over that dialog:
// one parented to the blocked main window makes the window manager raise the main window over
// the open dialog, and the chooser is mapped there without ever being painted.
QWidget* ChooserParent(QWidget* mainWindow) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? modal : mainWindow;
}

// A single chooser's dialog: on OK the name and the output take the dialog's answer.
template <class T, class Dialog, class Key>
bool RunSingle(const Dialog& dialog, const Key& key, int mode, QWidget* parent, std::string& name,
               T*& out) {
  if (!dialog) return false;
  std::string chosenName;
  std::unique_ptr<T> chosen;
  if (!dialog(key, mode, parent, chosenName, chosen)) return false;
  name = chosenName;
  out = chosen.release();
  return true;
}

// The names whose restore found nothing, told once after the loop.
void TellNotFound(const std::vector<std::string>& missing) {
  if (missing.empty()) return;
  std::string text = kNotFoundInDatabase;
  for (const std::string& name : missing) text += "\n" + name;
  platform::ShowMessage(text, "Alert", platform::Buttons::Ok);
}

// A multiple chooser over a names dialog: each name restored in order and appended.
template <class T, class Restore>
bool RunMultiple(const ChooserDialogs::NamesDialog& dialog, QWidget* parent, std::string& name,
                 std::vector<T*>& out, Restore restore) {
  if (!dialog) return false;
  std::vector<std::string> names;
  if (!dialog(parent, names)) return false;
  std::vector<std::string> missing;
  for (const std::string& chosen : names) {
    name = chosen;
    if (std::unique_ptr<T> object = restore(chosen))
      out.push_back(object.release());
    else
      missing.push_back(chosen);
  }
  TellNotFound(missing);
  return true;
}

// The calling window, then each parent as long as it is a dialog.
void HideCallingChain(QWidget* callingWindow) {
  if (!callingWindow) return;
  callingWindow->hide();
  for (QWidget* parent = callingWindow->parentWidget(); parent && qobject_cast<QDialog*>(parent);
       parent = parent->parentWidget())
    parent->hide();
}

}  // namespace

bool CKettrinApp::ChooseSymbol(std::string& name, glyfedx::CSymbolTemplate*& symbol, int mode,
                               QWidget* callingWindow) {
  if (!chooserDialogs.symbol) return false;
  std::string chosenName;
  std::unique_ptr<glyfedx::CSymbolTemplate> chosen;
  bool editPicture = false;
  if (!chooserDialogs.symbol(name, mode, ChooserParent(MainWindow()), chosenName, chosen, editPicture)) return false;
  name = chosenName;
  if (editPicture && chosen) {
    HideCallingChain(callingWindow);
    KettrinContext& context = KettrinContext::Get();
    context.dialogHiddenForSymbol = callingWindow;
    // The window edits a copy of its own; the caller keeps the one returned.
    context.symbolToOpen = std::make_shared<glyfedx::CSymbolTemplate>(*chosen);
    OpenNewSymbolWindow();
  }
  symbol = chosen.release();
  return true;
}

bool CKettrinApp::ChooseSimModel(std::string& name, skemora::CBehavior*& model, int mode) {
  std::int64_t id = -1;
  if (model)
    id = model->dbID;
  else if (!name.empty())
    id = SimModelNameToID(name);
  if (id < 0) id = -1;
  return RunSingle(chooserDialogs.simModel, id, mode, ChooserParent(MainWindow()), name, model);
}

bool CKettrinApp::ChooseProcessModel(std::string& name, skemora::CPrimitiveModel*& model, int mode) {
  model = nullptr;
  return RunSingle(chooserDialogs.processModel, name, mode, ChooserParent(MainWindow()), name, model);
}

bool CKettrinApp::ChooseProcessModelType(std::string& name, skemora::CPrimitiveModelType*& type,
                                         int mode) {
  return RunSingle(chooserDialogs.processModelType, name, mode, ChooserParent(MainWindow()), name, type);
}

bool CKettrinApp::ChooseParamSubModelType(std::string& name, skemora::CParamSubModelType*& definition,
                                          int mode) {
  return RunSingle(chooserDialogs.paramSubModelType, name, mode, ChooserParent(MainWindow()), name, definition);
}

bool CKettrinApp::ChooseSymbols(std::string&, std::vector<glyfedx::CSymbolTemplate*>& symbols, int) {
  if (!chooserDialogs.symbols) return false;
  std::vector<std::unique_ptr<glyfedx::CSymbolTemplate>> chosen;
  if (!chooserDialogs.symbols(ChooserParent(MainWindow()), chosen)) return false;
  for (auto& symbol : chosen)
    if (symbol) symbols.push_back(symbol.release());
  return true;
}

bool CKettrinApp::ChooseSimModels(std::string& name, std::vector<skemora::CBehavior*>& models, int) {
  return RunMultiple(chooserDialogs.simModels, ChooserParent(MainWindow()), name, models, [this](const std::string& n) {
    return std::unique_ptr<skemora::CBehavior>(RestoreSimModelByName(n, true));
  });
}

bool CKettrinApp::ChooseProcessModels(std::string& name, std::vector<skemora::CPrimitiveModel*>& models,
                                      int) {
  return RunMultiple(chooserDialogs.processModels, ChooserParent(MainWindow()), name, models, [](const std::string& n) {
    auto model = std::make_unique<skemora::CPrimitiveModel>();
    if (!model->RestoreDB(n)) model.reset();
    return model;
  });
}

bool CKettrinApp::ChooseProcessModelTypes(std::string& name,
                                          std::vector<skemora::CPrimitiveModelType*>& types, int) {
  return RunMultiple(chooserDialogs.processModelTypes, ChooserParent(MainWindow()), name, types, [](const std::string& n) {
    auto type = std::make_unique<skemora::CPrimitiveModelType>();
    if (!type->RestoreByName(n)) type.reset();
    return type;
  });
}

bool CKettrinApp::ChooseParamSubModelTypes(std::string& name,
                                           std::vector<skemora::CParamSubModelType*>& definitions, int) {
  return RunMultiple(chooserDialogs.paramSubModelTypes, ChooserParent(MainWindow()), name, definitions,
                     [](const std::string& n) {
                       auto definition = std::make_unique<skemora::CParamSubModelType>();
                       if (!definition->RestoreByName(n)) definition.reset();
                       return definition;
                     });
}

bool CKettrinApp::ChooseDevices(std::string& name, std::vector<skemora::CPartTemplate*>& parts, int) {
  return RunMultiple(chooserDialogs.devices, ChooserParent(MainWindow()), name, parts, [this](const std::string& n) {
    return std::unique_ptr<skemora::CPartTemplate>(RestorePartByName(*GetPartsSet(), n, true));
  });
}

bool CKettrinApp::ChoosePackages(std::string& name, std::vector<skemora::CPackage*>& packages, int) {
  return RunMultiple(chooserDialogs.packages, ChooserParent(MainWindow()), name, packages, [](const std::string& n) {
    auto package = std::make_unique<skemora::CPackage>();
    // A name found nowhere leaves the package as it was: no row ID.
    if (!RestoreDB(*package, n) || package->m_dbID < 0) package.reset();
    return package;
  });
}

void CKettrinApp::InstallPatchChoosers() {
  // Each runs the chooser of the running application; one a caller set is kept.
  PatchChoosers& choosers = PatchSetupChoosers();
  const auto multiple = [](auto chooser) {
    return [chooser](QWidget*, auto& list) {
      CKettrinApp* app = Get();
      std::string name;
      return app && (app->*chooser)(name, list, 0);
    };
  };
  if (!choosers.devices) choosers.devices = multiple(&CKettrinApp::ChooseDevices);
  if (!choosers.simModels) choosers.simModels = multiple(&CKettrinApp::ChooseSimModels);
  if (!choosers.processModels) choosers.processModels = multiple(&CKettrinApp::ChooseProcessModels);
  if (!choosers.processModelTypes)
    choosers.processModelTypes = multiple(&CKettrinApp::ChooseProcessModelTypes);
  if (!choosers.paramSubModelTypes)
    choosers.paramSubModelTypes = multiple(&CKettrinApp::ChooseParamSubModelTypes);
  if (!choosers.packages) choosers.packages = multiple(&CKettrinApp::ChoosePackages);
  // The patch holds symbols in the control's form: each chosen one restored by its name.
  if (!choosers.symbols)
    choosers.symbols = [](QWidget*, std::vector<skemora::CSymbolTemplate*>& list) {
      CKettrinApp* app = Get();
      std::string name;
      std::vector<glyfedx::CSymbolTemplate*> chosen;
      if (!app || !app->ChooseSymbols(name, chosen, 0)) return false;
      for (glyfedx::CSymbolTemplate* symbol : chosen) {
        std::unique_ptr<glyfedx::CSymbolTemplate> owned(symbol);
        if (skemora::CSymbolTemplate* listed = app->RestoreSymbolByName(owned->m_strName, true))
          list.push_back(listed);
      }
      return true;
    };
}

}  // namespace kettrin
