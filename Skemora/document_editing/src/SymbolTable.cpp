// The document's symbol table: entering, replacing and pruning symbols, the symbol editor's
// edits coming back, copies out of the table and free names.
#include <cstdio>
#include <memory>
#include <set>

#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/DocumentCommands.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

namespace {

constexpr const char* kNoSymbolInText =
    "The symbol text holds no symbol.  The circuit is unchanged.";
constexpr const char* kNoSymbolToStore = "The symbol text holds no symbol.  Nothing was stored.";
// Add the symbol when its title is new, else replace the stored one's content.
constexpr std::int16_t kStoreOverwrite = 7;

const CSymbol* Entry(const CCktDoc& doc, const std::string& name) {
  auto it = doc.m_symbols.find(name);
  return it == doc.m_symbols.end() ? nullptr : static_cast<const CSymbol*>(it->second.get());
}

std::string Numbered(const char* format, const std::string& base, int n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, format, n);
  return base + digits;
}

// The symbol the text's first list builds, or null (with the message) when it builds none.
std::unique_ptr<CSymbol> BuildSymbol(CCktDoc& doc, const std::string& text,
                                     const char* noSymbol = kNoSymbolInText) {
  std::unique_ptr<CSymbol> symbol;
  try {
    CParseTree tree;
    tree.ReadText(text);
    if (CParseElement* root = tree.Root()) {
      std::unique_ptr<platform::ArchiveObject> built(root->Build(&doc, false));
      if (auto* s = dynamic_cast<CSymbol*>(built.get())) {
        built.release();
        symbol.reset(s);
      }
    }
  } catch (const common::ParseError&) {
    symbol.reset();
  }
  if (!symbol) platform::Alert(noSymbol);
  return symbol;
}

// Moves the edited symbol onto the place of the stored symbol of that name; the stored one's
// copy, or null.
std::unique_ptr<CSymbol> AlignWithStored(const CCktDoc& doc, CSymbol& edited,
                                         const std::string& storedName) {
  const CSymbol* stored = Entry(doc, storedName);
  if (!stored) return nullptr;
  auto old = std::make_unique<CSymbol>(*stored);
  const CRect o = old->GetBounds(), n = edited.GetBounds();
  edited.Offset(o.left - n.left, o.top - n.top);
  return old;
}

bool UsesSymbol(const CPart& part, const std::string& name) {
  return platform::IEquals(part.m_symbolname, name);
}

}  // namespace

void CCktDoc::AddSymbol(CSymbol& symbol, std::string& name) {
  if (const CSymbol* stored = Entry(*this, symbol.GetTitle())) {
    if (stored->IsSameGraphics(symbol)) {
      name = symbol.GetTitle();
      return;
    }
    const std::string base = symbol.GetTitle();
    MakeUniqueSymbolName(symbol, base, 1);
  }
  ReplaceSymbol(symbol);
  name = symbol.GetTitle();
}

void CCktDoc::ReplaceSymbol(const CSymbol& symbol) {
  auto& entry = m_symbols[symbol.GetTitle()];
  if (auto* stored = dynamic_cast<CSymbol*>(entry.get()))
    stored->CopyFrom(symbol);
  else
    entry = std::make_unique<CSymbol>(symbol);
}

void CCktDoc::PruneSymbolTable() {
  std::set<std::string> used;
  auto keep = [&](CElementInList* element) {
    auto* part = dynamic_cast<CPart*>(element);
    if (!part) return;
    CSymbol symbol;
    if (!part->LoadSymbol(symbol)) return;
    used.insert(symbol.GetTitle());
    ReplaceSymbol(symbol);
  };
  for (CElementInList* e : m_editElements2.Slots()) keep(e);
  for (CElementInList* e : parts.Slots()) keep(e);
  if (m_pTitleBox) keep(m_pTitleBox);
  for (auto it = m_symbols.begin(); it != m_symbols.end();)
    it = used.count(it->first) ? std::next(it) : m_symbols.erase(it);
}

namespace {

// The edited part's pins follow the new symbol's: off their vertices, rebuilt, refitted, on
// vertices again.
void RebuildPins(CCktDoc& doc, CPart& part) {
  doc.DetachPartPins(part);
  part.BuildPartPins();
  doc.RefitPartSymbol(part);
  part.AttachPinVertices(&doc);
}

// What follows either edit: the document is modified and the parts leave their edit.
void FinishSymbolEdit(CCktDoc& doc, const std::string& name, std::int16_t flag) {
  doc.SetModifiedFlag(true);
  // The parts drawn with the symbol show the edit at once.
  if (CCktView* view = doc.GetCktView()) view->InvalidateAll();
  if (flag)
    for (CElementInList* e : doc.parts.Slots())
      if (auto* part = dynamic_cast<CPart*>(e); part && UsesSymbol(*part, name))
        part->m_symbolOpenForEdit = 0;
  if (doc.m_pSymbolEditPart) doc.m_pSymbolEditPart->m_symbolOpenForEdit = 0;
}

// The name of the symbol that was opened for the edit: the edited part's when the editor's Set
// Symbol Title gave the text another one, else the text's own.
std::string OpenedName(const CCktDoc& doc, const CSymbol& edited) {
  const CPart* part = doc.m_pSymbolEditPart;
  if (part && !part->m_symbolname.empty() &&
      !platform::IEquals(part->m_symbolname, edited.GetTitle()))
    return part->m_symbolname;
  return edited.GetTitle();
}

}  // namespace

void CCktDoc::SetEdifTextForSymbolGlobal(const std::string& text, std::int16_t flag) {
  std::unique_ptr<CSymbol> edited = BuildSymbol(*this, text);
  if (!edited) return;
  const std::string opened = OpenedName(*this, *edited);
  const std::unique_ptr<CSymbol> old = AlignWithStored(*this, *edited, opened);
  const bool retitled = opened != edited->GetTitle();
  std::string name = edited->GetTitle();
  // A retitled symbol is entered under its new name (numbered when another symbol holds it)
  // and every part of the opened symbol takes it; the opened symbol stays for the table's
  // pruning.
  if (retitled)
    AddSymbol(*edited, name);
  else
    ReplaceSymbol(*edited);
  for (CElementInList* e : parts.Slots()) {
    auto* part = dynamic_cast<CPart*>(e);
    if (!part || !UsesSymbol(*part, opened)) continue;
    if (retitled) part->m_symbolname = name;
    if (old && !old->PinsMatch(*edited)) RebuildPins(*this, *part);
  }
  if (retitled && m_pSymbolEditPart && m_pSymbolEditPart == m_pTitleBox)
    m_pSymbolEditPart->m_symbolname = name;
  FinishSymbolEdit(*this, name, flag);
}

void CCktDoc::SetEdifTextForSymbolInstance(const std::string& text, std::int16_t flag) {
  std::unique_ptr<CSymbol> edited = BuildSymbol(*this, text);
  if (!edited) return;
  const std::string opened = OpenedName(*this, *edited);
  const std::unique_ptr<CSymbol> old = AlignWithStored(*this, *edited, opened);
  CPart* part = m_pSymbolEditPart;
  const std::string oldName = old ? old->GetTitle() : edited->GetTitle();
  int users = 0;
  for (CElementInList* e : parts.Slots())
    if (auto* p = dynamic_cast<CPart*>(e); p && UsesSymbol(*p, oldName)) ++users;
  const bool titleBox = part && part == m_pTitleBox;
  if (part && opened != edited->GetTitle()) {
    // Retitled in the editor: the part takes the symbol under its new name (numbered when
    // another symbol holds it); the other parts keep the opened one.
    std::string name;
    AddSymbol(*edited, name);
    part->m_symbolname = name;
  } else if (users == 1 || (users == 0 && titleBox)) {
    ReplaceSymbol(*edited);
  } else if (users >= 2 && part) {
    // The part leaves the shared symbol for one of its own.
    edited->SetAlternateSymbol(part->m_symbolname);
    edited->SetTitle(MakeFreeSymbolName(edited->GetTitle() + part->GetRefName()));
    std::string name;
    AddSymbol(*edited, name);
    part->m_symbolname = name;
  }
  if (part && old && !old->PinsMatch(*edited)) RebuildPins(*this, *part);
  FinishSymbolEdit(*this, edited->GetTitle(), flag);
}

bool StoreSymbolTextToDatabase(CCktDoc& doc, const std::string& text) {
  const std::unique_ptr<CSymbol> symbol = BuildSymbol(doc, text, kNoSymbolToStore);
  if (!symbol) return false;
  const bool stored = symbol->StoreWithMode(kStoreOverwrite);
  CPartsDatabase::Current().CloseSharedRecordsets();
  return stored;
}

bool CCktDoc::LoadSymbolFromTable(CSymbol& symbol) const {
  return GetSymbolByName(symbol.GetTitle(), symbol);
}

bool CCktDoc::GetSymbolByName(const std::string& name, CSymbol& out) const {
  const CSymbol* stored = Entry(*this, name);
  if (!stored) return false;
  if (stored != &out) out.CopyFrom(*stored);
  return true;
}

std::string CCktDoc::MakeUniqueSymbolName(CSymbol& symbol, const std::string& base,
                                          int counter) const {
  if (counter > 0) symbol.SetTitle(Numbered("_%d", base, counter));
  while (m_symbols.count(symbol.GetTitle())) symbol.SetTitle(Numbered("_%d", base, ++counter));
  return symbol.GetTitle();
}

std::string CCktDoc::MakeFreeSymbolName(const std::string& name) const {
  std::string candidate = name;
  for (int counter = 0; m_symbols.count(candidate); ++counter)
    candidate = Numbered("%i", candidate, counter);
  return candidate;
}

void CCktDoc::DetachPartPins(CPart& part) {
  if (CCktView* view = GetCktView()) view->DetachPartPins(part);
}

void CCktDoc::RefitPartSymbol(CPart& part) {
  if (CCktView* view = GetCktView()) view->RefitPartSymbol(part);
}

double CCktView::GetZoomFactor() const { return GetDocument() ? GetDocument()->zoomFactor : 1.0; }

}  // namespace skemora
