/*
 * Decides which side page goes with a document when it comes to the front, from one table row per
 * menu kind. ChooseSidePage first asks whether the shown page may stay, then tries the document's
 * saved code, then the project's, and otherwise hides the side. The functions only read the
 * constant table and return an answer; changing the page is left to the caller.
 */
#include "SidePages.h"

#include <algorithm>
#include <initializer_list>

namespace zantrax::shell {

namespace {

struct KindRules {
  MenuKind kind;
  // An initializer_list only refers to its array. These arrays live as long as the static table
  // that is initialized with them; a row copied out must not outlast it.
  std::initializer_list<int> restore;
  std::initializer_list<int> restoreWithSchematic;
  std::initializer_list<int> keep;  // kSideNone among them: no page may stay
  std::initializer_list<int> keepWithSchematic;
};

// Code 2 is restorable for a schematic though no page has it: restoring it changes nothing.
const KindRules kRules[] = {
    {MenuKind::Schematic,
     {kSideParts, kSideCircuit, 2, kSideTests, kSideWizards, kSideWorkspace, kSideHide},
     {},
     {kSideParts, kSideCircuit, kSideWorkspace, kSideTests, kSideWizards, kSideAnimation,
      kSideNone},
     {}},
    {MenuKind::Netlist,
     {kSideWizards, kSideWorkspace, kSideHide},
     {},
     {kSideWorkspace, kSideWizards, kSideNone},
     {}},
    {MenuKind::Graph,
     {kSideEditGraph, kSideWorkspace, kSideLegend, kSideEditPlots, kSideHide},
     {kSideCircuit, kSideTests},
     {kSideEditPlots, kSideEditGraph, kSideWorkspace, kSideLegend, kSideNone},
     {kSideTests, kSideCircuit}},
    {MenuKind::Table,
     {kSideWorkspace, kSideEditPlots, kSideHide},
     {kSideCircuit, kSideTests},
     {kSideEditPlots, kSideWorkspace, kSideNone},
     {kSideTests, kSideCircuit}},
    {MenuKind::Text,
     {kSideWorkspace, kSideHide},
     {},
     {kSideWorkspace, kSideTests, kSideNone},
     {}},
};

// Null for a kind without a row; both tests below then answer false, and ChooseSidePage hides the
// side.
const KindRules* RulesOf(MenuKind kind) {
  for (const KindRules& r : kRules)
    if (r.kind == kind) return &r;
  return nullptr;
}

bool In(std::initializer_list<int> codes, int code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

bool MayRestoreSidePage(MenuKind kind, int code, bool withSchematic) {
  const KindRules* r = RulesOf(kind);
  return r && (In(r->restore, code) || (withSchematic && In(r->restoreWithSchematic, code)));
}

// Keeping and restoring differ: a text document keeps kSideTests if it is already shown, but never
// brings it back.
bool KeepsSidePage(MenuKind kind, int shown, bool withSchematic) {
  const KindRules* r = RulesOf(kind);
  return r && (In(r->keep, shown) || (withSchematic && In(r->keepWithSchematic, shown)));
}

// Empty means leave the side as it is. For a netlist showing kSideLegend, with kSideCircuit saved
// for the document and kSideWizards for the project, the first two are refused and kSideWizards is
// returned.
std::optional<int> ChooseSidePage(MenuKind kind, int shown, int documentCode, int projectCode,
                                  bool withSchematic) {
  // Every row lists kSideNone as keepable, so without the first test an empty side would stay
  // empty and no saved page would be restored.
  if (shown != kSideNone && KeepsSidePage(kind, shown, withSchematic)) return std::nullopt;
  // kSideHide is restorable for every kind in the table, so a document saved as hidden stays
  // hidden whatever the project's code.
  if (MayRestoreSidePage(kind, documentCode, withSchematic)) return documentCode;
  if (MayRestoreSidePage(kind, projectCode, withSchematic)) return projectCode;
  return kSideHide;
}

}  // namespace zantrax::shell
