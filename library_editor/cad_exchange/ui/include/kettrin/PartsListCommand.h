#pragma once
// Command 32880 "Create Parts List From Table", registered at the program's start: the parts
// of the open database's [NewPartSource] table built and stored (kettrin_cad_exchange's
// CreatePartsListFromTable), ImportConflicts.txt written in the working folder. No dialog.
//
//   kettrin::InstallPartsListCommand(app);   // after CKettrinApp::InitInstance
namespace kettrin {

class CKettrinApp;

inline constexpr int kCommandCreatePartsListFromTable = 32880;

// "Open the database first" without a database; a database error is shown as the
// application shows one.
void OnCreatePartsListFromTable(CKettrinApp& app);

void InstallPartsListCommand(CKettrinApp& app);

}  // namespace kettrin
