/*
 * Builds the call table of a scripted symbol editor and registers a control factory that serves
 * it. One function assembles the table in two passes: first the entries whose arguments or results
 * differ, written out in full, then the plain commands from a list of names and numbers. The other
 * function hands that table, a fixed class id and the editor's ProgID to the factory and gives the
 * factory to the caller, whose hold on it decides how long the registration lasts.
 */
#pragma once
// The symbol editor control's methods as a scripted control serves them, registered under
// the editor's ProgID while the object lives.
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/ScriptedControl.h"
#include "zantrax/projects/SymbolEditorControl.h"

namespace zxtest {

// A row reads name, number, argument types, result type: SetEdifText is number 51, takes two texts
// and gives nothing back. The numbers follow no order and run on across both lists (74 to 76 are
// split between them), so check both before giving a number to a new method. The table is built
// afresh and returned by value on each call.
inline std::vector<platform::automation::MethodSignature> SymbolEditorSignatures() {
  using platform::automation::VarType;
  // One-letter and two-letter names keep a row on one line. E in the result place means that the
  // method returns no value; a method without arguments has an empty list instead.
  constexpr VarType E = VarType::Empty, I2 = VarType::I2, I4 = VarType::I4, R8 = VarType::R8,
                    T = VarType::Text, B = VarType::Bool;
  std::vector<platform::automation::MethodSignature> s = {
      {"OpenDocument", 1, {}, B},
      {"SetEdifText", 51, {T, T}, E},
      {"AppendEdifText", 74, {T, I2}, E},
      {"GetEdifText", 52, {}, T},
      {"OnFileSaveSymbol", 55, {}, E},
      {"OnFileCloseSymbol", 54, {}, E},
      {"OnSettitle", 8, {}, E},
      {"FitInView", 70, {}, E},
      {"DoOnZoomFixed", 58, {R8}, E},
      {"DoOnFilePrint", 63, {}, E},
      {"OnViewZoom", 41, {}, E},
      {"OnViewPinlist", 42, {}, E},
      {"DoOnEditGroup", 59, {}, E},
      {"DoOnEditUngroup", 61, {}, E},
      {"PassThickness", 64, {I2}, E},
      {"PassColor", 65, {I2, I2, I2}, E},
      {"PassFillColor", 66, {I2, I2, I2}, E},
      {"GiveSelObjListSize", 43, {}, I4},
      {"GetUpdateEditFixedOrientation", 45, {}, I4},
      {"GiveScrapObjListSize", 46, {}, I4},
      {"GetUpdateEditSetfillcolor", 47, {}, I4},
      {"GiveUpdateEditChooseFont", 48, {}, I4},
      {"GiveUpdateEditUsecustomfont", 49, {}, I4},
      {"GetUndoState", 57, {}, T},
      {"GetRedoState", 56, {}, T},
      {"SetDocTitle", 72, {T}, E},
      {"SetActiveDoc", 71, {T}, E},
      {"SetReadOnly", 69, {I2}, E},
  };
  // These take no arguments and return nothing, so name and number are enough. A command that
  // gains an argument or a result has to move to the full table above.
  const std::pair<const char*, int> commands[] = {{"OnEditCopy", 5},
                                                  {"OnEditPaste", 6},
                                                  {"OnEditRedo", 10},
                                                  {"OnEditUndo", 11},
                                                  {"OnEditCut", 12},
                                                  {"OnEditSelectAll", 13},
                                                  {"OnEditFixedOrientation", 14},
                                                  {"OnEditRotate90", 15},
                                                  {"OnEditFlipHor", 16},
                                                  {"OnFlipver", 17},
                                                  {"OnEditBringtofront", 18},
                                                  {"OnEditSendtoback", 19},
                                                  {"OnEditDelete", 20},
                                                  {"OnEditSetcolor", 21},
                                                  {"OnEditSetfillcolor", 22},
                                                  {"OnEditSetthickness", 23},
                                                  {"OnEditSetconditionalproperties", 24},
                                                  {"OnEditSetoperation", 25},
                                                  {"OnEditSetstateconditionalproperties", 75},
                                                  {"OnEditSetstateoperation", 76},
                                                  {"OnMenuOptions", 26},
                                                  {"OnEditChoosefont", 27},
                                                  {"OnEditUsecustomfont", 28},
                                                  {"OnEditLineRestrict", 29},
                                                  {"OnNorestrictLines", 30},
                                                  {"OnDrawSelect", 31},
                                                  {"OnDrawMagglass", 32},
                                                  {"OnDrawLine", 33},
                                                  {"OnDrawRectangle", 34},
                                                  {"OnDrawEllipse", 35},
                                                  {"OnDrawText", 36},
                                                  {"OnDrawPin", 37},
                                                  {"OnDrawPolygon", 38},
                                                  {"OnDrawArc", 39}};
  // The pair OnEditCopy, 5 becomes the row OnEditCopy, 5, no arguments, no result.
  for (const auto& [name, id] : commands) s.push_back({name, id, {}, E});
  return s;
}

// Inline, so that the test files including this header share one definition.
inline constexpr platform::automation::Guid kScriptedSymbolEditorClass =
    platform::automation::Guid::Of("{6C1E9A47-3B2D-4F80-9E15-A7D40B8C2F63}");

// Registered under the editor's ProgID; the last control made is the open window's.
inline std::unique_ptr<platform::automation::ScriptedControlFactory>
RegisterScriptedSymbolEditor() {
  // The caller owns the factory and must keep the returned pointer in a variable or member; a call
  // whose result is dropped destroys the factory at the end of that statement.
  return std::make_unique<platform::automation::ScriptedControlFactory>(
      kScriptedSymbolEditorClass, SymbolEditorSignatures(), zantrax::kSymbolEditorProgId);
}

}  // namespace zxtest
