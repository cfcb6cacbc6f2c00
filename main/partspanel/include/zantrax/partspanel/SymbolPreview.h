#pragma once
// The symbol area of the parts panel's preview and of the device chooser's: a symbol editor
// control made by the ProgID the application names (PartsPanelContext::symbolEditorProgId),
// showing one symbol read-only. Without such a control the area stays empty and every call
// does nothing.
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>

namespace platform::automation {
class Control;
class HostedControl;
}  // namespace platform::automation

namespace zantrax {

class SchematicControl;

class SymbolPreview final : public QWidget {
 public:
  explicit SymbolPreview(QWidget* parent);
  ~SymbolPreview() override;

  // The control, or null when none could be made.
  platform::automation::Control* Control() const;
  // Names the control's document: SetDocTitle, then SetActiveDoc.
  void NameDocument(std::string_view title);
  // The symbol text in pieces of 10,000 characters, the last flagged 1, then FitInView and
  // SetReadOnly 1.
  void LoadSymbol(std::string_view text);

 private:
  std::unique_ptr<platform::automation::HostedControl> m_hosted;
};

// The text of the symbol of that ID, asked of the schematic control while the routing flag is
// set, so that a text the control returns by its event meanwhile reaches the asking preview
// too; kept as the application's last symbol text. Empty without a control.
std::string FetchSymbolText(SchematicControl* control, int symbolId, bool* routeFlag);

}  // namespace zantrax
