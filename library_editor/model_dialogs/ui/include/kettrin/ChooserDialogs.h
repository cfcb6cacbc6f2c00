#pragma once
// The model editor's selection dialogs as the application's choosers run them
// (CKettrinApp::chooserDialogs): "Select Simulation Model", "Select Process Model", the two
// model type dialogs and the four several-choice lists.
//
//   kettrin::InstallChooserDialogs(app);   // at the program's start
namespace kettrin {

class CKettrinApp;

void InstallChooserDialogs(CKettrinApp& app);

}  // namespace kettrin
