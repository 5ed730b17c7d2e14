#include "engine/ui/text_layout.h"

#include <cmath>
#include <map>

#include "engine/ui/text_shaper.h"
#include "engine/ui/utf8.h"

namespace engine::text {
namespace {

struct Shaped {
    std::vector<ShapedParagraph> paragraphs;
    VerticalMetrics metrics;
    int missing = 0;
};

// Shaping is the costly step and labels rarely change, so keep results by
// font and text; the cache is dropped whole when it grows large.
// What shaping depends on besides the text: the faces and the Han preference.
std::string signature(const Font* font) {
    // The Han preference is part of the key, so changing it needs no clearing of the cache: the
    // same text is simply shaped again under a new key.
    std::string sig = hanLanguage() + ":";
    if (!font) return sig + "default";
    sig += font->bold ? "b" : "r";
    sig += font->fallback ? "f" : "n";
    for (const auto& f : font->faces) sig += "|" + f.file + "#" + std::to_string(f.index) + f.language;
    return sig;
}

// The reference points into the cache. Adding entries leaves it valid, but a later call may clear
// the map, so do not hold it across another call.
const Shaped& shaped(const Font* font, std::string_view utf8) {
    static std::map<std::pair<std::string, std::string>, Shaped, std::less<>> cache;
    auto key = std::make_pair(signature(font), std::string(utf8));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Checked before adding, so the map holds at most 4001 entries and the one about to be
    // returned is never cleared.
    if (cache.size() > 4000) cache.clear();
    Shaped s;
    auto chain = resolveChain(font);
    // Line metrics come from the first face of the chain alone, so fallback glyphs do not change
    // the line height.
    if (!chain.empty()) s.metrics = verticalMetrics(chain.front().face);
    std::u32string all = utf8::decode(utf8);
    size_t start = 0;
    // The <= matters: an empty string still gives one empty paragraph, and "a\n" gives two, so a
    // trailing newline adds a blank line.
    while (start <= all.size()) {
        size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        std::u32string line = all.substr(start, end - start);
        // Text with CRLF line ends would otherwise carry the carriage return into shaping.
        if (!line.empty() && line.back() == U'\r') line.pop_back();
        s.paragraphs.push_back(shapeParagraph(chain, std::move(line)));
        start = end + 1;
    }
    // Shaping marks characters without a glyph as glyph 0; they are counted once here and kept
    // with the cached result.
    for (const auto& p : s.paragraphs)
        for (const auto& g : p.glyphs)
            if (g.glyph == 0) ++s.missing;
    return cache.emplace(std::move(key), std::move(s)).first->second;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

// No line starts with these, none ends with the openers (CJK line rules).
bool noBreakBefore(char32_t c) {
    return std::u32string_view(U"、。，．！？：；ー）」』】〕…・々ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.!?:;)]}%")
               .find(c) != std::u32string_view::npos;
}
bool noBreakAfter(char32_t c) { return std::u32string_view(U"（「『【〔([{").find(c) != std::u32string_view::npos; }

// May a line break before code point i?
bool breakBefore(const std::u32string& t, size_t i) {
    // Spaces are tested before the CJK rules, so a break after a space is allowed whatever
    // follows. Without a space a break needs a CJK character on either side: allowed inside "日本",
    // refused inside "ab" and before the full stop in "本。".
    if (i == 0 || i >= t.size()) return false;
    char32_t a = t[i - 1], b = t[i];
    if (isSpace(b)) return false;
    if (isSpace(a)) return true;
    if (noBreakBefore(b) || noBreakAfter(a)) return false;
    return isCjk(a) || isCjk(b);
}

struct LineSpan {
    size_t first = 0, last = 0;  // glyph range [first, last)
    float width = 0;             // em, trailing spaces left out
};

float advanceOf(const ShapedParagraph& p, size_t from, size_t to) {
    float w = 0;
    for (size_t g = from; g < to; ++g) w += p.glyphs[g].advance;
    return w;
}

float trimmedWidth(const ShapedParagraph& p, size_t from, size_t to) {
    while (to > from && isSpace(p.text[p.glyphs[to - 1].cluster])) --to;
    return advanceOf(p, from, to);
}

// Greedy breaking at the allowed places. A word is never cut: one longer than
// the line runs over it to the next place a line may end (`overflow` says so,
// and best fit shrinks until no word does).
void breakParagraph(const ShapedParagraph& p, float maxWidthEm, bool wrap, std::vector<LineSpan>& lines,
                    bool& overflow) {
    size_t n = p.glyphs.size();
    if (n == 0 || !wrap) {
        lines.push_back({0, n, trimmedWidth(p, 0, n)});
        return;
    }
    size_t lineStart = 0;
    size_t lastBreak = 0;   // glyph index where the line may end
    bool overlong = false;  // the line holds a word wider than the line
    float width = 0;
    auto endLine = [&](size_t cut) {
        lines.push_back({lineStart, cut, trimmedWidth(p, lineStart, cut)});
        lineStart = cut;
        while (lineStart < n && isSpace(p.text[p.glyphs[lineStart].cluster])) ++lineStart;
        lastBreak = lineStart;
    };
    for (size_t g = 0; g < n; ++g) {
        const ShapedGlyph& sg = p.glyphs[g];
        bool clusterStart = g == 0 || p.glyphs[g - 1].cluster != sg.cluster;
        if (clusterStart && g > lineStart && breakBefore(p.text, sg.cluster)) {
            if (overlong) {
                // The long word has ended: what follows starts a new line.
                endLine(g);
                overlong = false;
                width = 0;
            } else {
                lastBreak = g;
            }
        }
        width += sg.advance;
        if (width > maxWidthEm + 1e-4f && !isSpace(p.text[sg.cluster]) && g > lineStart && !overlong) {
            // A word that starts right here (the line ran over on the space
            // before it) breaks cleanly, as does one after an earlier word.
            if (lastBreak > lineStart) {
                endLine(lastBreak);
                width = lineStart > g ? 0 : advanceOf(p, lineStart, g + 1);
            }
            if (width > maxWidthEm + 1e-4f && g > lineStart) {
                overlong = true;
                overflow = true;
            }
        }
    }
    if (lineStart < n || lines.empty()) lines.push_back({lineStart, n, trimmedWidth(p, lineStart, n)});
}

struct Broken {
    std::vector<std::pair<size_t, LineSpan>> lines;  // paragraph, span
    float widest = 0;                                // em
    bool overflow = false;
};

// Spans index glyphs within their own paragraph, so each is stored with the paragraph's number.
Broken breakAll(const Shaped& s, float maxWidthEm, bool wrap) {
    Broken b;
    for (size_t pi = 0; pi < s.paragraphs.size(); ++pi) {
        std::vector<LineSpan> spans;
        breakParagraph(s.paragraphs[pi], maxWidthEm, wrap, spans, b.overflow);
        for (auto& sp : spans) {
            b.widest = std::max(b.widest, sp.width);
            b.lines.emplace_back(pi, sp);
        }
    }
    return b;
}

float blockHeightEm(const Shaped& s, size_t lines, float lineSpacing) {
    const VerticalMetrics& m = s.metrics;
    float lineHeight = (m.ascender - m.descender + m.lineGap) * lineSpacing;
    // Line spacing stretches only the steps between baselines. With ascender 1, descender -0.25,
    // no gap and spacing 1.2, one line is 1.25 em high and two are 1.25 + 1.5 = 2.75.
    return (m.ascender - m.descender) + lineHeight * static_cast<float>(lines > 0 ? lines - 1 : 0);
}

}  // namespace

Layout layout(const Font* font, std::string_view utf8, const LayoutOptions& o) {
    Layout out;
    const Shaped& s = shaped(font, utf8);
    out.missingGlyphs = s.missing;
    float size = std::max(1.0f, o.fontSize);
    auto breakAt = [&](float px) { return breakAll(s, px > 0 ? o.width / px : 0, o.wrap && o.width > 0); };
    Broken lines = breakAt(size);
    if (o.bestFit && o.width > 0 && o.height > 0) {
        // Largest whole size, down to the minimum, at which every line fits.
        auto fits = [&](float px, const Broken& b) {
            return !b.overflow && b.widest * px <= o.width + 0.5f &&
                   blockHeightEm(s, b.lines.size(), o.lineSpacing) * px <= o.height + 0.5f;
        };
        int lo = static_cast<int>(std::ceil(std::max(1.0f, std::min(o.minFontSize, size))));
        int hi = static_cast<int>(size);
        if (!fits(size, lines)) {
            while (lo < hi) {
                int mid = (lo + hi + 1) / 2;
                if (fits(static_cast<float>(mid), breakAt(static_cast<float>(mid))))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            size = static_cast<float>(lo);
            lines = breakAt(size);
        }
    }
    out.fontSize = size;
    out.lineCount = static_cast<int>(lines.lines.size());
    out.wordRunsOver = lines.overflow;

    const VerticalMetrics& m = s.metrics;
    float lineHeight = (m.ascender - m.descender + m.lineGap) * o.lineSpacing * size;
    float block = blockHeightEm(s, lines.lines.size(), o.lineSpacing) * size;
    int col = static_cast<int>(o.alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(o.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    float top = row == 0 ? o.height : row == 1 ? (o.height + block) * 0.5f : block;
    out.width = lines.widest * size;
    out.height = block;
    out.overflowsBox = (o.width > 0 && (lines.overflow || out.width > o.width + 0.5f)) ||
                       (o.height > 0 && out.height > o.height + 0.5f);

    float baseline = top - m.ascender * size;
    for (const auto& [pi, span] : lines.lines) {
        const ShapedParagraph& p = s.paragraphs[pi];
        float w = span.width * size;
        float x = col == 0 ? 0 : col == 1 ? (o.width - w) * 0.5f : o.width - w;
        x = std::round(x);
        float y = std::round(baseline);
        float pen = 0;
        for (size_t g = span.first; g < span.last; ++g) {
            const ShapedGlyph& sg = p.glyphs[g];
            if (!isSpace(p.text[sg.cluster]))
                out.glyphs.push_back({sg.face, sg.glyph, x + (pen + sg.xOffset) * size, y + sg.yOffset * size});
            pen += sg.advance;
        }
        baseline -= lineHeight;
    }
    return out;
}

}  // namespace engine::text
