#pragma once
// Undo commands and the actions graphic objects record into them.
//
// A command is one named edit ("Move", "Set Fill Color"): its actions in recording order.
// Undo runs them last to first, Redo first to last. An action finds its object by its
// position in the drawing-order list of the recording target; an empty position or one
// outside the list makes it do nothing. Actions call the objects' operations with record
// false, so undoing and redoing record nothing. With the inverted flag set, Undo performs the
// kind's Redo and Redo the kind's Undo.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "glyfedx/Geometry.h"

namespace glyfedx {

class CUndoCommand;
class TGraphicObject;

// What the objects need of the symbol document: the command being recorded, the objects by
// drawing position, the modified mark and the adding of objects (an ungrouped group's members).
class RecordingTarget {
 public:
  virtual ~RecordingTarget() = default;
  // The command an edit is recording into; null when none is open (nothing is recorded).
  virtual CUndoCommand* CurrentCommand() = 0;
  // The object at that drawing position; null for an empty entry or a position outside.
  virtual TGraphicObject* ObjectAtDrawPosition(int position) = 0;
  virtual void SetModifiedFlag(bool modified) = 0;
  // Adds the object at the end of the drawing order; an add action on request. Its id.
  virtual int AddObject(std::unique_ptr<TGraphicObject> object, bool recordUndo) = 0;
};

class CUndoAction {
 public:
  CUndoAction(RecordingTarget* document, int position) : document_(document), position_(position) {}
  virtual ~CUndoAction() = default;
  CUndoAction(const CUndoAction&) = delete;
  CUndoAction& operator=(const CUndoAction&) = delete;

  void Undo() { Run(!inverted_); }
  void Redo() { Run(inverted_); }

  bool inverted() const { return inverted_; }
  void SetInverted(bool inverted) { inverted_ = inverted; }
  int position() const { return position_; }

 protected:
  // The kind's own steps on the object found at the position.
  virtual void UndoOn(TGraphicObject& object) = 0;
  virtual void RedoOn(TGraphicObject& object) = 0;
  // Where each direction finds its object; the draw-index action looks in two places.
  virtual int UndoPosition() const { return position_; }
  virtual int RedoPosition() const { return position_; }

 protected:
  // Finds the object and runs the kind's step; the add action, whose object is gone after an
  // undo, runs its own.
  virtual void Run(bool undo);
  RecordingTarget* document() const { return document_; }

 private:
  RecordingTarget* document_;
  bool inverted_ = false;
  int position_ = -1;
};

class CUndoCommand {
 public:
  CUndoCommand(std::string name, RecordingTarget* document)
      : name_(std::move(name)), document_(document) {}

  const std::string& name() const { return name_; }
  RecordingTarget* document() const { return document_; }
  void Add(std::unique_ptr<CUndoAction> action) { actions_.push_back(std::move(action)); }
  const std::vector<std::unique_ptr<CUndoAction>>& actions() const { return actions_; }
  void Undo();
  void Redo();

 private:
  std::string name_;
  std::vector<std::unique_ptr<CUndoAction>> actions_;
  RecordingTarget* document_;
};

class CMoveAction final : public CUndoAction {
 public:
  CMoveAction(RecordingTarget* document, int position, int dx, int dy)
      : CUndoAction(document, position), dx_(dx), dy_(dy) {}

 private:
  void UndoOn(TGraphicObject& object) override;
  void RedoOn(TGraphicObject& object) override;
  int dx_, dy_;
};

class CMoveHandleAction final : public CUndoAction {
 public:
  CMoveHandleAction(RecordingTarget* document, int position, int handle, int dx, int dy)
      : CUndoAction(document, position), handle_(handle), dx_(dx), dy_(dy) {}

 private:
  void UndoOn(TGraphicObject& object) override;
  void RedoOn(TGraphicObject& object) override;
  int handle_, dx_, dy_;
};

// Keeps the rotatable flag in force when it was recorded (the view's rotate sets it for the
// call) and turns under that flag again, so undoing a turned fixed-orientation line puts it
// back exactly, direction included.
class CQuarterTurnAction final : public CUndoAction {
 public:
  CQuarterTurnAction(RecordingTarget* document, int position, int cx, int cy, std::uint8_t rotatable)
      : CUndoAction(document, position), cx_(cx), cy_(cy), rotatable_(rotatable) {}

 private:
  void UndoOn(TGraphicObject& object) override;
  void RedoOn(TGraphicObject& object) override;
  void Turn(TGraphicObject& object, int times) const;
  int cx_, cy_;
  std::uint8_t rotatable_;
};

class CFlipHorizontalAction final : public CUndoAction {
 public:
  CFlipHorizontalAction(RecordingTarget* document, int position, int cx, int cy)
      : CUndoAction(document, position), cx_(cx), cy_(cy) {}

 private:
  void UndoOn(TGraphicObject& object) override;
  void RedoOn(TGraphicObject& object) override { UndoOn(object); }
  int cx_, cy_;
};

class CFlipVerticalAction final : public CUndoAction {
 public:
  CFlipVerticalAction(RecordingTarget* document, int position, int cx, int cy)
      : CUndoAction(document, position), cx_(cx), cy_(cy) {}

 private:
  void UndoOn(TGraphicObject& object) override;
  void RedoOn(TGraphicObject& object) override { UndoOn(object); }
  int cx_, cy_;
};

// Undo finds the object at its new index and gives it the old one; Redo the reverse.
class CDrawIndexAction final : public CUndoAction {
 public:
  CDrawIndexAction(RecordingTarget* document, int oldIndex, int newIndex)
      : CUndoAction(document, oldIndex), old_(oldIndex), new_(newIndex) {}

 private:
  void UndoOn(TGraphicObject& object) override;
  void RedoOn(TGraphicObject& object) override;
  int UndoPosition() const override { return new_; }
  int RedoPosition() const override { return old_; }
  int old_, new_;
};

// Old and new text of a text field; other kinds are left alone.
class CTextAction final : public CUndoAction {
 public:
  CTextAction(RecordingTarget* document, int position, std::string oldText, std::string newText)
      : CUndoAction(document, position), old_(std::move(oldText)), new_(std::move(newText)) {}

 private:
  void UndoOn(TGraphicObject& object) override;
  void RedoOn(TGraphicObject& object) override;
  std::string old_, new_;
};

class CThicknessAction final : public CUndoAction {
 public:
  CThicknessAction(RecordingTarget* document, int position, std::int16_t oldThickness, std::int16_t newThickness)
      : CUndoAction(document, position), old_(oldThickness), new_(newThickness) {}

 private:
  void UndoOn(TGraphicObject& object) override;
  void RedoOn(TGraphicObject& object) override;
  std::int16_t old_, new_;
};

// The border colour.
class CColorAction final : public CUndoAction {
 public:
  CColorAction(RecordingTarget* document, int position, ColorRef oldColor, ColorRef newColor)
      : CUndoAction(document, position), old_(oldColor), new_(newColor) {}

 private:
  void UndoOn(TGraphicObject& object) override;
  void RedoOn(TGraphicObject& object) override;
  ColorRef old_, new_;
};

// The fill colour and the fill flag together.
class CFillAction final : public CUndoAction {
 public:
  CFillAction(RecordingTarget* document, int position, std::uint8_t oldFilled, std::uint8_t newFilled,
              ColorRef oldFill, ColorRef newFill)
      : CUndoAction(document, position), oldFilled_(oldFilled), newFilled_(newFilled), oldFill_(oldFill), newFill_(newFill) {}

 private:
  void UndoOn(TGraphicObject& object) override;
  void RedoOn(TGraphicObject& object) override;
  std::uint8_t oldFilled_, newFilled_;
  ColorRef oldFill_, newFill_;
};

}  // namespace glyfedx
