#include "skemora/WizardTemplates.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <queue>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CParseTree.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSegment.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TSubcktModel.h"
#include "skemora/TemplateRestore.h"

namespace skemora::wizards {

namespace fs = std::filesystem;

namespace {

struct SourceError : std::runtime_error {
  SourceError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
};

// The words of a line: blank-separated, a double-quoted word kept whole without its quotes (a
// quote inside is written twice).
std::vector<std::string> Words(const std::string& text, const std::string& file, int line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= n) break;
    std::string word;
    bool quoted = false;
    while (i < n && text[i] != ' ' && text[i] != '\t') {
      if (text[i] != '"') {
        word += text[i++];
        continue;
      }
      quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            word += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        word += text[i++];
      }
      if (!closed) throw SourceError(file, line, "a quoted name is not closed");
    }
    if (word.empty() && !quoted) continue;
    words.push_back(word);
  }
  return words;
}

bool ReadInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  std::size_t used = 0;
  try {
    const long value = std::stol(text, &used);
    if (used != text.size() || value < -1000 || value > 1000) return false;
    out = static_cast<int>(value);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// A name that stays one entry of its folder: no separator, not "." or "..".
bool IsOneName(const std::string& name) {
  return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// "@x,y".
void ReadPlace(const std::string& word, TemplatePartLine& part, const std::string& file) {
  const std::string body = word.substr(1);
  const std::size_t comma = body.find(',');
  int x = 0, y = 0;
  if (comma == std::string::npos || !ReadInt(body.substr(0, comma), x) ||
      !ReadInt(body.substr(comma + 1), y))
    throw SourceError(file, part.line, "\"" + word + "\" is not a place (@x,y)");
  if (part.placed) throw SourceError(file, part.line, "the place of " + part.ref + " is given twice");
  part.placed = true;
  part.x = x;
  part.y = y;
}

// Parentheses opened and not closed in the text, those inside quotes not counted.
int OpenParentheses(const std::string& text, bool& quoted) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && quoted) {
      ++i;
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    if (c == ')') --depth;
  }
  return depth;
}

// The lines of a part block after its "part" line, through its "end".
void ReadPartBlock(std::istream& in, const std::string& file, int& number,
                   TemplatePartDefinition& part) {
  std::string text;
  int depth = 0;
  bool quoted = false;
  bool symbolDone = false;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string trimmed(platform::Trim(text));
    if (depth > 0) {
      part.symbolText += text + "\n";
      depth += OpenParentheses(text, quoted);
      if (depth < 0) throw SourceError(file, number, "unbalanced \")\" in the symbol");
      if (depth == 0) symbolDone = true;
      continue;
    }
    if (trimmed.empty() || trimmed[0] == '#') continue;
    if (trimmed == "end") {
      if (part.refRoot.empty()) throw SourceError(file, number, "part " + part.name + " has no ref");
      if (!symbolDone) throw SourceError(file, number, "part " + part.name + " has no symbol");
      if (part.subcktText.empty())
        throw SourceError(file, number, "part " + part.name + " has no subcircuit text");
      return;
    }
    if (trimmed[0] == '(') {
      if (symbolDone) throw SourceError(file, number, "the symbol of " + part.name + " is given twice");
      part.symbolText = text + "\n";
      depth = OpenParentheses(text, quoted);
      if (depth < 0) throw SourceError(file, number, "unbalanced \")\" in the symbol");
      if (depth == 0) symbolDone = true;
      continue;
    }
    const std::vector<std::string> words = Words(trimmed, file, number);
    if (words[0] == "ref") {
      if (words.size() != 2 || words[1].empty()) throw SourceError(file, number, "ref takes one name");
      part.refRoot = words[1];
      continue;
    }
    if (trimmed[0] != '.' && part.subcktText.empty())
      throw SourceError(file, number, "the subcircuit text of " + part.name +
                                          " begins with its .subckt line");
    part.subcktText += trimmed + "\n";
  }
  throw SourceError(file, number, depth > 0 ? "the symbol of " + part.name + " is not closed"
                                            : "part " + part.name + " has no end");
}

void ReadSourceFile(const fs::path& path, std::vector<TemplateSource>& out,
                    std::map<std::string, std::set<std::string>>& namesByFolder,
                    std::vector<TemplatePartDefinition>& parts, std::set<std::string>& partNames) {
  const std::string file = path.filename().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(file, 0, "cannot be read");
  std::string folder;
  std::set<std::string>* names = nullptr;
  TemplateSource* open = nullptr;
  std::set<std::string> refs;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string trimmed(platform::Trim(text));
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const std::vector<std::string> words = Words(trimmed, file, number);
    if (words.empty()) continue;
    const std::string& keyword = words[0];
    if (keyword == "folder") {
      if (words.size() != 2 || words[1].empty())
        throw SourceError(file, number, "folder takes one name");
      if (!folder.empty()) throw SourceError(file, number, "the folder is given twice");
      if (!IsOneName(words[1]))
        throw SourceError(file, number, "the folder \"" + words[1] + "\" is not one folder name");
      // A folder's templates may come from several files; their names are one set.
      names = &namesByFolder[platform::AsciiLower(words[1])];
      folder = words[1];
      continue;
    }
    if (keyword == "part") {
      if (open) throw SourceError(file, number, "template " + open->name + " has no end");
      if (words.size() != 2 || words[1].empty()) throw SourceError(file, number, "part takes one name");
      if (!partNames.insert(platform::AsciiLower(words[1])).second)
        throw SourceError(file, number, "part " + words[1] + " is given twice");
      TemplatePartDefinition part{file, number, words[1], {}, {}, {}};
      ReadPartBlock(in, file, number, part);
      parts.push_back(std::move(part));
      continue;
    }
    if (keyword == "template") {
      if (folder.empty()) throw SourceError(file, number, "a template before the folder line");
      if (open) throw SourceError(file, number, "template " + open->name + " has no end");
      if (words.size() != 2 || words[1].empty())
        throw SourceError(file, number, "template takes one name");
      const std::string& name = words[1];
      if (!IsOneName(name))
        throw SourceError(file, number, "the template name \"" + name + "\" is not a file name");
      if (!names->insert(platform::AsciiLower(name)).second)
        throw SourceError(file, number, "template " + name + " is given twice");
      out.push_back(TemplateSource{file, number, folder, name, {}});
      open = &out.back();
      refs.clear();
      continue;
    }
    if (keyword == "end") {
      if (!open) throw SourceError(file, number, "end without a template");
      if (words.size() != 1) throw SourceError(file, number, "end takes nothing");
      if (open->parts.empty())
        throw SourceError(file, number, "template " + open->name + " holds no part");
      open = nullptr;
      continue;
    }
    if (!open) throw SourceError(file, number, "a part line outside a template");
    if (words.size() < 2) throw SourceError(file, number, "a part line needs a name and a device");
    TemplatePartLine part;
    part.line = number;
    part.ref = words[0];
    part.device = words[1];
    if (!platform::IEquals(part.ref, "gnd") && !refs.insert(platform::AsciiLower(part.ref)).second)
      throw SourceError(file, number, "reference " + part.ref + " is given twice");
    if (platform::IEquals(part.ref, "gnd"))
      throw SourceError(file, number, "gnd is the ground's name; the ground is net 0");
    for (std::size_t i = 2; i < words.size(); ++i) {
      const std::string& word = words[i];
      if (!word.empty() && word[0] == '@') {
        ReadPlace(word, part, file);
        continue;
      }
      const std::size_t equals = word.find('=');
      if (equals != std::string::npos) {
        if (equals == 0 || equals + 1 == word.size())
          throw SourceError(file, number, "\"" + word + "\" is not name=value");
        part.values.emplace_back(word.substr(0, equals), word.substr(equals + 1));
        continue;
      }
      part.nets.push_back(word);
    }
    open->parts.push_back(std::move(part));
  }
  if (open) throw SourceError(file, number, "template " + open->name + " has no end");
}

// Every message the restores and the writer show is the fault of the line in hand; questions
// are answered No or Cancel, so nothing changes behind the builder's back.
class CollectingSink : public platform::MessageSink {
 public:
  platform::Answer Show(const platform::Message& message) override {
    texts.push_back(message.text);
    switch (message.buttons) {
      case platform::Buttons::YesNo:
      case platform::Buttons::YesNoCancel:
        return platform::Answer::No;
      case platform::Buttons::OkCancel:
      case platform::Buttons::RetryCancel:
        return platform::Answer::Cancel;
      default:
        return platform::DefaultAnswer(message.buttons);
    }
  }
  void Check(const std::string& file, int line) {
    if (texts.empty()) return;
    const std::string first = texts.front();
    texts.clear();
    throw SourceError(file, line, first);
  }
  std::vector<std::string> texts;
};

// The symbol pin each model pin of the part is on, in model pin order.
std::vector<std::string> ModelPinSymbolPins(const CPart& part) {
  std::vector<std::string> pins;
  const CBehavior* behavior = part.GetBehavior();
  if (!behavior) return pins;
  for (int i = 0; i < behavior->GetModelPinCount(); ++i) {
    const CBehPin* modelPin = behavior->GetModelPin(i);
    if (!modelPin) continue;
    std::string symbolPin;
    for (const CElementInList* e : part.GetPartPins().Slots())
      if (const auto* p = static_cast<const CMiniPartPin*>(e);
          p && platform::IEquals(p->m_modelPinName, modelPin->name)) {
        symbolPin = p->m_symbolPinName;
        break;
      }
    if (symbolPin.empty()) symbolPin = modelPin->symbolPin;
    if (symbolPin.empty()) symbolPin = modelPin->name;
    pins.push_back(symbolPin);
  }
  return pins;
}

void SetValue(CBehavior& behavior, const std::string& name, const std::string& text,
              const std::string& device, const TemplateSource& source, int line) {
  if (auto* sourceBehavior = dynamic_cast<CSourceBehavior*>(&behavior)) {
    const std::unique_ptr<CParmDefn> known(sourceBehavior->GetParmDefn(name));
    if (!known && !behavior.FindParamValue(name))
      throw SourceError(source.file, line, "unknown parameter " + name + " of " + device);
    sourceBehavior->SetParamByName(name, text);
    // An AC magnitude given is one the source's AC input uses, as the starter's parts have it.
    if (platform::IEquals(name, "acmag")) sourceBehavior->useAC = 1;
    return;
  }
  if (!behavior.FindParamValue(name))
    throw SourceError(source.file, line, "unknown parameter " + name + " of " + device);
  behavior.SetParamValue(name, text);
}

// A pin of a net: its place on the sheet and its vertex.
struct NetPin {
  CPoint at;
  CVertex* vertex = nullptr;
};

// Where a ground of the pin goes: a grid step out of the end of a part whose pins lie side by
// side (a resistor's pin on the right gets it to its right, clear of the value drawn below the
// part), else a grid step below the pin.
CPoint GroundPlace(const std::vector<CExtPin*>& pins, const CExtPin& pin, CPoint at) {
  long long left = 0, right = 0, top = 0, bottom = 0;
  for (std::size_t k = 0; k < pins.size(); ++k) {
    const CPoint p = pins[k]->GetLocation();
    left = k == 0 ? p.x : std::min<long long>(left, p.x);
    right = k == 0 ? p.x : std::max<long long>(right, p.x);
    top = k == 0 ? p.y : std::min<long long>(top, p.y);
    bottom = k == 0 ? p.y : std::max<long long>(bottom, p.y);
  }
  const CPoint in = pin.GetLocation();
  if (right - left > bottom - top && (in.x == left || in.x == right))
    return CPoint{at.x + (in.x == right ? kGridStep : -kGridStep), at.y};
  return CPoint{at.x, at.y + kGridStep};
}

// Whether the straight segment runs through the open rectangle.
bool RunsThrough(CPoint a, CPoint b, const CRect& r) {
  const long long left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const long long top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  if (a.y == b.y) return a.y > r.top && a.y < r.bottom && left < r.right && right > r.left;
  if (a.x == b.x) return a.x > r.left && a.x < r.right && top < r.bottom && bottom > r.top;
  return left < r.right && right > r.left && top < r.bottom && bottom > r.top;
}

// The ground's place: the first of the preferred place, below the pin and beside it (one grid
// step, then two) that is no pin's or other ground's and lies out of every body, its wire from
// the pin through none; the preferred place when none is.
CPoint ClearGroundPlace(const std::vector<CRect>& bodies, const std::set<std::pair<long long, long long>>& taken,
                        CPoint pin, CPoint preferred) {
  const CPoint candidates[] = {preferred,
                               {pin.x, pin.y + kGridStep},
                               {pin.x - kGridStep, pin.y},
                               {pin.x + kGridStep, pin.y},
                               {pin.x - 2 * kGridStep, pin.y},
                               {pin.x + 2 * kGridStep, pin.y}};
  for (const CPoint& at : candidates) {
    if (taken.count({at.x, at.y})) continue;
    bool clear = true;
    for (const CRect& body : bodies) {
      const bool inside = at.x > body.left && at.x < body.right && at.y > body.top && at.y < body.bottom;
      if (inside || RunsThrough(pin, at, body)) {
        clear = false;
        break;
      }
    }
    if (clear) return at;
  }
  return preferred;
}

// The pins of the net joined by the shortest tree of segments (Prim's, ties to the earlier
// pin), pin to pin.
void JoinNet(CCktDoc& doc, const std::vector<NetPin>& pins) {
  const std::size_t n = pins.size();
  if (n < 2) return;
  std::vector<bool> in(n, false);
  std::vector<long long> best(n, std::numeric_limits<long long>::max());
  std::vector<std::size_t> from(n, 0);
  in[0] = true;
  auto distance = [&](std::size_t a, std::size_t b) {
    const long long dx = pins[a].at.x - pins[b].at.x, dy = pins[a].at.y - pins[b].at.y;
    return dx * dx + dy * dy;
  };
  for (std::size_t k = 1; k < n; ++k) {
    best[k] = distance(0, k);
    from[k] = 0;
  }
  for (std::size_t added = 1; added < n; ++added) {
    std::size_t next = n;
    for (std::size_t k = 0; k < n; ++k)
      if (!in[k] && (next == n || best[k] < best[next])) next = k;
    in[next] = true;
    CSegment* segment = nullptr;
    doc.CreateSegment(segment, pins[from[next]].vertex, pins[next].vertex, false, -1);
    for (std::size_t k = 0; k < n; ++k)
      if (!in[k] && distance(next, k) < best[k]) {
        best[k] = distance(next, k);
        from[k] = next;
      }
  }
}

// The wires of the template drawn as a hand draws them: on the grid, horizontal and vertical
// runs only, around the parts' bodies, clear of the other nets' pins and bends, across another
// net's wire only straight through it, and away from the parts' texts where there is room.
class WireRouter {
 public:
  // The area the wires may take, in circuit units; pins off the grid are not routed.
  explicit WireRouter(CRect area)
      : left_(Floor(area.left) - kMargin), top_(Floor(area.top) - kMargin),
        width_(Floor(area.right) + kMargin - left_ + 1),
        height_(Floor(area.bottom) + kMargin - top_ + 1),
        node_(Size(), kFree), across_(Size() * 2, kFree), edge_(Size() * 2, kFree),
        blocked_(Size() * 2, 0), soft_(Size() * 2, 0) {}

  static bool OnGrid(CPoint p) { return p.x % kGridStep == 0 && p.y % kGridStep == 0; }

  // A part's body: no wire crosses it. Its texts: a wire passes there only when it must.
  // A body two grid steps or more each way (an op-amp's, a tube's) is kept clear to its frame:
  // no wire runs along its edge, where its leads are drawn.
  void AddBody(const CRect& body, const CRect& withTexts, bool keepFrames) {
    const bool large = keepFrames && body.right - body.left >= 2 * kGridStep &&
                       body.bottom - body.top >= 2 * kGridStep;
    const int edge = large ? 1 : 0;
    MarkEdges(CRect{body.left - edge, body.top - edge, body.right + edge, body.bottom + edge}, blocked_, 1);
    MarkEdges(withTexts, soft_, 1);
    // The reference name and value: above and below a part drawn across, beside one drawn
    // upright.
    const bool across = body.right - body.left > body.bottom - body.top;
    MarkEdges(across ? CRect{body.left, body.top - kGridStep, body.right, body.bottom + kGridStep}
                     : CRect{body.right, body.top, body.right + 3 * kGridStep, body.bottom},
              soft_, 1);
  }
  // A pin's place belongs to its net; the edges out of it through its own part's body are
  // open to that net (a pin drawn inside the body's frame).
  void AddPin(CPoint at, int net, const CRect& body) {
    const int p = Index(at);
    if (p < 0) return;
    node_[p] = net;
    const int gx = at.x / kGridStep - left_, gy = at.y / kGridStep - top_;
    // The nearest side of the body, the way out.
    const long long toLeft = at.x - body.left, toRight = body.right - at.x;
    const long long toTop = at.y - body.top, toBottom = body.bottom - at.y;
    const long long nearest = std::min({toLeft, toRight, toTop, toBottom});
    const int dir = nearest == toLeft ? 2 : nearest == toRight ? 0 : nearest == toTop ? 3 : 1;
    int x = gx, y = gy;
    for (int i = 0; i < 8; ++i) {
      const int e = EdgeOf(x, y, dir);
      if (e < 0) break;
      opened_.insert({e, net});
      x += kDx[dir];
      y += kDy[dir];
      const CPoint reached{(x + left_) * kGridStep, (y + top_) * kGridStep};
      if (reached.x <= body.left || reached.x >= body.right || reached.y <= body.top ||
          reached.y >= body.bottom)
        break;
    }
  }

  // The net's pins joined by a tree of runs on the grid: each pin in turn, nearest first, to
  // what is wired already. The runs as segments between their ends, bends and junctions, in
  // circuit units; false (nothing taken) when some pin finds no way.
  bool Route(int net, const std::vector<CPoint>& pins,
             std::vector<std::pair<CPoint, CPoint>>& runs) {
    std::set<int> tree{Index(pins[0])};
    std::vector<bool> joined(pins.size(), false);
    joined[0] = true;
    std::vector<std::pair<int, int>> edges;  // point indexes, one grid step apart
    const std::vector<int> nodeBefore = node_, acrossBefore = across_, edgeBefore = edge_;
    for (std::size_t done = 1; done < pins.size(); ++done) {
      // The pin nearest to the tree goes next.
      std::size_t next = pins.size();
      int nextDistance = 0;
      for (std::size_t k = 0; k < pins.size(); ++k) {
        if (joined[k]) continue;
        int best = std::numeric_limits<int>::max();
        for (int t : tree) best = std::min(best, Manhattan(Index(pins[k]), t));
        if (next == pins.size() || best < nextDistance) {
          next = k;
          nextDistance = best;
        }
      }
      joined[next] = true;
      const int from = Index(pins[next]);
      if (tree.count(from)) continue;
      std::vector<int> path;
      if (!ShortestPath(net, from, tree, path)) {
        node_ = nodeBefore;
        across_ = acrossBefore;
        edge_ = edgeBefore;
        return false;
      }
      Take(net, path);
      for (std::size_t i = 0; i + 1 < path.size(); ++i) edges.emplace_back(path[i], path[i + 1]);
      tree.insert(path.begin(), path.end());
    }
    std::set<int> pinPoints;
    for (const CPoint& p : pins) pinPoints.insert(Index(p));
    Runs(edges, pinPoints, runs);
    return true;
  }

 private:
  static constexpr int kMargin = 4;
  static constexpr int kFree = -1;
  static constexpr int kDx[4] = {1, 0, -1, 0};
  static constexpr int kDy[4] = {0, 1, 0, -1};
  // Costs: a grid step, a bend, a crossing of another net's wire, a step among a part's texts.
  static constexpr int kStep = 10, kBend = 30, kCrossing = 40, kAmongTexts = 25;

  static int Floor(std::int32_t v) {
    return static_cast<int>(v >= 0 ? v / kGridStep : -((-v + kGridStep - 1) / kGridStep));
  }
  std::size_t Size() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }
  int Index(CPoint p) const {
    if (!OnGrid(p)) return -1;
    const int x = p.x / kGridStep - left_, y = p.y / kGridStep - top_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return y * width_ + x;
  }
  CPoint PointOf(int p) const { return {(p % width_ + left_) * kGridStep, (p / width_ + top_) * kGridStep}; }
  int Manhattan(int a, int b) const {
    return std::abs(a % width_ - b % width_) + std::abs(a / width_ - b / width_);
  }
  // The edge from the point (x, y) one step in the direction: a horizontal edge is 2p, a
  // vertical one 2p + 1, p its left or upper end; -1 off the area.
  int EdgeOf(int x, int y, int dir) const {
    const int nx = x + kDx[dir], ny = y + kDy[dir];
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || nx < 0 || ny < 0 || nx >= width_ ||
        ny >= height_)
      return -1;
    const int p = std::min(y, ny) * width_ + std::min(x, nx);
    return 2 * p + (dir % 2);
  }
  // Every edge that runs through the open rectangle.
  void MarkEdges(const CRect& r, std::vector<char>& marks, char value) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const long long px = static_cast<long long>(x + left_) * kGridStep;
        const long long py = static_cast<long long>(y + top_) * kGridStep;
        const int p = y * width_ + x;
        if (py > r.top && py < r.bottom && px < r.right && px + kGridStep > r.left)
          marks[2 * p] = value;
        if (px > r.left && px < r.right && py < r.bottom && py + kGridStep > r.top)
          marks[2 * p + 1] = value;
      }
  }

  // Dijkstra over (point, direction) from the pin to the nearest point of the tree.
  bool ShortestPath(int net, int from, const std::set<int>& tree, std::vector<int>& path) {
    const int states = static_cast<int>(Size()) * 5;
    std::vector<int> cost(static_cast<std::size_t>(states), std::numeric_limits<int>::max());
    std::vector<int> back(static_cast<std::size_t>(states), -1);
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    const int start = from * 5 + 4;
    cost[static_cast<std::size_t>(start)] = 0;
    queue.push({0, start});
    int reached = -1;
    while (!queue.empty()) {
      const auto [c, s] = queue.top();
      queue.pop();
      if (c != cost[static_cast<std::size_t>(s)]) continue;
      const int p = s / 5, came = s % 5;
      if (p != from && tree.count(p)) {
        reached = s;
        break;
      }
      // Across another net's wire the way goes straight on.
      const bool crossing = p != from && (across_[2 * static_cast<std::size_t>(p)] != kFree ||
                                          across_[2 * static_cast<std::size_t>(p) + 1] != kFree);
      for (int dir = 0; dir < 4; ++dir) {
        if (crossing && dir != came) continue;
        if (came < 4 && dir == (came + 2) % 4) continue;
        const int x = p % width_, y = p / width_;
        const int e = EdgeOf(x, y, dir);
        if (e < 0 || edge_[static_cast<std::size_t>(e)] != kFree) continue;
        if (blocked_[static_cast<std::size_t>(e)] && !opened_.count({e, net})) continue;
        const int q = (y + kDy[dir]) * width_ + x + kDx[dir];
        const int owner = node_[static_cast<std::size_t>(q)];
        const bool target = tree.count(q) > 0;
        if (!target && owner != kFree) continue;
        if (target && owner != kFree && owner != net) continue;
        // A point another net's wire passes: crossed at right angles, never a bend, an end or
        // a junction; the net's own wire is joined, never crossed.
        const int along = across_[2 * static_cast<std::size_t>(q) + (dir % 2)];
        const int athwart = across_[2 * static_cast<std::size_t>(q) + 1 - (dir % 2)];
        if (along != kFree) continue;
        if (target ? athwart != kFree && athwart != net : athwart == net) continue;
        int step = kStep + (soft_[static_cast<std::size_t>(e)] ? kAmongTexts : 0);
        if (came < 4 && dir != came) step += kBend;
        if (!target && athwart != kFree) step += kCrossing;
        const int t = q * 5 + dir;
        if (c + step < cost[static_cast<std::size_t>(t)]) {
          cost[static_cast<std::size_t>(t)] = c + step;
          back[static_cast<std::size_t>(t)] = s;
          queue.push({c + step, t});
        }
      }
    }
    if (reached < 0) return false;
    path.clear();
    for (int s = reached; s >= 0; s = back[static_cast<std::size_t>(s)]) path.push_back(s / 5);
    std::reverse(path.begin(), path.end());
    return true;
  }

  // The path's points and edges become the net's: its ends and bends as nodes, its straight
  // points as a wire passing.
  void Take(int net, const std::vector<int>& path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
      const int p = path[i];
      const bool end = i == 0 || i + 1 == path.size();
      const int before = i > 0 ? path[i - 1] : -1, after = i + 1 < path.size() ? path[i + 1] : -1;
      const bool straight = !end && (before % width_ == after % width_ || before / width_ == after / width_);
      const auto up = static_cast<std::size_t>(p);
      if (end || !straight || node_[up] != kFree) {
        node_[up] = net;
      } else {
        across_[2 * up + (before / width_ == after / width_ ? 0 : 1)] = net;
      }
      if (after >= 0) {
        const int x = p % width_, y = p / width_;
        const int dir = after == p + 1 ? 0 : after == p + width_ ? 1 : after == p - 1 ? 2 : 3;
        edge_[static_cast<std::size_t>(EdgeOf(x, y, dir))] = net;
      }
    }
    // A point of the net's own wire another run now ends on is a junction, a node.
    for (int p : {path.front(), path.back()}) {
      const auto up = static_cast<std::size_t>(p);
      across_[2 * up] = across_[2 * up + 1] = kFree;
      node_[up] = net;
    }
  }

  // The unit edges merged into runs between nodes: pins, ends, bends and junctions.
  void Runs(const std::vector<std::pair<int, int>>& edges, const std::set<int>& pins,
            std::vector<std::pair<CPoint, CPoint>>& runs) const {
    std::map<int, std::vector<int>> next;
    for (const auto& [a, b] : edges) {
      next[a].push_back(b);
      next[b].push_back(a);
    }
    auto isNode = [&](int p) {
      const std::vector<int>& n = next.at(p);
      if (pins.count(p) || n.size() != 2) return true;
      return (n[0] % width_ == n[1] % width_) == false && (n[0] / width_ == n[1] / width_) == false;
    };
    std::set<std::pair<int, int>> walked;
    for (const auto& [start, neighbours] : next) {
      if (!isNode(start)) continue;
      for (int first : neighbours) {
        if (walked.count({start, first})) continue;
        int previous = start, at = first;
        walked.insert({start, first});
        walked.insert({first, start});
        while (!isNode(at)) {
          const std::vector<int>& n = next.at(at);
          const int onward = n[0] == previous ? n[1] : n[0];
          walked.insert({at, onward});
          walked.insert({onward, at});
          previous = at;
          at = onward;
        }
        runs.emplace_back(PointOf(start), PointOf(at));
      }
    }
  }

  int left_, top_, width_, height_;
  // Per point: the net whose pin, end, bend or junction it is; per point and axis (2p
  // horizontal, 2p + 1 vertical): the net whose wire passes straight through.
  std::vector<int> node_, across_;
  // Per edge: the net whose wire takes it; whether a body blocks it, or texts lie on it.
  std::vector<int> edge_;
  std::vector<char> blocked_, soft_;
  // Edges out of a pin through its own body, by (edge, net).
  std::set<std::pair<int, int>> opened_;
};

// Releases the definition and the part the builder holds when a line fails.
struct Held {
  CPartTemplate* definition = nullptr;
  CPart* part = nullptr;
  ~Held() {
    if (part) part->Release();
    if (definition) definition->Release();
  }
};

class TemplateBuilder {
 public:
  TemplateBuilder(CollectingSink& sink, const std::vector<TemplatePartDefinition>& parts)
      : sink_(sink) {
    for (const TemplatePartDefinition& part : parts) parts_[platform::AsciiLower(part.name)] = &part;
  }

  // The circuit text of the template.
  std::string Build(const TemplateSource& source) {
    CCktDoc doc;
    CCktDoc* previous = Context().currentDocument;
    Context().currentDocument = &doc;
    try {
      std::string text = BuildInto(doc, source);
      Context().currentDocument = previous;
      return text;
    } catch (...) {
      Context().currentDocument = previous;
      throw;
    }
  }

 private:
  // The part of the device, made as the control makes it for a placement, at no place yet.
  CPart* MakePart(CCktDoc& doc, const std::string& device, const TemplateSource& source,
                  int line, Held& held) {
    if (const auto it = parts_.find(platform::AsciiLower(device)); it != parts_.end())
      return MakeDefinedPart(doc, *it->second, source, line, held);
    held.definition = new CPartTemplate(&doc);
    held.definition->Retain();
    if (!held.definition->RestoreFull(device)) {
      sink_.texts.clear();
      throw SourceError(source.file, line, "unknown device name " + device);
    }
    sink_.Check(source.file, line);
    held.part = CreatePartFromTemplate(doc, held.definition);
    sink_.Check(source.file, line);
    if (!held.part) throw SourceError(source.file, line, device + " makes no part");
    if (held.part->WantsMosBulkCheck()) held.part->CheckMosBulk(false);
    held.part->UpdateExtPinLocations();
    return held.part;
  }

  // The part of a part block, made as the control makes a part of a macro-model: the block's
  // symbol, entered in the document, and a macro-model of its subcircuit text whose pins are
  // on the symbol pins of their names.
  CPart* MakeDefinedPart(CCktDoc& doc, const TemplatePartDefinition& given,
                         const TemplateSource& source, int line, Held& held) {
    CParseTree tree;
    tree.ReadText(given.symbolText);
    std::unique_ptr<platform::ArchiveObject> built(tree.Root() ? tree.Root()->Build(&doc, false)
                                                               : nullptr);
    auto* symbol = dynamic_cast<CSymbol*>(built.get());
    if (!symbol || symbol->GetTitle().empty())
      throw SourceError(given.file, given.line, "the symbol of " + given.name + " is not a symbol block with a title");
    sink_.Check(given.file, given.line);
    auto drawing = std::make_unique<CSymbolTemplate>(symbol->GetTitle());
    for (const TGraphicObject* g : symbol->GetDrawList())
      drawing->AddGraphic(-1, static_cast<TGraphicObject*>(g->Clone()));
    auto* macro = new CMacroBehavior;
    macro->ResetDefaults();
    macro->text = given.subcktText;
    bool found = false;
    for (CBehPin* pin : macro->ReadSubcktPins(macro->text, &found)) delete pin;
    if (!found) {
      macro->Release();
      throw SourceError(given.file, given.line, "the subcircuit text of " + given.name + " has no .subckt line");
    }
    macro->RebuildPins();
    for (int i = 0; i < macro->GetModelPinCount(); ++i) {
      CBehPin* pin = macro->GetModelPin(i);
      const CPin* drawn = pin ? symbol->FindPin(pin->name) : nullptr;
      if (!drawn) {
        const std::string name = pin ? pin->name : std::string();
        macro->Release();
        throw SourceError(given.file, given.line, "the symbol of " + given.name + " draws no pin " + name);
      }
      pin->symbolPin = drawn->GetName();
    }
    macro->SyncPinNames();
    macro->ReadDependenciesFromText();
    sink_.Check(given.file, given.line);
    held.definition = new CPartTemplate(std::move(drawing), &doc);
    held.definition->Retain();
    held.definition->SetBehavior(macro);
    held.definition->deviceName = given.name;
    held.definition->refRoot = given.refRoot;
    held.definition->modelName = macro->GetName();
    CSymbol entered(*held.definition->GetSymbol());
    std::string name = symbol->GetTitle();
    doc.AddSymbol(entered, name);
    held.definition->symbolName = name;
    held.definition->GetSymbol()->SetName(name);
    held.part = CreatePartFromTemplate(doc, held.definition);
    sink_.Check(source.file, line);
    if (!held.part) throw SourceError(source.file, line, given.name + " makes no part");
    held.part->UpdateExtPinLocations();
    return held.part;
  }

  // The part placed with its pin at the point, named, its pins given vertices.
  void Place(CCktDoc& doc, CPart& part, const CExtPin& pin, CPoint at, const std::string& ref) {
    part.position = CPoint{at.x - pin.GetLocation().x, at.y - pin.GetLocation().y};
    part.SetRefName(ref);
    part.SetUniqueName(ref);
    if (auto* instance = dynamic_cast<CPartPackage*>(doc.m_pRecentPackage))
      instance->AddPart(part, part.m_slot, false);
    doc.AddPart(&part, true);
    doc.m_partNameMap[platform::AsciiLower(ref)] = &part;
  }

  std::string BuildInto(CCktDoc& doc, const TemplateSource& source) {
    doc.m_circuitTitle = source.name;
    std::map<std::string, std::vector<NetPin>> nets;
    std::vector<std::string> netOrder;
    // The pins on ground, each with the place of its ground.
    std::vector<std::pair<NetPin, CPoint>> grounded;
    // Every part placed, the grounds too: the router's obstacles.
    std::vector<CPart*> placed;
    int autoPlaced = 0;
    for (const TemplatePartLine& line : source.parts) {
      Held held;
      CPart* part = MakePart(doc, line.device, source, line.line, held);
      CBehavior* behavior = part->GetBehavior();
      if (!behavior) throw SourceError(source.file, line.line, line.device + " has no model");
      for (const auto& [name, value] : line.values)
        SetValue(*behavior, name, value, line.device, source, line.line);
      sink_.Check(source.file, line.line);
      const std::vector<std::string> symbolPins = ModelPinSymbolPins(*part);
      if (symbolPins.size() != line.nets.size())
        throw SourceError(source.file, line.line,
                          std::to_string(line.nets.size()) + " nets for the " +
                              std::to_string(symbolPins.size()) + " pins of " + line.device);
      std::vector<CExtPin*> pins;
      for (const std::string& name : symbolPins) {
        CExtPin* pin = part->FindExtPin(name);
        if (!pin)
          throw SourceError(source.file, line.line, line.device + " draws no pin " + name);
        pins.push_back(pin);
      }
      if (pins.empty()) throw SourceError(source.file, line.line, line.device + " has no pins");
      CPoint at;
      if (line.placed) {
        at = CPoint{line.x * kGridStep, line.y * kGridStep};
      } else {
        // Cells of five grid steps: no part's pins or grounds reach into the next cell.
        at = CPoint{(2 + 5 * (autoPlaced % 6)) * kGridStep, (2 + 5 * (autoPlaced / 6)) * kGridStep};
        ++autoPlaced;
      }
      Place(doc, *part, *pins[0], at, line.ref);
      placed.push_back(part);
      // A part block's macro-model becomes one of the circuit's models, shared by its parts,
      // so that the circuit carries its text.
      if (parts_.count(platform::AsciiLower(line.device))) {
        doc.ResolveModelConflicts(part);
        sink_.Check(source.file, line.line);
        behavior = part->GetBehavior();
      }
      for (std::size_t k = 0; k < pins.size(); ++k) {
        const std::string& net = line.nets[k];
        const CPoint where{part->position.x + pins[k]->GetLocation().x,
                           part->position.y + pins[k]->GetLocation().y};
        NetPin pin{where, pins[k]->GetVertex()};
        if (!pin.vertex) throw SourceError(source.file, line.line, "a pin of " + line.ref + " has no vertex");
        if (net == "0") {
          grounded.emplace_back(pin, GroundPlace(pins, *pins[k], where));
          continue;
        }
        if (!nets.count(net)) netOrder.push_back(net);
        nets[net].push_back(pin);
        // The net's name is the user's, as a wire named by hand.
        if (const CBehPin* modelPin = behavior->GetModelPin(static_cast<int>(k)))
          if (CIntPin* inner = part->FindIntPinByModelPin(modelPin->name)) {
            inner->nodeName = net;
            inner->explicitName = 1;
          }
      }
    }
    ShiftOntoPage(placed, nets, grounded);
    // Each pin on ground gets a ground of its own, its own net to the router.
    std::vector<std::vector<NetPin>> wired;
    std::vector<CRect> bodies;
    for (const CPart* part : placed) bodies.push_back(part->GetSymbolBounds());
    std::set<std::pair<long long, long long>> taken;
    for (const auto& [net, pins] : nets)
      for (const NetPin& pin : pins) taken.insert({pin.at.x, pin.at.y});
    for (const auto& entry : grounded) taken.insert({entry.first.at.x, entry.first.at.y});
    for (const auto& [pin, preferred] : grounded) {
      const CPoint at = ClearGroundPlace(bodies, taken, pin.at, preferred);
      taken.insert({at.x, at.y});
      Held held;
      CPart* ground = MakePart(doc, "Ground", source, source.line, held);
      CExtPin* g = ground->GetExtPins() ? ground->GetExtPin(0) : nullptr;
      if (!g) throw SourceError(source.file, source.line, "the ground has no pin");
      Place(doc, *ground, *g, at, "gnd");
      placed.push_back(ground);
      wired.push_back({pin, NetPin{at, g->GetVertex()}});
    }
    for (const std::string& net : netOrder) wired.push_back(nets[net]);
    WireNets(doc, placed, wired);
    doc.GenWireList(0, 1, 0);
    sink_.Check(source.file, source.line);
    std::string text = doc.WriteCircuitText();
    sink_.Check(source.file, source.line);
    return text;
  }

  // The parts moved by whole grid steps so that the drawing, with the grounds still to come
  // beside or below their pins, starts a grid step in from the page's corner: the view shows
  // nothing left of or above it.
  static void ShiftOntoPage(const std::vector<CPart*>& placed,
                            std::map<std::string, std::vector<NetPin>>& nets,
                            std::vector<std::pair<NetPin, CPoint>>& grounded) {
    long long left = std::numeric_limits<long long>::max(), top = left;
    for (const CPart* part : placed)
      for (const CRect& r : {part->GetSymbolBounds(), part->GetDrawBounds()}) {
        left = std::min<long long>(left, r.left);
        top = std::min<long long>(top, r.top);
      }
    for (const auto& [pin, at] : grounded) {
      left = std::min<long long>(left, std::min<long long>(pin.at.x, at.x) - 2 * kGridStep);
      top = std::min<long long>(top, pin.at.y - kGridStep);
    }
    auto steps = [](long long from) {
      return from >= kGridStep ? 0 : static_cast<std::int32_t>((kGridStep - from + kGridStep - 1) / kGridStep) * kGridStep;
    };
    if (placed.empty()) return;
    const std::int32_t dx = steps(left), dy = steps(top);
    if (dx == 0 && dy == 0) return;
    std::set<CVertex*> moved;
    for (CPart* part : placed) {
      part->position.x += dx;
      part->position.y += dy;
      if (const CExtPins* pins = part->GetExtPins())
        for (int list = 0; list < 2; ++list)
          for (CElementInList* e : pins->List(list).Slots())
            if (auto* pin = dynamic_cast<CExtPin*>(e); pin && pin->GetVertex() && moved.insert(pin->GetVertex()).second)
              pin->GetVertex()->Offset(dx, dy);
    }
    for (auto& [net, pins] : nets)
      for (NetPin& pin : pins) pin.at = CPoint{pin.at.x + dx, pin.at.y + dy};
    for (auto& [pin, at] : grounded) {
      pin.at = CPoint{pin.at.x + dx, pin.at.y + dy};
      at = CPoint{at.x + dx, at.y + dy};
    }
  }

  // The nets wired by the router, the shorter first; a net it finds no way for goes first in
  // the next try, and one that never finds a way is joined pin to pin as before.
  static void WireNets(CCktDoc& doc, const std::vector<CPart*>& placed,
                       const std::vector<std::vector<NetPin>>& nets) {
    struct Body {
      CRect symbol, withTexts;
    };
    std::vector<Body> bodies;
    std::map<const CVertex*, CRect> bodyOfPin;
    CRect area{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
               std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};
    for (const CPart* part : placed) {
      const Body body{part->GetSymbolBounds(), part->GetDrawBounds()};
      bodies.push_back(body);
      area.left = std::min({area.left, body.symbol.left, body.withTexts.left});
      area.top = std::min({area.top, body.symbol.top, body.withTexts.top});
      area.right = std::max({area.right, body.symbol.right, body.withTexts.right});
      area.bottom = std::max({area.bottom, body.symbol.bottom, body.withTexts.bottom});
      if (const CExtPins* pins = part->GetExtPins())
        for (int list = 0; list < 2; ++list)
          for (const CElementInList* e : pins->List(list).Slots())
            if (const auto* pin = dynamic_cast<const CExtPin*>(e); pin && pin->GetVertex())
              bodyOfPin[pin->GetVertex()] = body.symbol;
    }
    std::vector<std::size_t> order(nets.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto span = [&nets](std::size_t n) {
      long long l = 0, r = 0, t = 0, b = 0;
      for (std::size_t k = 0; k < nets[n].size(); ++k) {
        const CPoint p = nets[n][k].at;
        l = k ? std::min<long long>(l, p.x) : p.x;
        r = k ? std::max<long long>(r, p.x) : p.x;
        t = k ? std::min<long long>(t, p.y) : p.y;
        b = k ? std::max<long long>(b, p.y) : p.y;
      }
      return (r - l) + (b - t);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return span(a) < span(b); });
    std::vector<std::vector<std::pair<CPoint, CPoint>>> runs;
    std::set<std::size_t> unrouted;
    // A circuit too close for wires clear of the large bodies' frames gets them along the
    // frames.
    for (int attempt = 0; attempt < 16; ++attempt) {
      WireRouter router(area);
      for (const Body& body : bodies) router.AddBody(body.symbol, body.withTexts, attempt < 8);
      for (std::size_t n = 0; n < nets.size(); ++n)
        for (const NetPin& pin : nets[n])
          router.AddPin(pin.at, static_cast<int>(n),
                        bodyOfPin.count(pin.vertex) ? bodyOfPin.at(pin.vertex) : CRect{});
      runs.assign(nets.size(), {});
      unrouted.clear();
      std::size_t failed = nets.size();
      for (std::size_t n : order) {
        std::vector<CPoint> points;
        bool onGrid = nets[n].size() > 1;
        for (const NetPin& pin : nets[n]) {
          points.push_back(pin.at);
          onGrid = onGrid && WireRouter::OnGrid(pin.at);
        }
        if (!onGrid || !router.Route(static_cast<int>(n), points, runs[n])) {
          unrouted.insert(n);
          if (failed == nets.size()) failed = n;
        }
      }
      if (failed == nets.size() || nets[failed].size() < 2) break;
      const auto at = std::find(order.begin(), order.end(), failed);
      if (at == order.begin()) {
        if (attempt >= 8) break;
        attempt = 7;
        continue;
      }
      std::rotate(order.begin(), at, at + 1);
    }
    for (std::size_t n = 0; n < nets.size(); ++n) {
      if (unrouted.count(n)) {
        JoinNet(doc, nets[n]);
        continue;
      }
      std::map<std::pair<std::int32_t, std::int32_t>, CVertex*> vertices;
      for (const NetPin& pin : nets[n]) {
        CVertex*& at = vertices[{pin.at.x, pin.at.y}];
        // Two pins on one point (a resistor drawn from an op-amp's output) are joined there.
        if (at && at != pin.vertex) {
          CSegment* segment = nullptr;
          doc.CreateSegment(segment, at, pin.vertex, false, -1);
        }
        if (!at) at = pin.vertex;
      }
      auto vertexAt = [&](CPoint p) {
        CVertex*& v = vertices[{p.x, p.y}];
        if (!v) doc.CreateVertex(p.x, p.y, v, false, -1);
        return v;
      };
      for (const auto& [a, b] : runs[n]) {
        CSegment* segment = nullptr;
        doc.CreateSegment(segment, vertexAt(a), vertexAt(b), false, -1);
      }
    }
  }

  CollectingSink& sink_;
  std::map<std::string, const TemplatePartDefinition*> parts_;
};

void ReadSources(const fs::path& sourceDir, std::vector<TemplateSource>& templates,
                 std::vector<TemplatePartDefinition>& parts) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(sourceDir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  if (ec) throw SourceError(sourceDir.filename().string(), 0, "cannot be read: " + ec.message());
  std::sort(files.begin(), files.end());
  std::map<std::string, std::set<std::string>> namesByFolder;
  std::set<std::string> partNames;
  for (const fs::path& file : files)
    ReadSourceFile(file, templates, namesByFolder, parts, partNames);
}

}  // namespace

std::vector<TemplateSource> ReadTemplateSources(const fs::path& sourceDir) {
  std::vector<TemplateSource> templates;
  std::vector<TemplatePartDefinition> parts;
  ReadSources(sourceDir, templates, parts);
  return templates;
}

std::vector<TemplatePartDefinition> ReadTemplatePartDefinitions(const fs::path& sourceDir) {
  std::vector<TemplateSource> templates;
  std::vector<TemplatePartDefinition> parts;
  ReadSources(sourceDir, templates, parts);
  return parts;
}

TemplateBuildResult BuildWizardTemplates(const fs::path& sourceDir, const fs::path& starterDatabase,
                                         const fs::path& outputDir) {
  TemplateBuildResult result;
  std::error_code ec;
  const fs::path work = outputDir.parent_path() / (outputDir.filename().string() + ".work");
  fs::remove_all(work, ec);
  CollectingSink sink;
  platform::MessageSink* previousSink = platform::SetMessageSink(&sink);
  TemplateRestoreContext restoresBefore = TemplateRestores();
  bool databaseSet = false;
  std::vector<std::pair<fs::path, std::string>> files;
  // A digital part's model is made by the constructors the control's start-up registers.
  RegisterLogicModels();
  RegisterPldModel();
  RegisterSubcircuitClasses();
  try {
    std::vector<TemplateSource> templates;
    std::vector<TemplatePartDefinition> parts;
    ReadSources(sourceDir, templates, parts);
    // The starter database is read from a copy: nothing of the build's own file changes.
    fs::create_directories(work);
    const fs::path copy = work / "Parts_starter.mdb";
    fs::copy_file(starterDatabase, copy, fs::copy_options::overwrite_existing, ec);
    if (ec)
      throw SourceError(starterDatabase.filename().string(), 0, "cannot be read: " + ec.message());
    CPartsDatabase::SetCurrent(std::make_unique<CPartsDatabase>(
        platform::Settings((work / "app.ini").string()),
        platform::Settings((work / "system.ini").string()), work.string()));
    databaseSet = true;
    if (!CPartsDatabase::Current().SetDatabase(copy.string()))
      throw SourceError(starterDatabase.filename().string(), 0, "cannot be opened");
    sink.Check(starterDatabase.filename().string(), 0);
    TemplateRestores().restoreBehaviorDB = RestoreBehaviorByID;
    TemplateRestores().restorePackage = [](const std::string& name) -> CElementInList* {
      auto* package = new CPackage;
      if (package->RestoreByName(name)) return package;
      delete package;
      return nullptr;
    };
    TemplateBuilder builder(sink, parts);
    for (const TemplateSource& source : templates)
      files.emplace_back(outputDir / source.folder / (source.name + ".scm"), builder.Build(source));
    CPartsDatabase::Current().CloseDatabase();
    CPartsDatabase::SetCurrent(nullptr);
    databaseSet = false;
    // Everything built: the files are written, and a folder's files no source names any more go.
    std::set<fs::path> folders;
    for (const auto& [path, text] : files) {
      fs::create_directories(path.parent_path(), ec);
      folders.insert(path.parent_path());
      std::string error;
      if (!platform::AtomicWriteFile(path.string(), text, &error))
        throw SourceError(path.filename().string(), 0, "cannot be written: " + error);
      result.written.push_back(path);
    }
    for (const fs::path& folder : folders)
      for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".scm" &&
            std::find(result.written.begin(), result.written.end(), entry.path()) ==
                result.written.end())
          fs::remove(entry.path(), ec);
    result.ok = true;
  } catch (const std::exception& e) {
    result.error = e.what();
    result.written.clear();
  }
  if (databaseSet) {
    CPartsDatabase::Current().CloseDatabase();
    CPartsDatabase::SetCurrent(nullptr);
  }
  TemplateRestores() = restoresBefore;
  platform::SetMessageSink(previousSink);
  fs::remove_all(work, ec);
  return result;
}

}  // namespace skemora::wizards
