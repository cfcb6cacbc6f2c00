#pragma once
// The circuit's bill of materials as text for the host: a header, one tab-separated line per
// package instance, an empty line, then one line per placed part outside any instance.
#include <string>

namespace skemora {

class CCktDoc;

// Pending devices evaluated and the node list built first (the nets rebuilt when dirty). Lines
// end in "\n". Package instance lines: reference name, device title, package name, value
// (CPartPackage::GetPcbValueText: the last part's, else the package's value text; without a
// package the last part's when its behaviour has one), the parts' reference names joined by
// ", ".
// Lines of parts outside an instance: "\t" title "\t\t" value "\t" reference name.
std::string BillOfMaterialsText(CCktDoc& doc);

}  // namespace skemora
