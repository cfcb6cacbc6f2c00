#pragma once
// The wizard chooser of the side panel's "Wizards" page, TFormWizards (the one FormWizards),
// and what every wizard page shares: the page table the chooser loads pages from, the Create
// action, the opening of a template circuit and the writing of one part parameter, and the
// value text of the power-supply and filter pages.
//
// A page is a QWidget class of its own with a row in the page table (WizardPages, in
// WizardForm.cpp): its key in the chooser's list, its slot of WizardsForm::m_pages and its
// maker. A row without a maker is an entry whose page is not built: "&Next >" then shows the
// page sheet empty. A page's template circuits are the text files the build makes from the
// reviewed source of partsdata/wizards/, one folder of the program's "wizards" folder per page
// (its page folder, WizardTemplates.h).
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zantrax/side_forms/WizardsForm.h"

class QAbstractButton;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace zantrax {

class SchematicControl;
class SchematicForm;

// What the chooser asks of the main window.
struct WizardsHost {
  // The side button "Wizards" takes the tag: 7 while the list shows, 8 while a page shows.
  std::function<void(int)> setWizardButtonTag;
  // The side panel's Hide (TMainForm::LMDSpeedButtonHideClick).
  std::function<void()> hideSidePanel;
};

// One entry of the chooser's list: the key its text is compared with (without the leading
// blanks), the slot of m_pages its page takes and the page's maker (empty while the page is
// not built).
struct WizardPageEntry {
  const char* key;
  WizardsForm::PageSlot slot;
  std::function<std::unique_ptr<QWidget>()> make;
};

// The page table, in the order the keys are compared.
const std::vector<WizardPageEntry>& WizardPages();

class TFormWizards : public WizardsForm {
 public:
  static constexpr int kHelpContext = 610;
  // The side button's tags while the list and while a page shows.
  static constexpr int kListTag = 7, kPageTag = 8;
  // The list items as stored, each with its leading blank; the second is selected at first.
  static constexpr const char* kItems[] = {" Attenuators (Stepped)", " DC Power Supplies",
                                           " Filters (Passive && Active)",
                                           " Op-Amp Circuits (Basic)", " Tube Circuits (Basic)"};
  static constexpr int kItemCount = 5;

  explicit TFormWizards(WizardsHost host = {}, QWidget* parent = nullptr);
  ~TFormWizards() override;

  // "&Next >": the page of the selected entry, a new instance, on the page sheet.
  void LMDButtonNextClick();
  // "< Back": the list sheet; the page stays loaded until the next "&Next >".
  void TLMDSpdBtnBackClick();
  // "X": the side panel hides; the chooser and its page survive it.
  void LMDButtonCloseClick();
  // Runs a page's build with ReleaseAllowed false, so that what the build opens cannot free
  // the chooser and the page under it.
  void RunCreate(const std::function<void()>& build);

  // The page the display holds (null when none).
  QWidget* ShownPage() const { return m_shownPage.data(); }
  // The list's item i (0..4).
  QRadioButton* ListItem(int i) const { return m_items[i]; }
  // The selected item's text as stored; empty when none is selected.
  QString SelectedItemText() const;

  // False only while a page's Create action or the close button runs; the main window frees
  // the chooser and its page only while it is true.
  bool& ReleaseAllowed = m_mayBeFreed;

  QStackedWidget* PageControlTabSheet = nullptr;
  QWidget* TabSheetWizard1 = nullptr;
  QWidget* TabSheetWizard2 = nullptr;
  QGroupBox* LMDRadioGroupWiz = nullptr;
  QPushButton* LMDButtonNext = nullptr;
  QToolButton* TLMDSpdBtnBack = nullptr;
  QWidget* LMDFormDisplayWizard = nullptr;
  QToolButton* LMDButtonClose = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // A closed chooser frees itself.
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormClose();
  void SetButtonTag(int tag);
  // The page the display holds goes (freed with its slot).
  void UnloadPage();

  WizardsHost m_host;
  QRadioButton* m_items[kItemCount] = {};
  QPointer<QWidget> m_shownPage;
};

// The chooser while it exists (null otherwise).
extern TFormWizards* FormWizards;

// The base of the wizard pages: the Create action, the template opening and the part writes
// every page shares.
class TWizardPage : public QWidget {
 public:
  explicit TWizardPage(QWidget* parent = nullptr);

  // The page's Create action: its build with ReleaseAllowed of FormWizards false.
  void RunCreate(const std::function<void()>& build);
  // Writes one parameter of the part of that reference name, shown at once (the control's
  // SetParamValue with its show flag 1).
  static void SetPartParameter(SchematicControl& control, std::string_view refName,
                               std::string_view paramName, std::string_view value);
  // Opens the template file of the page folder as a new schematic: the path is the program's
  // folder, the page folder and the file name; the program's folder and the wizard folder
  // ("Wizard Dir") are searched with the page folder as sub-folder, and a path another
  // schematic has is asked about. The form whose control holds the template's parts; null
  // when the open was cancelled or found no file, or the circuit opened holds nothing.
  static SchematicForm* OpenTemplate(std::string_view pageFolder, std::string_view fileName);
};

// A value as the power-supply and filter pages write it: scaled to T, G, Meg, k, none, m, u, n,
// p, with at most four decimals and no trailing zeros, else in femto ("0.####"), which also
// takes zero and negative values (4.7m, 2.2Meg, 15.9155n, 0f).
std::string FormatPartValue(long double x);

}  // namespace zantrax
