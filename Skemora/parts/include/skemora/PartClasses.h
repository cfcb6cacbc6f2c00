#pragma once
// The part-class table: which part class a part of a behaviour is, by the behaviour's model
// class, device type code and digital device code (the digital model's class ID). Reading a
// circuit and creating a part from a template make parts through it, so both give the same
// class for a behaviour.
//
// Examples: model class 0 or 14 with device type 65 is "CNetworkAnalyzer", with 79
// "CWattMeter"; model class 4 with digital code 7 "TClock"; model class 7 "TSubCkt"; no
// behaviour, and anything else, "CPart".
//
// CPart, CNetworkAnalyzer and CWattMeter are built here; the other classes are made through a
// constructor registry their libraries fill. A class without a constructor gives a plain CPart.
#include <memory>
#include <string>
#include <string_view>

namespace skemora {

class CBehavior;
class CCktDoc;
class CPart;
class CPartTemplate;

// The part class the table gives.
const char* PartClassNameFor(const CBehavior* behavior);

// Makes a part of the class for the document: from the template when there is one (the
// class's template construction), else empty.
using PartConstructor = CPart* (*)(const CPartTemplate* source, CCktDoc* doc);

// Registers the constructor of a part class by name; null removes it. Returns the one
// registered before, so a test can put it back. The registry lives for the process.
PartConstructor SetPartConstructor(std::string_view className, PartConstructor make);
PartConstructor FindPartConstructor(std::string_view className);

// A new part of the class the table gives for the behaviour.
std::unique_ptr<CPart> NewPartOfClass(const CBehavior* behavior, const CPartTemplate* source,
                                      CCktDoc* doc);

}  // namespace skemora
