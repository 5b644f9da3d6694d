// mrvtool in either language: Hungarian unless --lang en asks for English, whatever
// the locale; only the texts change, never what the tool reports or its exit status.

#include <QProcessEnvironment>
#include <QStringList>
#include <string>

#include <gtest/gtest.h>

#include "ToolRun.h"

namespace morvik {
namespace {

// Runs mrvtool with and without a language option and holds exit status, standard output and
// standard error against each other or against literal texts. Two kinds of check work together:
// the Hungarian runs are compared byte for byte with a run that names no language, while the
// English ones are pinned to expected wording. The commands go through tables of cases, and a
// trace names the failing command line. The tests share no state, so their order does not matter;
// they do rely on the fixture boards and netlists keeping their content.
QString netlistFixture(const char* name) { return fixture("netlist/") + QLatin1String(name); }

// The same commands without --lang, with --lang hu, and under an English locale:
// every byte the same.
TEST(MrvtoolLanguage, HungarianIsTheDefaultInEveryLocale) {
  // LC_ALL overrides LANG, and LANGUAGE is what gettext looks at first, so all three are set:
  // whichever of them a lookup prefers, it finds English.
  QProcessEnvironment english = QProcessEnvironment::systemEnvironment();
  english.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
  english.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
  english.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
  // The cases reach different sources of text: a refused board, a device, a parts list, netlist
  // differences as text and as JSON, the unknown command "draw" and the help.
  const QStringList cases[] = {
      {QStringLiteral("check"), fixture("outofgrid.mrv")},
      {QStringLiteral("check"), QStringLiteral("/dev/zero")},
      {QStringLiteral("list"), fixture("board.mrv")},
      {QStringLiteral("check"), QStringLiteral("--netlist"), netlistFixture("astable.txt"),
       netlistFixture("astable-extra-wire.mrv"), netlistFixture("astable-missing-part.mrv")},
      {QStringLiteral("check"), QStringLiteral("--netlist"), netlistFixture("astable.txt"), QStringLiteral("--format"),
       QStringLiteral("json"), netlistFixture("astable-extra-part.mrv"), fixture("outofgrid.mrv")},
      {QStringLiteral("draw"), fixture("board.mrv")},
      {QStringLiteral("--help")},
  };
  for (const QStringList& args : cases) {
    SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
    const ToolRun plain = runTool(args);
    // A command that printed nothing would make the comparisons below agree about nothing, so one
    // of the two streams must hold text.
    ASSERT_FALSE(plain.out.empty() && plain.err.empty());
    // The option goes once before the command and once after the last file, in both spellings.
    // Operator << appends to the list on its left, hence the copy of args, which the other runs
    // still need unchanged.
    for (const ToolRun& same : {runTool(QStringList{QStringLiteral("--lang"), QStringLiteral("hu")} << args),
                                runTool(QStringList(args) << QStringLiteral("--lang=hu")), runTool(args, english)}) {
      EXPECT_EQ(same.exitCode, plain.exitCode);
      EXPECT_EQ(same.out, plain.out);
      EXPECT_EQ(same.err, plain.err);
    }
  }
}

// Net names, designators and hole positions stay as they are in Hungarian: the extra wire gives
// "Zárlat: GND, VCC: Vez14 (1:4-4:4)" there and "Short: GND, VCC: Vez14 (1:4-4:4)" here.
TEST(MrvtoolLanguage, EnglishSaysTheSameInEnglish) {
  const std::string outOfGrid = fixture("outofgrid.mrv").toStdString();
  struct Case {
    QStringList args;
    int exitCode;
    std::string out;  // the whole of it, or how it begins when outBegins
    std::string err;
    // A case that leaves this out demands the output to the last byte.
    bool outBegins = false;
  };
  const Case cases[] = {
      // The option stands anywhere, before the command or among its options.
      {{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("check"), QStringLiteral("/dev/zero")},
       2,
       "",
       "mrvtool: \"/dev/zero\" cannot be opened: it is not an ordinary file but a device.\n"},
      {{QStringLiteral("check"), fixture("outofgrid.mrv"), QStringLiteral("--lang=en")},
       1,
       "The file \"" + outOfGrid +
           "\" cannot be opened: entry 1: its point pontx1/ponty1 (61, 3) lies outside the 61 × 61 hole grid.\n",
       "",
       true},
      {{QStringLiteral("check"), QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--netlist"),
        netlistFixture("astable.txt"), netlistFixture("astable-extra-wire.mrv")},
       1,
       "Short: GND, VCC: Vez14 (1:4-4:4)\n",
       ""},
      {{QStringLiteral("check"), QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--netlist"),
        netlistFixture("astable.txt"), netlistFixture("astable-missing-part.mrv"),
        netlistFixture("astable-missing-wire.mrv")},
       1,
       "== " + netlistFixture("astable-missing-part.mrv").toStdString() +
           "\nMissing part: C2\n== " + netlistFixture("astable-missing-wire.mrv").toStdString() +
           "\nOpen: TH: C1.1 (0:6), IC1.6 (3:0), R2.2 (13:6) | IC1.2 (2:3)\n",
       ""},
      {{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("list"), fixture("board.mrv")},
       0,
       "Parts list:\n",
       "",
       true},
      {{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("render"), QStringLiteral("a.mrv")},
       2,
       "",
       "mrvtool: \"render\" takes a project file and a PNG file, got 1 file names\nTry \"mrvtool --help\".\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
    const ToolRun run = runTool(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // Searching backwards from position 0 can match only at the start, so the result is 0 for a
    // prefix and npos for a text found later or not at all.
    if (c.outBegins)
      EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
    else
      EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

// The keys "kind", "subject" and "line" are the same as in the Hungarian document, while the value
// "Hiányzó alkatrész" becomes "Missing part". A fragment is enough here, as the JSON test in
// MrvtoolTest.cpp compares a whole document.
TEST(MrvtoolLanguage, TheJsonKeepsItsKeysAndSpeaksTheLanguageInItsTexts) {
  const QStringList args{QStringLiteral("check"),       QStringLiteral("--netlist"),
                         netlistFixture("astable.txt"), QStringLiteral("--format"),
                         QStringLiteral("json"),        netlistFixture("astable-missing-part.mrv")};
  const ToolRun english = runTool(QStringList(args) << QStringLiteral("--lang") << QStringLiteral("en"));
  EXPECT_EQ(english.exitCode, 1);
  EXPECT_NE(english.out.find("{\"kind\":\"Missing part\",\"subject\":\"C2\",\"line\":\"Missing part: C2\""),
            std::string::npos)
      << english.out;
}

TEST(MrvtoolLanguage, HelpDocumentsTheLanguageInBoth) {
  // The first run has no --lang and so takes the Hungarian default. The third names no project
  // file, which is no error once help is asked for.
  for (const char* args : {"--help", "--lang en --help", "list --help --lang=en"}) {
    SCOPED_TRACE(args);
    const ToolRun run = runTool(words(args));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("Usage: mrvtool", 0), 0u);
    EXPECT_NE(run.out.find("--lang hu|en"), std::string::npos);
  }
}

TEST(MrvtoolLanguage, AnUnknownOrMissingLanguageIsAUsageError) {
  struct Case {
    const char* args;
    const char* says;
  };
  // The value is case-sensitive, so "EN" is refused. An empty value after "=" is quoted back as
  // "", whereas a --lang with nothing behind it is reported as lacking a value.
  const Case cases[] = {
      {"--lang de check a.mrv", "mrvtool: --lang takes \"hu\" or \"en\", not \"de\"\n"},
      {"check a.mrv --lang=EN", "mrvtool: --lang takes \"hu\" or \"en\", not \"EN\"\n"},
      {"check a.mrv --lang=", "mrvtool: --lang takes \"hu\" or \"en\", not \"\"\n"},
      {"check a.mrv --lang", "mrvtool: --lang needs a value\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ToolRun run = runTool(words(c.args));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(c.says) + "Try \"mrvtool --help\".\n");
  }
}

// After "--" a file may be called --lang: it is a file, not the option.
TEST(MrvtoolLanguage, AfterTheEndOfOptionsLangIsAFileName) {
  const ToolRun run = runTool(words("check -- --lang en"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--lang"), std::string::npos) << run.err;
  // A usage error exits with 2 as well, so the status alone cannot tell a file name from a bad
  // option; the absence of the option's own message does.
  EXPECT_EQ(run.err.find("takes \"hu\""), std::string::npos) << run.err;
}

}  // namespace
}  // namespace morvik
