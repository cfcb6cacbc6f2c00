// Parts and symbols made from simulation models: the symbol settled with the user, the pins
// matched, the part's edit offered, and the commands that walk the user through them.
#include "kettrin/DeviceFromModel.h"

#include <QDialog>

#include <functional>
#include <optional>

#include "kettrin/BoxSymbol.h"
#include "kettrin/CPartSymbolListDlg.h"
#include "kettrin/DeviceEditDialogs.h"
#include "kettrin/Commands.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/SimModelSelectDialog.h"
#include "kettrin/NameLookups.h"
#include "kettrin/NewModelDefaultsDlg.h"
#include "kettrin/PackageDialogs.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "kettrin/PinNamingDialogs.h"
#include "kettrin/SymbolStore.h"
#include "platform/DbValue.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "skemora/CBehavior.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbolTemplate.h"
#include "glyfedx/CSymbol.h"

namespace kettrin {

namespace {

// The name is an argument, never the format.
std::string WithName(const char* format, const std::string& name) {
  // c_str() keeps the varargs call valid, since a std::string can't be passed to a printf-style
  // function.
  return platform::FormatC(format, name.c_str());
}

bool Ask(const std::string& question) { return platform::Confirm(question, "Confirm"); }

using SymbolHandle = std::unique_ptr<skemora::CSymbolTemplate>;

// The symbol of a Symbols row for the part; null when the restore gave none.
SymbolHandle RestoreSymbolOfID(CKettrinApp& app, std::int64_t id) {
  // A name lookup that finds nothing gives a negative id, and callers pass it on unchecked, so a
  // miss becomes a null symbol here without a restore.
  if (id < 0) return nullptr;
  SymbolHandle symbol(app.RestoreSymbolByID(id, true));
  if (!symbol || symbol->GetID() < 0) return nullptr;
  // The symbol carries the id of the row it came from, so a part built on it refers to that stored
  // symbol and needs no second Symbols row.
  symbol->SetID(static_cast<int>(id));
  return symbol;
}

// What the three questions settled: settled tells whether some way to a symbol was taken,
// the symbol is null when that way gave none.
struct SettledSymbol {
  // Stays false when each question was refused or its dialog cancelled. CreatePartForModel tells
  // that apart from a way that was taken but gave no symbol, with a different message for each.
  bool settled = false;
  SymbolHandle symbol;
};

// Tries three ways in order: the stored symbol of the model's name, a new box symbol, a symbol
// chosen from the list. The first way taken ends the search, and a No or a cancelled dialog falls
// through to the next question.
SettledSymbol SettleSymbol(CKettrinApp& app, const std::string& name, const skemora::CBehavior& model) {
  SettledSymbol result;
  // The lookup runs before the question, so a model whose name no symbol bears goes straight to
  // the offer of a new one.
  if (const std::int64_t stored = SymbolNameToID(name); stored >= 0 && Ask(kUseSymbolOfModelName)) {
    result.settled = true;
    result.symbol = RestoreSymbolOfID(app, stored);
    return result;
  }
  if (Ask(WithName(kCreateNewSymbolFormat, name))) {
    CSpecifyPinNamesDlg names(model, nullptr);
    if (names.exec() == QDialog::Accepted) {
      // Set before the box is built, so a failure from here on is reported as an invalid symbol
      // and does not lead on to the third question.
      result.settled = true;
      std::unique_ptr<glyfedx::CSymbolTemplate> box =
          CreateBoxSymbolForPins(names.Model().title, BoxSymbolPinNames(names.Model()));
      if (box) {
        int mode = kSymbolEditNew;
        StoreDB(*box, &mode);  // a taken name is refused with the store's own message
      }
      // The box is a glyfedx symbol while the part takes a skemora one, so the symbol is read back
      // from the store by name. If no row has that name, the result is null.
      result.symbol = RestoreSymbolOfID(app, SymbolNameToID(name));
      return result;
    }
  }
  if (Ask(kChooseSymbolForPart)) {
    // A cancelled chooser gives null and leaves settled false, the same outcome as answering No.
    if (std::unique_ptr<glyfedx::CSymbolTemplate> chosen = ChooseSymbol(name, nullptr)) {
      result.settled = true;
      // The symbol's own id wins, and its name is looked up only when that id is negative.
      const std::int64_t id = chosen->m_nSymbolID >= 0 ? chosen->m_nSymbolID : SymbolNameToID(chosen->m_strName);
      result.symbol = RestoreSymbolOfID(app, id);
    }
  }
  return result;
}

// Wraps a model so that it is released rather than deleted. The handle takes no reference itself,
// so callers pair it with a Retain().
std::unique_ptr<skemora::CBehavior, ReleaseElement> Owned(skemora::CBehavior* model) {
  return std::unique_ptr<skemora::CBehavior, ReleaseElement>(model);
}

// The part offered for editing, then stored as a new part.
void OfferEditAndStore(CKettrinApp& app, PartHandle part, const std::string& shownName) {
  // The answer of EditNewPart is not needed: a cancelled edit leaves the part as it was, and the
  // part is stored either way. An accepted edit replaces the handle's part, so Save has to come
  // after it.
  if (Ask(WithName(kEditPartPropertiesFormat, shownName))) EditNewPart(app, part);
  int mode = kPartEditNew;
  Save(*part, mode);  // refusals are told by the store
}

// A DbError from any step ends the whole command and is reported here, so in a walk over several
// models the later ones are not visited. Other exceptions pass through.
void Run(const std::function<void()>& command) {
  try {
    command();
  } catch (const platform::db::DbError& error) {
    ReportDatabaseError(error);
  }
}

}  // namespace

void ReleaseElement::operator()(skemora::CElementInList* element) const {
  if (element) element->Release();
}

// Gives back a part that is built and checked but not yet stored, or null once the reason has been
// told. The caller stores it through OfferEditAndStore.
PartHandle CreatePartForModel(CKettrinApp& app, const std::string& name, const skemora::CBehavior& model) {
  SettledSymbol settled = SettleSymbol(app, name, model);
  if (!settled.settled) {
    platform::Alert(kPartWithoutSymbol);
    return nullptr;
  }
  if (!settled.symbol) {
    platform::Alert(kPartSymbolInvalid);
    return nullptr;
  }
  // The part owns its own copy of the model; the caller's stays the caller's.
  PartHandle part(MakePartDefinition(std::move(settled.symbol), LibraryCopy(model)));
  // Taken before the first possible return, because the handle gives up one reference whenever it
  // goes.
  part->Retain();
  // The match dialog opens only if the pins don't fit, and its answer is not read: the check below
  // decides.
  if (!Validate(*part)) EditPartPins(*part, nullptr);
  // A part with subparts passes without this second check. For a part without them Validate runs
  // again, so cancelling the match dialog makes its note appear twice.
  if (part->subParts.empty() && !Validate(*part)) {
    platform::Alert(kPartPinsDontMatch);
    return nullptr;
  }
  // The part takes its descriptive fields from the model as it stands now, so edits made to the
  // model earlier in the walk show up in the part.
  part->description = model.description;
  part->categoryID = model.categoryID;
  part->category = model.category;
  part->keywords = model.keywords;
  part->manufacturerID = model.manufacturerID;
  part->manufacturer = model.manufacturer;
  part->deviceName = model.GetName();
  NumberUnnumberedPins(*part);
  platform::Alert(WithName(kPartCreatedFormat, part->deviceName));
  return part;
}

// Returns true only when the handle now holds the edited part. On a cancel, or when the dialog
// yields no part, the handle is untouched and still usable.
bool EditNewPart(CKettrinApp& app, PartHandle& part) {
  if (!part) return false;
  CDeviceEditDlg dialog(app, CDeviceEditDlg::kEditMode, part.get(), app.MainWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  std::unique_ptr<skemora::CPartTemplate> edited = dialog.TakePart();
  if (!edited) return false;
  // The reset releases the former part, and the new one is retained because this handle will
  // release it later.
  part.reset(edited.release());
  part->Retain();
  return true;
}

std::unique_ptr<skemora::CBehavior> ChooseSimModel(CKettrinApp& app) {
  CSelectSimModelDlg dialog(app, -1, 0, app.MainWindow());
  if (dialog.exec() != QDialog::Accepted || !dialog.CurrentModel()) return nullptr;
  // The dialog is local and its model only borrowed, so the caller gets a copy that outlives it.
  return std::unique_ptr<skemora::CBehavior>(LibraryCopy(*dialog.CurrentModel()));
}

void OnNewDeviceFromTextFile(CKettrinApp& app) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  KettrinContext& context = KettrinContext::Get();
  app.libraryFileMode = kLibraryFileText;
  // Emptied before the import, so that the walk below meets the models of this file and none left
  // from an earlier import.
  context.importedModelNames.clear();
  platform::Alert(kChooseModelFileFirst);
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "txt";
  request.filter = kModelTextFileFilter;
  const std::optional<std::string> path = app.ChooseImportFile(request);
  if (!path) return;
  platform::Alert(kSetModelDefaultsNext);
  {
    CNewModelDefaultsDlg defaults(app, nullptr);
    // Nothing has been imported up to this point, so cancelling leaves the database as it was.
    if (defaults.exec() != QDialog::Accepted) return;
    app.ImportLibraryFile(*path, defaults.category, defaults.description, defaults.keywords,
                          defaults.manufacturer);
  }
  // A copy: the model edit and the stores below may import nothing, but read no list that
  // changes under the walk.
  const std::vector<std::string> names = context.importedModelNames;
  for (const std::string& name : names) {
    const std::int64_t id = SimModelNameToID(name);
    // An imported name without a row ends the whole walk, whereas a refused part further down
    // skips just its own model.
    if (id < 0) {
      platform::Alert(WithName(kModelNotInDatabaseFormat, name));
      return;
    }
    auto model = Owned(app.RestoreSimModelByID(id, true));
    if (!model) return;
    model->Retain();
    // Pins are rebuilt only for a model restored with none, before the symbol and the pin match
    // need them.
    if (model->GetModelPinCount() == 0) model->RebuildModelPins();
    if (Ask(WithName(kEditModelPropertiesFormat, model->GetName()))) {
      CEditModelSheet sheet(app, CEditModelSheet::kEdit, "Edit Model", app.MainWindow(), 0, model.get());
      if (sheet.exec() == QDialog::Accepted && sheet.WorkingModel()) {
        // Replacing the handle makes the following steps work from the edited model, which is
        // stored before the part is built on it.
        model = Owned(LibraryCopy(*sheet.WorkingModel()));
        model->Retain();
        std::int16_t mode = 1;
        model->StoreDBGuarded(mode);
      }
    }
    PartHandle part = CreatePartForModel(app, name, *model);
    if (!part) continue;
    // Copied first, because the part is moved away in the same call and the order in which
    // arguments are evaluated is not fixed.
    const std::string partName = part->deviceName;
    OfferEditAndStore(app, std::move(part), partName);
  }
}

void OnNewDeviceFromModel(CKettrinApp& app) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  std::unique_ptr<skemora::CBehavior> model = ChooseSimModel(app);
  if (!model) return;
  PartHandle part = CreatePartForModel(app, model->GetName(), *model);
  if (part) OfferEditAndStore(app, std::move(part), model->GetName());
}

void OnNewSymbolFromModel(CKettrinApp& app) {
  std::unique_ptr<skemora::CBehavior> model = ChooseSimModel(app);
  if (!model) return;
  // The pins are rebuilt before the dialog is given the model, as its names become the pins of the
  // box symbol.
  model->RebuildModelPins();
  CSpecifyPinNamesDlg names(*model, nullptr);
  if (names.exec() != QDialog::Accepted) return;
  std::unique_ptr<glyfedx::CSymbolTemplate> symbol =
      CreateBoxSymbolForPins(names.Model().title, BoxSymbolPinNames(names.Model()));
  if (!symbol) return;
  int mode = kSymbolEditNew;
  StoreDB(*symbol, &mode);
}

// The registered commands keep a reference to the app, so they must be unregistered before it
// goes.
void InstallDeviceFromModelCommands(CKettrinApp& app) {
  RegisterCommand(32800, [&app] { Run([&app] { OnNewDeviceFromTextFile(app); }); });
  RegisterCommand(32799, [&app] { Run([&app] { OnNewDeviceFromModel(app); }); });
  RegisterCommand(32811, [&app] { Run([&app] { OnNewSymbolFromModel(app); }); });
}

}  // namespace kettrin
