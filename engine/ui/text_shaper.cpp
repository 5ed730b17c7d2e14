/*
 * Shapes one paragraph in three steps. It first settles which language its Han characters are read
 * in, then gives each code point a script and a face, and finally passes each stretch with the
 * same script and face to HarfBuzz. The glyphs are appended in text order, with clusters that
 * index the paragraph's text, which the line breaker relies on. The Han preference is shared
 * module state, read at the start of each shaping.
 */
#include "engine/ui/text_shaper.h"

namespace engine::text {
namespace {

std::string g_hanLanguage = "zh-Hans";

bool isKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

bool isHan(char32_t c) {
    // Besides ideographs this takes in CJK punctuation and full-width forms, so they follow the
    // same language preference as the text around them.
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FA1F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF65);
}

bool isNeutral(hb_script_t s) { return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN; }

// For CJK scripts the result points into cjk, so that string must outlive its use.
const char* languageFor(hb_script_t script, const std::string& cjk) {
    switch (script) {
        case HB_SCRIPT_DEVANAGARI:
            return "hi";
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
            return cjk.c_str();
        default:
            return "en";
    }
}

// The first face of the chain that has the character; Han and kana skip faces
// made for another language while a matching one has the glyph.
FaceId pickFace(const std::vector<ChainFace>& chain, char32_t c, const std::string& cjk) {
    bool han = isCjk(c);
    FaceId any = -1;
    for (const auto& f : chain) {
        if (!hasGlyph(f.face, c)) continue;
        if (!han || f.language.empty() || f.language == cjk) return f.face;
        // Remembers the first face made for another language. With a "zh-Hans" face ahead of a
        // "ja" one, Japanese text gets the second if it has the character, else the first; -1
        // means no face has it.
        if (any < 0) any = f.face;
    }
    return any;
}

}  // namespace

// The last range is the Hangul syllables.
bool isCjk(char32_t c) { return isHan(c) || isKana(c) || (c >= 0xAC00 && c <= 0xD7AF); }

void setHanLanguage(std::string language) { g_hanLanguage = language.empty() ? "zh-Hans" : std::move(language); }
const std::string& hanLanguage() { return g_hanLanguage; }

ShapedParagraph shapeParagraph(const std::vector<ChainFace>& chain, std::u32string text) {
    ShapedParagraph out;
    out.text = std::move(text);
    const std::u32string& t = out.text;
    // Without text or faces there is nothing to shape, and the text comes back with no glyphs.
    if (t.empty() || chain.empty()) return out;

    // Decided per paragraph: a single kana anywhere makes all its Han characters Japanese.
    std::string cjk = g_hanLanguage;
    for (char32_t c : t)
        if (isKana(c)) {
            cjk = "ja";
            break;
        }

    // Itemise: a script and a face per code point; neutral characters (spaces,
    // punctuation, marks) join the run before them when its face has them.
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    size_t n = t.size();
    std::vector<hb_script_t> scripts(n);
    std::vector<FaceId> faces(n, -1);
    for (size_t i = 0; i < n; ++i) scripts[i] = hb_unicode_script(uf, t[i]);
    // Starting from Common leaves neutrals at the very beginning unresolved for the backward pass.
    hb_script_t last = HB_SCRIPT_COMMON;
    for (size_t i = 0; i < n; ++i) {
        if (isNeutral(scripts[i]))
            scripts[i] = last;
        else
            last = scripts[i];
    }
    // Text made only of neutrals, such as "123", ends up as Latin.
    last = HB_SCRIPT_LATIN;
    for (size_t i = n; i-- > 0;) {  // leading neutrals take the script after them
        if (isNeutral(scripts[i]))
            scripts[i] = last;
        else
            last = scripts[i];
    }
    for (size_t i = 0; i < n; ++i) {
        // Asked again from the character, because scripts[] no longer tells which ones were
        // neutral.
        bool neutral = isNeutral(hb_unicode_script(uf, t[i]));
        if (neutral && i > 0 && faces[i - 1] >= 0 &&
            (hasGlyph(faces[i - 1], t[i]) ||
             hb_unicode_general_category(uf, t[i]) == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK)) {
            // A non-spacing mark stays with its base even when the face lacks it, since a change
            // of face would split the two into separate runs.
            faces[i] = faces[i - 1];
            continue;
        }
        faces[i] = pickFace(chain, t[i], cjk);
        if (faces[i] < 0) faces[i] = i > 0 ? faces[i - 1] : chain.front().face;  // drawn as the missing glyph
    }

    hb_buffer_t* buf = hb_buffer_create();
    size_t start = 0;
    while (start < n) {
        size_t end = start + 1;
        while (end < n && faces[end] == faces[start] && scripts[end] == scripts[start]) ++end;
        FaceId face = faces[start];
        hb_buffer_clear_contents(buf);
        // HarfBuzz gets the whole text with the run marked inside it, so it sees the neighbouring
        // characters and its cluster numbers count from the paragraph's start.
        hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(t.data()), static_cast<int>(n),
                            static_cast<unsigned>(start), static_cast<int>(end - start));
        // Clearing the buffer also drops direction, script and language, so they are set for each
        // run.
        hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
        hb_buffer_set_script(buf, scripts[start]);
        hb_buffer_set_language(buf, hb_language_from_string(languageFor(scripts[start], cjk), -1));
        hb_shape(shapingFont(face), buf, nullptr, 0);
        unsigned count = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        // Font units to em: an advance of 500 in a face of 1000 units becomes 0.5.
        float em = 1.0f / unitsPerEm(face);
        for (unsigned g = 0; g < count; ++g)
            out.glyphs.push_back({face, info[g].codepoint, pos[g].x_advance * em, pos[g].x_offset * em,
                                  pos[g].y_offset * em, info[g].cluster});
        start = end;
    }
    hb_buffer_destroy(buf);
    return out;
}

}  // namespace engine::text
