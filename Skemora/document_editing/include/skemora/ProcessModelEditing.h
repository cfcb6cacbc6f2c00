#pragma once
// A shared process model edited in place: every part that uses it sees the change at once.

namespace skemora {

class CPrimitiveModel;

// The held model takes the other's content: values, type, name, class and level.
void TakeModelContent(CPrimitiveModel& held, const CPrimitiveModel& from);

// The model's ".model" card in "Edit Text Field"; on OK the text is read into a copy (which
// reports its own faults) and, when it reads whole, the model takes the copy's content. True
// when the model changed.
bool EditProcessModelText(CPrimitiveModel& shared);

}  // namespace skemora
