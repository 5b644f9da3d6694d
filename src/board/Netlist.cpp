/*
 * Reads a netlist written in one of three text forms and can write one out as plain text. The
 * first line that is not blank decides the form; the reader for that form then passes parts, nets
 * and pins to a shared builder, which converts the names, finds repeats and holds the result.
 * Malformed input ends the whole read with an exception that carries the path and the line, so a
 * partial netlist is not returned. The builder puts each pin in the net begun last, so a net has
 * to be begun before its pins are added.
 */
#include "board/Netlist.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "base/Cp1250.h"
#include "base/InputFile.h"

namespace morvik {
namespace {

// Lists nest a few levels in any real export; far deeper input is not a netlist.
constexpr int kMaxNesting = 100;
// How much of an unexpected text a message quotes.
constexpr size_t kQuotedBytes = 40;

// Compares fixed characters, so the answer does not depend on the locale and a negative char is
// fine as input.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Returns a view into the same bytes, valid only as long as the text it was cut from.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The length of the UTF-8 sequence starting at s[i], or 0 when none is there.
size_t utf8Sequence(std::string_view s, size_t i, char32_t& ch) {
  // Plain char may be signed, and bytes from 0x80 up would then fail the range checks below.
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  if (b < 0x80) {
    ch = b;
    return 1;
  }
  // 0xC0 and 0xC1 are left out because they could only begin an overlong form of an ASCII
  // character.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    ch = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    ch = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    ch = b & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: C3 A9 starts as 0x03 and becomes 0x03 << 6 | 0x29 = 0xE9.
    ch = (ch << 6) | (c & 0x3F);
  }
  // Refuses a character written with more bytes than it needs: E0 80 AF decodes to 0x2F, below the
  // 0x800 that three bytes start from. Surrogates and values past 0x10FFFF are refused as well.
  const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
  if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
  return n;
}

// One bad sequence makes the answer false for the whole text; an empty text counts as UTF-8.
bool isUtf8(std::string_view s) {
  char32_t ch = 0;
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8Sequence(s, i, ch);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// What the file's names are turned into: code page 1250 from UTF-8, or the bytes
// as they are when the file is not UTF-8 (an older tool writing the code page).
class Names {
 public:
  explicit Names(bool utf8) : utf8_(utf8) {}
  std::string operator()(std::string_view s) const {
    if (!utf8_) return std::string(s);
    std::string out;
    char32_t ch = 0;
    for (size_t i = 0; i < s.size();) {
      // The length is not 0 here, because the whole text passed isUtf8 and names are cut from it
      // at ASCII characters. A 0 would keep the loop from ever ending.
      const size_t n = utf8Sequence(s, i, ch);
      // The cast keeps 16 bits, so without the test 0x1F600 would be looked up as 0xF600.
      out += ch > 0xFFFF ? '?' : unicodeToCp1250(static_cast<char16_t>(ch));
      i += n;
    }
    return out;
  }

 private:
  bool utf8_;
};

// Every reporting method ends in a throw, which is why the readers carry on after such a call
// without a return. The path is held by reference and has to outlive the object.
class Refusal {
 public:
  explicit Refusal(const std::string& path) : path_(path) {}
  [[noreturn]] void at(int line, Message what) const {
    throw NetlistRefused(msg("netlist.refused", path_, std::to_string(line), std::move(what)));
  }
  // `expected` was wanted where the file ends, or where `found` stands.
  [[noreturn]] void atEnd(int line, Message expected) const {
    at(line, msg("netlist.endInstead", std::move(expected)));
  }
  [[noreturn]] void expected(int line, Message expected, std::string_view found) const {
    std::string shown = cp1250ToUtf8(found.substr(0, kQuotedBytes));
    if (found.size() > kQuotedBytes) shown += "…";
    at(line, msg("netlist.foundInstead", std::move(expected), shown));
  }

 private:
  const std::string& path_;
};

// Gathers parts and nets as a reader meets them, refusing a net or a pin named twice.
class NetlistBuilder {
 public:
  NetlistBuilder(const Refusal& refuse, const Names& names) : refuse_(refuse), names_(names) {}

  void addPart(std::string_view designator, std::string_view value, int32_t declaredPins) {
    // The spelling met first is the one kept, while the lower-case key makes a later "r1" the same
    // part as "R1".
    const std::string name = names_(designator);
    // A part of several units may be named once per unit: the first stands.
    if (!parts_.emplace(key(name)).second) return;
    netlist_.parts.push_back({name, names_(value), declaredPins});
  }
  void beginNet(int line, std::string_view name) {
    std::string n = names_(name);
    // Net names are compared as converted but with their case, unlike designators: "GND" and "gnd"
    // are two nets.
    if (!nets_.emplace(n).second) refuse_.at(line, msg("netlist.netTwice", cp1250ToUtf8(n)));
    netlist_.nets.push_back({std::move(n), {}});
  }
  void addPin(int line, std::string_view part, std::string_view pin) {
    NetlistPin p{names_(part), names_(pin)};
    // The key for pin 2 of R1 is "r1", a line break and "2"; the pin's own case counts. A repeat
    // is refused even within one net, and since try_emplace leaves the earlier entry alone, its
    // index names the net for the message. The index needs a net to have been begun.
    const auto [at, fresh] = pinNet_.try_emplace(key(p.part) + '\n' + p.pin, netlist_.nets.size() - 1);
    if (!fresh)
      refuse_.at(line, msg("netlist.pinTwice", cp1250ToUtf8(p.part), cp1250ToUtf8(p.pin),
                           cp1250ToUtf8(netlist_.nets[at->second].name)));
    // The second set keeps a part with several pins from being listed more than once.
    if (!parts_.count(key(p.part)) && pinOnly_.emplace(key(p.part)).second) pinOnlyParts_.push_back(p.part);
    // The move comes last because the key and the part list above still read p.
    netlist_.nets.back().pins.push_back(std::move(p));
  }
  // Looks up each pin-only part again, since the block that names it may have come after its pins.
  // The netlist is moved out, so this is the builder's last call.
  Netlist take() {
    // Parts known only by their pins come after the named ones, in the order met.
    for (const std::string& part : pinOnlyParts_)
      if (!parts_.count(key(part))) netlist_.parts.push_back({part, "", 0});
    return std::move(netlist_);
  }

 private:
  static std::string key(const std::string& designator) { return cp1250LowerText(designator); }

  const Refusal& refuse_;
  const Names& names_;
  Netlist netlist_;
  std::set<std::string> parts_;  // designators in lower case
  std::set<std::string> nets_;
  std::set<std::string> pinOnly_;
  std::vector<std::string> pinOnlyParts_;
  std::map<std::string, size_t> pinNet_;  // "part\npin" to its net
};

// --- Lines, for the two line-based forms ----------------------------------------

class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // The next line without its line end; false at the end of the text.
  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    // A last line without a line end gives npos, which min turns into the text's size. The
    // position then becomes size + 1, and the next call takes that as the end.
    const size_t end = std::min(text_.find('\n', pos_), text_.size());
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    ++number_;
    return true;
  }
  // Counts from 1 and stays at the last line once the text has ended, so a message about a missing
  // end names that line.
  int number() const { return number_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int number_ = 0;
};

// "R1-2" or "R1.2": the part and the pin around the last separator.
std::optional<std::pair<std::string_view, std::string_view>> splitPin(std::string_view token, char separator) {
  // Splitting at the last separator lets a designator contain one: "IC-1-14" is part "IC-1", pin
  // "14". "R1-" and "-2" give nothing.
  const size_t at = token.rfind(separator);
  if (at == std::string_view::npos || at == 0 || at + 1 == token.size()) return std::nullopt;
  return std::pair{token.substr(0, at), token.substr(at + 1)};
}

// Reads blocks that open with "[" for a part or "(" for a net, each bracket alone on its line. The
// opening line is remembered so that a block left open can be reported by where it began.
void readTango(std::string_view text, NetlistBuilder& out, const Refusal& refuse) {
  Lines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    const std::string_view t = trimmed(line);
    if (t.empty()) continue;
    const int opened = lines.number();
    if (t == "[") {
      std::vector<std::string_view> fields;
      for (;;) {
        if (!lines.next(line)) refuse.atEnd(lines.number(), msg("netlist.partClosing", std::to_string(opened)));
        const std::string_view f = trimmed(line);
        if (f == "]") break;
        // The first field is the designator, so it may not be blank or a bracket. Later blank
        // lines are kept as empty fields, because the value is found by its position.
        if (f == "[" || (fields.empty() && (f.empty() || f == "(" || f == ")")))
          refuse.expected(lines.number(), fields.empty() ? msg("netlist.partId") : Message::value("\"]\""), line);
        fields.push_back(f);
      }
      if (fields.empty()) refuse.expected(lines.number(), msg("netlist.partId"), "]");
      // The value is the third field: after "R1", "AXIAL", "10k" it is "10k". A shorter block
      // gives an empty value.
      out.addPart(fields[0], fields.size() > 2 ? fields[2] : std::string_view(), 0);
    } else if (t == "(") {
      if (!lines.next(line)) refuse.atEnd(lines.number(), msg("netlist.netName"));
      const std::string_view name = trimmed(line);
      // A bracket here means that the name's line was left out.
      if (name.empty() || name == ")" || name == "(" || name == "[" || name == "]")
        refuse.expected(lines.number(), msg("netlist.netName"), name);
      out.beginNet(lines.number(), name);
      for (;;) {
        if (!lines.next(line)) refuse.atEnd(lines.number(), msg("netlist.netClosing", std::to_string(opened)));
        const std::string_view p = trimmed(line);
        if (p == ")") break;
        if (p.empty()) continue;
        const auto pin = splitPin(p, '-');
        // A blank within the part is refused, so "R1 -2" is not taken as a pin.
        if (!pin || pin->first.find_first_of(" \t") != std::string_view::npos)
          refuse.expected(lines.number(), msg("netlist.tangoPin"), p);
        out.addPin(lines.number(), pin->first, pin->second);
      }
    } else {
      refuse.expected(lines.number(), msg("netlist.tangoBlock"), t);
    }
  }
}

// Takes one net per line, as in "GND: R1.2 U1.7", and passes over blank lines and those starting
// with "#". A net without pins is accepted.
void readPlainText(std::string_view text, NetlistBuilder& out, const Refusal& refuse) {
  Lines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    const std::string_view t = trimmed(line);
    if (t.empty() || t.front() == '#') continue;
    const size_t colon = t.find(':');
    // A line without a colon gets an empty name, so the one check below refuses it together with a
    // line that starts with the colon. Past that check, colon is a real position.
    const std::string_view name = colon == std::string_view::npos ? std::string_view() : trimmed(t.substr(0, colon));
    if (name.empty()) refuse.expected(lines.number(), msg("netlist.plainLine"), t);
    out.beginNet(lines.number(), name);
    std::string_view rest = t.substr(colon + 1);
    for (;;) {
      while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
      if (rest.empty()) break;
      size_t end = 0;
      while (end < rest.size() && !isBlank(rest[end])) ++end;
      const std::string_view token = rest.substr(0, end);
      rest.remove_prefix(end);
      // The last dot separates, so "U1.A.3" is pin "3" of "U1.A".
      const auto pin = splitPin(token, '.');
      if (!pin) refuse.expected(lines.number(), msg("netlist.plainPin"), token);
      out.addPin(lines.number(), pin->first, pin->second);
    }
  }
}

// --- KiCad's S-expressions --------------------------------------------------------

struct Token {
  enum Kind { Open, Close, Atom, End } kind = End;
  std::string text;  // an atom's text, a quoted one without its quotes and escapes
  int line = 1;
  std::string_view source;  // as it stands in the file, for messages
};

// Cuts the text into brackets and atoms on demand and offers ways to read a list whose "(" has
// already been taken. Whichever way is used has to consume the matching ")" exactly once, or the
// lists around it would end in the wrong place.
class Sexpr {
 public:
  Sexpr(std::string_view text, const Refusal& refuse) : text_(text), refuse_(refuse) {}

  Token next() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
    Token t;
    // Set before the token is read, so a quoted text running over several lines is reported where
    // it starts.
    t.line = line_;
    // The token is still of its default kind, End, and further calls give the same again.
    if (pos_ >= text_.size()) return t;
    const size_t start = pos_;
    const char c = text_[pos_];
    if (c == '(' || c == ')') {
      ++pos_;
      t.kind = c == '(' ? Token::Open : Token::Close;
      depth_ += c == '(' ? 1 : -1;
      // One hundred open lists pass; the next "(" is refused.
      if (depth_ > kMaxNesting) refuse_.at(line_, msg("netlist.tooDeep"));
    } else if (c == '"') {
      t.kind = Token::Atom;
      ++pos_;
      for (;;) {
        if (pos_ >= text_.size()) refuse_.at(t.line, msg("netlist.unendedQuote"));
        const char d = text_[pos_++];
        if (d == '"') break;
        if (d == '\n') ++line_;
        // A backslash keeps the next character from ending the text, so \" adds a quote. \n and \t
        // become a line break and a tab; any other character stands for itself.
        if (d == '\\' && pos_ < text_.size()) {
          const char e = text_[pos_++];
          if (e == '\n') ++line_;
          t.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
          t.text += d;
        }
      }
    } else {
      t.kind = Token::Atom;
      while (pos_ < text_.size() && !isBlank(text_[pos_]) && text_[pos_] != '(' && text_[pos_] != ')' &&
             text_[pos_] != '"')
        ++pos_;
      t.text = std::string(text_.substr(start, pos_ - start));
    }
    t.source = text_.substr(start, std::max<size_t>(pos_ - start, 1));
    return t;
  }

  Token expect(Token::Kind kind, const char* what) {
    Token t = next();
    if (t.kind == Token::End) refuse_.atEnd(t.line, Message::value(what));
    if (t.kind != kind) refuse_.expected(t.line, Message::value(what), t.source);
    return t;
  }

  // Past the rest of a list whose "(" has been read.
  void skipRest() {
    // Starts at 1 for the "(" already read, and counts instead of recursing.
    for (int open = 1; open > 0;) {
      const Token t = next();
      if (t.kind == Token::End) refuse_.atEnd(t.line, Message::value("\")\""));
      if (t.kind == Token::Open) ++open;
      if (t.kind == Token::Close) --open;
    }
  }

  // The lists of the list being read, by their first atom, until its ")": `each` is
  // called after a list's head and must read the list to its end.
  template <class Each>
  void lists(Each&& each) {
    for (;;) {
      const Token t = next();
      if (t.kind == Token::Close) return;
      if (t.kind == Token::End) refuse_.atEnd(t.line, Message::value("\")\""));
      // Loose atoms between the lists are passed over: in (comp x (ref R1)) only the ref list is
      // handed on.
      if (t.kind == Token::Atom) continue;
      const Token head = next();
      if (head.kind == Token::Close) continue;
      if (head.kind == Token::End) refuse_.atEnd(head.line, Message::value("\")\""));
      if (head.kind != Token::Atom) refuse_.expected(head.line, msg("netlist.name"), head.source);
      each(head);
    }
  }

  // "(name VALUE)" after its head: the value, up to the list's end.
  std::string value(const Token& head) {
    const Token v = next();
    // An empty list such as (value) has its ")" consumed already; calling skipRest here would
    // swallow the end of the list around it.
    if (v.kind == Token::Close) return {};
    if (v.kind == Token::End) refuse_.atEnd(v.line, Message::value("\")\""));
    if (v.kind != Token::Atom) refuse_.expected(v.line, msg("netlist.valueOf", head.text), v.source);
    // Whatever follows the value in its list is ignored.
    skipRest();
    return v.text;
  }

  const Refusal& refuse() const { return refuse_; }

 private:
  std::string_view text_;
  const Refusal& refuse_;
  size_t pos_ = 0;
  int line_ = 1;
  int depth_ = 0;
};

// Walks the sections with nested handlers, each of which reads its own list to the end through
// lists, value or skipRest. Components, pin counts and nets are only collected on the way and go
// to the builder once the whole text has been read.
void readKicad(std::string_view text, NetlistBuilder& out, const Refusal& refuse) {
  Sexpr in(text, refuse);
  in.expect(Token::Open, "\"(export\"");
  const Token head = in.next();
  if (head.kind == Token::End) refuse.atEnd(head.line, Message::value("\"(export\""));
  if (head.kind != Token::Atom || head.text != "export")
    refuse.expected(head.line, Message::value("\"(export\""), head.source);

  struct Comp {
    std::string ref, value, lib, part;
  };
  std::vector<Comp> comps;
  struct KicadNet {
    std::string name;
    int line = 0;
    std::vector<std::pair<NetlistPin, int>> nodes;  // with their lines
  };
  std::vector<KicadNet> nets;
  // Keyed by library and part together, since two libraries may use the same part name.
  std::map<std::pair<std::string, std::string>, int32_t> libpartPins;
  bool sawNets = false;
  in.lists([&](const Token& section) {
    if (section.text == "components") {
      in.lists([&](const Token& item) {
        if (item.text != "comp") return in.skipRest();
        Comp c;
        in.lists([&](const Token& field) {
          if (field.text == "ref") {
            c.ref = in.value(field);
          } else if (field.text == "value") {
            c.value = in.value(field);
          } else if (field.text == "libsource") {
            in.lists([&](const Token& source) {
              if (source.text == "lib")
                c.lib = in.value(source);
              else if (source.text == "part")
                c.part = in.value(source);
              else
                in.skipRest();
            });
          } else {
            in.skipRest();
          }
        });
        // A missing ref and an empty one look the same here, and both are refused.
        if (c.ref.empty()) refuse.at(item.line, msg("netlist.compWithoutRef"));
        comps.push_back(std::move(c));
      });
    } else if (section.text == "libparts") {
      in.lists([&](const Token& item) {
        if (item.text != "libpart") return in.skipRest();
        std::string lib, part;
        int32_t pins = 0;
        in.lists([&](const Token& field) {
          if (field.text == "lib")
            lib = in.value(field);
          else if (field.text == "part")
            part = in.value(field);
          else if (field.text == "pins")
            in.lists([&](const Token& pin) {
              if (pin.text == "pin") ++pins;
              in.skipRest();
            });
          else
            in.skipRest();
        });
        // emplace keeps the first count when a library part is listed twice.
        libpartPins.emplace(std::pair{lib, part}, pins);
      });
    } else if (section.text == "nets") {
      // Set by the section itself, so a nets section with nothing in it is accepted while a file
      // without one is refused.
      sawNets = true;
      in.lists([&](const Token& item) {
        if (item.text != "net") return in.skipRest();
        std::string name;
        std::vector<std::pair<NetlistPin, int>> nodes;
        in.lists([&](const Token& field) {
          if (field.text == "name") {
            name = in.value(field);
          } else if (field.text == "node") {
            NetlistPin p;
            in.lists([&](const Token& node) {
              if (node.text == "ref")
                p.part = in.value(node);
              else if (node.text == "pin")
                p.pin = in.value(node);
              else
                in.skipRest();
            });
            if (p.part.empty() || p.pin.empty()) refuse.at(field.line, msg("netlist.nodeIncomplete"));
            // The line is stored with the pin because repeats are only found after the whole file
            // is read, when the tokenizer stands at its end.
            nodes.emplace_back(std::move(p), field.line);
          } else {
            in.skipRest();
          }
        });
        if (name.empty()) refuse.at(item.line, msg("netlist.netWithoutName"));
        nets.push_back({std::move(name), item.line, std::move(nodes)});
      });
    } else {
      in.skipRest();
    }
  });
  // Only blanks may follow the list that opened the file.
  const Token end = in.next();
  if (end.kind != Token::End) refuse.expected(end.line, msg("netlist.endOfFile"), end.source);
  if (!sawNets) refuse.at(end.line, msg("netlist.noNets"));
  // The parts first, whichever order the sections come in: a part keeps its value
  // and its symbol's pins even when a net names it earlier.
  for (const Comp& c : comps) {
    // A component whose library part is not listed gets 0 declared pins.
    const auto pins = libpartPins.find({c.lib, c.part});
    out.addPart(c.ref, c.value, pins == libpartPins.end() ? 0 : pins->second);
  }
  for (const KicadNet& n : nets) {
    out.beginNet(n.line, n.name);
    for (const auto& [pin, line] : n.nodes) out.addPin(line, pin.part, pin.pin);
  }
}

enum class Form { Kicad, Tango, PlainText };

// Looks only at the first line that is not blank: a bracket alone on it means Tango, a "(" with
// more after it, as in "(export (version D)", means Kicad, and anything else is plain text. An
// empty text is plain text too and yields an empty netlist.
Form formOf(std::string_view text) {
  Lines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    const std::string_view t = trimmed(line);
    if (t.empty()) continue;
    if (t == "[" || t == "(") return Form::Tango;
    return t.front() == '(' ? Form::Kicad : Form::PlainText;
  }
  return Form::PlainText;
}

}  // namespace

Netlist parseNetlist(std::string_view bytes, const std::string& pathForMessages) {
  // A byte order mark left in place would hide an opening bracket from formOf.
  const std::string_view text = withoutByteOrderMark(bytes);
  const Refusal refuse(pathForMessages);
  const Names names(isUtf8(text));
  // The builder keeps references to both objects above, so they have to be declared before it and
  // outlive it.
  NetlistBuilder out(refuse, names);
  switch (formOf(text)) {
    case Form::Kicad: readKicad(text, out, refuse); break;
    case Form::Tango: readTango(text, out, refuse); break;
    case Form::PlainText: readPlainText(text, out, refuse); break;
  }
  return out.take();
}

// The file's bytes live until the call ends, which is enough because the netlist holds its own
// copies of the names.
Netlist readNetlist(const std::string& path) { return parseNetlist(readInputFile(path), fullPathForMessages(path)); }

// Writes one line per net, such as "GND: R1.2 U1.7", in the form readPlainText reads. Part values,
// declared pin counts and parts without a pin do not appear in it.
std::string netlistText(const Netlist& netlist) {
  std::string out;
  for (const NetlistNet& n : netlist.nets) {
    out += n.name;
    out += ':';
    for (const NetlistPin& p : n.pins) {
      out += ' ';
      out += p.part;
      out += '.';
      out += p.pin;
    }
    out += '\n';
  }
  return out;
}

}  // namespace morvik
