#include "Deck.h"

#include <cctype>

namespace xspice {
namespace {

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// First word of a line, lower-cased.
std::string Keyword(std::string_view line) {
    line = Trim(line);
    size_t n = 0;
    while (n < line.size() && !std::isspace(static_cast<unsigned char>(line[n]))) ++n;
    return Lower(line.substr(0, n));
}

int CountWords(std::string_view s) {
    int n = 0;
    bool in = false;
    for (char c : s) {
        const bool sp = std::isspace(static_cast<unsigned char>(c)) || c == ',';
        if (!sp && !in) ++n;
        in = !sp;
    }
    return n;
}

constexpr const char* kAnalysisKeywords[] = {".op", ".tran", ".ac", ".dc", ".noise", ".tf",
                                             ".pz", ".sens", ".disto"};

}  // namespace

std::vector<std::string> SplitDeckLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

bool IsSafeCommandText(std::string_view text) {
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == ' ' || c == '\t') continue;
        switch (c) {
        case '.': case '+': case '-': case '_': case '(': case ')': case ',': case '=': case ':':
        case '[': case ']': case '@': case '#': case '/': case '*':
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
        case '.': case '+': case '-': case '_': case ':': case '#': case '/': case '!': case '%':
            continue;
        default:
            return false;
        }
    }
    return true;
}

PreparedDeck PrepareDeck(std::string_view text, bool wideData) {
    PreparedDeck deck;
    std::vector<std::string> lines = SplitDeckLines(text);

    // 2. Control-language blocks.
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

    // 4. Analyses, with their continuation lines; ".end" and everything after it.
    std::vector<std::string> circuit;
    for (size_t i = 0; i < kept.size(); ++i) {
        const std::string kw = Keyword(kept[i]);
        if (i == 0) {
            circuit.push_back(kept[i]);
            continue;
        }
        if (kw == ".end") break;
        bool isAnalysis = false;
        for (const char* a : kAnalysisKeywords)
            if (kw == a) isAnalysis = true;
        const bool isListing = kw == ".show" || kw == ".showmod";
        if (!isAnalysis && !isListing) {
            circuit.push_back(kept[i]);
            continue;
        }
        std::string cmd(Trim(kept[i]));
        while (i + 1 < kept.size() && Trim(kept[i + 1]).substr(0, 1) == "+") {
            ++i;
            cmd += " ";
            cmd += Trim(Trim(kept[i]).substr(1));
        }
                cmd = Lower(cmd.substr(1));  // drop the "."; ngspice's commands name devices in lower case
        if (!IsSafeCommandText(cmd)) {
            deck.errors.push_back("ERROR: analysis line refused (it holds characters the engine would read "
                                  "as commands): " + std::string(Trim(kept[i])));
            continue;
        }
        Analysis a;
        a.command = cmd;
        a.listing = isListing;
        if (kw == ".dc" && CountWords(cmd) >= 9) a.kind = 21;
        deck.analyses.push_back(a);
    }

    // 5. Title and end.
    if (circuit.empty() || Trim(circuit[0]).empty()) {
        if (circuit.empty()) circuit.push_back("* untitled");
        else circuit[0] = "* untitled";
    }
    if (wideData) circuit.push_back(".options savecurrents");
    circuit.push_back(".end");
    deck.lines = std::move(circuit);
    return deck;
}

}  // namespace xspice
