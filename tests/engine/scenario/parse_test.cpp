/*
 * Passes scenario scripts to parse as text and checks the commands or the error text that come
 * back; no command is carried out here. Well-formed lines are compared member by member through
 * one table, with separate tests for a click at a pixel and for the ways to write a target.
 * Malformed lines go in as a single script whose whole error report is compared. Component types,
 * fields and methods are looked up while parsing, so the results depend on which components are
 * registered in the test program.
 */
#include <gtest/gtest.h>

#include "engine/scenario/script.h"

namespace {

using engine::scenario::Op;
using engine::scenario::parse;
using engine::scenario::Target;

// Each row holds one script line and the command it should become. The columns leave out the
// target, so the object or tag in front of a field name is not compared here; TargetForms checks
// that part.
TEST(ScenarioParse, EveryCommandWithQuotingAndComments) {
    // Which members a command fills depends on its kind. A row gives the unused ones as empty, 0
    // or false, so a stray value fails as well: "load 1" fills number, "wait 0.5" fills amount and
    // "scene wait 2 5" fills both.
    struct Row {
        const char* line;
        Op op;
        const char* name;
        // The value as text with its quotes removed. It is kept even when a number was read from
        // it: "pref set CashDB int -500" gives "-500" here and -500 in number, while "pref expect
        // CashDB 500" leaves number at 0.
        const char* value;
        int number;
        float amount;
        // Holds the true or false of an active command. For pref set it tells the type instead:
        // true for int, false for string.
        bool flag;
    };
    // The hash before "a comment" ends the command, but #EnemyHealthbar is read as a target and
    // the hash inside the quoted log text stays text. In that log row C++ resolves its own escapes
    // first, so the parser still receives backslash sequences and has to turn them into a tab, a
    // newline, a quote and a backslash itself.
    const Row rows[] = {
        {"load 1", Op::Load, "", "", 1, 0, false},
        {"  \tframes 30 # a comment\r", Op::Frames, "", "", 30, 0, false},
        {"wait 0.5", Op::Wait, "", "", 0, 0.5f, false},
        {"pref set CashDB int -500", Op::PrefSet, "CashDB", "-500", -500, 0, true},
        {"pref set \"Sound Status\" string \"True story\"", Op::PrefSet, "Sound Status", "True story", 0, 0, false},
        {"pref expect CashDB 500", Op::PrefExpect, "CashDB", "500", 0, 0, false},
        {"pref expect-missing PlayDate", Op::PrefExpectMissing, "PlayDate", "", 0, 0, false},
        {"call Button click", Op::Call, "click", "", 0, 0, false},
        {"field set GamePlayCanvas/GamePlayBtns/Score/ScoreShow:Text text \"Score: 0\"", Op::FieldSet, "text",
         "Score: 0", 0, 0, false},
        {"field expect #EnemyHealthbar:Image fillAmount 1 # still full", Op::FieldExpect, "fillAmount", "1", 0, 0,
         false},
        {"field expect Transform position (1,2,3)", Op::FieldExpect, "position", "(1,2,3)", 0, 0, false},
        {"field expect Text color \"#ff000080\"", Op::FieldExpect, "color", "#ff000080", 0, 0, false},
        {"field above CarController currentSpeed 40", Op::FieldAbove, "currentSpeed", "40", 0, 40, false},
        {"field below Image fillAmount 0.5", Op::FieldBelow, "fillAmount", "0.5", 0, 0.5f, false},
        {"active set Canvas/Panel false", Op::ActiveSet, "Canvas/Panel", "", 0, 0, false},
        {"active expect Canvas/Panel true", Op::ActiveExpect, "Canvas/Panel", "", 0, 0, true},
        {"key hold Escape 0.1", Op::KeyHold, "Escape", "", 0, 0.1f, false},
        {"button hold Xbox_A 1", Op::ButtonHold, "Xbox_A", "", 0, 1, false},
        {"key tap Escape", Op::KeyTap, "Escape", "", 0, 0, false},
        {"button tap Submit", Op::ButtonTap, "Submit", "", 0, 0, false},
        {"key down Up", Op::KeyDown, "Up", "", 0, 0, false},
        {"key up Up", Op::KeyUp, "Up", "", 0, 0, false},
        {"click \"MenuCanvas/LanguageObjj/Menu/Play Btn\"", Op::ClickOn, "MenuCanvas/LanguageObjj/Menu/Play Btn", "", 0,
         0, false},
        {"axis set Horizontal -1", Op::AxisSet, "Horizontal", "", 0, -1, false},
        {"axis clear Horizontal", Op::AxisClear, "Horizontal", "", 0, 0, false},
        {"timescale expect 0", Op::TimescaleExpect, "", "", 0, 0, false},
        {"scene expect 3", Op::SceneExpect, "", "", 3, 0, false},
        {"scene wait 2 5", Op::SceneWait, "", "", 2, 5, false},
        {"log expect \"a\\tb\\nc\\\"d\\\\e #f\"", Op::LogExpect, "", "a\tb\nc\"d\\e #f", 0, 0, false},
        {"text absent \"Dodge\"", Op::TextAbsent, "", "Dodge", 0, 0, false},
        {"screenshot out/menu.png", Op::Screenshot, "", "out/menu.png", 0, 0, false},
    };
    for (const Row& r : rows) {
        auto script = parse(std::string("# heading\n\n") + r.line, "t.scn");
        // ASSERT leaves the test at the first row that fails to parse, because commands[0] below
        // needs a command to be there. The EXPECT checks that follow let the other rows run after
        // a mismatch.
        ASSERT_TRUE(script.ok()) << r.line << "\n" << script.errorText();
        ASSERT_EQ(script.commands.size(), 1u) << r.line;
        const auto& c = script.commands[0];
        EXPECT_EQ(c.line, 3) << r.line;
        EXPECT_EQ(c.op, r.op) << r.line;
        EXPECT_EQ(c.name, r.name) << r.line;
        EXPECT_EQ(c.value, r.value) << r.line;
        EXPECT_EQ(c.number, r.number) << r.line;
        EXPECT_FLOAT_EQ(c.amount, r.amount) << r.line;
        EXPECT_EQ(c.flag, r.flag) << r.line;
    }
}

// Two numbers after click give ClickAt with x and y filled. The click row in the table above has a
// single quoted path and gives ClickOn with the path in name.
TEST(ScenarioParse, AClickAtAPixel) {
    auto script = parse("click 640 360.5", "t.scn");
    ASSERT_TRUE(script.ok()) << script.errorText();
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0].op, Op::ClickAt);
    EXPECT_FLOAT_EQ(script.commands[0].x, 640);
    EXPECT_FLOAT_EQ(script.commands[0].y, 360.5f);
}

// A target is an object path with a type, a tag with a type, or a type alone. The script has one
// line for each form, then a quoted tag.
TEST(ScenarioParse, TargetForms) {
    auto script = parse(
        "field expect A/B:Text text x\nfield expect #Sirenn:Image fillAmount 0\nfield expect Text text x\n"
        "field expect \"#Quoted:Image\" fillAmount 0",
        "t.scn");
    ASSERT_TRUE(script.ok()) << script.errorText();
    ASSERT_EQ(script.commands.size(), 4u);
    // Refers into script.commands, so script must outlive it and keep its commands unchanged.
    const Target& path = script.commands[0].target;
    EXPECT_EQ(path.kind, Target::Kind::Path);
    EXPECT_EQ(path.where, "A/B");
    EXPECT_EQ(path.type->name, "Text");
    EXPECT_EQ(script.commands[1].target.kind, Target::Kind::Tag);
    // The hash marks the kind and is dropped from the stored tag.
    EXPECT_EQ(script.commands[1].target.where, "Sirenn");
    EXPECT_EQ(script.commands[2].target.kind, Target::Kind::Type);
    // Quotes come off before the target is split, so the quoted form yields the bare tag name too.
    EXPECT_EQ(script.commands[3].target.where, "Quoted");
}

// All faults go into one script, which also shows that reading goes on after a bad line.
TEST(ScenarioParse, MalformedLinesAreReportedWithTheirLineNumbers) {
    const char* text =
        "frames 1\n"                                // 1 fine
        "jump 3\n"                                  // 2
        "load\n"                                    // 3
        "frames -1\n"                               // 4
        "log expect \"open\n"                       // 5
        "log expect \"\\q\"\n"                      // 6
        "field set Nope text x\n"                   // 7
        "field set Text nofield x\n"                // 8
        "field set Image fillAmount abc\n"          // 9
        "call Button nomethod\n"                    // 10
        "pref set K float 1\n"                      // 11
        "active set A maybe\n"                      // 12
        "key hold Escape 0\n"                       // 13
        "pref foo K\n"                              // 14
        "field expect #Tag:Image fillAmount\n"      // 15
        "field expect Transform position (1,2)\n"   // 16
        "frames \"1\"x\n"                           // 17
        "log expect ab\"c\n"                        // 18
        "pref set K int 3000000000\n"               // 19
        "field expect :Text text x\n"               // 20
        "field expect Button onClickMethods a,b\n"  // 21
        "field below Transform position 1\n"        // 22
        "field above Image fillAmount high\n"       // 23
        "click -3 4\n"                              // 24
        "key tap\n"                                 // 25
        "click 1 2 3\n"                             // 26
        "field set AudioSource audible true\n"      // 27
        "field note ScenarioProbe label l\n"        // 28
        "field above ScenarioProbe speed @\n"       // 29
        "field below ScenarioProbe speed @s*2\n"    // 30
        "field expect Text text x # fine\n";        // 31 fine
    auto script = parse(text, "bad.scn");
    // The first and the last line are the good ones. A bad line adds no command.
    EXPECT_EQ(script.commands.size(), 2u);
    const std::string expected =
        "bad.scn:2: error: unknown command \"jump\"\n"
        "bad.scn:3: error: \"load\" takes 1 value: load N (got 0)\n"
        "bad.scn:4: error: the frame count must be a whole number 0 or more, not \"-1\"\n"
        "bad.scn:5: error: the quoted value is not closed\n"
        "bad.scn:6: error: unknown escape \\q (use \\t, \\n, \\\" or \\\\)\n"
        "bad.scn:7: error: unknown component type \"Nope\"\n"
        "bad.scn:8: error: Text has no field \"nofield\"\n"
        "bad.scn:9: error: \"abc\" is not a number\n"
        "bad.scn:10: error: Button has no public method \"nomethod\"\n"
        "bad.scn:11: error: the type is int or string, not \"float\"\n"
        "bad.scn:12: error: expected true or false, not \"maybe\"\n"
        "bad.scn:13: error: the time must be seconds above 0, not \"0\"\n"
        "bad.scn:14: error: unknown command \"pref foo\"; expected one of: pref set KEY int|string VALUE, pref "
        "expect KEY VALUE, pref expect-missing KEY\n"
        "bad.scn:15: error: \"field expect\" takes 3 values: field expect TARGET FIELD VALUE (got 2)\n"
        "bad.scn:16: error: \"(1,2)\" is not (x,y,z)\n"
        "bad.scn:17: error: a quoted value must be followed by white space\n"
        "bad.scn:18: error: a double quote inside a value; quote the whole value\n"
        "bad.scn:19: error: \"3000000000\" is not a 32-bit whole number\n"
        "bad.scn:20: error: the target \":Text\" names no object\n"
        "bad.scn:21: error: a list is written [a,b,c]\n"
        "bad.scn:22: error: field position is not a number\n"
        "bad.scn:23: error: \"high\" is not a number\n"
        "bad.scn:24: error: X and Y are pixels, 0 or more, not \"-3\" \"4\"\n"
        "bad.scn:25: error: \"key tap\" takes 1 value: key tap KEY (got 0)\n"
        "bad.scn:26: error: \"click\" takes 2 values: click X Y (got 3)\n"
        "bad.scn:27: error: field audible of AudioSource is read-only\n"
        "bad.scn:28: error: field label is not a number\n"
        "bad.scn:29: error: \"@\" names no note\n"
        "bad.scn:30: error: \"@s*2\" is not @NAME, @NAME+N or @NAME-N\n";
    // Comparing the whole text also catches a second message for the same line or a message for a
    // good one.
    EXPECT_EQ(script.errorText(), expected);
}

}  // namespace
