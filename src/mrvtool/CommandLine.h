#pragma once
// What the user asked mrvtool to do, taken from its arguments.

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Error.h"

namespace morvik {

// Arguments that name no command, or do not fit the one named; exit status 2.
struct UsageError : Error {
  using Error::Error;
};

enum class Command { Help, Version, Render, Nets, List, Check, Sheet };

struct Invocation {
  Command command = Command::Help;
  std::string project;                // the .mrv file
  std::vector<std::string> projects;  // check, nets: every file named, project the first
  std::string output;                 // render: the PNG written; sheet: the PDF
  std::string paper = "A4";           // sheet: a paper size's name, as written
  bool csv = false;                   // nets, list
  bool spreadsheet = false;           // list
  bool shorts = false;                // nets
  bool solderSide = false;            // render
  int scale = 1;                      // render, 1..8
  std::string netlist;                // check: the netlist the boards are held against
  std::vector<std::string> offBoard;  // check --netlist: parts not on the board
  bool json = false;                  // check --netlist --format json
};

constexpr int kMaxScale = 8;

// The paper sizes `sheet` knows, by name.
std::vector<std::string> paperNames();

// The language asked for by "--lang hu|en" (or "--lang=en"), which may stand anywhere
// before "--"; every such option is taken out of args. Hungarian when none is given,
// whatever the locale; a code other than "hu" or "en" is a UsageError.
Language takeLanguageOption(std::vector<std::string>& args);

// args without the program name (and without --lang). Options may stand anywhere
// after the command; "--" ends them, so a file name may begin with "-".
Invocation parseCommandLine(const std::vector<std::string>& args);

std::string usageText();
std::string versionText();

}  // namespace morvik
