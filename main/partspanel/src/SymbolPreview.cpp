/*
 * Hosts a symbol editor control inside a widget and passes it titles and symbol text. The
 * constructor tries to create the control from the ProgID in the panel context, and a plain frame
 * fills the area when there is none to show. Later calls reach the control by method name and do
 * nothing without one. A free function fetches a symbol's text from a schematic control.
 */
#include "zantrax/partspanel/SymbolPreview.h"

#include <QFrame>
#include <QVBoxLayout>
#include <cstdint>
#include <vector>

#include "platform/automation/Hosting.h"
#include "zantrax/partspanel/PartsPanelContext.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/SymbolEditorControl.h"

namespace zantrax {

using platform::automation::Variant;

SymbolPreview::SymbolPreview(QWidget* parent) : QWidget(parent) {
  setObjectName("m_ctlSymbol");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  const std::string& progId = PartsPanelContext::Get().symbolEditorProgId;
  if (!progId.empty()) {
    // A failed creation leaves m_hosted null, so the frame below is used instead.
    platform::automation::Creation made = platform::automation::CreateControl(progId);
    if (made) m_hosted = std::move(made.control);
  }
  if (QWidget* view = m_hosted ? m_hosted->widget() : nullptr) {
    view->setParent(this);
    layout->addWidget(view);
  } else {
    // The empty symbol area.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    frame->setBackgroundRole(QPalette::Base);
    layout->addWidget(frame);
  }
}

SymbolPreview::~SymbolPreview() {
  // The control's widget is a child of this area: the control goes first and takes it.
  m_hosted.reset();
}

platform::automation::Control* SymbolPreview::Control() const {
  return m_hosted ? &m_hosted->control() : nullptr;
}

void SymbolPreview::NameDocument(std::string_view title) {
  platform::automation::Control* control = Control();
  if (!control) return;
  // Both calls get the same title, so the document made active is the one just named.
  const Variant args[] = {Variant(std::string(title))};
  control->InvokeByName("SetDocTitle", args);
  control->InvokeByName("SetActiveDoc", args);
}

void SymbolPreview::LoadSymbol(std::string_view text) {
  platform::automation::Control* control = Control();
  if (!control) return;
  SendSymbolTextToEditor(*control, text);
  // Sent after the text, as a 16-bit 1.
  const Variant readOnly[] = {Variant(std::int16_t{1})};
  control->InvokeByName("SetReadOnly", readOnly);
}

// A null or unset control gives an empty string and leaves the flag and lastSymbolText as they
// were.
std::string FetchSymbolText(SchematicControl* control, int symbolId, bool* routeFlag) {
  if (!control || !*control) return {};
  // Raised only around the call, so code running during it can see the flag.
  if (routeFlag) *routeFlag = true;
  std::string text(control->GetEdifTextForSymbolFromID(symbolId));
  if (routeFlag) *routeFlag = false;
  PartsPanelContext::Get().lastSymbolText = text;
  return text;
}

}  // namespace zantrax
