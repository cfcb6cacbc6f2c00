// The text checks and the manufacturer comparison of one subcircuit.
#include "kettrin/SubcircuitChecks.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kettrin/KettrinContext.h"
#include "kettrin/ModelTypeCheck.h"
#include "kettrin/SpiceTextReaders.h"
#include "kettrin/SwitchModelText.h"
#include "platform/NumberText.h"
#include "platform/Text.h"

namespace kettrin {

namespace {

// Prepares subcircuit texts for checking and reports how a stored one differs from its
// manufacturer's. For a comparison both texts are lowercased, their continuation lines joined, and
// the lines from the subcircuit's header on are walked in step; where they part, a short look
// ahead tells extra lines from missing ones and from changed ones. Findings go to the error log in
// KettrinContext. Separate helpers pass text to the model checkers and replace a file by way of a
// temporary one.
constexpr int kLookAhead = 8;
// Shorter lines, such as a bare "*", recur too easily to prove that the two texts are in step
// again.
constexpr std::size_t kShortestResync = 4;

bool IsComment(std::string_view line) { return !line.empty() && line.front() == '*'; }

// The line is appended after formatting and not passed through the format, so a '%' in a
// subcircuit's text is kept as it is.
std::string Entry(const char* format, const std::string& name, std::size_t index, int place,
                  int group, const std::string& line) {
  std::string text = platform::FormatC(format, name.c_str(), static_cast<int>(index), place, group);
  return text + line;
}

}  // namespace

std::string GetSubcktName(std::string_view text) {
  const std::string lower = platform::AsciiLower(text);
  const std::size_t at = lower.find(".subckt");
  // Skips the seven characters of ".subckt". Lowercasing keeps positions unchanged, so the offset
  // holds in the original text, from which the name is read in its own case. Without the keyword
  // the first token is returned.
  std::size_t pos = at == std::string::npos ? 0 : at + 7;
  char stop = ' ';
  return ReadToken(text, pos, stop);
}

bool CheckModelsOfText(std::string_view text, std::string_view name) {
  return CheckModelTypes(text, name);
}

// Runs the model pass and then the switch pass on its result. The output is replaced whether or
// not something changed, and the returned value reflects the count of the first pass.
bool FixModelsOfText(std::string_view text, std::string& output, std::string_view name) {
  // Copied before the output is written, so the text may be a view of the output string itself.
  std::string input(text);
  std::string fixed;
  std::int32_t changed = 0;
  FixModels(input, fixed, name, changed);
  std::string again;
  FixSwitchModelText(fixed, again, name);
  output = again;
  return changed != 0;
}

// Makes spacing irrelevant to a comparison: "r1\t 1   2" becomes "r1 1 2". The tab is turned into
// a blank before the test for repeats, so mixed runs shrink too.
std::string NormalizeBlanks(std::string_view text) {
  std::string out;
  for (char c : platform::Trim(text)) {
    if (c == '\t') c = ' ';
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

std::vector<std::string> ComparisonLines(std::string text) {
  text = platform::AsciiLower(text);
  // Joined before splitting, so a statement wrapped differently in the two texts still compares as
  // one line.
  JoinContinuationLines(text);
  const std::string trimmed(platform::Trim(text));
  std::vector<std::string> lines;
  bool started = false;
  std::size_t pos = 0;
  while (pos < trimmed.size()) {
    char stop = ' ';
    const std::string line(platform::Trim(ReadLine(trimmed, pos, stop)));
    // Text ahead of the header is skipped, and without a header the list is empty. Blank lines are
    // dropped as well, so positions in the result are not line numbers of the file.
    if (!started && line.rfind(".subckt", 0) == 0) started = true;
    if (started && !line.empty()) lines.push_back(line);
    if (stop == '\0') break;
  }
  return lines;
}

void CompareSubcircuitTexts(std::string storedText, std::string manufacturerText,
                            const std::string& name) {
  std::vector<std::string>& log = KettrinContext::Get().g_errorLog;
  const std::vector<std::string> stored = ComparisonLines(std::move(storedText));
  const std::vector<std::string> maker = ComparisonLines(std::move(manufacturerText));
  std::size_t i = 0, j = 0;
  while (i < stored.size()) {
    std::string d = stored[i];
    // Once the manufacturer's lines run out, an empty string stands in, and the remaining stored
    // lines are reported as mismatches unless they match it.
    std::string m = j < maker.size() ? maker[j] : std::string();
    if (platform::IEquals(d, m)) {
      ++i, ++j;
      continue;
    }
    d = NormalizeBlanks(d);
    m = NormalizeBlanks(m);
    if (platform::IEquals(d, m)) {
      ++i, ++j;
      continue;
    }
    // Looks up to eight lines ahead in both directions: the stored line found later in the
    // manufacturer's text means lines are missing here, and the reverse means extra lines.
    int makerAhead = 0, storedAhead = 0;
    for (int k = 1; k <= kLookAhead && j + k < maker.size(); ++k) {
      const std::string ahead = NormalizeBlanks(maker[j + k]);
      if (ahead.size() >= kShortestResync && platform::IEquals(ahead, d)) {
        makerAhead = k;
        break;
      }
    }
    for (int k = 1; k <= kLookAhead && i + k < stored.size(); ++k) {
      const std::string ahead = NormalizeBlanks(stored[i + k]);
      if (ahead.size() >= kShortestResync && platform::IEquals(ahead, m)) {
        storedAhead = k;
        break;
      }
    }
    if (storedAhead > 0) {
      for (int n = 1; n <= storedAhead; ++n) {
        const std::string line = NormalizeBlanks(stored[i + n - 1]);
        // Comment lines are left out of the log but still counted, so the numbering "n of total"
        // can have gaps.
        if (!IsComment(line))
          log.push_back(Entry("%s\t%d\tExtra line %d of %d:\t", name, i + n - 1, n, storedAhead, line));
      }
      i += static_cast<std::size_t>(storedAhead);
    } else if (makerAhead > 0) {
      for (int n = 1; n <= makerAhead; ++n) {
        const std::string line = NormalizeBlanks(maker[j + n - 1]);
        if (!IsComment(line))
          log.push_back(
              Entry("%s\t%d\tMissing line %d of %d:\t\t", name, j + n - 1, n, makerAhead, line));
      }
      i += 1;
      j += static_cast<std::size_t>(makerAhead) + 1;
    } else {
      if (!(IsComment(d) && IsComment(m)))
        log.push_back(platform::FormatC("%s\t%d\tMismatched lines:\t", name.c_str(),
                                        static_cast<int>(i)) +
                      d + "\t" + m);
      ++i, ++j;
    }
  }
}

// Writes to a neighbouring ".tmp" file and renames it over the target, so a failed write leaves
// the old contents in place. Being in the same directory, the two names normally share a file
// system, which a rename needs.
bool ReplaceFileWithText(const std::string& path, std::string_view text) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  fs::path temporary = target;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushed before the state is tested, since buffered data may fail to reach the disk only at
    // this point. The enclosing block then closes the stream ahead of the rename, which some
    // platforms require.
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace kettrin
