#pragma once
// The library editor's Eagle script blocks of a package and of a device (the part definition,
// skemora::CPartTemplate), the Eagle package key, and the symbol's pin types taken from the
// part that uses it before its own script is written.
//
//   KettrinContext::Get().ResetEagleExportRun();
//   kettrin::WriteEagleDeviceScript(part, text);   // part restored for the export alone
//
// Findings go to KettrinContext::g_errorLog, one tab-separated line each; the export goes on.
// The device script changes the part (blanks, groups, its symbol), so it is given a part
// restored for the export and discarded afterwards.
#include <iosfwd>
#include <string>

namespace glyfedx {
class CSymbolTemplate;
}
namespace skemora {
class CChangingString;
class CPackage;
class CPartTemplate;
}  // namespace skemora

namespace kettrin {

inline constexpr const char* kOpAmpSymbolName = "Op Amp 5-pin";
inline constexpr const char* kSharedOpAmpSymbolName = "op-amp (3)";
inline constexpr const char* kNoPackageFormat = "Part %s.  No Package.";

// name "//" library, lower case: both trimmed, the library cut at its first ".lbr" after its
// first character ("SO8", "a.lbr.old" gives "so8//a").
std::string MakeEagleKey(std::string name, std::string library);

// The package's footprint: "Edit <Eagle name>.pac;", "# qv package: <name>", then per pin
// its Octagon pad (2.54 apart downward from y 0) and "# qv pin: <n>". The Eagle name is the
// preferred "Eagle" alias (or, without one, the package's own name), blanks turned into "_";
// the pads are the Eagle pad names. The package's own name is trimmed. The buffer form puts an
// empty line first.
void WriteEagleScript(skemora::CPackage& package, std::ostream& file);
void AppendEagleScript(skemora::CPackage& package, skemora::CChangingString& text);

// The device block: the symbol of its shared pins where it needs one, "Edit <name>.dev;",
// prefix, description, gates, the package by its Eagle alias and the pad connections. A
// device whose description names Eagle after its first character writes nothing; one
// without a package object writes nothing and logs "Part %s.  No Package.". The first device
// of the export run on the dual op-amp symbol also writes the shared op-amp symbol.
void WriteEagleDeviceScript(skemora::CPartTemplate& part, skemora::CChangingString& text);
// The block without packages: one gate, the package "dummy_<pins>", pin i on pad i.
void WriteEagleDeviceScriptNoPackage(skemora::CPartTemplate& part, skemora::CChangingString& text);
// WriteEagleDeviceScript into a buffer, then the buffer's bytes to the file.
void WriteEagleDeviceScriptToFile(skemora::CPartTemplate& part, std::ostream& file);

// The symbol's pins take the type words of the first part (lowest [ID]) whose [SymbolID] is
// the symbol's; a symbol no part uses keeps its words.
void TakePinTypesFromPart(glyfedx::CSymbolTemplate& symbol);

}  // namespace kettrin
