// The dependencies of a subcircuit text: what its first subcircuit calls and uses, less what it
// defines itself.
#include "zantrax/behaviors/Dependency.h"

#include <algorithm>
#include <string>

#include "SubcktLines.h"
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/behaviors/MacroBehavior.h"

namespace zantrax {

namespace {

namespace lines = subckt_lines;

// The four %s take the transistor name, its fifth word, the whole line and the fifth word again,
// in the order ModelOfDevice passes them.
constexpr const char* kSubstrateOrModel =
    "Bipolar transistor '%s' parameter #5 is '%s' in the following line.\n%s\nIt could be "
    "either the substrate pin or the model name.  Is '%s' the model name?";

bool AllDecimalDigits(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Compares without regard to case, as SPICE names do; an empty list gives false.
bool Named(const std::vector<CString>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [name](const CString& n) { return platform::IEquals(n, name); });
}

// Null entries are passed over rather than dereferenced. ScanSubcircuitText asks this before each
// push, so a subcircuit called ten times is listed once.
bool HasChild(const DependencyList& list, std::string_view child) {
  return std::any_of(list.begin(), list.end(), [child](const auto& d) {
    return d && platform::IEquals(d->m_child, child);
  });
}

void DropChildrenNamed(DependencyList& list, const std::vector<CString>& names) {
  std::erase_if(list, [&names](const auto& d) { return !d || Named(names, d->m_child); });
}

// How many node words follow the device name before its model name; 0 for a line that names
// no model.
int NodesBeforeModel(char letter) {
  // Only lower-case letters are listed, so the line must already be lowered. For q the count is 3
  // even when a substrate node follows; ModelOfDevice sorts that case out.
  switch (letter) {
    case 'd':
      return 2;
    case 'j':
    case 'q':
    case 'u':
    case 'w':
    case 'z':
      return 3;
    case 'm':
    case 'o':
    case 's':
      return 4;
    default:
      return 0;
  }
}

// The subcircuit an instance line calls: its last word, passing over the parameters after it
// ("x1 a b amp params: r=1k" calls amp).
std::string_view CalledSubcircuit(const std::vector<std::string_view>& words) {
  // For the example, last goes from 6 to 4 past "r=1k" and "params:", and words[3], amp, is
  // returned. Stopping at 1 keeps the device name itself from being taken as the subcircuit, so a
  // bare "x1" gives an empty view.
  std::size_t last = words.size();
  while (last > 1 && (words[last - 1].find('=') != std::string_view::npos ||
                      words[last - 1] == "params:"))
    --last;
  return last > 1 ? words[last - 1] : std::string_view();
}

// The model a device line uses; a bipolar transistor's fifth word may be its substrate node.
std::string ModelOfDevice(const std::vector<std::string_view>& words, std::string_view line,
                          int nodes, const std::vector<CString>& innerModels) {
  const auto word = [&words](std::size_t i) {
    return i < words.size() ? std::string(words[i]) : std::string();
  };
  // Word 0 is the device name, so the model sits one past the nodes: "d1 a k dfast" has 2 nodes
  // and its model at index 3.
  const auto at = static_cast<std::size_t>(nodes) + 1;
  std::string model = word(at);
  if (words.front().front() != 'q') return model;
  // A purely numeric fifth word is taken as a node: "q1 1 2 3 0 npn1" gives npn1 without asking.
  if (AllDecimalDigits(model)) return word(at + 1);
  // With no word after it, the fifth word can only be the model.
  if (Named(innerModels, model) || at + 1 >= words.size()) return model;
  CString question;
  question.Format(kSubstrateOrModel, std::string(words.front()).c_str(), model.c_str(),
                  std::string(line).c_str(), model.c_str());
  // Reached only when the text cannot decide, so a reparse may stop here for the user. Any answer
  // but Yes makes the fifth word the substrate and takes the sixth as model.
  const platform::Answer answer = platform::ShowMessage(
      question, "query", platform::Buttons::YesNo, platform::Icon::Question);
  return answer == platform::Answer::Yes ? model : word(at + 1);
}

}  // namespace

CString CDependency::WriteText() const {
  return " (dependency (prop child " + common::QuoteString(m_child) + ") (prop parent " +
         common::QuoteString(m_parent) + "))\n";
}

void RemoveDependencies(DependencyList& list, int index, int count) {
  if (index < 0 || count <= 0 || static_cast<std::size_t>(index) >= list.size()) return;
  // Clips the range to the list: with 5 entries, index 3 and count 4 give end 5, and entries 3 and
  // 4 go.
  const std::size_t end = std::min(list.size(), static_cast<std::size_t>(index) + count);
  list.erase(list.begin() + index, list.begin() + static_cast<std::ptrdiff_t>(end));
}

void CMacroBehavior::ReparseSubcircuitText() {
  // The scan only appends, so without this clearing a second parse would list everything twice.
  m_dependencies.clear();
  ScanSubcircuitText();
}

void CMacroBehavior::CollectInnerDefinitions(std::vector<CString>& subckts,
                                             std::vector<CString>& models) const {
  const std::string lower = platform::AsciiLower(m_text);
  const std::size_t header = lines::FindHeader(lower);
  if (header == std::string::npos) return;
  std::size_t pos = 0;
  // Called here for pos alone. Reading has to start after the header, or the outer .subckt would
  // raise depth to 2 and be listed as an inner definition.
  lines::HeaderName(lower, header, pos);
  int depth = 1;
  std::string_view line;
  while (lines::NextLine(lower, pos, line)) {
    const std::vector<std::string_view> words = lines::Words(line);
    if (lines::BeginsWithKeyword(line, ".subckt")) {
      ++depth;
      if (words.size() > 1) subckts.emplace_back(words[1]);
    } else if (lines::BeginsWithKeyword(line, ".model")) {
      if (words.size() > 1) models.emplace_back(words[1]);
    } else if (lines::BeginsWithKeyword(line, ".ends")) {
      // At depth 1 this .ends closes the outer subcircuit; definitions after it belong to
      // something else and are not collected.
      if (depth == 1) return;
      --depth;
    }
  }
}

void CMacroBehavior::ScanSubcircuitText() {
  std::vector<CString> innerSubckts, innerModels;
  // Gathered before the main pass because a .model may stand below the transistor that uses it,
  // and ModelOfDevice needs the names to avoid a question.
  CollectInnerDefinitions(innerSubckts, innerModels);
  const std::string lower = platform::AsciiLower(m_text);
  const std::size_t header = lines::FindHeader(lower);
  if (header == std::string::npos) return;
  std::size_t pos = 0;
  const std::string parent(lines::HeaderName(lower, header, pos));

  DependencyList subckts, models;
  bool matched = false;
  int depth = 1;
  std::string_view read;
  while (!matched && lines::NextLine(lower, pos, read)) {
    const std::string_view line = lines::Stripped(read);
    if (lines::BeginsWithKeyword(line, ".ends")) {
      if (depth == 1) matched = true;
      --depth;
      continue;
    }
    if (lines::BeginsWithKeyword(line, ".subckt")) {
      ++depth;
      // Only the nested header is skipped. Devices inside the nested body are still read below and
      // recorded under the outer parent.
      continue;
    }
    const std::vector<std::string_view> words = lines::Words(line);
    if (words.empty()) continue;
    const char letter = words.front().front();
    if (letter == 'x') {
      const std::string_view called = CalledSubcircuit(words);
      if (!HasChild(subckts, called))
        subckts.push_back(std::make_unique<CDependency>(parent, called, kDependsOnSubcircuit));
    } else if (const int nodes = NodesBeforeModel(letter); nodes > 0) {
      const std::string model = ModelOfDevice(words, line, nodes, innerModels);
      if (!HasChild(models, model))
        models.push_back(std::make_unique<CDependency>(parent, model, kDependsOnModel));
    }
  }
  // Without a closing .ends the title stays as it was and children defined inside are kept, though
  // they are still handed over below.
  if (matched) {
    m_title = parent;
    DropChildrenNamed(subckts, innerSubckts);
    DropChildrenNamed(models, innerModels);
  }
  // Each group is appended back to front, subcircuits before models: calls to amp then filt end up
  // as filt, amp.
  for (auto it = subckts.rbegin(); it != subckts.rend(); ++it)
    m_dependencies.push_back(std::move(*it));
  for (auto it = models.rbegin(); it != models.rend(); ++it)
    m_dependencies.push_back(std::move(*it));
}

}  // namespace zantrax
