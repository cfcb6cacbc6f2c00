#include "zantrax/projects/TextDoc.h"

#include "EditorFiles.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"

namespace zantrax {

CTextDoc::~CTextDoc() {
  if (CElementInList* parent = GetParent(); parent && parent->IsCircuitProject()) {
    static_cast<CCircuitProject*>(parent)->RemoveTextDoc(this);
    SetParent(nullptr);
  }
  if (TextForm* form = GetTextForm()) {
    form->SetDocument(nullptr);
    m_form = nullptr;
    form->Destroy();
  }
}

void CTextDoc::Open() {
  AppServices* app = App();
  TextForm* form = GetTextForm();
  if (!app || !form) return;
  std::optional<std::string> chosen = app->RunOpenDialog("txt", "text files (*.txt)|*.txt");
  if (chosen) editor_files::Load(form->Editor(), *chosen);
}

void CTextDoc::SaveAs() {
  AppServices* app = App();
  TextForm* form = GetTextForm();
  if (!app || !form) return;
  if (m_pathName.empty()) m_pathName = editor_files::WithExtension(m_title, ".txt");
  std::optional<std::string> chosen = app->RunSaveDialog("Text files (*.txt)|*.txt", ".txt", "", true);
  // Asked about the file the user chose, so that no other file is replaced unasked.
  if (!chosen || !editor_files::MayReplace(*chosen, kReplaceFileQuestion)) return;
  if (editor_files::Save(form->Editor(), *chosen)) m_pathName = *chosen;
}

void CTextDoc::Print() {
  if (TextForm* form = GetTextForm()) form->Editor().Print(form->Caption());
}
void CTextDoc::Copy() {
  if (TextForm* form = GetTextForm()) form->Editor().CopyToClipboard();
}
void CTextDoc::Cut() {
  if (TextForm* form = GetTextForm()) form->Editor().CutToClipboard();
}
void CTextDoc::Paste() {
  if (TextForm* form = GetTextForm()) form->Editor().PasteFromClipboard();
}
void CTextDoc::Undo() {
  if (TextForm* form = GetTextForm()) form->Editor().Undo();
}
void CTextDoc::Activate() {
  if (TextForm* form = GetTextForm()) form->ActivateForm();
}
void CTextDoc::Deactivate() {
  if (TextForm* form = GetTextForm()) form->DeactivateForm();
}

void CTextDoc::AddLine(std::string_view text) {
  if (TextForm* form = GetTextForm()) form->Editor().AddLine(text);
}
void CTextDoc::SelectAll() {
  if (TextForm* form = GetTextForm()) form->Editor().SelectAll();
}
void CTextDoc::ClearSelection() {
  if (TextForm* form = GetTextForm()) form->Editor().ClearSelection();
}

}  // namespace zantrax
