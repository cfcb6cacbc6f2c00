/*
 * Keeps the one passive-part form and lends it to two users: the parts panel, through an adapter
 * installed in its context, and the editing of a placed part, through EditPassivePartModel. Both
 * fill in the form's settings, run it modally and read the behaviour it leaves. The form's
 * m_accepted mark links the steps: a panel acceptance stays pending until
 * TakePendingPassivePartModel collects it, whereas an edit clears the mark itself.
 */
#include "PassivePartBinding.h"

#include <QComboBox>
#include <QPointer>
#include <memory>

#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/instrument_views/Definepassiveparts.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/partspanel/PartsPanelContext.h"

namespace zantrax {

namespace {

// A QPointer turns null when its widget is destroyed, so later calls see no owner instead of a
// dangling pointer.
QPointer<QWidget>& Owner() {
  static QPointer<QWidget> owner;
  return owner;
}

QPointer<TFormPassivePart>& TheForm() {
  static QPointer<TFormPassivePart> form;
  return form;
}

// The panel's view of the form: its settings copied in before the form shows and the result
// copied back.
class PanelPassivePartForm final : public zantrax::PassivePartForm {
 public:
  explicit PanelPassivePartForm(TFormPassivePart* form) : m_form(form) {}
  int ShowModal() override {
    // With the form gone the answer is 2, the same as for a form that was not accepted.
    if (!m_form) return 2;
    m_form->m_partKind = m_partKind;
    m_form->m_defaultDescription = m_defaultDescription;
    m_form->m_createMode = m_createMode;
    m_form->m_created = m_created;
    const int result = m_form->exec() == QDialog::Accepted ? 1 : 2;
    // Copied back on Cancel too, so the panel sees the form's last state whatever the result.
    m_created = m_form->m_created;
    return result;
  }
  void SelectComboEntry(std::string_view comboBox, int index) override {
    if (QComboBox* box = Combo(comboBox)) box->setCurrentIndex(index);
  }
  std::string ComboText(std::string_view comboBox) const override {
    QComboBox* box = Combo(comboBox);
    return box ? box->currentText().toStdString() : std::string();
  }
  void ReplaceBehavior(std::string_view modelName) override {
    if (m_form) m_form->ReplaceBehavior(modelName);
  }

 private:
  QComboBox* Combo(std::string_view name) const {
    if (!m_form) return nullptr;
    // The lookup goes by Qt object name. The length is passed because a string_view need not end
    // in a null character.
    return m_form->findChild<QComboBox*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  QPointer<TFormPassivePart> m_form;
};

std::unique_ptr<PanelPassivePartForm>& PanelForm() {
  static std::unique_ptr<PanelPassivePartForm> form;
  return form;
}

}  // namespace

TFormPassivePart* ThePassivePartForm(QWidget* owner) {
  QPointer<TFormPassivePart>& form = TheForm();
  // The pointer is also null after the form has been destroyed, so the next call makes a new one
  // with the owner given then.
  if (!form) form = new TFormPassivePart(owner);
  return form;
}

void InstallPassivePartForm(QWidget* owner) {
  Owner() = owner;
  // The callback holds its own guarded pointer, so it answers null once the window is gone, even
  // before ReleasePassivePartForm has run.
  const QPointer<QWidget> main(owner);
  PartsPanelContext::Get().formPassivePart = [main]() -> zantrax::PassivePartForm* {
    if (!main) return nullptr;
    TFormPassivePart* form = ThePassivePartForm(main);
    std::unique_ptr<PanelPassivePartForm>& panel = PanelForm();
    if (!panel) panel = std::make_unique<PanelPassivePartForm>(form);
    return panel.get();
  };
}

void ReleasePassivePartForm() {
  // The callback goes first, so the panel can no longer fetch the adapter that the next line
  // deletes. The form itself is not deleted here.
  PartsPanelContext::Get().formPassivePart = nullptr;
  PanelForm().reset();
  Owner() = nullptr;
}

std::optional<std::string> TakePendingPassivePartModel() {
  TFormPassivePart* form = TheForm();
  if (!form || !form->m_accepted) return std::nullopt;
  // Cleared before the checks below, so one acceptance is answered once, even when it yields an
  // empty text.
  form->m_accepted = false;
  if (!form->m_behavior || !form->m_behavior->m_definition) return std::string();
  AppServices* app = App();
  CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
  if (CCircuitProject* project = workspace ? workspace->GetActiveProject() : nullptr)
    form->m_behavior->SendToProject(*project);
  return std::string(form->m_behavior->WriteTextWithModel());
}

std::optional<std::string> EditPassivePartModel(const shell::SchematicEventServices::ModelRequest& request) {
  if (!Owner()) return std::nullopt;
  TFormPassivePart* form = ThePassivePartForm(Owner());
  form->m_partKind = request.kind;
  form->m_createMode = false;
  form->m_paramsEditable = true;
  // A mark left from an earlier acceptance would otherwise pass the test after exec.
  form->m_accepted = false;
  std::string model;
  QComboBox* lists[] = {form->ComboBoxCapacitor, form->ComboBoxResistor, form->ComboBoxInductor};
  // All three lists are cleared so that no choice from an earlier part stays selected beside the
  // new one.
  for (QComboBox* box : lists) box->setCurrentIndex(-1);
  if (request.kind == "capacitor") {
    constexpr const char* kVariants[] = {"capacitor_real", "capacitor_ceramic", "capacitor_electrolytic",
                                         "capacitor_tantalum"};
    // Entry 2 selects index 2 and gives "capacitor_electrolytic". An entry outside 0 to 3 leaves
    // the list unselected and the model name empty.
    if (request.entry >= 0 && request.entry < 4) {
      form->ComboBoxCapacitor->setCurrentIndex(request.entry);
      model = kVariants[request.entry];
    }
  } else if (request.kind == "resistor") {
    form->ComboBoxResistor->setCurrentIndex(0);
    model = "resistor_real";
  } else if (request.kind == "inductor") {
    form->ComboBoxInductor->setCurrentIndex(0);
    model = "inductor_real";
  }
  form->ReplaceBehavior(model);
  if (form->exec() != QDialog::Accepted || !form->m_accepted || !form->m_behavior) return std::nullopt;
  // Without this, TakePendingPassivePartModel would hand out this edit again as the model of a
  // newly placed part.
  form->m_accepted = false;
  AppServices* app = App();
  CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
  if (CCircuitProject* project = workspace ? workspace->GetActiveProject() : nullptr)
    form->m_behavior->SendToProject(*project);
  return std::string(form->m_behavior->WriteText());
}

}  // namespace zantrax
