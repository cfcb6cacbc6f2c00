/*
 * Builds a part pin by passing its property children through one chain of name tests, each of
 * which fills the matching field.
 */
#include "skemora/PartPinElements.h"

#include <memory>

#include "platform/Text.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CProp.h"
#include "skemora/PropertyElements.h"

namespace skemora {

platform::ArchiveObject* CMiniPartPinPE::Build(CCktDoc* doc, bool flag) {
  auto pin = std::make_unique<CMiniPartPin>();
  // The record lives only while the callback runs, so values are copied out of it. An unknown name
  // changes nothing, a repeated one overwrites, and a missing one leaves the pin's initial value.
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    const auto is = [&](const char* name) { return platform::IEquals(p.name, name); };
    if (is("name"))
      pin->m_name = p.Text();
    else if (is("nodeName"))
      pin->m_nodeName = p.Text();
    else if (is("modelPinName"))
      pin->m_modelPinName = p.Text();
    else if (is("symbolPinName"))
      pin->m_symbolPinName = p.Text();
    else if (is("eaglePadName"))
      pin->m_eaglePadName = p.Text();
    else if (is("active"))
      pin->m_active = static_cast<std::int16_t>(p.Integer());
    else if (is("bitNumber"))
      pin->m_bitNumber = p.Integer();
    else if (is("modelPinIndex"))
      pin->m_modelPinIndex = p.Integer();
    else if (is("symbolPinID"))
      pin->m_symbolPinID = p.Integer();
    else if (is("type"))
      pin->m_type = p.Text();
    else if (is("isShared"))
      pin->m_isShared = p.Truth() ? 1 : 0;
  });
  // The caller owns the pin; TakePartChild later passes it to the part.
  return pin.release();
}

}  // namespace skemora
