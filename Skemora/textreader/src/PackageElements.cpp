/*
 * Turns the parsed elements for packages, package aliases, devices and their pins into model
 * objects. Each Build creates an empty object, walks the element's children in text order, copies
 * the properties it knows by name and returns the object, which the caller then owns. Packages and
 * devices also adopt child objects, aliases and pins, while the other built children serve only to
 * be read and are deleted.
 */
#include "skemora/PackageElements.h"

#include <memory>

#include "platform/Text.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CProp.h"
#include "skemora/PropertyElements.h"
#include "ElementNames.h"

namespace skemora {

namespace {

// Builds each child in text order and hands its object to take, which answers whether it
// kept it; the rest are deleted.
template <class Take>
void TakeEachChild(const CParseElement& element, CCktDoc* doc, bool flag, Take take) {
  for (CParseElement* child = element.FirstChild(); child; child = child->Next()) {
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    // The answer of take decides ownership: true must mean that take has already given the object
    // to an owner. True without an owner would leak it, and false after storing it would delete it
    // twice. A child whose Build returns null never reaches take.
    if (built && take(*child, built.get())) built.release();
  }
}

}  // namespace

platform::ArchiveObject* CDevicePinPE::Build(CCktDoc* doc, bool flag) {
  auto pin = std::make_unique<CPackagePin>();
  // Properties with other names are ignored, and a field given twice keeps the later value.
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "group"))
      pin->m_group = p.Text();
    else if (Is(p, "name"))
      pin->m_name = p.Text();
    else if (Is(p, "nodeName"))
      pin->m_nodeName = p.Text();
    else if (Is(p, "padName"))
      pin->m_padName = p.Text();
    else if (Is(p, "padNumber"))
      pin->m_padNumber = static_cast<std::int16_t>(p.Integer());
    else if (Is(p, "partPinName"))
      pin->m_partPinName = p.Text();
    else if (Is(p, "partName"))
      pin->m_partName = p.Text();
    else if (Is(p, "pinType"))
      pin->m_pinType = p.Text();
    else if (Is(p, "pinUnknown"))
      pin->m_pinUnknown = p.Text();
  });
  return pin.release();
}

platform::ArchiveObject* CPackagePE::Build(CCktDoc* doc, bool flag) {
  auto package = std::make_unique<CPackage>();
  package->m_nPins = 0;
  TakeEachChild(*this, doc, flag, [&](const CParseElement& child, platform::ArchiveObject* built) {
    // The child's kind is tested before the object's type, so an alias child is never read as a
    // property of the package.
    if (child.IsPackageAlias()) {
      if (auto* alias = dynamic_cast<CPackageAlias*>(built)) {
        package->AddAlias(std::shared_ptr<CPackageAlias>(alias));
        // The shared_ptr made above now owns the alias, so the walk has to let go of it.
        return true;
      }
    } else if (auto* p = dynamic_cast<CProp*>(built)) {
      if (Is(*p, "title"))
        package->m_name = p->Text();
      else if (Is(*p, "description"))
        package->m_description = p->Text();
      else if (Is(*p, "symbolName"))
        package->m_symbolName = p->Text();
      else if (Is(*p, "npins"))
        package->m_nPins = p->Integer();
    }
    return false;
  });
  return package.release();
}

platform::ArchiveObject* CPackageAliasPE::Build(CCktDoc* doc, bool flag) {
  auto alias = std::make_unique<CPackageAlias>();
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "pcbLanguage")) {
      alias->m_pcbLanguage = p.Text();
    } else if (Is(p, "pcbLibrary")) {
      alias->m_pcbLibrary = p.Text();
    } else if (Is(p, "alias")) {
      alias->m_alias = p.Text();
    } else if (Is(p, "remappins") && p.stringArray) {
      // Appends, so the pads of several remappins properties follow one another in text order.
      for (const std::string& pad : p.stringArray->strings) alias->m_remapPins.push_back(pad);
    }
  });
  return alias.release();
}

platform::ArchiveObject* CDevicePE::Build(CCktDoc* doc, bool flag) {
  auto device = std::make_unique<CPartPackage>();
  device->m_doc = doc;
  device->SetDocument(doc);
  // Appends the words of a property to a list; one without a word array adds nothing. Two
  // groupcount properties holding 2, 1 and 3 give 2, 1, 3.
  auto words = [](const CProp& p, auto& into) {
    if (p.wordArray)
      for (std::uint16_t w : p.wordArray->words) into.push_back(w);
  };
  TakeEachChild(*this, doc, flag, [&](const CParseElement&, platform::ArchiveObject* built) {
    if (auto* p = dynamic_cast<CProp*>(built)) {
      // "title" fills only m_deviceTitle; the argument of SetTitle is the "refname" text.
      if (Is(*p, "title"))
        device->m_deviceTitle = p->Text();
      else if (Is(*p, "refname"))
        device->SetTitle(p->Text());
      else if (Is(*p, "refRoot"))
        device->m_refPrefix = p->Text();
      else if (Is(*p, "category"))
        device->m_category = p->Text();
      else if (Is(*p, "description"))
        device->m_description = p->Text();
      else if (Is(*p, "manufacturer"))
        device->m_manufacturer = p->Text();
      else if (Is(*p, "keyword"))
        device->m_keyword = p->Text();
      else if (Is(*p, "groupcount"))
        words(*p, device->m_groupCounts);
      else if (Is(*p, "groupStart"))
        words(*p, device->m_groupStarts);
      else if (Is(*p, "groupInUse"))
        words(*p, device->m_slotsInUse);
      else if (Is(*p, "package") || Is(*p, "packageName"))
        device->m_packageName = p->Text();
      else if (Is(*p, "subpartname")) {
        // An empty subpartname is skipped, whereas an empty subpart is kept and takes a place in
        // the same list.
        if (!p->Text().empty()) device->m_subPartNames.push_back(p->Text());
      } else if (Is(*p, "subpart"))
        device->m_subPartNames.push_back(p->Text());
      else if (Is(*p, "subparttitle"))
        device->m_groupTitles.push_back(p->Text());
      // The text and words were copied into the device, so the property object can be deleted.
      return false;
    }
    if (auto* pin = dynamic_cast<CPackagePin*>(built)) {
      // The unique_ptr takes the pin over, which is why true must follow.
      device->AddPackagePin(std::unique_ptr<CPackagePin>(pin));
      return true;
    }
    return false;
  });
  return device.release();
}

}  // namespace skemora
