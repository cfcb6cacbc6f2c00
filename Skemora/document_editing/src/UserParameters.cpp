/*
 * Edits the document's user parameters through an installed dialog object. Definitions and values
 * travel as two parallel lists: EditUserParameters copies them out of the document, lets the
 * dialog change the copy, and replaces the document's lists when the dialog accepts. If no dialog
 * object is installed or it declines, the document stays as it was.
 */
#include "skemora/UserParameters.h"

#include "skemora/CCktDoc.h"

namespace skemora {

namespace {

UserParamsDialogs*& UserParametersInstalledDialogs() {
  static UserParamsDialogs* dialogs = nullptr;
  return dialogs;
}

// Copies of the pairs, empty entries skipped.
UserParamsEdit Copies(const std::vector<std::shared_ptr<CParmDefn>>& defs,
                      const std::vector<std::shared_ptr<CValue>>& values) {
  UserParamsEdit out;
  for (std::size_t i = 0; i < defs.size() && i < values.size(); ++i) {
    if (!defs[i] || !values[i]) continue;
    out.defs.push_back(std::make_shared<CParmDefn>(*defs[i]));
    out.values.push_back(std::make_shared<CValue>(*values[i]));
  }
  return out;
}

}  // namespace

UserParamsDialogs* GetUserParamsDialogs() { return UserParametersInstalledDialogs(); }

UserParamsDialogs* SetUserParamsDialogs(UserParamsDialogs* dialogs) {
  UserParamsDialogs* previous = UserParametersInstalledDialogs();
  UserParametersInstalledDialogs() = dialogs;
  return previous;
}

bool EditUserParameters(CCktDoc& doc) {
  UserParamsDialogs* dialogs = GetUserParamsDialogs();
  if (!dialogs) return false;
  UserParamsEdit edit = Copies(doc.m_paramDefns, doc.m_paramValues);
  if (!dialogs->EditUserParams(edit)) return false;
  // Copying again keeps the document from sharing parameter objects with the dialog, and drops the
  // pairs it left empty.
  UserParamsEdit taken = Copies(edit.defs, edit.values);
  doc.m_paramDefns = std::move(taken.defs);
  doc.m_paramValues = std::move(taken.values);
  // Closing the document asks to save the new parameters.
  doc.SetModifiedFlag();
  return true;
}

}  // namespace skemora
