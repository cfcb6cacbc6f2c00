/*
 * Plays recorded edits backwards and forwards on the objects of a document. Run finds the object
 * by its draw position, not by a pointer, and hands it to the action's UndoOn or RedoOn. Those
 * call the object's own edit methods with recording off where they have such a flag, so replaying
 * adds no new actions.
 */
#include "glyfedx/UndoActions.h"

#include "glyfedx/TGraphicObject.h"
#include "glyfedx/TTextField.h"

namespace glyfedx {

void CUndoAction::Run(bool undo) {
  if (!document_) return;
  TGraphicObject* object = document_->ObjectAtDrawPosition(undo ? UndoPosition() : RedoPosition());
  // A position that no longer holds an object makes the action do nothing.
  if (!object) return;
  if (undo)
    UndoOn(*object);
  else
    RedoOn(*object);
}

void CUndoCommand::Undo() {
  // Last action first: an earlier action's position fits the order of objects as it was before the
  // later ones ran.
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) (*it)->Undo();
}

void CUndoCommand::Redo() {
  for (const auto& action : actions_) action->Redo();
}

void CMoveAction::UndoOn(TGraphicObject& object) { object.MoveBy(-dx_, -dy_, false); }
void CMoveAction::RedoOn(TGraphicObject& object) { object.MoveBy(dx_, dy_, false); }

void CMoveHandleAction::UndoOn(TGraphicObject& object) {
  object.MoveHandle(-dx_, -dy_, handle_, false);
}
void CMoveHandleAction::RedoOn(TGraphicObject& object) {
  object.MoveHandle(dx_, dy_, handle_, false);
}

// Rotate90 may act differently on fixed objects, so the flag stored in the action is lent to the
// object for the turns and its own is put back.
void CQuarterTurnAction::Turn(TGraphicObject& object, int times) const {
  const std::uint8_t own = object.m_bRotatable;
  object.m_bRotatable = rotatable_;
  for (int i = 0; i < times; ++i) object.Rotate90(cx_, cy_, false);
  object.m_bRotatable = own;
}
// Three more quarter turns complete the circle, so no turn the other way is needed.
void CQuarterTurnAction::UndoOn(TGraphicObject& object) { Turn(object, 3); }
void CQuarterTurnAction::RedoOn(TGraphicObject& object) { Turn(object, 1); }

// A flip about the same centre is its own inverse.
void CFlipHorizontalAction::UndoOn(TGraphicObject& object) {
  object.FlipHorizontal(cx_, cy_, false);
}
void CFlipVerticalAction::UndoOn(TGraphicObject& object) { object.FlipVertical(cx_, cy_, false); }

void CDrawIndexAction::UndoOn(TGraphicObject& object) { object.SetDrawIndex(old_, false); }
void CDrawIndexAction::RedoOn(TGraphicObject& object) { object.SetDrawIndex(new_, false); }

void CTextAction::UndoOn(TGraphicObject& object) {
  // The kind is checked first because the static_cast itself checks nothing.
  if (object.IsTextField()) static_cast<TTextField&>(object).m_strText = old_;
}
void CTextAction::RedoOn(TGraphicObject& object) {
  if (object.IsTextField()) static_cast<TTextField&>(object).m_strText = new_;
}

void CThicknessAction::UndoOn(TGraphicObject& object) { object.SetThickness(old_); }
void CThicknessAction::RedoOn(TGraphicObject& object) { object.SetThickness(new_); }

void CColorAction::UndoOn(TGraphicObject& object) { object.SetColor(old_); }
void CColorAction::RedoOn(TGraphicObject& object) { object.SetColor(new_); }

void CFillAction::UndoOn(TGraphicObject& object) { object.SetFill(oldFill_, oldFilled_); }
void CFillAction::RedoOn(TGraphicObject& object) { object.SetFill(newFill_, newFilled_); }

}  // namespace glyfedx
