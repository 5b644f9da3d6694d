/*
 * Turns the program's arguments into an Invocation, throwing UsageError at the first mistake it
 * meets. takeLanguageOption has to run first, because it removes --lang from the list and
 * parseCommandLine would refuse it. Options are tested together with the command they belong to,
 * so one given to the wrong command is reported as unknown. Rules that join several options, and
 * the number of operands, are checked once the whole list has been read.
 */
#include "mrvtool/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace morvik {

namespace {

struct CommandName {
  std::string_view name;
  Command command;
  size_t operands;  // kSeveral: one or more project files
};

// Zero is free to serve as the marker because each command in the table needs at least one
// operand.
constexpr size_t kSeveral = 0;

constexpr CommandName kCommands[] = {
    {"render", Command::Render, 2},      {"nets", Command::Nets, kSeveral}, {"list", Command::List, 1},
    {"check", Command::Check, kSeveral}, {"sheet", Command::Sheet, 1},
};

constexpr std::string_view kPapers[] = {"A3", "A4", "A5", "A6", "B5", "Letter", "Legal"};

// Gives back the table's spelling, so "letter" becomes "Letter" and later code can compare
// exactly. An unknown name is reported along with the accepted ones.
std::string paperName(std::string_view text) {
  for (const std::string_view known : kPapers) {
    // Sizes are compared first because std::equal takes only the start of text and would read past
    // a shorter one.
    const bool same =
        known.size() == text.size() && std::equal(known.begin(), known.end(), text.begin(), [](char a, char b) {
          // tolower is undefined for negative values, which a plain char can hold, hence the
          // casts.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    if (same) return std::string(known);
  }
  std::string names;
  for (const std::string_view known : kPapers) names += (names.empty() ? "" : ", ") + std::string(known);
  throw UsageError(msg("usage.paper", names, std::string(text)));
}

int parseScale(std::string_view text) {
  // Digits only: "+2", " 2" or "2x" are mistakes, not scales.
  const bool digits = !text.empty() && text.size() <= 2 &&
                      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Two digits at most cannot overflow stoi. Malformed text becomes 0 and is refused by the range
  // test below, just as a typed "0" is.
  const int value = digits ? std::stoi(std::string(text)) : 0;
  if (value < 1 || value > kMaxScale)
    throw UsageError(msg("usage.scale", std::to_string(kMaxScale), std::string(text)));
  return value;
}

// Empty pieces are dropped and blanks are kept: "R1,,C2," gives R1 and C2.
std::vector<std::string> designators(std::string_view list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    // Without another comma, find gives npos, which min cuts to the list's end; start then passes
    // the end and the loop stops.
    const size_t end = std::min(list.find(',', start), list.size());
    if (end > start) out.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// "--name VALUE" or "--name=VALUE" at args[i]; advances i past the value.
std::optional<std::string> optionValue(const std::vector<std::string>& args, size_t& i, std::string_view name) {
  const std::string& a = args[i];
  if (a == name) {
    if (i + 1 >= args.size()) throw UsageError(msg("usage.needsValue", std::string(name)));
    // Moving i onto the value keeps the caller's loop from reading it again as an option or
    // operand. A value that starts with "-" is taken as well.
    return args[++i];
  }
  // Asking for "=" right after the name keeps longer words that merely begin with it from
  // matching. "--name=" gives an empty value, not a missing one.
  if (a.size() > name.size() && a.starts_with(name) && a[name.size()] == '=') return a.substr(name.size() + 1);
  return std::nullopt;
}

}  // namespace

std::vector<std::string> paperNames() { return {std::begin(kPapers), std::end(kPapers)}; }

Language takeLanguageOption(std::vector<std::string>& args) {
  Language language = Language::Hungarian;
  // Stops at "--", so a later operand may itself be spelled --lang. After an erase i stays put, as
  // the next argument has moved into its place.
  for (size_t i = 0; i < args.size() && args[i] != "--";) {
    const auto at = args.begin() + static_cast<std::ptrdiff_t>(i);
    std::string code;
    if (args[i] == "--lang") {
      if (i + 1 >= args.size()) throw UsageError(msg("usage.needsValue", "--lang"));
      // Copied before the erase, which shifts the later arguments down.
      code = args[i + 1];
      args.erase(at, at + 2);
    } else if (args[i].starts_with("--lang=")) {
      code = args[i].substr(7);
      args.erase(at);
    } else {
      ++i;
      continue;
    }
    if (!languageFromCode(code, language)) throw UsageError(msg("usage.language", code));
  }
  return language;
}

Invocation parseCommandLine(const std::vector<std::string>& args) {
  Invocation inv;
  if (args.empty()) throw UsageError(msg("usage.noCommand"));
  const std::string& first = args[0];
  // Help is answered with the Invocation as it was built, with no field set.
  if (first == "--help" || first == "-h" || first == "help") return inv;
  if (first == "--version") {
    inv.command = Command::Version;
    return inv;
  }
  const auto named =
      std::find_if(std::begin(kCommands), std::end(kCommands), [&](const CommandName& c) { return c.name == first; });
  if (named == std::end(kCommands)) throw UsageError(msg("usage.unknownCommand", first));
  inv.command = named->command;
  const std::string commandName(named->name);

  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" and an empty argument count as operands, as does whatever follows "--".
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      inv.command = Command::Help;
      // Returns without the checks below, so help needs no operands; a mistake earlier in the list
      // is still reported first.
      return inv;
    } else if (a == "--csv" && (inv.command == Command::Nets || inv.command == Command::List)) {
      inv.csv = true;
    } else if (a == "--spreadsheet" && inv.command == Command::List) {
      inv.spreadsheet = true;
    } else if (a == "--shorts" && inv.command == Command::Nets) {
      inv.shorts = true;
    } else if (inv.command == Command::Check && a.starts_with("--netlist")) {
      const std::optional<std::string> v = optionValue(args, i, "--netlist");
      if (!v) throw UsageError(msg("usage.noSuchOption", commandName, a));
      inv.netlist = *v;
    } else if (inv.command == Command::Check && a.starts_with("--off-board")) {
      const std::optional<std::string> v = optionValue(args, i, "--off-board");
      if (!v) throw UsageError(msg("usage.noSuchOption", commandName, a));
      // Repeating the option adds to the list, whereas a repeated --netlist replaces the earlier
      // value.
      for (std::string& d : designators(*v)) inv.offBoard.push_back(std::move(d));
    } else if (inv.command == Command::Check && a.starts_with("--format")) {
      const std::optional<std::string> v = optionValue(args, i, "--format");
      // A missing value must be ruled out before *v is read; the message then shows the argument
      // itself.
      if (!v || (*v != "json" && *v != "text")) throw UsageError(msg("usage.format", v.value_or(a)));
      inv.json = *v == "json";
    } else if (a == "--solder-side" && inv.command == Command::Render) {
      inv.solderSide = true;
    } else if (a == "-o" && inv.command == Command::Sheet) {
      if (i + 1 >= args.size()) throw UsageError(msg("usage.outputNeeded"));
      inv.output = args[++i];
    } else if (a == "--paper" && inv.command == Command::Sheet) {
      if (i + 1 >= args.size()) throw UsageError(msg("usage.paperNeeded"));
      inv.paper = paperName(args[++i]);
    } else if (a.starts_with("--paper=") && inv.command == Command::Sheet) {
      // 8 is the length of "--paper=", and of "--scale=" below.
      inv.paper = paperName(std::string_view(a).substr(8));
    } else if (a == "--scale" && inv.command == Command::Render) {
      if (i + 1 >= args.size()) throw UsageError(msg("usage.scaleNeeded"));
      inv.scale = parseScale(args[++i]);
    } else if (a.starts_with("--scale=") && inv.command == Command::Render) {
      inv.scale = parseScale(std::string_view(a).substr(8));
    } else {
      throw UsageError(msg("usage.noSuchOption", commandName, a));
    }
  }
  // Only list accepts both options, so no other command can reach this error.
  if (inv.csv && inv.spreadsheet) throw UsageError(msg("usage.csvOrSpreadsheet"));
  // Commands marked kSeveral need one operand or more, the others exactly their number.
  if (named->operands == kSeveral ? operands.empty() : operands.size() != named->operands)
    throw UsageError(msg(named->operands == 2   ? "usage.takesTwo"
                         : named->operands == 1 ? "usage.takesOne"
                                                : "usage.takesSeveral",
                         commandName, std::to_string(operands.size())));
  // Catches a missing -o as well as one followed by an empty name.
  if (inv.command == Command::Sheet && inv.output.empty()) throw UsageError(msg("usage.sheetOutput"));
  // Both options need a netlist, but "--format text" alone passes because it leaves json false.
  if (inv.netlist.empty() && (inv.json || !inv.offBoard.empty())) throw UsageError(msg("usage.needsNetlist"));
  // The count check above guarantees a first operand. For kSeveral commands it is also the first
  // entry of projects.
  inv.project = operands[0];
  if (named->operands == 2) inv.output = operands[1];
  if (named->operands == kSeveral) inv.projects = operands;
  return inv;
}

std::string usageText() { return text(msg("mrvtool.usage")); }

std::string versionText() { return std::string("mrvtool ") + MORVIK_VERSION + "\n"; }

}  // namespace morvik
