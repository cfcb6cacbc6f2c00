#pragma once
// The circuit's digital netlist as an EDIF 2 0 0 text: a library "tarnwick" with one cell per
// digital device model name, and a top-level cell whose interface lists the port parts and
// whose contents hold one instance per digital device and one net per wire.
#include <string>

namespace skemora {

class CCktDoc;

// The text, lines ending in "\n". Analog behaviours write no cells or instances, but their
// pins appear in the nets. A wire position without an internal or a model pin shows "Error
// creating edif file.  Problem with Pins." and its reference is left out.
std::string EdifNetlistText(CCktDoc& doc);

// Rebuilds the nets when they are dirty (no file when that fails), then writes the text to
// path with carriage return and line feed ending every line. False when the nets could not be
// rebuilt or the file could not be written (shown as "Couldn't create file <path>.").
bool WriteEdifFile(CCktDoc& doc, const std::string& path);

// The "Create EDIF file..." command: refused in a subcircuit document with "can't perform
// operation for subcircuit"; else the save dialog of the netlist dialogs (text files, ".txt")
// and the netlist written to the chosen path. Cancel writes nothing.
void CreateEdifFile(CCktDoc& doc);

}  // namespace skemora
