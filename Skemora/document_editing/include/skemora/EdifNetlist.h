#pragma once
// The circuit's digital netlist as an EDIF 2 0 0 text: a library "tarnwick" with one cell per
// digital device model name, and a top-level cell whose interface lists the port parts and
// whose contents hold one instance per digital device and one net per wire.
//
// The digital models write their own cells and instance lines (CBehavior::WriteEdifCell,
// WriteEdifDependentCells, WriteEdifInstance), naming cells, ports and instances as they are;
// a net's references to their pins and instances name them the same way.
//
// Other names: EDIF spells a name with a letter, then letters, digits and underscores. The
// document's names are written so where they can be; any other ("+", "-", "2", "U 1") becomes an
// identifier of "&", its letters and digits, and "_XX" (two upper-case hexadecimal digits) for
// each other byte: "+" is "&_2B", "2" is "&2", "a_b c" is "&a_5Fb_20c". A definition of such a
// name (a cell, a port, an instance) keeps the original in a rename: (rename &_2B "+");
// references (portRef, instanceRef, cellRef) give the identifier.
#include <string>

#include "common/SexprTokens.h"

namespace skemora {

class CCktDoc;

using common::EdifIdentifier;
using common::EdifNameDefinition;

// The text, lines ending in "\n". Analog behaviours write no cells or instances, but their
// pins appear in the nets. A wire position without an internal or a model pin shows "Error
// creating edif file.  Problem with Pins." and its reference is left out.
std::string EdifNetlistText(CCktDoc& doc);

// Lets the view finish its edit (FinishEdit(true)), rebuilds the nets when they are dirty (no
// file when that fails), then writes the text to
// path with carriage return and line feed ending every line, through a file beside it renamed
// over it. False when the nets could not be rebuilt or the file could not be written (shown as
// "Couldn't create file <path>."); an earlier file at path then keeps its bytes.
bool WriteEdifFile(CCktDoc& doc, const std::string& path);

// The "Create EDIF file..." command: refused in a subcircuit document with "can't perform
// operation for subcircuit"; else the save dialog of the netlist dialogs (text files, ".txt")
// and the netlist written to the chosen path. Cancel writes nothing.
void CreateEdifFile(CCktDoc& doc);

}  // namespace skemora
