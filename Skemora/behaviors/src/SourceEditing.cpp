// The source property sheet taken back into the source, and the undo action of that change.
#include <memory>
#include <string>

#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CUndoCommand.h"
#include "skemora/PrimitiveDevices.h"

namespace skemora {

namespace {

constexpr const char* kEditCommand = "Edit Part Properties";

// The source's own fields before and after the sheet's OK, as copies of the whole source; the
// part is found at its index, else by its name after the edit. Replay tells the host the
// source changed.
class CUndoEditSource final : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override {
    if (reversed && !direct) return Redo(true);
    Put(*before);
  }
  void Redo(bool direct) override {
    if (reversed && !direct) return Undo(true);
    Put(*after);
  }

  std::string refName;
  std::int32_t partIndex = -1;
  std::unique_ptr<CSourceBehavior> before;
  std::unique_ptr<CSourceBehavior> after;

 private:
  void Put(const CSourceBehavior& state) const {
    if (!document) return;
    CPart* part = document->GetPart(partIndex);
    if (!part) part = document->FindPartByRefName(refName);
    auto* source = part ? dynamic_cast<CSourceBehavior*>(part->GetBehavior()) : nullptr;
    if (!source) return;
    source->AssignSourceFields(state);
    source->spareFlag = 1;
    NotifySourceChange(document, part->GetRefName());
  }
};

// The source's own fields agree: its values' texts, flags, kind and its six waveforms.
bool SameSource(const CSourceBehavior& a, const CSourceBehavior& b) {
  const CValue CSourceBehavior::*values[] = {
      &CSourceBehavior::dcValue,         &CSourceBehavior::acMagnitude,
      &CSourceBehavior::acPhase,         &CSourceBehavior::acOffset,
      &CSourceBehavior::disto1Magnitude, &CSourceBehavior::disto2Magnitude,
      &CSourceBehavior::disto1Phase,     &CSourceBehavior::disto2Phase};
  for (const auto value : values)
    if ((a.*value).GetText() != (b.*value).GetText()) return false;
  if (a.useAC != b.useAC || a.useDisto1 != b.useDisto1 || a.useDisto2 != b.useDisto2 ||
      a.overrideDC != b.overrideDC || a.GetTransientKind() != b.GetTransientKind())
    return false;
  for (int kind = 0; kind < 6; ++kind)
    if (a.GetTransientOfKind(kind)->WriteText() != b.GetTransientOfKind(kind)->WriteText())
      return false;
  return true;
}

CSourceBehavior* Copy(const CSourceBehavior& source) {
  return static_cast<CSourceBehavior*>(source.Clone());
}

// The change appended to the command the sheet's rename opened, else to a command of its own.
void RecordSourceEdit(CCktDoc& doc, const CPart& part, const CSourceBehavior& before,
                      const CSourceBehavior& after, std::size_t stepsBefore) {
  auto action = std::make_unique<CUndoEditSource>(&doc);
  action->refName = part.GetRefName();
  action->partIndex = part.GetListIndex();
  action->before.reset(Copy(before));
  action->after.reset(Copy(after));
  if (doc.m_undoStack.size() <= stepsBefore || !doc.undoCommand) doc.OpenUndoCommand(kEditCommand);
  doc.undoCommand->Append(std::move(action));
}

}  // namespace

void CSourceBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  SourceDialogs* dialogs = Behaviors().sourceDialogs;
  if (!dialogs) return;
  if (forPart) part = forPart;
  const std::string oldTitle = PartRefName();
  const std::unique_ptr<CSourceBehavior> working(Copy(*this));
  SourceSheetEdit edit;
  edit.caption = IsCurrentSource() ? "Current Source Properties" : "Voltage Source Properties";
  edit.document = doc;
  edit.working = working.get();
  edit.partTitle = oldTitle;
  edit.dcText = dcValue.GetText();
  edit.overrideDC = overrideDC != 0;
  if (!dialogs->EditSourceProperties(edit)) return;

  const std::unique_ptr<CSourceBehavior> before(Copy(*this));
  const std::size_t steps = doc ? doc->m_undoStack.size() : 0;
  spareFlag = 1;  // the behaviour's changed flag
  if (doc) doc->SetModifiedFlag();
  if (part) refname = RenamePart(*part, edit.partTitle);
  dcValue.SetText(edit.dcText);
  for (std::size_t k = 0; k < waveforms_.size(); ++k)
    waveforms_[k].reset(working->waveforms_[k]->Clone());
  SelectTransient(working->GetTransient()->GetKind());
  overrideDC = edit.overrideDC ? 1 : 0;
  if (edit.acPageShown) {
    acMagnitude.SetText(edit.acMagnitude);
    acPhase.SetText(edit.acPhase);
    RefreshMirrorValues();
    useDisto1 = edit.useDisto1 ? 1 : 0;
    useAC = edit.useAC ? 1 : 0;
    useDisto2 = edit.useDisto2 ? 1 : 0;
    disto1Magnitude.SetText(edit.disto1Magnitude);
    disto2Magnitude.SetText(edit.disto2Magnitude);
    disto1Phase.SetText(edit.disto1Phase);
    disto2Phase.SetText(edit.disto2Phase);
    acOffset.SetText(edit.acOffset);
  }
  if (doc) doc->SetModifiedFlag();
  RefreshMirrorValues();
  // An OK that changed nothing leaves Undo nothing to take back.
  if (doc && part && !SameSource(*before, *this))
    RecordSourceEdit(*doc, *part, *before, *this, steps);
  const std::string title = PartRefName();
  NotifyRename(doc, *this, oldTitle, title);
  NotifySourceChange(doc, title);
}

}  // namespace skemora
