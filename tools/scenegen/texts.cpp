/*
 * Gathers the separate text tables into a single lookup by key and hands out the seven-language
 * entries from it. The first call to texts() merges the tables into one map; later calls only
 * search that map. Both a key defined twice and a key that nobody defined stop the generator, so a
 * mistyped key cannot end up as a blank label in a scene. The tables use same() for entries that
 * read alike in each language.
 */
#include "tools/scenegen/texts.h"

#include <map>

#include "tools/scenegen/scene_model.h"
#include "tools/scenegen/text_tables.h"

namespace scenegen {

const Texts& texts(std::string_view key) {
    // A function-local static, so the merge runs once, on the first call, whatever key that call
    // asks for; a duplicate therefore stops the generator even if its key is never used. The map
    // copies the Texts but its string_view keys only point at the tables' characters, so table
    // keys must outlive the map, as string literals do.
    static const std::map<std::string_view, Texts> kAll = [] {
        std::map<std::string_view, Texts> all;
        // A table missing from this list compiles, but its keys are then reported as unknown.
        // Taking addresses works because the table functions return references to objects that
        // outlive the call. Tables are vectors and keep repeated keys, so emplace() catches a
        // repeat inside one table as well as one shared between two: a second "play" anywhere
        // stops the run.
        for (const TextTable* table : {&hudTexts(), &tutorialTexts(), &menuTexts(), &controlsTexts()})
            for (const auto& [k, t] : *table)
                if (!all.emplace(k, t).second) contentError("the text \"" + std::string(k) + "\" is defined twice");
        return all;
    }();
    auto it = kAll.find(key);
    // contentError() does not return, so the end iterator is never dereferenced below. The key is
    // turned into a std::string because a string_view cannot be joined to a literal with + here.
    if (it == kAll.end()) contentError("no text \"" + std::string(key) + "\"");
    // Points into the static map, which is not changed after it is built, so callers may keep the
    // reference instead of copying seven strings.
    return it->second;
}

// One copy for each field of Texts, filled by position. If a language is added to the struct, add
// a copy here as well: the shorter list would still compile and leave the new field empty.
Texts same(const std::string& text) { return {text, text, text, text, text, text, text}; }

}  // namespace scenegen
