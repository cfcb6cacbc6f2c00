#include "zantrax/projects/TextDoc.h"

#include <filesystem>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Text.h"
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
  if (!chosen) return;
  std::string bytes, error;
  if (!platform::ReadWholeFile(*chosen, bytes, &error)) {
    platform::ShowMessage("Could not read the file " + *chosen + ": " + error, "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  std::vector<std::string> lines = platform::SplitLines(bytes);
  // The break after the last line starts no line of its own.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  form->Editor().SetLines(lines);
}

void CTextDoc::SaveAs() {
  AppServices* app = App();
  TextForm* form = GetTextForm();
  if (!app || !form) return;
  if (m_pathName.empty()) {
    std::string title = m_title;
    auto dot = title.rfind('.');
    m_pathName = (dot == std::string::npos ? title : title.substr(0, dot)) + ".txt";
  }
  std::optional<std::string> chosen = app->RunSaveDialog("Text files (*.txt)|*.txt", ".txt", "");
  if (!chosen) return;
  // Asked about the file the user chose, so that no other file is replaced unasked.
  if (std::filesystem::exists(std::filesystem::path(*chosen)) &&
      platform::ShowMessage(kReplaceFileQuestion, "Alert", platform::Buttons::YesNo) !=
          platform::Answer::Yes)
    return;
  std::string bytes;
  for (const std::string& line : form->Editor().Lines()) bytes += line + std::string(kCrLf);
  std::string error;
  if (!platform::AtomicWriteFile(*chosen, bytes, &error)) {
    platform::ShowMessage("Could not save the file " + *chosen + ": " + error, "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  m_pathName = *chosen;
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
