#pragma once
// The main frame's commands over the model definitions and the simulation models: what each
// opens, with which mode and parent, and what is stored after its dialog's OK. A command that
// needs the database shows "Open the database first" without one and opens nothing.
//
//   kettrin::InstallModelObjectCommands(app);   // at the program's start, after the dialogs
#include <string>

namespace kettrin {

class CKettrinApp;

inline constexpr const char* kParamSubTypeExists =
    "Parameterized subcircuit model type with name %s already exists.";
inline constexpr const char* kProcessModelTypeExists =
    "Process Model Type with name %s already exists.";
inline constexpr const char* kNewParamSubTypeCaption = "New Parameterized Subcircuit Model Type";

// 32861: the definition sheet for a new definition; after OK a name held already (any letter
// case) is told with the name as typed and nothing is stored; otherwise the definition is
// stored as a new row and, only when that succeeded, entered in the registry.
void OnNewParamSubModelType(CKettrinApp& app);
// 32862: "Select ParamSub Model To Edit", where definitions are edited and deleted; the
// command itself stores nothing.
void OnEditParamSubModelType(CKettrinApp& app);
// 32851: "Edit Process Model Type" for a new type, numbered one past the highest registered,
// its identifiers split at every ";"; a registered name is told, else the type is stored as a
// new row and, only when that succeeded, registered.
void OnNewProcessModelType(CKettrinApp& app);
// 32852: "Select Process Model Type To Edit"; choosing, editing and storing happen inside it.
void OnEditProcessModelType(CKettrinApp& app);

// The choosers of the two type dialogs, parent the main window; "Open the database first" and
// false without a database. Both dialogs end only with Close, so both give false and leave the
// name alone.
bool ChooseProcessModelType(CKettrinApp& app, std::string& name, int mode);
bool ChooseParamSubModelType(CKettrinApp& app, std::string& name, int mode);

// "Select Simulation Model" over the main window with no model chosen, in the mode of its
// command: 32778 Edit Simulation Model and 32843 (edit a digital model) mode 1, 32911 Copy
// Simulation Model mode 4, 32823 Delete Simulation Model mode 3; the dialog acts on its mode.
void OnEditSimModel(CKettrinApp& app);
void OnEditDigitalModel(CKettrinApp& app);
void OnCopySimModel(CKettrinApp& app);
void OnDeleteSimModel(CKettrinApp& app);

// 32842: the digital model "General" dialog for a new model over the main window; after OK its
// model is stored as a new row.
void OnNewDigitalModel(CKettrinApp& app);

// Registers the commands above.
void InstallModelObjectCommands(CKettrinApp& app);

}  // namespace kettrin
