// The circuit text, the scrap text and the simulation set-up text of a document, with the
// preparation that writing the circuit text does to the document.
#include <cstdio>
#include <set>
#include <string>

#include "common/SexprTokens.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLetter.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPackage.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/StateDisplayText.h"
#include "skemora/TPointPair.h"
#include "skemora/connectivity/CSimIF.h"

namespace skemora {

namespace {

// Byte-for-byte sets: names that differ only in letter case are different names.
using NameSet = std::set<std::string>;

// A behaviour shared by the parts that use it, which the part writes under its own title.
bool IsSharedBehavior(const CBehavior& b) {
  return b.IsMacroBehavior() || b.IsParamSubBehavior() || b.IsParamMacroBehavior();
}

// The private behaviour's reference name: the name, else the root followed by "_" and the
// first counter from 0 that is not in the set; the name is added to the set.
std::string FreeBehaviorName(const std::string& name, const std::string& root, NameSet& taken) {
  // With name "R1", root "R" and both "R1" and "R_0" taken, the loop tries "R_0" and settles on
  // "R_1".
  std::string candidate = name;
  for (int counter = 0; taken.count(candidate); ++counter)
    candidate = root + "_" + std::to_string(counter);
  taken.insert(candidate);
  return candidate;
}

// The process models' blocks of the circuit text: every type once, then every model.
void AppendProcessModels(const CMyObArray& models, std::string& out) {
  NameSet types;
  for (CElementInList* e : models.Slots()) {
    auto* m = dynamic_cast<CPrimitiveModel*>(e);
    const CPrimitiveModelType* type = m ? m->GetModelType() : nullptr;
    // The insert comes last in the condition, so an unused model does not claim its type's name
    // and keep a later used model from writing it.
    if (!m || !m->IsUsed() || !type || !types.insert(type->name).second) continue;
    out += type->WriteText() + "\r\n";
  }
  for (CElementInList* e : models.Slots()) {
    auto* m = dynamic_cast<CPrimitiveModel*>(e);
    if (m && m->IsUsed()) out += m->WriteText() + "\r\n";
  }
}

// A cleared flag adds nothing to the text, not even a false value.
std::string Flag(const char* text, int value) { return value ? text : ""; }

}  // namespace

// A name that is free is kept unless it equals the bare root. With a null document every name
// counts as free, so only a name equal to the root is replaced, and it becomes "1".
void CPart::AssignUniqueName(CCktDoc* doc) {
  if (m_behavior && m_behavior->IsGround() && m_refroot.empty()) m_refroot = "gnd";
  const auto isFree = [&] { return !doc || doc->IsUniqueNameFree(uniqueName_, this); };
  if (isFree() && uniqueName_ != m_refroot) return;
  // "1" first, then the root numbered from 1.
  uniqueName_ = "1";
  // isFree reads uniqueName_ itself, so each turn tests the name just assigned. If "1" is taken
  // and the root is "R", the names tried are "R1", "R2" and so on.
  for (int counter = 1; !isFree(); ++counter) {
    SetDefaultRefRoot();
    uniqueName_ = m_refroot + std::to_string(counter);
  }
}

namespace {

// Instance titles made unique, then every listed package, then per part with an instance its
// device block once per title and its package once per name.
void AppendPackagesAndDevices(CCktDoc& doc, std::string& out) {
  NameSet titles;
  for (CElementInList* e : doc.partPackages.Slots())
    if (auto* instance = dynamic_cast<CPartPackage*>(e)) {
      // The title is read again after AssignUniqueTitle, so the set holds the new one. Titles must
      // be settled here because the part loop below writes one block per title, and two instances
      // sharing a title would lose one.
      if (titles.count(instance->GetTitle())) instance->AssignUniqueTitle(&doc);
      titles.insert(instance->GetTitle());
    }
  NameSet packageNames;
  for (CElementInList* e : doc.packages.Slots())
    if (auto* package = dynamic_cast<CPackage*>(e)) {
      // Listed packages are written whether or not a part uses them. Their names are noted so that
      // the part loop adds only packages missing from the list.
      packageNames.insert(package->GetName());
      out += package->WriteParseTree();
    }
  NameSet written;
  for (CElementInList* e : doc.parts.Slots()) {
    auto* part = dynamic_cast<CPart*>(e);
    auto* instance = part ? dynamic_cast<CPartPackage*>(part->m_partPackage) : nullptr;
    if (!instance || !written.insert(instance->GetTitle()).second) continue;
    out += instance->WriteParseTree();
    if (CPackage* package = instance->GetPackage();
        package && packageNames.insert(package->GetName()).second)
      out += package->WriteParseTree();
  }
}

}  // namespace

// Not const, because writing also prepares the document: models are purged, the symbol table is
// pruned and parts and behaviours are given names. The order of the steps matters, since the names
// settled early are the ones written in later blocks.
std::string CCktDoc::WriteCircuitText() {
  // The marks must be renewed before anything is written, as the shared behaviour loops below skip
  // whatever is unmarked. Purging comes after the marking and the dependency step, so that it
  // works on the current use of the models.
  ClearModelMarks();
  MarkUsedModels(false, false);
  ResolveModelDependencies();
  PurgeUnusedModels();
  PruneSymbolTable();

  std::string out = "(cktDoc (prop title " + common::QuoteString(m_circuitTitle) + ") ";
  out += "(prop version 5.0.11) ";
  for (const auto& [name, symbol] : m_symbols)
    if (auto* s = dynamic_cast<const CSymbol*>(symbol.get())) out += s->WriteParseTree();

  // Gives behaviours a starting name from their part. If several parts point to one behaviour
  // object, the last part in the list decides. Private behaviours get their final name further
  // down.
  for (CElementInList* e : parts.Slots()) {
    auto* part = dynamic_cast<CPart*>(e);
    if (part && part->GetBehavior()) {
      part->GetBehavior()->refname = part->GetRefName();
      part->GetBehavior()->refroot = part->GetRefName();
    }
  }

  // The set starts with the names of the shared behaviours and is used again for the private ones,
  // which are thereby kept from taking a shared name.
  NameSet behaviors;
  for (CElementInList* e : m_sharedBehaviors.Slots()) {
    auto* b = dynamic_cast<CBehavior*>(e);
    if (!b || !b->IsMarked() || !behaviors.insert(b->refname).second) continue;
    out += b->GetText();
  }
  // A parameterised subcircuit writes the definition it holds; one block per definition.
  NameSet definitions;
  for (CElementInList* e : m_sharedBehaviors.Slots()) {
    auto* b = dynamic_cast<CBehavior*>(e);
    if (!b || !b->IsMarked() || !b->IsParamSubBehavior()) continue;
    const std::string text = b->WriteModelTypeText();
    // The whole text is the key here: identical definitions are written once, while two that
    // differ in any byte are both written.
    if (!text.empty() && definitions.insert(text).second) out += text;
  }
  AppendProcessModels(m_processModels, out);

  // The devices name their parts by unique name, so those are settled first.
  NameSet uniqueNames;
  // A part without a unique name starts from its reference name. Of two parts with the same unique
  // name the first in the list keeps it, and the later one goes through AssignUniqueName.
  for (CElementInList* e : parts.Slots()) {
    auto* part = dynamic_cast<CPart*>(e);
    if (!part) continue;
    if (part->GetUniqueName().empty()) part->SetUniqueName(part->GetRefName());
    if (uniqueNames.count(part->GetUniqueName())) part->AssignUniqueName(this);
    uniqueNames.insert(part->GetUniqueName());
  }
  AppendPackagesAndDevices(*this, out);

  for (CElementInList* e : parts.Slots()) {
    auto* part = dynamic_cast<CPart*>(e);
    if (!part) continue;
    CBehavior* b = part->GetBehavior();
    if (!b) continue;
    // A shared behaviour had its block written above, so the part only records the title to refer
    // to it.
    if (IsSharedBehavior(*b)) {
      part->m_modelRefName = b->title;
      continue;
    }
    // The part and its private behaviour receive the same name, which ties the two blocks
    // together. It must be set before GetText() and before the part itself is written in the next
    // loop.
    const std::string name = FreeBehaviorName(part->GetUniqueName(), part->m_refroot, behaviors);
    part->m_modelRefName = name;
    b->refname = name;
    out += b->GetText();
  }

  for (CElementInList* e : parts.Slots())
    if (auto* part = dynamic_cast<CPart*>(e)) out += part->WriteText();
  if (m_pTitleBox) out += m_pTitleBox->WriteText();
  for (CElementInList* e : textFields.Slots())
    if (auto* label = dynamic_cast<CLetter*>(e)) out += label->WriteText();
  for (CElementInList* e : segments.Slots())
    if (auto* s = dynamic_cast<CSegment*>(e)) out += s->GetPointPairText();
  for (CElementInList* e : vertices.Slots())
    if (auto* v = dynamic_cast<CVertex*>(e)) out += v->GetText();
  for (CElementInList* e : wires.Slots())
    if (auto* w = dynamic_cast<CWire*>(e)) out += w->GetText();

  out += Flag("(property showAllParts true)", showAllParts);
  out += Flag("(property showSymbolPreview true)", showSymbolPreview);
  out += "(property title " + common::QuoteString(m_strTitle) + ")";
  out += Flag("(property showTitles true)", showTitles);
  out += Flag("(property showDevTitles true)", showDevTitles);
  out += Flag("(property showPinNames true)", showPinNames);
  out += Flag("(property showPartValues true)", showPartValues);
  out += Flag("(property showPartText true)", showPartText);
  out += Flag(" (property showGrid true)", showGrid);
  // Unlike the show flags, this one is written in both states.
  out += isPasswordEnabled ? " (property isPasswordEnabled true)"
                           : " (property isPasswordEnabled false)";
  out += Flag(" (property showNodeVoltages true)", showNodeVoltages);
  // The password's protected form only: the document never holds the password itself.
  if (!defectPassword.empty())
    out += " (property defectPassword (value (prop strValue " +
           common::QuoteString(defectPassword) + ")) )";
  out += Flag("(property showNodeNos true)", showNodeNos);
  char number[64];
  // Three decimals in a field of at least six characters: 1.5 becomes " 1.500" with a leading
  // blank. Anything finer than a thousandth is lost on saving.
  std::snprintf(number, sizeof number, "%6.3f", zoomFactor);
  out += " (property zoomfactor (value (prop strValue " + std::string(number) +
         ") (prop type \"real\") (prop given true)) )";
  out += " (property gridspacing (value (prop strValue " + std::to_string(gridSpacing) +
         ") (prop type \"real\") (prop given true)) )";
  // The circuit's result display options, those that differ from their defaults.
  out += StateDisplayOptionsText(GetStateDisplayOptions());

  // A definition without its value (or a value without its definition) is left out.
  for (std::size_t i = 0; i < m_paramDefns.size() && i < m_paramValues.size(); ++i) {
    if (!m_paramDefns[i] || !m_paramValues[i]) continue;
    out += "(ParamDefnWithValue " + m_paramDefns[i]->WriteText() +
           m_paramValues[i]->WriteParseTree() + ")";
  }
  // Closes the cktDoc list opened at the start; all blocks above must be added before this.
  out += ")\n";
  return out;
}

// Writes a self-contained fragment: the parts of the scrap bring along their symbols, packages and
// models, each kept to one copy by the sets below. Nothing is purged, but the names given to the
// parts and their private behaviours stay on those objects after the call.
std::string CCktDoc::WriteScrapText(const Scrap& scrap) {
  // The behaviors set holds both the titles of shared behaviours and the names of private ones, so
  // a private name cannot repeat a title already written.
  NameSet symbols, behaviors, definitions, models, types, instanceTitles, packageNames;
  std::string out = "(scrap ";
  for (const TPointPair* pair : scrap.segments)
    if (pair) out += pair->GetText();
  for (const auto& [name, part] : scrap.parts) {
    if (!part) continue;
    CSymbol symbol;
    if (part->LoadSymbol(symbol) && symbols.insert(symbol.GetTitle()).second)
      out += symbol.WriteParseTree();
    // The package is looked at only when its instance title is new, and is then checked by its own
    // name, since different instances may use the same package.
    if (auto* instance = dynamic_cast<CPartPackage*>(part->m_partPackage);
        instance && instanceTitles.insert(instance->GetTitle()).second) {
      out += instance->WriteParseTree();
      if (CPackage* package = instance->GetPackage();
          package && packageNames.insert(package->GetName()).second) {
        out += package->WriteParseTree();
        // The footprint symbol comes from the document's table and shares the set with the part
        // symbols, so a symbol used in both roles is written once. A name missing from the table
        // is passed over.
        const auto footprint = m_symbols.find(package->m_symbolName);
        if (footprint != m_symbols.end() && symbols.insert(footprint->first).second)
          if (auto* s = dynamic_cast<const CSymbol*>(footprint->second.get()))
            out += s->WriteParseTree();
      }
    }
    CBehavior* b = part->GetBehavior();
    if (b && (b->IsMacroBehavior() || b->IsParamSubBehavior())) {
      if (behaviors.insert(b->title).second) out += b->GetText();
      if (b->IsParamSubBehavior()) {
        const std::string text = b->WriteModelTypeText();
        if (!text.empty() && definitions.insert(text).second) out += text;
      }
    } else if (b && b->GetProcessModel()) {
      CPrimitiveModel* model = b->GetProcessModel();
      // Parts using the same process model add it once by title, and two models of the same type
      // add that type once.
      if (models.insert(model->GetTitle()).second) {
        out += model->WriteText();
        if (const CPrimitiveModelType* type = model->GetModelType();
            type && types.insert(type->name).second)
          out += type->WriteText();
      }
    }
    // A part without a behaviour keeps whatever model name it had; one with a shared behaviour
    // refers to it by title.
    if (!b || IsSharedBehavior(*b)) {
      if (b) part->m_modelRefName = b->title;
    } else {
      // Starts from the reference name, not the unique name that the circuit text uses. For
      // reference name "R1" and root "R", a taken "R1" leads to "R_0".
      const std::string refName = FreeBehaviorName(part->GetRefName(), part->m_refroot, behaviors);
      part->m_modelRefName = refName;
      b->refname = refName;
      out += b->GetText();
    }
    // Comes after the naming, so that the part is written with the model name it was just given.
    out += part->WriteText();
  }
  for (const CLetter* label : scrap.texts)
    if (label) out += label->WriteText();
  out += ")\n";
  return out;
}

// The set-up object is made on the first call and kept for later ones, so its settings carry over
// between calls. It is built with a pointer to this document.
std::string CCktDoc::GetSimulationText() {
  if (!m_simulationSetUp) m_simulationSetUp = std::make_shared<CSimIF>(this);
  return m_simulationSetUp->WriteSetUpText();
}

}  // namespace skemora
