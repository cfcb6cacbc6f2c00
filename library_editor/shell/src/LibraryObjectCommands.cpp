// The application's options command and the opening of a symbol window on the pending symbol.
#include <QMdiSubWindow>

#include <memory>
#include <utility>

#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "platform/Text.h"

namespace kettrin {

// The dialog works on a copy: the settings go from the context and the application into
// EditorOptions and come back only when optionsDialog returns true, so a cancelled dialog changes
// nothing.
void CKettrinApp::OnSetOptions() {
  if (!optionsDialog) return;
  KettrinContext& context = KettrinContext::Get();
  EditorOptions options;
  options.showNotes = context.showNotes ? 1 : 0;
  options.partSelectStyle = deviceEditorStyle;
  options.convertNewSubcircuits = importConversion ? 1 : 0;
  options.convertToPSpice = pspiceConversion;
  options.dataPath = dataPath;
  options.manufacturerFile = manufacturerFile;
  options.modelPath = modelPath;
  options.partsPath = partsPath;
  options.symbolPath = symbolPath;
  options.processPath = processPath;
  // Kept from before the dialog, since both members are overwritten before the comparison that
  // decides on a reload.
  const std::string previousPath = dataPath;
  const std::string previousFile = manufacturerFile;
  if (!optionsDialog(options)) return;

  context.showNotes = options.showNotes != 0;
  deviceEditorStyle = options.partSelectStyle;
  importConversion = options.convertNewSubcircuits != 0;
  pspiceConversion = options.convertToPSpice;
  dataPath = options.dataPath;
  manufacturerFile = options.manufacturerFile;
  modelPath = options.modelPath;
  partsPath = options.partsPath;
  symbolPath = options.symbolPath;
  processPath = options.processPath;
  // One trailing separator is dropped before the paths are compared, so "/data/" against an
  // earlier "/data" is no change. A lone "/" stays, being one character long.
  if (dataPath.size() > 1 && (dataPath.back() == '/' || dataPath.back() == '\\')) dataPath.pop_back();

  const bool changed = !platform::IEquals(previousPath, dataPath) || !platform::IEquals(previousFile, manufacturerFile);
  // The reload is an optional hook and runs only while categoriesReloaded is zero.
  if (changed && categoriesReloaded == 0 && reloadCategoryNames) reloadCategoryNames();
}

QMdiSubWindow* CKettrinApp::OpenNewSymbolWindow() {
  if (!symbolWindowMaker) return nullptr;
  // The window copies the symbol while it is made; the application's one is then dropped.
  std::shared_ptr<glyfedx::CSymbolTemplate>& pending = KettrinContext::Get().symbolToOpen;
  // The pending symbol is taken out before the maker runs, so code called from there finds none
  // waiting. If no window comes back, it is put back for a later attempt.
  std::shared_ptr<glyfedx::CSymbolTemplate> symbol = std::exchange(pending, nullptr);
  QMdiSubWindow* window = symbolWindowMaker(symbol.get());
  if (!window) pending = std::move(symbol);
  return window;
}

}  // namespace kettrin
