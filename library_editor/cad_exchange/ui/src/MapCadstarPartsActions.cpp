// The buttons of "Map CADSTAR parts to Zantrax models" that make a mapping and keep it: pins
// mapped from the database part's package pins or by hand, the package assigned, the mapping
// stored as "cadstar" rows of [Eagle Pin Map] and in the working copy's lines, the program's
// CADSTAR symbol map, and the library written back.
#include <optional>

#include "common/PackageSets.h"
#include "common/PartnerRows.h"
#include "common/PartSets.h"
#include "kettrin/CadstarAutoMap.h"
#include "kettrin/CadstarCommands.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MapCadstarPartsDlg.h"
#include "kettrin/MatchCadstarPinsDlg.h"
#include "kettrin/PackageDialogs.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartStore.h"
#include "platform/Database.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"

namespace kettrin {

namespace {

namespace db = platform::db;

// Pin numbers past this add no table entry: a stray package pin text never grows a table
// without bound.
constexpr unsigned long kActionsLargestPin = 65535;

// The leading decimal digits of a package pin text (0 without any); nullopt past the largest
// pin number.
std::optional<std::size_t> ActionsPinNumber(std::string_view text) {
  unsigned long value = 0;
  for (std::size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<unsigned long>(text[i] - '0');
    if (value > kActionsLargestPin) return std::nullopt;
  }
  return static_cast<std::size_t>(value);
}

template <class T>
void ActionsSetAt(std::vector<T>& table, std::size_t n, T value) {
  if (table.size() <= n) table.resize(n + 1);
  table[n] = std::move(value);
}

skemora::CPackage* PartPackage(const skemora::CPartTemplate& part) {
  return dynamic_cast<skemora::CPackage*>(part.GetPackage());
}

// The part pin whose model pin is named at CADSTAR pin n takes n as its package pin.
void SetPackagePinsFromModelPinMap(skemora::CPartTemplate& part, const std::vector<std::string>& modelPinMap) {
  for (std::size_t n = 0; n < modelPinMap.size(); ++n) {
    if (modelPinMap[n].empty()) continue;
    if (skemora::CPartPin* pin = part.FindPartPinByModelName(modelPinMap[n])) pin->m_packagePins = std::to_string(n);
  }
}

// A model name written as a text in double quotes loses them.
std::string WithoutEnclosingQuotes(const std::string& name) {
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') return name.substr(1, name.size() - 2);
  return name;
}

// Whether the logical line is one of the library's own qvmodel lines (its keyword at the second
// or third character).
bool IsQvModelLine(const CCadstarPart& part, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= part.m_lines.size()) return false;
  const std::size_t at = platform::AsciiLower(part.m_lines[static_cast<std::size_t>(index)]).find("qvmodel");
  return at == 1 || at == 2;
}

}  // namespace

void CMapCadstarPartsDlg::OnAutoMapPins() {
  if (!m_pDbPart) return;
  CCadstarPart& work = *m_pWorkPart;
  for (const skemora::CElementInList* e : m_pDbPart->partPins.Slots()) {
    const auto* pin = static_cast<const skemora::CPartPin*>(e);
    if (!pin || pin->m_packagePins.empty()) continue;
    const std::optional<std::size_t> n = ActionsPinNumber(pin->m_packagePins);
    if (!n) continue;
    ActionsSetAt(work.m_modelPinMap, *n, pin->m_modelPinName);
    ActionsSetAt(work.m_symbolPinMap, *n, pin->m_symbolPinName);
    if (pin->m_modelPinName.empty() || *n == 0) continue;
    if (const skemora::CBehPin* modelPin = m_pDbPart->FindModelPin(pin->m_modelPinName))
      ActionsSetAt(work.m_templatePins, *n - 1, static_cast<std::uint16_t>(modelPin->ordinal));
  }
  work.m_bPinsAssigned = true;
  RefreshPinLists();
  UpdateMappedState();
}

void CMapCadstarPartsDlg::OnManualMapPins() {
  if (!m_pDbPart) return;
  CMatchCadstarPinsDlg dialog(*m_pDbPart, this);
  auto copy = std::make_unique<CCadstarPart>(*m_pWorkPart);
  dialog.m_pCadstarPart = copy.get();
  if (dialog.exec() != QDialog::Accepted) return;
  m_pWorkPart->Assign(*copy);
  RefreshPinLists();
  UpdateMappedState();
  m_pWorkPart->m_bPinsAssigned = false;
}

std::unique_ptr<skemora::CPackage> CMapCadstarPartsDlg::ChooseCadstarPackage() {
  CSelectPackagesDlg dialog(this);
  if (dialog.exec() != QDialog::Accepted || dialog.m_chosenNames.empty() || dialog.m_chosenNames.front().empty())
    return nullptr;
  auto package = std::make_unique<skemora::CPackage>();
  RestoreDB(*package, dialog.m_chosenNames.front());
  AddCadstarAliasOnce(*package, m_package);
  return package;
}

void CMapCadstarPartsDlg::OnAssignPackage() {
  if (!m_pDbPart) return;
  UpdateData(false);
  if (!m_mappedPackage.empty()) {
    const std::string name(platform::Trim(m_mappedPackage));
    auto package = std::make_unique<skemora::CPackage>();
    if (!name.empty()) RestoreDB(*package, name);
    // A mapped name that is no package would leave the part an empty package, and the next
    // store would wipe the part's package name.
    if (package->m_dbID < 0) {
      platform::Alert(platform::FormatC(skemora::kPackageNotRestoredFormat, m_mappedPackage.c_str()));
      return;
    }
    AddCadstarAliasOnce(*package, m_package);
    m_pDbPart->packageName = m_mappedPackage;
    m_pDbPart->SetPackage(package.release());
    OnAutoMapPins();
    m_bPackageChanged = true;
  } else if (std::unique_ptr<skemora::CPackage> chosen = ChooseCadstarPackage()) {
    // Cancel keeps the part's package: only a chosen one replaces it.
    m_pDbPart->packageName = chosen->GetName();
    m_pDbPart->SetPackage(chosen.release());
    OnAutoMapPins();
    m_bPackageChanged = true;
  }
  m_dbPackage = m_pDbPart->packageName;
  UpdateMappedState();
}

void CMapCadstarPartsDlg::OnAssignPackagePins() {
  if (!m_pDbPart) return;
  SetPackagePinsFromModelPinMap(*m_pDbPart, m_pWorkPart->m_modelPinMap);
  m_bPackageChanged = true;
  RefreshPinLists();
  UpdateMappedState();
}

void CMapCadstarPartsDlg::OnStorePartMapping() {
  UpdateData(false);
  CCadstarPart* selected = FindSelectedPart();
  CCadstarPart& work = *m_pWorkPart;
  work.m_stem = m_strDbSchName;
  work.WriteSpiLine();
  work.WriteTemplateLine();
  int index = -1;
  const std::string modelName = WithoutEnclosingQuotes(work.GetModelName(index));
  // The library's own qvmodel line stays; the suite's model line goes beside it. Without a
  // name there is no model line to write.
  if (IsQvModelLine(work, index)) index = -1;
  if (!modelName.empty() || index >= 0) {
    // The lookup hands the name back in lower case: a model line of the same name keeps its own.
    const std::string line = "@model (\"" + modelName + "\")";
    const bool same = index >= 0 && static_cast<std::size_t>(index) < work.m_lines.size() &&
                      platform::AsciiLower(work.m_lines[static_cast<std::size_t>(index)]) == platform::AsciiLower(line);
    if (!same) work.SetAttribute("@", "model", modelName, index);
  }
  m_symbolMap[platform::AsciiLower(m_symbol)] = m_dbSymbol;
  m_packageMap[m_package] = m_dbPackage;
  if (selected) selected->Assign(work);
  RefreshPinLists();
  UpdateMappedState();
  try {
    StorePinMapRows();
    if (m_bPackageChanged && m_pDbPart) {
      int mode = kPackageEditExisting;
      if (skemora::CPackage* package = PartPackage(*m_pDbPart)) StoreDB(*package, mode);
      mode = kPartEditExisting;
      StoreDB(*m_pDbPart, *app_.GetPartsSet(), mode);
    }
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
  UpdateMappedState();
}

void CMapCadstarPartsDlg::StorePinMapRows() {
  UpdateData(false);
  const CCadstarPart& work = *m_pWorkPart;
  const std::string partName = work.GetPartName();
  int index = -1;
  const std::string cadstarPackage = work.GetPackage(index);
  std::vector<CadstarPinRow> rows;
  for (std::size_t i = 0; i < work.m_modelPinMap.size(); ++i) {
    const std::string& modelPin = work.m_modelPinMap[i];
    if (modelPin.empty()) continue;
    rows.push_back(
        {i < work.m_pinNames.size() && !work.m_pinNames[i].empty() ? work.m_pinNames[i] : std::to_string(i), modelPin});
  }
  ReplaceCadstarPinMapRows(partName, m_dbTitle, cadstarPackage, rows);
  const skemora::CPackage* package = m_pDbPart ? PartPackage(*m_pDbPart) : nullptr;
  // The restore gives every part a package object: one without a name is no package.
  const bool hasPackage = package && !package->GetName().empty();
  if (m_pDbPart && !hasPackage && !m_mappedPackage.empty() &&
      platform::Confirm(platform::FormatC(kAssignMappedPackageFormat, m_dbTitle.c_str(), partName.c_str(),
                                          m_package.c_str(), m_mappedPackage.c_str()))) {
    OnAssignPackage();
    OnAssignPackagePins();
  }
}

void CMapCadstarPartsDlg::OnGenerateSymbolMap() {
  UpdateData(false);
  auto& symbolMap = KettrinContext::Get().cadstarSymbolMap;
  symbolMap.clear();
  common::CEaglePartPinMapSet& set = *app_.GetEaglePartPinMapSet();
  common::CParts* parts = app_.GetPartsSet();
  if (!set.GetDatabase() || !parts) return;
  try {
    for (CCadstarPart* part : m_parts) {
      int index = -1;
      const std::string symbol = platform::AsciiLower(platform::Trim(part->GetSymbolName(index)));
      if (symbolMap.count(symbol)) continue;
      const std::string title(platform::Trim(m_bUseValue ? part->GetValue(index) : part->GetPartName()));
      set.CloseIfOpen();
      set.m_filter =
          db::Condition::Eq("[eagle part name]", part->GetPartName()) && common::PartnerRows(common::kCadstarPartner);
      set.m_sort.clear();
      set.Open();
      if (set.IsEOF()) continue;
      std::unique_ptr<skemora::CPartTemplate> found(app_.RestorePartByName(*parts, title, true));
      if (found) symbolMap[symbol] = found->symbolName;
    }
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
  set.CloseIfOpen();
  set.m_filter = {};
}

void CMapCadstarPartsDlg::OnStoreCadstarLibrary() {
  StoreCadstarLibrary(app_, this, m_strHeaderLine, m_pFirstBlock, m_parts, m_strLibraryPath);
}

}  // namespace kettrin
