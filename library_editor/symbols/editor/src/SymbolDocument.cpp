/*
 * Fills, edits and stores the symbol that one window works on, around a hosted glyfedx document.
 * OnNewDocument puts in a fresh or copied symbol, and the edits then happen in the hosted
 * document. Both save commands and the close prompt run through SaveSymbol, which may ask about
 * changed pins, and on to StoreSymbol, which settles the name and calls the symbol store. The
 * ask-name flag and the new-symbol flag decide whether the name dialog appears and in which mode
 * the symbol is stored.
 */
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "glyfedx/CSymbol.h"
#include "glyfedx/TGraphicObject.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SymbolGraphics.h"
#include "kettrin/SymbolStore.h"
#include "kettrin/SymbolWindow.h"
#include "platform/Contexts.h"
#include "platform/Messages.h"

namespace kettrin {

CSymbolNameDlg::CSymbolNameDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Save As...");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Symbol Name", this));
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QString::number(kNameEdit));
  edit_->setMaxLength(kMaxLength);
  layout->addWidget(edit_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &CSymbolNameDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSymbolNameDlg::reject);
  layout->addWidget(buttons);
}

int CSymbolNameDlg::exec() {
  // A primed name longer than the edit takes is cut to it, as the edit's limit does.
  edit_->setText(QString::fromStdString(m_symbolName));
  edit_->selectAll();
  return QDialog::exec();
}

void CSymbolNameDlg::accept() {
  // The typed name is taken over on OK; after Cancel m_symbolName still holds the name the dialog
  // was primed with.
  m_symbolName = edit_->text().toStdString();
  QDialog::accept();
}

CSymbolDocument::CSymbolDocument() {
  // The library editor's rules on the hosted document: removes that leave the places empty
  // (the snap step of 4 and the pin pitch of 32 are set with each new symbol).
  doc_.m_bRemoveLeavesHoles = true;
  // Twenty undo steps; a deselection's objects found again by the library editor's comparison.
  doc_.m_maxUndo = 20;
  doc_.sameAs = [](const glyfedx::TGraphicObject& clone, const glyfedx::TGraphicObject& live) {
    return IsSameAs(clone, live);
  };
  // One scrap list for every symbol window of the program.
  auto& shared = KettrinContext::Get().scrapObjects;
  if (!shared) shared = std::make_shared<std::vector<std::unique_ptr<glyfedx::TGraphicObject>>>();
  // The hosted document gets a plain pointer to the list. scrap_ is declared before doc_ and so is
  // destroyed after it, which keeps that pointer valid for the document's whole life.
  scrap_ = shared;
  doc_.m_pSharedScrap = scrap_.get();
}

CSymbolDocument::~CSymbolDocument() { DeleteContents(); }

glyfedx::CSymbolTemplate* CSymbolDocument::Symbol() const {
  // The cast is unchecked and relies on OnNewDocument having put a CSymbolTemplate there. After
  // DeleteContents the result is null.
  return static_cast<glyfedx::CSymbolTemplate*>(doc_.m_pSymbol.get());
}

bool CSymbolDocument::OnNewDocument(const glyfedx::CSymbolTemplate* symbolToOpen) {
  if (!doc_.OnNewDocument()) return false;
  doc_.m_nGridRes = 8;
  doc_.m_nPinGridRes = 1;
  // The close prompt saves without going through OnFileSave, so it asks for a name as long as this
  // starting value stands.
  m_askNameOnSave = 1;
  if (symbolToOpen) {
    doc_.m_pSymbol = std::make_unique<glyfedx::CSymbolTemplate>(*symbolToOpen);
    m_isNewSymbol = false;
  } else {
    doc_.m_pSymbol = std::make_unique<glyfedx::CSymbolTemplate>();
    m_isNewSymbol = true;
  }
  doc_.m_pSymbol->SetDocument(&doc_);
  doc_.m_pSymbol->ClaimObjects();
  if (symbolToOpen) SetTitle(Symbol()->m_strName);
  doc_.SetModifiedFlag(false);
  return true;
}

void CSymbolDocument::DeleteContents() {
  // The selection holds plain object pointers, so it is emptied before the symbol is destroyed.
  doc_.m_selection.clear();
  doc_.m_pCurrentCommand = nullptr;
  doc_.m_undoStack.clear();
  doc_.m_redoStack.clear();
  doc_.m_pSymbol.reset();
  ClearCutObjects();
}

void CSymbolDocument::SetTitle(const std::string& title) {
  title_ = title;
  doc_.m_strDocTitle = title;
  if (titleChanged) titleChanged(title);
}

int CSymbolDocument::AddObject(std::unique_ptr<glyfedx::TGraphicObject> object) {
  return doc_.AddObject(std::move(object), false);
}

int CSymbolDocument::AddObjectAtBottom(std::unique_ptr<glyfedx::TGraphicObject> object) {
  return doc_.AddObjectAtBack(std::move(object), false);
}

std::unique_ptr<glyfedx::TGraphicObject> CSymbolDocument::RemoveObject(glyfedx::TGraphicObject* object) {
  return doc_.RemoveObject(object, false);
}

int CSymbolDocument::RebuildDrawOrder() {
  doc_.RebuildDrawOrder(false);
  return doc_.m_pSymbol ? static_cast<int>(doc_.m_pSymbol->m_drawOrder.size()) : 0;
}

void CSymbolDocument::ClearCutObjects() { doc_.m_scrap.clear(); }

bool CSymbolDocument::StateCommandsEnabled() const {
  // One object that is not a text field is enough: a text field and a line give true, two text
  // fields or an empty selection give false.
  for (const glyfedx::TGraphicObject* object : doc_.m_selection)
    if (object && object->GetKind() != glyfedx::kKindTextField) return true;
  return false;
}

void CSymbolDocument::OnFileSave() {
  m_askNameOnSave = m_isNewSymbol ? 1 : 0;
  SaveSymbol();
}

void CSymbolDocument::OnFileSaveAs() {
  m_askNameOnSave = 1;
  SaveSymbol();
}

bool CSymbolDocument::SaveSymbol() {
  glyfedx::CSymbolTemplate* symbol = Symbol();
  if (!m_isNewSymbol && symbol && symbol->PinsChanged() &&
      platform::ShowMessage(kPinsChangedQuestion, "Alert", platform::Buttons::YesNo, platform::Icon::Warning) !=
          platform::Answer::Yes)
    return false;
  if (!StoreSymbol()) return false;
  // Reached after a successful store, so a refused one leaves the symbol new and modified, and the
  // next Save of a stored symbol edits it without asking the name.
  m_isNewSymbol = false;
  SetModifiedFlag(false);
  return true;
}

bool CSymbolDocument::StoreSymbol() {
  glyfedx::CSymbolTemplate* symbol = Symbol();
  // Read before AskSymbolName, which overwrites the symbol's name. When "A" is opened and saved as
  // "B", the store gets "A" as the old name and "B" as the new one.
  const std::string oldName = symbol ? symbol->m_strName : std::string();
  if (!KettrinContext::Get().GetDatabase()) {
    platform::Alert(kOpenDatabaseBeforeSaving);
    return false;
  }
  if (!symbol) return false;
  RebuildDrawOrder();
  if (m_symbolName.empty()) m_symbolName = symbol->m_strName;
  if ((m_symbolName.empty() || m_askNameOnSave == 1) && !AskSymbolName()) return false;
  // OK on an empty edit gets this far; nothing is stored without a name.
  if (m_symbolName.empty()) return false;
  symbol->m_strName = m_symbolName;
  // The store asks its own questions and shows its own refusals.
  int mode = m_isNewSymbol ? kSymbolEditNew : kSymbolEditExisting;
  const bool stored = Store(*symbol, &mode, m_isNewSymbol ? m_symbolName : oldName, m_symbolName);
  if (!stored) {
    m_symbolName = symbol->m_strName;
    SetTitle(m_symbolName);
  }
  return stored;
}

bool CSymbolDocument::AskSymbolName() {
  CSymbolNameDlg dialog(dialogParent);
  dialog.m_symbolName = m_symbolName;
  if (dialog.exec() != QDialog::Accepted) return false;
  m_symbolName = dialog.m_symbolName;
  SetTitle(m_symbolName);
  if (glyfedx::CSymbolTemplate* symbol = Symbol()) symbol->m_strName = m_symbolName;
  return true;
}

}  // namespace kettrin
