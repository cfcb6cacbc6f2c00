// "Device Editor Options" as the application's options dialog.
#include <QDialog>

#include "kettrin/KettrinApp.h"
#include "kettrin/SmallModelDialogs.h"

namespace kettrin {

// Makes Set Options run the dialog on a caller's EditorOptions. The values are copied into the
// dialog's members before exec and back after OK, so Cancel leaves options untouched.
void InstallDeviceEditorOptions(CKettrinApp& app) {
  app.optionsDialog = [&app](CKettrinApp::EditorOptions& options) {
    CDeviceEditorOptionsDlg dialog(app.MainWindow());
    dialog.showNotes = options.showNotes;
    dialog.partSelectStyle = options.partSelectStyle;
    dialog.convertNewSubcircuits = options.convertNewSubcircuits;
    // Some pairs have different names on the two sides, here convertToPSpice and below
    // manufacturerFile with categoriesFile. The copy back must use the same pairs, or an OK would
    // swap settings the dialog never shows.
    dialog.convertSubcircuitFormat = options.convertToPSpice;
    dialog.mainDataPath = options.dataPath;
    dialog.categoriesFile = options.manufacturerFile;
    dialog.simModelsPath = options.modelPath;
    dialog.partsPath = options.partsPath;
    dialog.symbolsPath = options.symbolPath;
    dialog.processModelsPath = options.processPath;
    if (dialog.exec() != QDialog::Accepted) return false;
    options.showNotes = dialog.showNotes;
    // A style without a button survives: 2 goes in, no button is checked, and 2 comes back.
    options.partSelectStyle = dialog.partSelectStyle;
    options.convertNewSubcircuits = dialog.convertNewSubcircuits;
    options.convertToPSpice = dialog.convertSubcircuitFormat;
    options.dataPath = dialog.mainDataPath;
    options.manufacturerFile = dialog.categoriesFile;
    options.modelPath = dialog.simModelsPath;
    options.partsPath = dialog.partsPath;
    options.symbolPath = dialog.symbolsPath;
    options.processPath = dialog.processModelsPath;
    return true;
  };
}

}  // namespace kettrin
