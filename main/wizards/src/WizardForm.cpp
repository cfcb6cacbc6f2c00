/*
 * Runs a two-sheet chooser: the first sheet lists circuit types as radio buttons, the second shows
 * the wizard page built for the picked one. Next looks up the checked button's text in the page
 * table, drops the page on display, builds the new one into its slot and turns to the second
 * sheet; Back only turns the sheet. Each turn also reports a tag to the host through an optional
 * callback. ReleaseAllowed is lowered while host or page code runs, and the global FormWizards
 * lets pages find the form.
 */
#include "zantrax/wizards/WizardForm.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Help.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/wizards/FilterWiz.h"
#include "zantrax/wizards/StepAttnWiz1.h"

namespace zantrax {

TFormWizards* FormWizards = nullptr;

// The key is compared exactly with the radio button's text, so it must keep the doubled ampersand:
// "Filters (Passive && Active)" matches because QRadioButton::text() returns both characters. An
// entry whose maker is null is still a valid choice and leads to an empty second sheet.
const std::vector<WizardPageEntry>& WizardPages() {
  static const std::vector<WizardPageEntry> pages = {
      {"Attenuators (Stepped)", WizardsForm::kWizStepAttn,
       [] { return std::make_unique<TWizStepAttn>(); }},
      {"DC Power Supplies", WizardsForm::kWizDCPS, nullptr},
      {"Filters (Passive && Active)", WizardsForm::kWizFilter,
       [] { return std::make_unique<TWizFilter>(); }},
      {"Op-Amp Circuits (Basic)", WizardsForm::kWizMiscOpAmp, nullptr},
      {"Tube Circuits (Basic)", WizardsForm::kWizTubeCir, nullptr},
  };
  return pages;
}

TFormWizards::TFormWizards(WizardsHost host, QWidget* parent)
    : WizardsForm(parent), m_host(std::move(host)) {
  setObjectName("FormWizards");
  ReleaseAllowed = true;
  // The most recently constructed form takes over the global, which is why the destructor clears
  // it only if it still points to itself.
  FormWizards = this;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  LMDButtonClose = new QToolButton(this);
  LMDButtonClose->setObjectName("LMDButtonClose");
  LMDButtonClose->setText("X");
  LMDButtonClose->setToolTip("Press to Close panel");
  top->addWidget(LMDButtonClose);
  column->addLayout(top);

  // A page control without tabs: a stack of the two sheets, drawn on the form's own
  // background.
  PageControlTabSheet = new QStackedWidget(this);
  PageControlTabSheet->setObjectName("PageControlTabSheet");
  column->addWidget(PageControlTabSheet, 1);

  // Created without a parent; the stacked widget takes ownership when the sheet is added below.
  TabSheetWizard1 = new QWidget;
  TabSheetWizard1->setObjectName("TabSheetWizard1");
  auto* list = new QVBoxLayout(TabSheetWizard1);
  list->setContentsMargins(2, 2, 2, 2);
  LMDRadioGroupWiz = new QGroupBox("Choose Circuit Type Below", TabSheetWizard1);
  LMDRadioGroupWiz->setObjectName("LMDRadioGroupWiz");
  auto* items = new QVBoxLayout(LMDRadioGroupWiz);
  for (int i = 0; i < kItemCount; ++i) {
    // The stored text, its doubled ampersand shown as one.
    m_items[i] = new QRadioButton(kItems[i], LMDRadioGroupWiz);
    m_items[i]->setObjectName(QString("LMDRadioGroupWizItem%1").arg(i));
    items->addWidget(m_items[i]);
  }
  // One button starts checked, so Next has a selection even if the user touches nothing.
  m_items[1]->setChecked(true);
  list->addWidget(LMDRadioGroupWiz);
  LMDButtonNext = new QPushButton("&Next >", TabSheetWizard1);
  LMDButtonNext->setObjectName("LMDButtonNext");
  list->addWidget(LMDButtonNext, 0, Qt::AlignRight);
  list->addStretch(1);
  PageControlTabSheet->addWidget(TabSheetWizard1);

  TabSheetWizard2 = new QWidget;
  TabSheetWizard2->setObjectName("TabSheetWizard2");
  auto* page = new QVBoxLayout(TabSheetWizard2);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(2);
  TLMDSpdBtnBack = new QToolButton(TabSheetWizard2);
  TLMDSpdBtnBack->setObjectName("TLMDSpdBtnBack");
  TLMDSpdBtnBack->setText("< Back");
  page->addWidget(TLMDSpdBtnBack, 0, Qt::AlignLeft);
  LMDFormDisplayWizard = new QWidget(TabSheetWizard2);
  LMDFormDisplayWizard->setObjectName("LMDFormDisplayWizard");
  auto* display = new QVBoxLayout(LMDFormDisplayWizard);
  display->setContentsMargins(0, 0, 0, 0);
  page->addWidget(LMDFormDisplayWizard, 0, Qt::AlignTop);
  page->addStretch(1);
  PageControlTabSheet->addWidget(TabSheetWizard2);
  PageControlTabSheet->setCurrentWidget(TabSheetWizard1);

  connect(LMDButtonNext, &QPushButton::clicked, this, [this] { LMDButtonNextClick(); });
  connect(TLMDSpdBtnBack, &QToolButton::clicked, this, [this] { TLMDSpdBtnBackClick(); });
  connect(LMDButtonClose, &QToolButton::clicked, this, [this] { LMDButtonCloseClick(); });
}

TFormWizards::~TFormWizards() {
  if (FormWizards == this) FormWizards = nullptr;
  // The page belongs to its slot of m_pages, which the side panel may have taken to free after
  // the form: it leaves the display so that the form's children do not include it.
  if (m_shownPage) m_shownPage->setParent(nullptr);
}

QString TFormWizards::SelectedItemText() const {
  for (QRadioButton* item : m_items)
    if (item->isChecked()) return item->text();
  return {};
}

// Frees the page on display by resetting the slot that owns it. Slots are matched by pointer, so a
// page whose slot has been emptied elsewhere is not deleted here, only forgotten. With nothing
// shown, no slot matches and the call has no effect.
void TFormWizards::UnloadPage() {
  for (std::unique_ptr<QWidget>& slot : m_pages)
    if (slot && slot.get() == m_shownPage.data()) slot.reset();
  m_shownPage = nullptr;
}

void TFormWizards::LMDButtonNextClick() {
  QString text = SelectedItemText();
  while (text.startsWith(' ')) text.remove(0, 1);
  const std::string key = text.toStdString();
  for (const WizardPageEntry& entry : WizardPages()) {
    if (key != entry.key) continue;
    // The old page goes before the new one is made, so choosing the same type again gives a fresh
    // page rather than the earlier one with its entries.
    UnloadPage();
    if (entry.make) {
      std::unique_ptr<QWidget> made = entry.make();
      QWidget* shown = made.get();
      // The slot owns the page, while the display becomes its Qt parent for layout and drawing.
      // The raw pointer was taken beforehand because the move empties the unique_ptr.
      m_pages[entry.slot] = std::move(made);
      shown->setParent(LMDFormDisplayWizard);
      LMDFormDisplayWizard->layout()->addWidget(shown);
      shown->show();
      m_shownPage = shown;
    }
    break;
  }
  // Outside the loop, so types without a maker also turn the sheet and report the tag.
  PageControlTabSheet->setCurrentWidget(TabSheetWizard2);
  SetButtonTag(kPageTag);
}

// The page stays loaded behind the list; it is the next successful lookup in LMDButtonNextClick
// that unloads it.
void TFormWizards::TLMDSpdBtnBackClick() {
  PageControlTabSheet->setCurrentWidget(TabSheetWizard1);
  SetButtonTag(kListTag);
}

void TFormWizards::LMDButtonCloseClick() {
  ReleaseAllowed = false;
  if (m_host.hideSidePanel) m_host.hideSidePanel();
  ReleaseAllowed = true;
}

// TWizardPage::RunCreate comes through here. The form must outlive build(), because the flag is
// written again once it returns.
void TFormWizards::RunCreate(const std::function<void()>& build) {
  ReleaseAllowed = false;
  build();
  ReleaseAllowed = true;
}

void TFormWizards::SetButtonTag(int tag) {
  if (m_host.setWizardButtonTag) m_host.setWizardButtonTag(tag);
}

void TFormWizards::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // Returning without calling the base leaves the event accepted, so F1 does not travel on to
    // the parent widget.
    platform::ShowHelpContext(CoreContext::Get().helpFile, kHelpContext);
    return;
  }
  WizardsForm::keyPressEvent(event);
}

void TFormWizards::closeEvent(QCloseEvent* event) {
  FormClose();
  WizardsForm::closeEvent(event);
}

// Qt looks at this attribute after the close event has been delivered, so setting it from within
// closeEvent is early enough for the form to be deleted once the event is accepted.
void TFormWizards::FormClose() { setAttribute(Qt::WA_DeleteOnClose); }

}  // namespace zantrax
