#pragma once
// The user's renames of a part, a net and a process model, each one undo command of its own
// ("Rename Part", "Rename Net", "Rename Model") that Undo and Redo replay like every other
// edit. Each operation changes nothing, and opens no command, when the name would not change.
// The automation methods RenamePart and RenameNode are not user edits and record nothing; they
// do not go through these.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "skemora/CValue.h"

namespace skemora {

class CCktDoc;
class CPart;
class CPrimitiveModel;
class CWire;

// The part takes the reference name; the host hears NotifyNewPartName (old, new).
bool RenamePartRecorded(CCktDoc& doc, CPart& part, const std::string& name);

// A rename the part has already taken (a property dialog's), recorded as a "Rename Part"
// command of its own; nothing when the name did not change. The host is not told again.
void RecordPartRename(CCktDoc& doc, const CPart& part, const std::string& oldName);

// Copies of the values of the part's behaviour, position by position (none where it holds none).
std::vector<std::optional<CValue>> PartValues(const CPart& part);

// The values a property dialog changed on the part's behaviour, from the copies taken before
// it opened (PartValues) and the undo stack's size then, recorded for Undo: in the command the
// dialog opened (its rename), else in an "Edit Part Properties" command of its own; nothing
// when no value changed.
void RecordPartValues(CCktDoc& doc, const CPart& part,
                      const std::vector<std::optional<CValue>>& before, std::size_t stepsBefore);

// The net takes the name, its pins and their part pin records too, and the name is marked as
// the user's; the host hears NotifyNodeNameChange (old, new) and the wires are marked for
// rebuilding. The host hears the shown name as the old one when one is given (a mixed net's
// analog half).
bool RenameNetRecorded(CCktDoc& doc, CWire& wire, const std::string& name,
                       const std::string& shownName = {});

// The net's name as the user is shown it: the analog half of a mixed net's
// "analog/digital(D)", else the name itself.
std::string AnalogNetName(const std::string& name);

// Runs the operation (a Rename Wire or Rename Net) and records what it changed in the names of
// the nets, their pins and part pin records and the node name labels as one undo command of
// the name; Undo and Redo tell the host NotifyNodeNameChange (shownName and newName, in the
// direction replayed). Nothing is recorded, and no command opened, when nothing changed.
bool RecordNetNames(CCktDoc& doc, const std::string& command, const std::string& shownName,
                    const std::string& newName, const std::function<void()>& operation);

// The process model takes the name, and so do the model names by which its parts and their
// behaviours refer to it. False when the name is empty, another model of the document
// carries it (compared without regard to case) or the model is not in the document's list.
bool RenameModelRecorded(CCktDoc& doc, CPrimitiveModel& model, const std::string& name);

// Rename Model: asks the new name in the "Change Model Name" dialog (AskModelName); a name that
// another model carries gives "That name is already in use.  You must enter an unused name.",
// an empty one "Invalid Model Name", and the model keeps its name. True when it was renamed.
bool RenameModelByDialog(CCktDoc& doc, CPrimitiveModel& model);

}  // namespace skemora
