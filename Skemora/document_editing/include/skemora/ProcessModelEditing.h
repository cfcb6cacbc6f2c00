#pragma once
// A shared process model edited in place: every part that uses it sees the change at once.
// The process models parts taken out of the circuit leave behind.
#include <vector>

namespace skemora {

class CCktDoc;
class CPart;
class CPrimitiveModel;

// The held model takes the other's content: values, type, name, class and level.
void TakeModelContent(CPrimitiveModel& held, const CPrimitiveModel& from);

// The model's ".model" card in "Edit Text Field"; on OK the text is read into a copy (which
// reports its own faults) and, when it reads whole, the model takes the copy's content. True
// when the model changed.
bool EditProcessModelText(CPrimitiveModel& shared);

// The process models the part's model holds: a primitive's, a digital source's.
void AddModelsOf(const CPart& part, std::vector<CPrimitiveModel*>& models);

// Of the models that parts just taken out used, those that no part left uses and no
// macro-model of the document depends on leave the document's list, also where an undo
// record's copy of a part still holds them: putting the part back settles its model again.
void DropModelsLeftBy(CCktDoc& doc, const std::vector<CPrimitiveModel*>& models);

// A part put back by Undo or Redo: the models it holds that left the list with it go back
// into their slots, so that the circuit text lists them where it did.
void PutBackModelsOf(CCktDoc& doc, const CPart& part);

}  // namespace skemora
