#pragma once
// "Auto Map to CADSTAR" (CAutoMapCadstarDlg, template 227): the parts of a CADSTAR library mapped
// in bulk onto parts of the parts database. Map Capacitors and Map Resistors map every two-pin
// part that looks like one onto the capacitor or resistor chosen; Map Parts by Title looks each
// part up by its title and reconciles the packages through questions; Store C* Library writes the
// library back with the suite's lines. Database rows are written as each step runs; the library
// parts change in memory only. Each control's object name is "c" and its id.
//
//   kettrin::CAutoMapCadstarDlg dialog(app, app.MainWindow());
//   dialog.m_header = header; dialog.m_libraryPath = path;
//   dialog.m_pLeadingBlock = blocks[0].get();
//   for (...) dialog.m_parts.push_back(blocks[i].get());
//   dialog.exec();
#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kettrin/CadstarPart.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace skemora {
class CPartTemplate;
}

namespace kettrin {

class CKettrinApp;

inline constexpr const char* kAutoMapCadstarCaption = "Auto Map to CADSTAR";

struct AutoMapCadstarControls {
  static constexpr int kCloseButton = 2;
  static constexpr int kOkButton = 1;  // hidden and disabled
  static constexpr int kChooseCapacitorButton = 1383;
  static constexpr int kMapCapacitorsButton = 1037;
  static constexpr int kChooseResistorButton = 1384;
  static constexpr int kMapResistorsButton = 1038;
  static constexpr int kUseValueCheck = 1385;
  static constexpr int kMapByTitleButton = 1386;
  static constexpr int kCapacitorNameEdit = 1390;
  static constexpr int kResistorNameEdit = 1391;
  static constexpr int kNeedsMappingEdit = 1392;
  static constexpr int kGoodMappingsEdit = 1016;
  static constexpr int kPackageMappingsEdit = 1393;
  static constexpr int kStoreLibraryButton = 1389;
  static constexpr int kStoreLibraryHelpButton = 1394;
};

class CAutoMapCadstarDlg : public QDialog, public AutoMapCadstarControls {
 public:
  explicit CAutoMapCadstarDlg(CKettrinApp& app, QWidget* parent = nullptr);
  ~CAutoMapCadstarDlg() override;

  int exec() override;

  // The device chooser with Part Name "cap" ("resist") and category "root:passive"; OK with a
  // device replaces the choice by a copy of it. No database: the chooser does not open.
  void OnChooseCapacitor();
  void OnChooseResistor();
  // Every two-pin part with two indicators (or one confirmed) mapped; box 1016 the listed ones.
  void OnMapCapacitors();
  void OnMapResistors();
  void MapToCapacitor(CCadstarPart& part);
  void MapToResistor(CCadstarPart& part);
  // Replaces the [Eagle Pin Map] rows of the pair (partner "cadstar").
  void WritePinMapRows(skemora::CPartTemplate& qvPart, CCadstarPart& part);
  // True when the packages correspond; packagesMapped when the user agreed to map them here.
  bool MatchPackages(CCadstarPart& part, skemora::CPartTemplate& qvPart, bool& packagesMapped);
  void OnMapPartsByTitle();
  // The library text with every part's stored mapping applied, to the file chosen.
  void OnStoreLibrary();
  void OnStoreLibraryHelp();

  // The members and the controls (toControls: members into the controls).
  void UpdateData(bool toControls);

  // Set by the caller before exec; the library parts stay the caller's.
  CCadstarPart* m_pLeadingBlock = nullptr;
  std::string m_header;
  std::string m_libraryPath;
  std::vector<CCadstarPart*> m_parts;

  // Copies of the chosen parts, the dialog's.
  std::unique_ptr<skemora::CPartTemplate> m_pCapacitor;
  std::unique_ptr<skemora::CPartTemplate> m_pResistor;

  // One value per control.
  std::string m_capacitorName;
  std::string m_resistorName;
  std::string m_needsMapping;
  bool m_useValueAsTitle = false;
  std::string m_goodMappings;
  std::string m_packageMappings;

 private:
  void ChooseInto(const char* partName, std::unique_ptr<skemora::CPartTemplate>& choice, std::string& name);
  void MapTwoPinParts(bool capacitors);
  void MapInto(skemora::CPartTemplate* target, const char* missingText, CCadstarPart& part);
  // A database error shown as the application shows one; false after it.
  bool RunGuarded(const std::function<void()>& work);

  CKettrinApp& app_;
  std::map<int, QLineEdit*> edits_;
  std::map<int, QPlainTextEdit*> boxes_;
  QCheckBox* useValue_ = nullptr;
  std::map<int, QPushButton*> buttons_;
};

}  // namespace kettrin
