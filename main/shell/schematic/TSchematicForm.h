#pragma once
// The form of one schematic document: it hosts one schematic control, binds it to its
// document, gives it the parts database, mirrors its command states onto the main window and
// asks about unsaved changes when it closes. Calls on the control go by method name.
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>

#include "platform/automation/Module.h"
#include "zantrax/behaviors/behavior.h"
#include "zantrax/projects/Windows.h"

namespace platform::automation {
class EventHandler;
class HostedControl;
}  // namespace platform::automation

namespace zantrax {

class CCktDoc;
class CParamSubModelType;
class CPrimitiveModel;
class CPrimitiveModelType;

class TSchematicForm final : public QWidget, public SchematicForm {
 public:
  // Creates the control of the class (the schematic control's unless given) and binds the
  // document the application left in m_docForNewForm, else a new "Untitled" one; the slot is
  // cleared either way.
  explicit TSchematicForm(QWidget* owner = nullptr);
  TSchematicForm(QWidget* owner, const platform::automation::Guid& controlClass);
  // Closes the control's database when it is the workspace's last schematic form, leaves
  // its tab and its window, and deletes its document when that is then empty.
  ~TSchematicForm() override;

  CWindow* Parent() const override;
  QWidget* ControlWidget() const;
  CCktDoc* Document() const { return m_document; }
  // Why the form has no control; empty when it has one.
  const std::string& ControlError() const { return m_controlError; }

  // The form was shown: the control gets the parts database; a new blank schematic gets its
  // title box.
  void FormShow();
  // The form became the active window of its tabbed window.
  void FormActivate();
  // The form becomes the program's working schematic; force reruns the whole activation for
  // the document already active.
  void ActivateForm() override { ActivateForm(true); }
  void ActivateForm(bool force);
  void DeactivateForm() override;
  // The control's selection, undo, view settings and tool onto the main window's items.
  void UpdateMainWindowCommands();
  // Whether the form may close; asks about unsaved changes.
  bool FormCloseQuery();
  // F5 Go, F6 Step, F7 Pause, F8 Reset; true when the key was taken.
  bool FormKeyDown(int key);
  void FormMouseMove();
  void ControlEnter();
  void ControlExit();

  // ---- Parameter services through the control's GetParamValue.
  double GetParamValueAsNumber(std::string_view part, std::string_view param);
  std::string GetParamValueText(std::string_view part, std::string_view param);
  void SetParamValue(std::string_view part, std::string_view param, std::string_view value,
                     bool showNewValue);

  // ---- Model services: the control's text of the part's behaviour, of a parameterised
  // subcircuit's definition, of a process model and of a model type, each built into the
  // program's object; none when the control gives no text or the text builds none. The
  // three model objects come without holders. A process model read with a type takes the
  // type's defaults with its values in their slots.
  BehaviorHandle RestoreBehaviorFromControl(std::string_view refName);
  CParamSubModelType* RestoreParamSubModelTypeFromControl(std::string_view typeName);
  CPrimitiveModel* RestorePrimitiveModelFromControl(std::string_view modelName,
                                                    CPrimitiveModelType* type = nullptr);
  CPrimitiveModelType* RestorePrimitiveModelTypeFromControl(std::string_view typeName);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The circuit's name in the control: the title, else the file name.
  std::string CircuitName() const;
  void SelectCircuit();
  // Whether the control answers the method.
  bool Serves(std::string_view method) const;

  // Before the control: its creation's failure is kept here.
  std::string m_controlError;
  std::unique_ptr<platform::automation::HostedControl> m_hosted;
  // The control's events to their handlers (SchematicEvents.h).
  std::unique_ptr<platform::automation::EventHandler> m_events;
};

// The behaviour text in pieces into the form's control (SendBehaviorTextToControl of
// SchematicControl.h); nothing without a form.
void SendBehaviorTextToForm(SchematicForm* form, std::string_view text);

inline constexpr const char* kCannotCloseWhileRunning =
    "Can't close form while the simulator is running or paused.\nReset the simulator and try "
    "again.";
inline constexpr const char* kSaveSchematicQuestion =
    "Schematic document %s has been modified.  Save Changes to schematic?";
inline constexpr const char* kUpdateProjectQuestion =
    "Schematic document %s has been modified.  Update project?";

}  // namespace zantrax
