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

constexpr size_t kSeveral = 0;

constexpr CommandName kCommands[] = {
    {"render", Command::Render, 2},      {"nets", Command::Nets, kSeveral}, {"list", Command::List, 1},
    {"check", Command::Check, kSeveral}, {"sheet", Command::Sheet, 1},
};

constexpr std::string_view kPapers[] = {"A3", "A4", "A5", "A6", "B5", "Letter", "Legal"};

std::string paperName(std::string_view text) {
  for (const std::string_view known : kPapers) {
    const bool same =
        known.size() == text.size() && std::equal(known.begin(), known.end(), text.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    if (same) return std::string(known);
  }
  std::string names;
  for (const std::string_view known : kPapers) names += (names.empty() ? "" : ", ") + std::string(known);
  throw UsageError("--paper takes one of " + names + ", not \"" + std::string(text) + "\"");
}

int parseScale(std::string_view text) {
  // Digits only: "+2", " 2" or "2x" are mistakes, not scales.
  const bool digits = !text.empty() && text.size() <= 2 &&
                      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int value = digits ? std::stoi(std::string(text)) : 0;
  if (value < 1 || value > kMaxScale)
    throw UsageError("--scale takes a whole number from 1 to " + std::to_string(kMaxScale) + ", not \"" +
                     std::string(text) + "\"");
  return value;
}

std::vector<std::string> designators(std::string_view list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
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
    if (i + 1 >= args.size()) throw UsageError(std::string(name) + " needs a value");
    return args[++i];
  }
  if (a.size() > name.size() && a.starts_with(name) && a[name.size()] == '=') return a.substr(name.size() + 1);
  return std::nullopt;
}

}  // namespace

std::vector<std::string> paperNames() { return {std::begin(kPapers), std::end(kPapers)}; }

Invocation parseCommandLine(const std::vector<std::string>& args) {
  Invocation inv;
  if (args.empty()) throw UsageError("no command given");
  const std::string& first = args[0];
  if (first == "--help" || first == "-h" || first == "help") return inv;
  if (first == "--version") {
    inv.command = Command::Version;
    return inv;
  }
  const auto named =
      std::find_if(std::begin(kCommands), std::end(kCommands), [&](const CommandName& c) { return c.name == first; });
  if (named == std::end(kCommands)) throw UsageError("unknown command \"" + first + "\"");
  inv.command = named->command;
  const std::string commandName(named->name);

  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      inv.command = Command::Help;
      return inv;
    } else if (a == "--csv" && (inv.command == Command::Nets || inv.command == Command::List)) {
      inv.csv = true;
    } else if (a == "--spreadsheet" && inv.command == Command::List) {
      inv.spreadsheet = true;
    } else if (a == "--shorts" && inv.command == Command::Nets) {
      inv.shorts = true;
    } else if (inv.command == Command::Check && a.starts_with("--netlist")) {
      const std::optional<std::string> v = optionValue(args, i, "--netlist");
      if (!v) throw UsageError("\"check\" has no option \"" + a + "\"");
      inv.netlist = *v;
    } else if (inv.command == Command::Check && a.starts_with("--off-board")) {
      const std::optional<std::string> v = optionValue(args, i, "--off-board");
      if (!v) throw UsageError("\"check\" has no option \"" + a + "\"");
      for (std::string& d : designators(*v)) inv.offBoard.push_back(std::move(d));
    } else if (inv.command == Command::Check && a.starts_with("--format")) {
      const std::optional<std::string> v = optionValue(args, i, "--format");
      if (!v || (*v != "json" && *v != "text"))
        throw UsageError("--format takes \"text\" or \"json\", not \"" + v.value_or(a) + "\"");
      inv.json = *v == "json";
    } else if (a == "--solder-side" && inv.command == Command::Render) {
      inv.solderSide = true;
    } else if (a == "-o" && inv.command == Command::Sheet) {
      if (i + 1 >= args.size()) throw UsageError("-o needs the name of the PDF file to write");
      inv.output = args[++i];
    } else if (a == "--paper" && inv.command == Command::Sheet) {
      if (i + 1 >= args.size()) throw UsageError("--paper needs a paper size");
      inv.paper = paperName(args[++i]);
    } else if (a.starts_with("--paper=") && inv.command == Command::Sheet) {
      inv.paper = paperName(std::string_view(a).substr(8));
    } else if (a == "--scale" && inv.command == Command::Render) {
      if (i + 1 >= args.size()) throw UsageError("--scale needs a number");
      inv.scale = parseScale(args[++i]);
    } else if (a.starts_with("--scale=") && inv.command == Command::Render) {
      inv.scale = parseScale(std::string_view(a).substr(8));
    } else {
      std::string message = "\"" + commandName;
      message += "\" has no option \"";
      message += a;
      message += "\"";
      throw UsageError(message);
    }
  }
  if (inv.csv && inv.spreadsheet) throw UsageError("--csv and --spreadsheet are two forms of the list: choose one");
  if (named->operands == kSeveral ? operands.empty() : operands.size() != named->operands)
    throw UsageError("\"" + commandName + "\" takes " +
                     (named->operands == 2   ? std::string("a project file and a PNG file")
                      : named->operands == 1 ? std::string("one project file")
                                             : std::string("one or more project files")) +
                     ", got " + std::to_string(operands.size()) + " file names");
  if (inv.command == Command::Sheet && inv.output.empty()) throw UsageError("\"sheet\" needs -o OUT.pdf");
  if (inv.netlist.empty() && (inv.json || !inv.offBoard.empty()))
    throw UsageError("--off-board and --format need --netlist");
  inv.project = operands[0];
  if (named->operands == 2) inv.output = operands[1];
  if (named->operands == kSeveral) inv.projects = operands;
  return inv;
}

std::string usageText() {
  return "Usage: mrvtool COMMAND [OPTIONS] FILE.mrv ...\n"
         "Reads Morvik stripboard projects (.mrv) the way the editor opens them.\n"
         "\n"
         "Commands:\n"
         "  render [--scale N] [--solder-side] FILE.mrv OUT.png\n"
         "                 the board as the editor draws it (800 x 385 pixels, times N for\n"
         "                 --scale N, 1 to 8); --solder-side mirrors it left to right, as\n"
         "                 the board is seen from its copper side\n"
         "  nets [--csv] [--shorts] FILE.mrv ...\n"
         "                 the legs joined by strips and wires, one group per line;\n"
         "                 --csv: one row per leg with its group number; --shorts: only\n"
         "                 the parts with two or more legs on one net (exit status 1\n"
         "                 when there are any)\n"
         "  list [--csv | --spreadsheet] FILE.mrv\n"
         "                 the parts list as the editor's \"Alkatrészlista\" page shows it;\n"
         "                 --csv: designator, name, kind, quantity and holes per component;\n"
         "                 --spreadsheet: the same for spreadsheet programs set to\n"
         "                 Hungarian (semicolons, UTF-8 with a byte-order mark)\n"
         "  sheet FILE.mrv -o OUT.pdf [--paper A4|Letter|A5|...]\n"
         "                 the bench sheet: both sides of the board at real size with a\n"
         "                 100 mm ruler, the parts and wire lists to tick off (A4 unless\n"
         "                 --paper names A3, A4, A5, A6, B5, Letter or Legal)\n"
         "  check FILE.mrv ...\n"
         "                 \"ok\" and the component count, or each entry the editor refuses\n"
         "  check --netlist NETLIST [--off-board REF,...] [--format json] FILE.mrv ...\n"
         "                 every difference between the board and the netlist (KiCad .net,\n"
         "                 Tango, or \"NET: PART.PIN ...\" lines), one a line, sorted; the\n"
         "                 designators are read as the file holds them; --off-board: parts\n"
         "                 not soldered on the board (sources, connectors), whose nets still\n"
         "                 count; exit status 0 when every board matches, 1 when one\n"
         "                 differs, 2 when a file cannot be read or is refused\n"
         "\n"
         "check and nets take several files; each file's result then follows a line\n"
         "\"== FILE\", and the exit status is the highest of the files' statuses.\n"
         "\n"
         "Options:\n"
         "  --help         this text\n"
         "  --version      the program's version\n"
         "\n"
         "Exit status: 0 done (check: the file opens), 1 the file is refused (nets\n"
         "--shorts: a part is shorted), 2 wrong arguments or a file that cannot be\n"
         "read or written (nets --shorts, check --netlist: or is refused).\n";
}

std::string versionText() { return std::string("mrvtool ") + MORVIK_VERSION + "\n"; }

}  // namespace morvik
