#pragma once
// The PCB netlist targets of the schematic control: the number CCktDoc::ExportToPcb takes, the
// document command and automation name that choose it, the Save As filter and the extension of
// the second file beside the netlist.
#include <span>
#include <string>
#include <string_view>

namespace skemora {

inline constexpr int kPcbTargetEagle = 1;
inline constexpr int kPcbTargetOrcad = 2;
inline constexpr int kPcbTargetPads = 3;
inline constexpr int kPcbTargetSuperPcb = 5;
inline constexpr int kPcbTargetWinBoard = 7;
inline constexpr int kPcbTargetUltiboard = 8;

inline constexpr int kIdExportEagleBoard = 40400;
inline constexpr int kIdExportEagleSchematic = 40485;
inline constexpr int kIdExportOrcad = 40401;

// The Save As filter of the board and the schematic scripts.
inline constexpr const char* kScriptFilter = "Eagle Script file (*.scr)|*.scr||";
inline constexpr int kIdExportSuperPcb = 40399;
inline constexpr int kIdExportWinBoard = 40407;
inline constexpr int kIdExportUltiboard = 40408;

struct PcbExportTarget {
  int target;
  // The document command and its menu text; 0 and null when no command chooses the target.
  int command;
  const char* menuText;
  // Compared without regard to case; null when automation cannot choose the target.
  const char* automationName;
  const char* filter;
  // ".ref" or ".plc"; null without a second file.
  const char* secondExtension;
};

// Every target with a writer, PADS (no command, no automation name) included.
std::span<const PcbExportTarget> PcbExportTargets();
// Null for a number without writer.
const PcbExportTarget* FindPcbExportTarget(int target);
// The target chosen by an automation name; null for any other text.
const PcbExportTarget* FindPcbExportTargetByName(std::string_view name);
// The path with the extension of its file name (from its last period on) replaced, or
// appended when the file name has none: proj.old/board.net gives proj.old/board.ref.
std::string PcbSecondFilePath(const std::string& path, std::string_view extension);

}  // namespace skemora
