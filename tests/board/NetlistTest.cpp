// Reading the three netlist forms, and refusing what is not one with the line named.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/Netlist.h"

namespace morvik {
namespace {

// The path is a mere label: the text comes from the argument, and the name reappears in the
// message of a refusal.
Netlist parsed(const std::string& text) { return parseNetlist(text, "/x/a.net"); }

// Flattens a netlist into one comparable string: designator=value/declaredPins for each part, then
// "| " and the nets as plain text. R1 of value 10k with two declared pins gives "R1=10k/2 "; a
// netlist with no parts and no nets gives just "| ".
std::string summary(const Netlist& n) {
  std::string s;
  for (const NetlistPart& p : n.parts) s += p.designator + "=" + p.value + "/" + std::to_string(p.declaredPins) + " ";
  return s + "| " + netlistText(n);
}

// Quoted form with a libparts section. The nets use only pins 1, 5 and 8 of U1, so its declared
// count of 8 has to come from the libpart that its libsource names. The raw string passes the
// backslashes in the second net's name on to the parser, which must turn them into plain quotes.
const char* const kKicad8 = R"NL((export (version "E")
  (design (source "astable.kicad_sch") (tool "Eeschema 8.0.1"))
  (components
    (comp (ref "U1") (value "NE555P")
      (libsource (lib "Timer") (part "NE555P") (description "Precision Timers, 555 compatible"))
      (property (name "Sheetname") (value "Root")))
    (comp (ref "R1") (value "10k") (footprint "Resistor_THT:R_Axial")
      (libsource (lib "Device") (part "R") (description "Resistor"))))
  (libparts
    (libpart (lib "Device") (part "R")
      (pins (pin (num "1") (name "~") (type "passive")) (pin (num "2") (name "~") (type "passive"))))
    (libpart (lib "Timer") (part "NE555P")
      (pins (pin (num "1") (name "GND") (type "power_in")) (pin (num "2") (name "TR") (type "input"))
            (pin (num "3") (name "Q") (type "output")) (pin (num "4") (name "R") (type "input"))
            (pin (num "5") (name "CV") (type "input")) (pin (num "6") (name "THR") (type "input"))
            (pin (num "7") (name "DIS") (type "input")) (pin (num "8") (name "VCC") (type "power_in")))))
  (nets
    (net (code "1") (name "GND") (class "Default")
      (node (ref "U1") (pin "1") (pinfunction "GND") (pintype "power_in")))
    (net (code "2") (name "/VCC \"main\"")
      (node (ref "R1") (pin "1") (pintype "passive"))
      (node (ref "U1") (pin "8") (pinfunction "VCC") (pintype "power_in")))
    (net (code "3") (name "unconnected-(U1-CV-Pad5)") (node (ref "U1") (pin "5")))))
)NL";

// The same structure with mostly unquoted words and without libparts, so the declared pin count
// stays 0 for both parts.
const char* const kKicad5 = R"NL((export (version D)
  (components
    (comp (ref R1) (value 10k) (libsource (lib Device) (part R)) (sheetpath (names /) (tstamps /)))
    (comp (ref D1) (value LED) (libsource (lib Device) (part LED))))
  (nets
    (net (code 1) (name GND)
      (node (ref D1) (pin 1))
      (node (ref R1) (pin 2)))
    (net (code 2) (name "Net-(D1-Pad2)")
      (node (ref D1) (pin 2)))))
)NL";

// Part blocks in square brackets hold designator, package and value on successive lines; net
// blocks in parentheses hold a name and then pins. V-SUPPLY-2 must be split at its last dash, and
// since V-SUPPLY has no block of its own, it becomes a part without a value. The blank line inside
// the second net is skipped.
const char* const kTango =
    "[\r\nR1\r\nAXIAL0.4\r\n10k\r\n\r\n\r\n]\r\n[\r\nQ1\r\nTO92\r\nBC547\r\n]\r\n"
    "(\r\nGND\r\nR1-2\r\nQ1-1\r\nV-SUPPLY-2\r\n)\r\n(\r\nbase net\r\nQ1-2\r\n\r\nR1-1\r\n)\r\n";

// All forms go through the same parse function, which has to tell them apart by the text alone. In
// the plain form parts are listed as they first appear among the pins, and a net without pins,
// such as NC, is kept.
TEST(Netlist, ReadsEachForm) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"KiCad 6 to 8", kKicad8,
       "U1=NE555P/8 R1=10k/2 | GND: U1.1\n/VCC \"main\": R1.1 U1.8\nunconnected-(U1-CV-Pad5): U1.5\n"},
      {"KiCad 5", kKicad5, "R1=10k/0 D1=LED/0 | GND: D1.1 R1.2\nNet-(D1-Pad2): D1.2\n"},
      {"Tango, CR LF, a part known by its pins only, a designator with a dash", kTango,
       "R1=10k/0 Q1=BC547/0 V-SUPPLY=/0 | GND: R1.2 Q1.1 V-SUPPLY.2\nbase net: Q1.2 R1.1\n"},
      {"plain text, comments and blank lines", "# 555\n\nGND: R1.2 C1.2 IC1.1\n  VCC :R1.1\tIC1.8  \nNC:\n",
       "R1=/0 C1=/0 IC1=/0 | GND: R1.2 C1.2 IC1.1\nVCC: R1.1 IC1.8\nNC:\n"},
      {"UTF-8 names become code page 1250, a byte-order mark is skipped", "\xEF\xBB\xBFT\xC3\xA1p: R\xC5\x91.1\n",
       "R\xF5=/0 | T\xE1p: R\xF5.1\n"},
      {"not UTF-8: taken as code page 1250 already", "T\xE1p: R1.1\n", "R1=/0 | T\xE1p: R1.1\n"},
      {"an empty file", "", "| "},
  };
  for (const Case& c : cases) EXPECT_EQ(summary(parsed(c.text)), c.expected) << c.name;
}

TEST(Netlist, RefusesMalformedInputNamingTheLine) {
  struct Case {
    const char* name;
    // The case of the repeated pin writes it as r1.1 the second time: designators are compared
    // without regard to case, while the message quotes the pin as it was written.
    std::string text;
    std::string expected;  // the message after the file's name
  };
  const Case cases[] = {
      {"text: no colon", "GND: R1.1\nVCC R1.2\n",
       "a(z) 2. sorban \"HÁLÓZAT: ALKATRÉSZ.LÁB ...\" alakú sor kellene, de \"VCC R1.2\" áll ott."},
      {"text: pin without a number", "GND: R1.1 R2\n",
       "a(z) 1. sorban \"ALKATRÉSZ.LÁB\" alakú láb kellene, de \"R2\" áll ott."},
      {"text: a net twice", "A: R1.1\nA: R2.1\n",
       "a(z) 2. sorban a(z) \"A\" hálózat már szerepelt, egy hálózat csak egyszer állhat."},
      {"text: a pin in two nets, case of the designator aside", "A: R1.1\nB: r1.1\n",
       "a(z) 2. sorban a(z) r1.1 láb már a(z) \"A\" hálózatban van."},
      {"tango: unclosed part", "[\nR1\nAXIAL\n",
       "a(z) 3. sorban a(z) 1. sorban kezdett alkatrészt lezáró \"]\" kellene, de a fájl véget ér."},
      {"tango: unclosed net", "(\nGND\nR1-1\n",
       "a(z) 3. sorban a(z) 1. sorban kezdett hálózatot lezáró \")\" kellene, de a fájl véget ér."},
      {"tango: a pin without a dash", "(\nGND\nR1\n)\n",
       "a(z) 3. sorban \"ALKATRÉSZ-LÁB\" alakú láb vagy \")\" kellene, de \"R1\" áll ott."},
      {"tango: text between blocks", "[\nR1\n]\nhello\n",
       "a(z) 4. sorban \"[\" vagy \"(\" kellene, de \"hello\" áll ott."},
      {"tango: empty designator", "[\n\nX\n]\n", "a(z) 2. sorban alkatrész-azonosító kellene, de \"\" áll ott."},
      {"kicad: unclosed list", "(export (version D)\n (nets (net (name A)\n",
       "a(z) 3. sorban \")\" kellene, de a fájl véget ér."},
      {"kicad: unclosed string", "(export (version D)\n (nets (net (name \"A\n",
       "a(z) 2. sorban kezdett idézőjeles szöveg nem ér véget a fájl végéig."},
      {"kicad: not an export", "(kicad_sch (version 1))\n",
       "a(z) 1. sorban \"(export\" kellene, de \"kicad_sch\" áll ott."},
      {"kicad: node without a pin", "(export\n (nets (net (name A)\n  (node (ref R1)))))",
       "a(z) 3. sorban a láb (node) azonosítója (ref) vagy lábszáma (pin) hiányzik."},
      {"kicad: no nets", "(export (version D))\n",
       "a(z) 2. sorban a kapcsolási listából hiányoznak a hálózatok (nets)."},
      {"kicad: trailing text", "(export (nets))\n)", "a(z) 2. sorban a fájl vége kellene, de \")\" áll ott."},
      {"kicad: nesting without end",
       "(export (a" +
           [] {
             // A thousand lists opened and none closed. The expected message speaks of nesting and
             // not of a lacking ")", so the depth has to be refused before the end of the text is
             // reached.
             std::string deep;
             for (int k = 0; k < 1000; ++k) deep += "(b";
             return deep;
           }(),
       "a(z) 1. sorban túl mélyen egymásba ágyazott zárójelek állnak."},
  };
  for (const Case& c : cases) {
    try {
      parsed(c.text);
      // Reached only when the parser accepted the text. An exception of another type is not caught
      // here and fails the test by itself.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const NetlistRefused& e) {
      EXPECT_EQ(std::string(e.what()), "A(z) \"/x/a.net\" kapcsolási lista nem olvasható be: " + c.expected) << c.name;
    }
  }
}

// Every truncation of a valid netlist is read or refused, never anything else.
TEST(Netlist, EveryTruncationIsReadOrRefused) {
  for (const std::string& text : {std::string(kKicad8), std::string(kKicad5), std::string(kTango)})
    for (size_t n = 0; n < text.size(); ++n) {
      try {
        // The result is of no interest. A refusal is as good as a success, hence the empty
        // handler, while anything else thrown escapes and fails the test.
        parsed(text.substr(0, n));
      } catch (const NetlistRefused&) {
      }
    }
}

// Writes a KiCad netlist as plain text and reads it again. Net names with blanks and quotes have
// to survive, as in /VCC "main". U1 comes before R1 both among the components and among the pins,
// so the parts keep their order too.
TEST(Netlist, PlainTextReadsBackAsWritten) {
  const Netlist n = parsed(kKicad8);
  Netlist back = parsed(netlistText(n));
  for (NetlistPart& p : back.parts) p.value.clear();
  Netlist pinsOnly = n;
  // The plain form carries neither values nor declared pin counts, so both are taken out of the
  // original before comparing: U1 goes from NE555P/8 to an empty value and 0.
  for (NetlistPart& p : pinsOnly.parts) {
    p.value.clear();
    p.declaredPins = 0;
  }
  EXPECT_EQ(back, pinsOnly);
}

}  // namespace
}  // namespace morvik
