#include "skemora/CUndoCommand.h"

namespace skemora {

void CUndoAction::Undo(bool) {}
void CUndoAction::Redo(bool) {}

CUndoAction* CUndoCommand::Append(std::unique_ptr<CUndoAction> action) {
  actions_.push_back(std::move(action));
  return actions_.back().get();
}

void CUndoCommand::Undo() {
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) (*it)->Undo(false);
}

void CUndoCommand::Redo() {
  for (auto& action : actions_) action->Redo(false);
}

}  // namespace skemora
