#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "engine/core/asset.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

// Wrapping and alignment keep their defaults here; the wrapping test relies on wrap being on from
// the start.
text::LayoutOptions box(float w, float h, float size = 40) {
    text::LayoutOptions o;
    o.fontSize = size;
    o.width = w;
    o.height = h;
    return o;
}

// A set drops repeats, so comparing it with a single name proves that every glyph came from that
// face.
std::set<std::string> facesOf(const text::Layout& l) {
    std::set<std::string> names;
    for (const auto& g : l.glyphs) names.insert(text::faceName(g.face));
    return names;
}

TEST(TextShaping, HindiFormsConjunctsInDevanagariFace) {
    auto intl = assets::load<Font>("fonts/international");
    ASSERT_TRUE(intl);
    std::string hindi = "नमस्ते";
    text::Layout l = text::layout(intl.get(), hindi, box(1000, 100));
    // The word has six code points, and shaping joins some of them, so fewer glyphs must come out.
    EXPECT_LT(l.glyphs.size(), utf8::decode(hindi).size());
    EXPECT_EQ(l.missingGlyphs, 0);
    EXPECT_EQ(facesOf(l), std::set<std::string>{"NotoSansDevanagari-Regular.ttf#0"});
}

TEST(TextShaping, ChineseAndJapaneseUseTheirCjkFaces) {
    auto intl = assets::load<Font>("fonts/international");
    // The part after # tells apart the faces inside one .ttc file; both languages use the same
    // file.
    struct Case {
        const char* text;
        const char* face;
    } cases[] = {
        {"警车", "NotoSansCJK-Regular.ttc#2"},        // Simplified Chinese
        {"パトカー", "NotoSansCJK-Regular.ttc#0"},    // Japanese
        {"設定を保存", "NotoSansCJK-Regular.ttc#0"},  // Han with kana reads as Japanese
    };
    for (const auto& c : cases) {
        text::Layout l = text::layout(intl.get(), c.text, box(1000, 100));
        EXPECT_EQ(l.missingGlyphs, 0) << c.text;
        EXPECT_EQ(facesOf(l), std::set<std::string>{c.face}) << c.text;
    }
}

TEST(TextShaping, KanjiOnlyLabelsFollowTheLanguageHint) {
    auto intl = assets::load<Font>("fonts/international");
    // The same two characters are laid out twice, and only the hint differs between the calls.
    EXPECT_EQ(facesOf(text::layout(intl.get(), "設定", box(1000, 100))),
              std::set<std::string>{"NotoSansCJK-Regular.ttc#2"});
    text::setHanLanguage("ja");
    EXPECT_EQ(facesOf(text::layout(intl.get(), "設定", box(1000, 100))),
              std::set<std::string>{"NotoSansCJK-Regular.ttc#0"});
    // The hint outlasts this test, and the Chinese case above needs it at zh-Hans.
    text::setHanLanguage("");
    EXPECT_EQ(text::hanLanguage(), "zh-Hans");
}

TEST(TextShaping, LatinFontFallsBackInsteadOfShowingMissingGlyphs) {
    auto latin = assets::load<Font>("fonts/latin");
    text::Layout l = text::layout(latin.get(), "Cop 警车 नमस्ते", box(2000, 100));
    EXPECT_EQ(l.missingGlyphs, 0);
    // One face each for Latin, Han and Devanagari, so the spaces must not bring in a fourth.
    EXPECT_EQ(facesOf(l).size(), 3u);
    EXPECT_TRUE(facesOf(l).count("NotoSans-Regular.ttf#0"));
}

TEST(TextLayout, WrapsAtSpacesAndBetweenHanCharacters) {
    auto intl = assets::load<Font>("fonts/international");
    text::Layout one = text::layout(intl.get(), "Busted criminal", box(2000, 200));
    text::Layout two = text::layout(intl.get(), "Busted criminal", box(200, 200));
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_EQ(two.lineCount, 2);
    text::Layout han = text::layout(intl.get(), "警车警车警车警车", box(100, 400));
    // Eight characters at two per line make four lines; a third would need 120 pixels.
    EXPECT_EQ(han.lineCount, 4);  // two characters of 40 px per 100 px line
    EXPECT_LE(han.width, 100.0f);
}

// A word wider than its line stands whole on a line of its own and says it
// runs over; the words around it still wrap at their spaces.
TEST(TextLayout, AWordIsNeverCutInTwo) {
    auto wide = box(2000, 400);
    const float word = text::layout(nullptr, "Désactivé", wide).width;
    const struct {
        const char* text;
        float width;
        bool bestFit;
        int lines;
        bool runsOver;
    } rows[] = {
        {"Désactivé", word * 0.6f, false, 1, true},
        {"Aus Désactivé Aus", word * 0.6f, false, 3, true},
        {"Désactivé Désactivé", word * 1.2f, false, 2, false},
        {"Désactivé", word * 0.6f, true, 1, false},  // best fit shrinks it instead
    };
    for (const auto& row : rows) {
        auto o = box(row.width, 400);
        o.bestFit = row.bestFit;
        o.minFontSize = 10;
        text::Layout l = text::layout(nullptr, row.text, o);
        EXPECT_EQ(l.lineCount, row.lines) << row.text;
        EXPECT_EQ(l.wordRunsOver, row.runsOver) << row.text;
        EXPECT_EQ(l.overflowsBox, row.runsOver) << row.text;
        // Every letter is drawn, on as many lines as there are words at most.
        EXPECT_EQ(l.glyphs.size(),
                  utf8::decode(row.text).size() - std::count(row.text, row.text + std::strlen(row.text), ' '))
            << row.text;
    }
    // At its floor best fit keeps the word whole and reports that it runs over.
    auto floor = box(word * 0.6f, 400);
    floor.bestFit = true;
    floor.minFontSize = 38;
    text::Layout l = text::layout(nullptr, "Désactivé", floor);
    EXPECT_EQ(l.fontSize, 38);
    EXPECT_EQ(l.lineCount, 1);
    EXPECT_TRUE(l.overflowsBox);
    // Too tall for its box is running over too.
    EXPECT_TRUE(text::layout(nullptr, "Aus Aus Aus", box(word * 0.6f, 60)).overflowsBox);
    EXPECT_FALSE(text::layout(nullptr, "Aus Aus Aus", box(2000, 60)).overflowsBox);
}

TEST(TextLayout, AlignmentPlacesTheLineInTheBox) {
    struct Case {
        TextAnchor anchor;
        float expectLeft;  // expected left of the line as a share of the free width
    } cases[] = {{TextAnchor::UpperLeft, 0}, {TextAnchor::MiddleCenter, 0.5f}, {TextAnchor::LowerRight, 1}};
    for (const auto& c : cases) {
        auto o = box(600, 200);
        o.alignment = c.anchor;
        text::Layout l = text::layout(nullptr, "Pause", o);
        ASSERT_FALSE(l.glyphs.empty());
        float free = 600 - l.width;
        EXPECT_NEAR(l.glyphs.front().x, free * c.expectLeft, 1.5f);
    }
    auto upper = box(600, 200), lower = box(600, 200);
    upper.alignment = TextAnchor::UpperLeft;
    lower.alignment = TextAnchor::LowerLeft;
    // Glyph y grows upwards, so the upper line has the larger value.
    EXPECT_GT(text::layout(nullptr, "Pause", upper).glyphs.front().y,
              text::layout(nullptr, "Pause", lower).glyphs.front().y);
}

TEST(TextLayout, BestFitShrinksUntilTheTextFits) {
    auto o = box(300, 60, 80);
    o.bestFit = true;
    // Without wrapping the text cannot escape onto a second line, so only a smaller size can make
    // it fit the width.
    o.wrap = false;
    o.minFontSize = 10;
    text::Layout l = text::layout(nullptr, "Failed To Chase Criminal!", o);
    EXPECT_LT(l.fontSize, 80);
    EXPECT_LE(l.width, 300.5f);
    o.minFontSize = 70;  // the floor wins over fitting
    // 70 is still too wide for the box, yet the size stops exactly there and the text overflows.
    EXPECT_EQ(text::layout(nullptr, "Failed To Chase Criminal!", o).fontSize, 70);
}

TEST(TextLayout, BestFitKeepsTheSizeWhenTheLineRunsOverOnASpace) {
    // The box ends inside the space after "Ram": the next word starts the
    // second line, which is a clean break and no reason to shrink.
    auto narrow = box(2000, 100);
    narrow.wrap = false;
    const float word = text::layout(nullptr, "Ram", narrow).width;
    const float withSpace = text::layout(nullptr, "Ram x", narrow).width - text::layout(nullptr, "x", narrow).width;
    ASSERT_GT(withSpace, word + 2);
    auto o = box((word + withSpace) / 2, 400);
    o.bestFit = true;
    o.minFontSize = 10;
    text::Layout l = text::layout(nullptr, "Ram the", o);
    EXPECT_EQ(l.fontSize, 40);
    EXPECT_EQ(l.lineCount, 2);
}

TEST(TextLayout, MalformedUtf8StillLaysOut) {
    // The length is given explicitly: five bytes, of which the third and fourth are not valid
    // UTF-8. Each bad byte decodes to its own replacement character, so five code points remain.
    text::Layout l = text::layout(nullptr, std::string("Ok\xff\xfe!", 5), box(500, 100));
    EXPECT_EQ(utf8::decode(std::string("Ok\xff\xfe!", 5)), std::u32string(U"Ok\uFFFD\uFFFD!"));
    // Only the three readable characters are required to have glyphs.
    EXPECT_GE(l.glyphs.size(), 3u);
}

}  // namespace
}  // namespace engine
