#pragma once
// The document of a text window: free text, or a project's "Log Window". The text lives in
// the window's editor; without a window the operations do nothing.
#include <string_view>

#include "zantrax/core/document.h"
#include "zantrax/projects/Windows.h"

namespace zantrax {

class CCircuitProject;

class CTextDoc : public CDocument {
 public:
  CTextDoc() = default;
  // Leaves its project, then clears its window's document and destroys the window.
  ~CTextDoc() override;

  // Loads a ".txt" file chosen in the open dialog into the editor.
  void Open() override;
  // Saves the editor's lines to a file chosen in the save dialog; a chosen file that exists
  // is replaced only when the user agrees.
  void SaveAs() override;
  void Print() override;
  void Copy() override;
  void Cut() override;
  void Paste() override;
  void Undo() override;
  bool IsTextDoc() const override { return true; }
  void Activate() override;
  void Deactivate() override;

  TextForm* GetTextForm() const { return dynamic_cast<TextForm*>(m_form); }
  void AddLine(std::string_view text);
  void SelectAll();
  void ClearSelection();
};

inline constexpr const char* kReplaceFileQuestion = "File already exists.  ReplaceFile?";

}  // namespace zantrax
