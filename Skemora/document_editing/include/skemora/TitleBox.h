#pragma once
// The title box of a schematic: a part drawn with a symbol whose text fields hold bracketed
// names ("[title]"), its model a parameterised-subcircuit model with one parameter per name.
namespace skemora {

class CCktDoc;
class CPart;

// The part's model replaced by a fresh one whose parameters are the first bracketed name of
// each text field of its symbol, in order ("[]" gives none); a parameter of the old model's
// definition of the same name keeps its value, a new one starts empty.
void BuildParamsFromSymbol(CPart& part);

// A fresh title box at the origin in place of the document's: the "title box" symbol of the
// open parts database when it holds one, else the default "Title Box" symbol of one "[title]"
// field; the symbol enters the document's symbol table.
void SetupTitleBox(CCktDoc& doc);

// Makes SetupTitleBox the title box of every circuit read without one
// (DocContext().createDefaultTitleBox).
void InstallDefaultTitleBox();

}  // namespace skemora
