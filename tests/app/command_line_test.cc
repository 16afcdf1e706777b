// Tests of the option parser and of the --help text drawn from its table.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace morva {
namespace {

// Operands keep their order although options stand between them. After "--" even "-x" is an
// operand, though it would be refused as an unknown option before it.
TEST(CommandLineTest, OptionsAndOperandsInAnyOrder) {
  CommandLineResult result =
      ParseCommandLine({"A.V5", "--batch", "--color-mode=0", "-o", "OUT", "--font", "4", "B",
                        "--top-margin=", "--force", "--", "--quiet", "-x"});
  ASSERT_EQ(result.error, "");
  const CommandLineOptions& options = result.options;
  EXPECT_TRUE(options.batch);
  EXPECT_TRUE(options.force);
  EXPECT_FALSE(options.quiet);  // after "--" it is a file name
  // `answers` is indexed by the settings entry the option answers, and each element is optional,
  // so "not given" and "given empty" can be told apart.
  EXPECT_EQ(options.answers[kColorMode], "0");
  EXPECT_EQ(options.answers[kFontNumber], "4");
  // An unset optional is unequal to every string, so this also checks that the option counts as
  // given.
  EXPECT_EQ(options.answers[kTopMargin], "");  // given, empty: an empty answer
  EXPECT_FALSE(options.answers[kWidthMode].has_value());
  EXPECT_EQ(options.output, "OUT");
  EXPECT_EQ(options.operands, (std::vector<std::string>{"A.V5", "B", "--quiet", "-x"}));
}

// A value may follow "=", stand as the next argument, or be joined to the short -o. Only the first
// "=" separates, so --line-width=a=b yields "a=b", and the parser leaves judging that value to
// others.
TEST(CommandLineTest, ValueForms) {
  struct Case {
    std::vector<std::string> arguments;
    std::string output;
    std::string width;
  };
  // clang-format off
  const Case cases[] = {
      {{"--batch", "--output=X.GRA", "--line-width=30"}, "X.GRA", "30"},
      {{"--batch", "--output", "X.GRA", "--line-width", "30"}, "X.GRA", "30"},
      {{"--batch", "-oX.GRA", "--line-width=a=b"}, "X.GRA", "a=b"},
      {{"--batch", "-o", "-", "--line-width", "-5"}, "-", "-5"},  // a value may begin with "-"
  };
  // clang-format on
  for (const Case& c : cases) {
    CommandLineResult result = ParseCommandLine(c.arguments);
    // The second argument holds the spelling of the output option under test, while the first is
    // --batch in every case. The ASSERT ends the test here, since the options of a refused line
    // say nothing.
    ASSERT_EQ(result.error, "") << c.arguments[1];
    EXPECT_EQ(result.options.output, c.output);
    EXPECT_EQ(result.options.answers[kLineWidth], c.width);
  }
}

// The preview options are accepted without --batch, unlike --force or --output.
TEST(CommandLineTest, Preview) {
  CommandLineResult result = ParseCommandLine({"--preview=P.png", "--preview-scale=4", "A"});
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.options.preview_path, "P.png");
  EXPECT_EQ(result.options.preview_scale, 4);
  EXPECT_FALSE(result.options.batch);
  // The scale used when none is given.
  EXPECT_EQ(ParseCommandLine({"A"}).options.preview_scale, 2);
}

// --render is accepted in two company forms, with --batch and a plot file or with --from-gra and
// no operand. Its value may be joined by "=" or stand as the next argument.
TEST(CommandLineTest, Render) {
  CommandLineResult batch =
      ParseCommandLine({"--batch", "--render=P.pdf", "--render-dpi=300", "--ngraph-escapes", "A"});
  ASSERT_EQ(batch.error, "");
  EXPECT_EQ(batch.options.render_path, "P.pdf");
  EXPECT_EQ(batch.options.render_dpi, 300);
  EXPECT_TRUE(batch.options.ngraph_escapes);
  CommandLineResult from_gra = ParseCommandLine({"--render", "P.svg", "--from-gra", "A.GRA"});
  ASSERT_EQ(from_gra.error, "");
  EXPECT_EQ(from_gra.options.from_gra, "A.GRA");
  EXPECT_FALSE(from_gra.options.batch);
  // The resolution used when none is given.
  EXPECT_EQ(ParseCommandLine({"A"}).options.render_dpi, 100);
  // The dialogue writes its GRA files with the escapes too.
  EXPECT_EQ(ParseCommandLine({"--ngraph-escapes", "A"}).error, "");
}

// The numeric cases stand just outside the accepted ranges: 0 and 5 for a scale of 1 to 4, 9 and
// 601 for a resolution of 10 to 600. Numbers in another form, such as "02" or "1e2", are refused
// too and quoted back as typed. An option without its value is named as typed, "-o", but one used
// without --batch by its long name, "--output".
TEST(CommandLineTest, Refusals) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // clang-format off
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-q"}, "unknown option '-q'"},
      {{"--batch", "--force=yes"}, "--force takes no value"},
      {{"--batch", "--font"}, "--font needs a value (V)"},
      {{"--batch", "-o"}, "-o needs a value (GRAFILE)"},
      {{"--preview-scale=0"}, "--preview-scale must be 1, 2, 3 or 4, not '0'"},
      {{"--preview-scale=5"}, "--preview-scale must be 1, 2, 3 or 4, not '5'"},
      {{"--preview-scale=02"}, "--preview-scale must be 1, 2, 3 or 4, not '02'"},
      {{"--preview-scale="}, "--preview-scale must be 1, 2, 3 or 4, not ''"},
      {{"--preview="}, "--preview needs a file name"},
      {{"--force", "A.V5"}, "--force is only used with --batch"},
      {{"-o", "X", "A.V5"}, "--output is only used with --batch"},
      {{"--color-mode=1", "A.V5"}, "--color-mode is only used with --batch"},
      {{"--render=P.svg", "A.V5"}, "--render is only used with --batch or --from-gra"},
      {{"--batch", "--render=", "A.V5"}, "--render needs a file name"},
      {{"--from-gra=A.GRA"}, "--from-gra needs --render, the file to draw the GRA page into"},
      {{"--from-gra=A.GRA", "--render=P.png", "B.V5"},
       "--from-gra draws a GRA file and converts no plot file"},
      {{"--batch", "--render-dpi=9", "A"}, "--render-dpi must be a whole number from 10 to 600, not '9'"},
      {{"--batch", "--render-dpi=601", "A"},
       "--render-dpi must be a whole number from 10 to 600, not '601'"},
      {{"--batch", "--render-dpi=1e2", "A"},
       "--render-dpi must be a whole number from 10 to 600, not '1e2'"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The whole message is compared, so a change of wording in the parser has to be made here as
    // well.
    EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error) << c.arguments[0];
  }
}

// --force without --batch is refused on its own, as the cases above show. Together with --help it
// must leave no error, so that a user with a wrong line can still get the help.
TEST(CommandLineTest, HelpAndVersionWinOverOtherChecks) {
  EXPECT_TRUE(ParseCommandLine({"--force", "--help"}).options.help);
  EXPECT_EQ(ParseCommandLine({"--force", "--help"}).error, "");
  EXPECT_TRUE(ParseCommandLine({"--version"}).options.version);
}

// Options are looked for together with the placeholder of their value, so renaming a placeholder
// fails here too. The last entry is no option but the pattern for the numbered pictures of a
// batch.
TEST(CommandLineTest, HelpNamesEveryOption) {
  const std::string help = HelpText();
  for (const char* name : {"--batch",
                           "--color-mode=V",
                           "--width-mode=V",
                           "--line-width=V",
                           "--font=V",
                           "--kanji-face=V",
                           "--style=V",
                           "--top-margin=V",
                           "--left-margin=V",
                           "-o GRAFILE, --output=GRAFILE",
                           "--force",
                           "--quiet",
                           "--preview=FILE.png",
                           "--preview-scale=N",
                           "--render=FILE",
                           "--render-dpi=N",
                           "--from-gra=GRAFILE",
                           "--ngraph-escapes",
                           "--help",
                           "--version",
                           "FILE-N.png"}) {
    // A plain substring search: it shows that the text is there, not where it stands or in which
    // order.
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
  // The settings file as a Linux user finds it, never in a DOS spelling.
  EXPECT_NE(help.find("$MORVAPATH/MORVA.INI"), std::string::npos);
  EXPECT_NE(help.find("~/.config/morva/MORVA.INI"), std::string::npos);
  // One backslash anywhere in the help fails this, not only one in the settings path.
  EXPECT_EQ(help.find('\\'), std::string::npos);
  // The name comes without "=V", the bare spelling that the parser's messages use.
  EXPECT_EQ(AnswerOptionName(kKanjiFace), "--kanji-face");
  EXPECT_EQ(AnswerOptionName(kLeftMargin), "--left-margin");
}

}  // namespace
}  // namespace morva
