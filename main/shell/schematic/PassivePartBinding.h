#pragma once
// The one "Define Passive Part" form of the program, made on first use with the main window as
// owner and kept, and what the parts panel's user-defined entries reach of it.
#include <QWidget>
#include <optional>
#include <string>

#include "SchematicEvents.h"

namespace zantrax {

class TFormPassivePart;

// The form; made with the owner the first time.
TFormPassivePart* ThePassivePartForm(QWidget* owner);
// The parts panel's form for its user-defined entries; removed again with the main window.
void InstallPassivePartForm(QWidget* owner);
void ReleasePassivePartForm();
// A placed passive part's model edited in the form (its kind and list entry as the request
// gives them, the variant restored by name): on OK the behaviour's text without its
// definition, the definition sent to the active project first; none on Cancel or without a
// main window.
// The model of the part just placed after the form was accepted from the parts panel: the
// behaviour's text with its definition (the definition sent to the active project first),
// empty without a behaviour; none while no acceptance is pending. Taking it clears the mark.
std::optional<std::string> TakePendingPassivePartModel();
std::optional<std::string> EditPassivePartModel(const shell::SchematicEventServices::ModelRequest& request);

}  // namespace zantrax
