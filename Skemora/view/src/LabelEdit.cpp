// The user edit of a schematic text label.
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CWire.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentRenames.h"
#include "skemora/GraphicSettings.h"
#include "skemora/TextConversions.h"
#include "skemora/ViewSeam.h"

namespace skemora {

// Runs the dialog for one label and carries the result into the circuit. A node name label goes
// through the wire name dialog and then to the net at its pin, either by naming two wires alike or
// through the view's net rename; another label just takes the typed text. The accepted paths meet
// at the end, where the document is marked changed, the label repainted and, given a painter, its
// box measured again. Without a document, a view or an OK, nothing changes.
void CLetter::Edit(CCktView*, QPainter* dc) {
  CCktDoc* doc = document_;
  ViewSeam* view = doc ? doc->m_pViewSeam : nullptr;
  if (!view) return;
  // The wire look-up, the notification and the restore after No all need the name from before the
  // edit, and text is overwritten first.
  const std::string oldText = text;
  const bool nodeNameLabel = GetKind() == kNodeName;
  std::string edited = nodeNameLabel ? AnalogNetName(text) : text;
  const bool ok =
      nodeNameLabel ? view->EditWireName(edited) : view->EditTextField("Edit Text", edited);
  if (!ok) return;
  text = edited;
  if (nodeNameLabel) {
    if (CWire* wire = doc->FindWireAtPin(nodePin, oldText)) {
      CWire* other = doc->FindWire(edited);
      if (other && other != wire) {
        if (platform::ShowMessage("A wire by this name already exists.  Proceed with this name?",
                                  "Alert", platform::Buttons::YesNo,
                                  platform::Icon::Question) == platform::Answer::Yes) {
          wire->SetName(edited, true);
          other->SetName(edited, true);
          doc->m_bWiresDirty = 1;
          if (doc->m_pControl) doc->m_pControl->FireNotifyNodeNameChange(oldText, edited);
        } else {
          text = oldText;
        }
      } else {
        SpacesToUnderscores(edited);
        text = edited;
        view->RenameNetAt(nodePin ? nodePin->GetVertex() : nullptr, edited);
        if (doc->m_pControl) doc->m_pControl->FireNotifyNodeNameChange(oldText, edited);
        doc->m_bWiresDirty = 1;
      }
    }
  }
  doc->m_bEditPending = 1;
  doc->SetModifiedFlag(true);
  Invalidate(nullptr, dc, true, doc);
  if (!dc) return;
  common::LogFont measured = useDocumentFont ? doc->m_textFieldFont : font;
  const double scale = Graphics().drawingScale;
  measured.height = static_cast<std::int32_t>(measured.height * scale);
  measured.width = static_cast<std::int32_t>(measured.width * scale);
  const QFontMetrics metrics(common::MakeQFont(measured));
  // The width stays as the wrapping limit while 1000 spare units let the text grow downwards: a
  // box of 10, 20, 400, 30 gives an area 390 wide and 1010 high.
  const QRect area(bounds.left, bounds.top, bounds.right - bounds.left,
                   1000 + bounds.bottom - bounds.top);
  const QRect r = metrics.boundingRect(area, Qt::TextWordWrap, QString::fromStdString(text));
  bounds = CRect{r.left(), r.top(), r.left() + r.width() + 1, r.top() + r.height() + 1};
}

}  // namespace skemora
