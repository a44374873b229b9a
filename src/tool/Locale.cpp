// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/Locale.h"

#include <array>

namespace zov::tool {
namespace {

// Checked against the toolkit's own locale data by the tests.
constexpr std::array<LocaleFormats, 37> table = {{
    {"C", "d MMM yyyy", "HH:mm:ss", ".", "-"},      {"ca_ES", "d/M/yy", "H:mm", ",", "-"},
    {"cs_CZ", "dd.MM.yy", "H:mm", ",", "-"},        {"da_DK", "dd.MM.yyyy", "HH.mm", ",", "-"},
    {"de_AT", "dd.MM.yy", "HH:mm", ",", "-"},       {"de_CH", "dd.MM.yy", "HH:mm", ".", "-"},
    {"de_DE", "dd.MM.yy", "HH:mm", ",", "-"},       {"en_AU", "d/M/yy", "h:mm AP", ".", "-"},
    {"en_CA", "yyyy-MM-dd", "h:mm AP", ".", "-"},   {"en_GB", "dd/MM/yyyy", "HH:mm", ".", "-"},
    {"en_IE", "dd/MM/yyyy", "HH:mm", ".", "-"},     {"en_NZ", "d/MM/yy", "h:mm AP", ".", "-"},
    {"en_US", "M/d/yy", "h:mm AP", ".", "-"},       {"es_ES", "d/M/yy", "H:mm", ",", "-"},
    {"es_MX", "dd/MM/yy", "HH:mm", ".", "-"},       {"eu_ES", "yy/M/d", "HH:mm", ",", "?"},
    {"fi_FI", "d.M.yyyy", "H.mm", ",", "?"},        {"fr_BE", "d/MM/yy", "HH:mm", ",", "-"},
    {"fr_CA", "yyyy-MM-dd", "HH 'h' mm", ",", "-"}, {"fr_CH", "dd.MM.yy", "HH:mm", ",", "-"},
    {"fr_FR", "dd/MM/yyyy", "HH:mm", ",", "-"},     {"ga_IE", "dd/MM/yyyy", "HH:mm", ".", "-"},
    {"gl_ES", "dd/MM/yy", "HH:mm", ",", "-"},       {"is_IS", "d.M.yyyy", "HH:mm", ",", "-"},
    {"it_CH", "dd.MM.yy", "HH:mm", ".", "-"},       {"it_IT", "dd/MM/yy", "HH:mm", ",", "-"},
    {"lb_LU", "dd.MM.yy", "HH:mm", ",", "-"},       {"nb_NO", "dd.MM.yyyy", "HH:mm", ",", "?"},
    {"nl_BE", "d/MM/yyyy", "HH:mm", ",", "-"},      {"nl_NL", "dd-MM-yyyy", "HH:mm", ",", "-"},
    {"nn_NO", "dd.MM.yyyy", "HH:mm", ",", "?"},     {"pl_PL", "d.MM.yyyy", "HH:mm", ",", "-"},
    {"pt_BR", "dd/MM/yyyy", "HH:mm", ",", "-"},     {"pt_PT", "dd/MM/yy", "HH:mm", ",", "-"},
    {"sv_FI", "yyyy-MM-dd", "HH:mm", ",", "?"},     {"sv_SE", "yyyy-MM-dd", "HH:mm", ",", "?"},
    {"tr_TR", "d.MM.yyyy", "HH:mm", ",", "-"},
}};

} // namespace

// The span refers to the static table and owns nothing, so it stays valid for the whole run.
std::span<const LocaleFormats> knownLocales()
{
    return table;
}

// The match is exact and case-sensitive: "de" or "de_de" finds nothing. The pointer leads into the
// static table, so the caller must not free it.
const LocaleFormats* localeFormats(std::string_view name)
{
    // Without a "." or "@" the search gives npos, and substr then keeps the whole name. "C.UTF-8"
    // becomes "C" and is found as such.
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "POSIX")
        name = "C";
    for (const LocaleFormats& l : table) {
        if (l.name == name)
            return &l;
    }
    return nullptr;
}

// Returns the value as the variable holds it, codeset included; localeFormats does the trimming.
std::string localeNameFor(const char* category, const Environment& environment)
{
    // The first variable with a value decides, even if the table lacks its locale: LC_ALL=xx_YY
    // with LANG=de_DE gives "xx_YY", not "de_DE".
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = environment(variable);
        // An empty value counts as unset. With LC_ALL empty and LC_TIME=de_DE.UTF-8 the result is
        // "de_DE.UTF-8", whatever LANG says.
        if (value && *value)
            return value;
    }
    // "C" has its own row in the table, so a bare environment is a known locale and takes the
    // formats of that row.
    return "C";
}

} // namespace zov::tool
