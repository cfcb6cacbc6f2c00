// Small text helpers of the translator.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace xspice::dialect::text {

inline std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

inline bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

inline std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        size_t j = i;
        while (j < s.size() && !IsSpace(s[j])) ++j;
        if (j > i) out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

inline std::string Join(const std::vector<std::string>& w, size_t from = 0, const char* sep = " ") {
    std::string r;
    for (size_t i = from; i < w.size(); ++i) {
        if (i > from) r += sep;
        r += w[i];
    }
    return r;
}

// "a = b" -> "a=b" (blanks around "=" removed) so that assignments are single words.
inline std::string JoinAssignments(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '=') {
            while (!out.empty() && IsSpace(out.back())) out.pop_back();
            out.push_back('=');
            while (i + 1 < s.size() && IsSpace(s[i + 1])) ++i;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

inline bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
inline bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// Commas between digits outside parentheses are decimal commas ("1,5k" -> "1.5k"); inside a
// waveform's or an output's parentheses commas separate values.
inline std::string DecimalCommasOutsideParentheses(std::string_view s) {
    std::string out;
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        const bool decimal = c == ',' && depth == 0 && i > 0 && i + 1 < s.size() &&
                             std::isdigit(static_cast<unsigned char>(s[i - 1])) &&
                             std::isdigit(static_cast<unsigned char>(s[i + 1]));
        out.push_back(decimal ? '.' : c);
    }
    return out;
}

inline bool IEquals(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

}  // namespace xspice::dialect::text
