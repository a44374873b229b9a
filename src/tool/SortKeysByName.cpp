// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/SortKeysByName.h"

#include <algorithm>
#include <cctype>

namespace zov::tool {
namespace {

// Finds sort keys by the names a user types and ticks them. Names are compared in folded form, in
// lower case and without blanks, "-", "_" and "&", so "album-title" equals "Album Title". ticksFor
// tries a full match on the keys in turn, then a partial one, and returns either the ticks or a
// problem text that the caller must test first.
std::string folded(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '-' || c == '_' || c == '&')
            continue;
        // The cast to unsigned char is needed because tolower is undefined for a negative char, as
        // non-ASCII bytes may be.
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

std::string keyNames(const ToolKind& kind)
{
    std::string list;
    for (const SortKeyName& key : kind.sortKeys)
        list += (list.empty() ? "" : ", ") + keyName(key);
    return list;
}

bool keyAnswersTo(const SortKeyName& key, std::string_view name)
{
    const std::string wanted = folded(name);
    if (wanted.empty())
        return false;
    const std::string caption = folded(key.caption);
    // A caption "By Artist" also answers to "artist". The test of the raw caption for "By " keeps
    // a word such as "Bytes" from answering to "tes".
    return wanted == caption || wanted == folded(key.field.name) ||
           (caption.starts_with("by") && key.caption.starts_with("By ") && wanted == caption.substr(2));
}

bool keyAnswersInPart(const SortKeyName& key, std::string_view name)
{
    const std::string wanted = folded(name);
    // An empty text is a prefix of everything, so without this a name such as "-" would answer to
    // every key.
    if (wanted.empty())
        return false;
    for (std::string_view text : {key.field.name, key.caption}) {
        if (folded(text).starts_with(wanted))
            return true;
        // One of its words: "album" or "title" for "Album Title".
        std::size_t start = 0;
        while (start < text.size()) {
            // After the last word find gives npos, and min turns it into the text's length. For
            // "Album Title" the words are 0 to 5 and 6 to 11; start then becomes 12 and the loop
            // ends.
            const std::size_t end = std::min(text.find(' ', start), text.size());
            if (folded(text.substr(start, end - start)) == wanted)
                return true;
            start = end + 1;
        }
    }
    return false;
}

std::string keyName(const SortKeyName& key)
{
    return std::string(key.field.name);
}

// No names give no ticks and no problem; the caller decides whether that is allowed.
Ticks ticksFor(const ToolKind& kind, const std::vector<std::string>& names)
{
    Ticks t;
    t.ticked.assign(kind.sortKeys.size(), false);
    std::size_t last = 0;
    bool inOrder = true;
    for (const std::string& name : names) {
        std::size_t found = kind.sortKeys.size();
        for (std::size_t i = 0; i < kind.sortKeys.size(); ++i) {
            if (keyAnswersTo(kind.sortKeys[i], name)) {
                found = i;
                break;
            }
        }
        // Else the one key that the name begins or is a word of.
        std::vector<std::size_t> partly;
        // Runs only when no key matched in full, so a complete name is never called ambiguous
        // because it also begins another key.
        for (std::size_t i = 0; found == kind.sortKeys.size() && i < kind.sortKeys.size(); ++i) {
            if (keyAnswersInPart(kind.sortKeys[i], name))
                partly.push_back(i);
        }
        if (partly.size() == 1)
            found = partly.front();
        if (partly.size() > 1) {
            std::string keys;
            for (std::size_t i : partly)
                keys += (keys.empty() ? "" : ", ") + keyName(kind.sortKeys[i]);
            t.problem = "\"" + name + "\" names more than one key of the " + std::string(kind.name) + " sort: " + keys;
            return t;
        }
        if (found == kind.sortKeys.size()) {
            t.problem =
                "\"" + name + "\" is no key of the " + std::string(kind.name) + " sort; its keys are " + keyNames(kind);
            return t;
        }
        // Positions may repeat but not fall: keys found at 2 and then 0 break the order, while 1
        // and 1 pass.
        inOrder = inOrder && found >= last;
        last = found;
        t.ticked[found] = true;
    }
    // Told only after the last name, so the suggested --by value holds all the ticked keys in the
    // order of the sort.
    if (!inOrder) {
        std::string given;
        for (std::size_t i = 0; i < t.ticked.size(); ++i) {
            if (t.ticked[i])
                given += (given.empty() ? "" : ",") + keyName(kind.sortKeys[i]);
        }
        t.problem = "the " + std::string(kind.name) + " sort ranks its keys in the order " + keyNames(kind) +
                    ", whatever order they are ticked in; give them in that order: --by \"" + given + "\"";
    }
    return t;
}

} // namespace zov::tool
