#include "Deck.h"

#include "VectorNames.h"
#include "xspice/dialect/Dialect.h"

#include <platform/Files.h>
#include <platform/Text.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace xspice {
namespace {

// First word of a line, lower-cased.
std::string Keyword(std::string_view line) {
  line = platform::Trim(line);
  size_t n = 0;
  while (n < line.size() && !platform::IsAsciiSpace(line[n])) ++n;
  return platform::AsciiLower(line.substr(0, n));
}

// The folder of the files decks need (rewritten stimulus files): one private folder per process,
// removed when the process ends. ngspice lower-cases the file names in model cards, so the
// folder's path has no upper-case letter (nor a blank).
struct FileFolder {
  std::string path;
  ~FileFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

FileFolder& Folder() {
  static FileFolder f;
  if (f.path.empty()) {
    std::string base = "/tmp";
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp == '/') {
      const std::string t = tmp;
      bool plain = true;
      for (char c : t) plain = plain && platform::AsciiLower(c) == c && !platform::IsAsciiSpace(c);
      if (plain) base = t;
    }
    for (int attempt = 0; attempt < 1000 && f.path.empty(); ++attempt) {
      const std::string p =
          base + "/zxdeck-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
      if (::mkdir(p.c_str(), 0700) == 0) f.path = p;  // a new folder of ours, never an existing one
    }
  }
  return f;
}

// Files named by a deck are read whole, up to a size no stimulus table comes near.
bool ReadTextFile(const std::string& path, std::string* text) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return !ec && size <= (64u << 20) && platform::ReadWholeFile(path, *text);
}

}  // namespace

std::string DeckFileFolder() { return Folder().path; }

std::vector<std::string> SplitDeckLines(std::string_view text) {
  std::vector<std::string> lines = platform::SplitLines(text);
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

bool IsSafeCommandText(std::string_view text) {
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == ' ' || c == '\t') continue;
    switch (c) {
      case '.':
      case '+':
      case '-':
      case '_':
      case '(':
      case ')':
      case ',':
      case '=':
      case ':':
      case '[':
      case ']':
      case '@':
      case '#':
      case '/':
      case '*':
        continue;
      default:
        return false;
    }
  }
  return true;
}

bool IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 256) return false;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) continue;
    switch (c) {
      case '.':
      case '+':
      case '-':
      case '_':
      case ':':
      case '#':
      case '/':
      case '!':
      case '%':
        continue;
      default:
        return false;
    }
  }
  return true;
}

namespace {

// The lines without control-language blocks (.control/.exec ... .endc), each removal reported.
std::vector<std::string> WithoutControlBlocks(const std::vector<std::string>& lines,
                                              PreparedDeck& deck) {
  std::vector<std::string> kept;
  kept.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string kw = Keyword(lines[i]);
    if (i > 0 && (kw == ".control" || kw == ".exec")) {
      size_t end = i;
      while (end < lines.size() && Keyword(lines[end]) != ".endc") ++end;
      const size_t last = end < lines.size() ? end : lines.size() - 1;
      deck.errors.push_back("ERROR: engine commands are not run from a deck: the " + kw +
                            " block of lines " + std::to_string(i + 1) + " to " +
                            std::to_string(last + 1) + " was removed");
      i = last;
      continue;
    }
    if (i > 0 && kw == ".endc") continue;
    kept.push_back(lines[i]);
  }
  return kept;
}

// The files of the deck before: no longer needed.
void ClearFolder(const std::string& folder) {
  std::error_code ec;
  if (!folder.empty())
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
      std::filesystem::remove(e.path(), ec);
}

// Writes the files the translation generated.
void WriteGeneratedFiles(const std::string& folder,
                         const std::vector<xspice::dialect::GeneratedFile>& files,
                         PreparedDeck& deck) {
  for (const xspice::dialect::GeneratedFile& f : files) {
    bool written = false;
    if (!folder.empty()) {
      std::ofstream out(f.path, std::ios::binary | std::ios::trunc);
      out << f.text;
      out.close();
      written = static_cast<bool>(out);
    }
    if (!written)
      deck.errors.push_back("ERROR: the file " + f.path + " the deck needs could not be written");
  }
}

// Every command of a run must be plain text for the engine's command reader.
bool IsSafeRun(const xspice::dialect::Run& run) {
  bool safe = true;
  for (const xspice::dialect::Step& st : run.steps) {
    safe = safe && IsSafeCommandText(st.command);
    for (const std::string& c : st.setup) safe = safe && IsSafeCommandText(c);
  }
  for (const std::string& c : run.after) safe = safe && IsSafeCommandText(c);
  return safe;
}

// The engine commands of one run of the plan, in order.
void AddAnalyses(const xspice::dialect::Run& run, int family, PreparedDeck& deck) {
  // Each scenario is an analysis of its own; the steps of the other families make one result.
  const bool ownAnalyses = run.family == xspice::dialect::Family::Scenarios;
  if (ownAnalyses) deck.scenarios = true;
  if (run.family == xspice::dialect::Family::LargeAC)
    deck.sweptSines.push_back({run.source, run.amplitude, run.fstart});
  for (size_t k = 0; k < run.steps.size(); ++k) {
    const xspice::dialect::Step& st = run.steps[k];
    Analysis a;
    a.command = st.command;
    a.kind = run.kind;
    a.listing = run.family == xspice::dialect::Family::Listing;
    a.fourier = run.family == xspice::dialect::Family::Fourier;
    a.linearize = run.family == xspice::dialect::Family::Linearize;
    a.name = run.name;
    a.setup = st.setup;
    a.join = k > 0 && !ownAnalyses;
    a.hasReference = run.pointPerStep;
    a.reference = st.reference;
    a.shareable = run.family == xspice::dialect::Family::MonteCarlo ||
                  run.family == xspice::dialect::Family::Stepped ||
                  run.family == xspice::dialect::Family::Sweep || ownAnalyses;
    a.family = family;
    deck.analyses.push_back(a);
  }
  if (!run.after.empty() && !run.steps.empty()) {
    Analysis a;  // commands only, closing the run's result
    a.kind = run.kind;
    a.name = run.name;
    a.setup = run.after;
    a.join = !ownAnalyses;
    deck.analyses.push_back(a);
  }
}

// A top-level node named with a dot ("n.1") comes back as ngspice names a node of a subcircuit
// instance, which deep data alone would send (as "n:1"). Unless the part before its last dot is
// an instance of the circuit, it is the deck's node: sent always, under its own name.
void KeepDottedNodes(const xspice::dialect::Translation& t, PreparedDeck& deck) {
  std::set<std::string> instances;  // "x1", "x1.x2" of "r.x1.x2.r3"
  for (const std::string& d : t.flatDevices) {
    const size_t first = d.find('.'), last = d.rfind('.');
    if (first == std::string::npos || first == last) continue;
    const std::string path = d.substr(first + 1, last - first - 1);
    for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1))
      instances.insert(path.substr(0, dot));
    instances.insert(path);
  }
  for (const std::string& node : t.dottedNodes) {
    if (instances.count(node.substr(0, node.rfind('.')))) continue;
    const std::string sent = MapVectorName(node, true);
    if (sent.empty() || deck.names.count(sent)) continue;
    deck.keep.push_back(sent);
    deck.names[sent] = node;
  }
}

}  // namespace

PreparedDeck PrepareDeck(std::string_view text, bool wideData, uint32_t seed) {
  PreparedDeck deck;
  const std::vector<std::string> kept = WithoutControlBlocks(SplitDeckLines(text), deck);

  xspice::dialect::Options options;
  options.wideData = wideData;
  options.seed = seed;
  options.readFile = ReadTextFile;
  options.fileFolder = DeckFileFolder();
  ClearFolder(options.fileFolder);
  const xspice::dialect::Translation t = xspice::dialect::Translate(kept, options);
  for (const std::string& e : t.errors) deck.errors.push_back(e);
  WriteGeneratedFiles(options.fileFolder, t.files, deck);
  deck.notes = t.notes;
  for (const auto& [ng, name] : t.vectorNames) deck.names[MapVectorName(ng, true)] = name;
  deck.devices = t.deviceNames;
  deck.madeUpNames = t.madeUpNames;
  deck.fuses = t.fuses;
  deck.flatDevices = t.flatDevices;
  for (const xspice::dialect::Fuse& f : t.fuses) deck.keep.push_back(MapVectorName(f.latch, true));
  KeepDottedNodes(t, deck);

  for (size_t r = 0; r < t.runs.size(); ++r) {
    const xspice::dialect::Run& run = t.runs[r];
    if (IsSafeRun(run)) {
      AddAnalyses(run, static_cast<int>(r), deck);
      continue;
    }
    const std::string cmd = run.steps.empty() ? std::string() : run.steps[0].command;
    deck.errors.push_back(
        "ERROR: analysis line refused (it holds characters the engine would read as commands): " +
        cmd);
  }
  deck.lines = t.lines;
  return deck;
}

}  // namespace xspice
