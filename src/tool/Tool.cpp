// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/Tool.h"

#include "app/Version.h"
#include "collection/Paths.h"
#include "tool/SortKeysByName.h"

#include <array>
#include <charconv>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace zov::tool {
namespace {

// Turns the words of a command line into one call of a command's function and gives its exit
// status back. run() picks the command from the first word and the options it knows. parse() then
// sorts the rest into an Arguments, the files in their order and the values under each option's
// long name. run() checks the counts and values that need no collection, and hands over plain
// values. The help texts do a second job: helpText() returns nothing for a word that names no
// command, and run() refuses the command by that.
const std::string mainHelp = R"(Usage: zovaria-tool COMMAND [OPTION]... FILE...
Reads, checks, exports, lists, sorts and imports Zovaria collection files
without a window, with the bytes the windows write.

Commands:
  info FILE...   what each file holds: kind, record length, item count,
                 format revision, version stamp, live and deleted items, and
                 whether the file's length agrees with the item count
  check FILE...  reads every item and reports each problem on a line
  export FILE    the comma-separated export of Export Data, CSV with a
                 header row, or JSON
  list FILE      the list file that Print List writes to a file
  sort FILE      sorts the collection as its sort window does
  find FILE WORD...
                 the items that hold the words, as the item list shows them
  summary FILE   the collection at a glance: totals, counts per list entry
                 and per year, the most frequent values, the most valued items
  import COLLECTION FILE
                 appends the items of a CSV, JSON Lines or Tellico file
  convert FILE --to unicode|windows-1252
                 stores the collection's text in the other encoding

  -h, --help     print this help; "zovaria-tool COMMAND --help" tells of one
                 command
      --version  print the version

The kind of a collection is told by the ending of its name, in any case:
.MKX music, .VKX video, .CKX comics, .SKX software, .BKX books, .WKX wave
files, .IKX MIDI files, .GKX graphic files, .MKP MP3 files, .CKP computer parts.
info, check, export, list, find and summary change no collection; only sort, import
and convert write one.

Exit status: 0 done; 1 check found problems, sort sorted the collection
but could not delete its backup, or import left rows out (warnings alone
leave it 0); 2 a file could not be read or written, or the command line is
wrong. Failures go to standard error as "zovaria-tool: FILE: reason".
)";

// info takes no option but the help, so run() leaves its option table empty. It is one of the two
// commands that pass the whole file list on, which is why the usage line says "FILE..." rather
// than "FILE".
const std::string infoHelp = R"(Usage: zovaria-tool info FILE...
For each collection file: its kind (from the ending), record length, item
count, format revision, version stamp, live and deleted items (deleted as the
list printout tells them), and whether the file's length agrees with the item
count. The files are only read.

Exit status: 0 when every file was read, 2 when one could not be.
)";

// The text is printed as it stands, by helpAnswer(), which adds no line end. The last newline
// before the closing delimiter is therefore part of the answer, here as in the other help texts.
const std::string checkHelp = R"(Usage: zovaria-tool check FILE...
Reads every item of each collection and writes a line for each problem found,
"FILE: item N: ..." for an item and "FILE: ..." for the file as a whole, then
"FILE: N items checked, ..." with the number of problems. The problems:
  - a file length that disagrees with the item count: a shorter file lacks
    items, which read as empty; what a longer one holds after the last item
    is not part of the collection
  - a negative item count, or one above 32766
  - a music file of format revision 4 or lower, which the music window
    refuses to open
  - a list position outside its list (-1 stands for no choice): the media
    types and genres of music (the media types extended by "ZOV Music.ini"
    of the working directory, as the window reads it), the media types of
    video, software and books, the genres of books, the part types of
    computer parts
  - a text field that holds a NUL byte but is not all NUL: a field never
    written is all NUL, any other NUL cuts what the windows show of the text
The files are only read.

Exit status: 0 when nothing is wrong, 1 when problems are found, 2 when a
file cannot be read.
)";

// --json is a flag: parse() refuses "--json=1", and run() only asks whether the name was given. An
// option told here works only if the table in run() holds it too; without that parse() calls it
// unknown.
const std::string summaryHelp = R"(Usage: zovaria-tool summary FILE [--json] [--date-format P]
The figures of the Summary window: the items and the deleted slots; the
albums on loan and those overdue (due back before today); what was paid for
the items, what they are worth now and the difference; for each list field
(genre, media type, part type...) the items of each entry, most first, and
what they are worth; for each date that tells when items came (the video
acquisition date, the music purchase date, the computer parts' dates) the
oldest, the newest and the items of each year; the ten most frequent values
of the main text fields (artists, publishers, authors, makers), trimmed and
without regard to case; the ten items worth most. Deleted items and fields
never written count nowhere; a date or list position that cannot be read
counts as unreadable.

      --json             one JSON object, UTF-8: "file", "kind", "items",
                         "deleted", "onLoan" and "overdue" (music), "paid",
                         "worth" and "difference" (kinds that keep money,
                         decimal numbers), "dates" [{"field", "readable",
                         "unreadable", "oldest", "newest" (yyyy-MM-dd),
                         "years" {"1990": count}}], "lists" [{"field",
                         "entries" [{"entry", "count", "worth"}],
                         "unreadable"}], "frequent" [{"field", "distinct",
                         "top" [{"value", "count", "item"}]}], "mostValued"
                         [{"item", "worth", "label"}]
      --date-format P    the short date pattern the dates typed are read in;
                         the locale's unless given (see "list --help")

The file is only read.

Exit status: 0 when the summary is written, 2 when the file cannot be read.
)";

// The three format names stand here, in the formats array of run() and in the message that refuses
// any other, so a new format has to be entered in all three places.
const std::string exportHelp = R"(Usage: zovaria-tool export FILE [-o OUT] [--format FORMAT]
Writes the items of a collection to OUT, or to standard output.

  -o, --output OUT     write OUT; it takes that name only once it is
                       complete, so a failure leaves an earlier OUT as it was
      --format csv     the export of the window's Export Data, byte for byte:
                       every field in double quotes, Windows-1252 (UTF-8
                       for a Unicode collection), CR LF (the default)
      --format csv-header
                       every field of every item that is not deleted, one
                       line an item after a header row that names the
                       fields ("Song List 1" for each slot of a list), the
                       values as --format json gives them, in UTF-8, with a
                       double quote inside a field written twice (RFC 4180);
                       import reads it back whole
      --format json    one JSON object per item and line (JSON Lines), UTF-8:
                       "item" (its number), "deleted", then each field by its
                       name; texts up to a NUL and without trailing blanks,
                       numbers as numbers (Currency as a decimal), list
                       positions and check boxes as stored, the video date
                       as "yyyy-MM-dd" or "yyyy-MM-ddTHH:mm:ss", an array for
                       the song, movie, program and note slots; a deleted item
                       is its number and "deleted":true alone

Book and computer parts collections have no Export Data: for them only
--format json. A music file of format revision 4 or lower is refused, as the
music window refuses it.

Exit status: 0 when the export is written, 2 when it is not.
)";

// The 70 lines and the range 1 to 32767 are written out here, while run() takes
// defaultLinesPerPage and tests the range itself. A change there needs this text changed by hand.
const std::string listHelp = R"(Usage: zovaria-tool list FILE [-o OUT] [--lines-per-page N] [OPTION]...
Writes the list file of Print List, byte for byte as the window writes it to
a file for the same lines per page, to OUT or to standard output.

  -o, --output OUT        write OUT; it takes that name only once complete
      --lines-per-page N  the lines of a page, 1 to 32767; 70 unless given,
                          what a Letter page in 10-point type holds

What the windows take from the system:
      --date-format P     the short date pattern of the video acquisition
                          date ("M/d/yy", "dd.MM.yyyy")
      --time-format P     its short time pattern ("h:mm AP", "HH:mm")
      --decimal-point C   the decimal point of the computer parts list
      --minus-sign C      its minus sign

Unless given, these are the system locale's, found as the windows' toolkit
finds it: LC_ALL, then LC_TIME for the dates and LC_NUMERIC for the numbers,
then LANG, else C. The tool knows C and the common locales of the Americas and
of Europe; for any other it warns and writes "M/d/yy", "h:mm AP", "." and "-"
(en_US). The music media types are the built-in ones, extended by
"ZOV Music.ini" in the working directory as the music window reads it. The
file collections' list title follows the ending.

The print spool is kept in a folder of its own under $TMPDIR (or /tmp), not
as "printer.tmp" in the working directory, where a window's printout may be
under way. An empty collection has no list, as in the window.

Exit status: 0 when the list is written, 2 when it is not.
)";

// The words reach findItems() as they were typed, FIELD: and quotes included; nothing on the way
// here takes them apart. A word that begins with "-" must come after "--", as in "find FILE --
// -live", or parse() reads it as an option.
const std::string findHelp = R"(Usage: zovaria-tool find FILE [WORD]... [OPTION]...
Prints the items of a collection that hold every WORD, as the item list of
the kind's window filters them: one line an item, its number and then the
columns the list shows, tab-separated, in UTF-8.

A word may stand anywhere in a column; case and accents do not count
("bjork" finds "Björk"). FIELD:WORD looks in the columns of that name
only ("artist:cohen", "genre:rock"): the name is matched without regard to
case, blanks and punctuation, else by the start of a column's name, else by
one of its words; a name that matches no column is looked for as a word. A word given with blanks in it, or written in double
quotes, must stand as a whole. With no word, every item.

      --deleted           deleted items too, each line ending in "deleted"
      --header            first a line of the column names
      --date-format P     the short date pattern the video dates are shown in
      --time-format P     its short time pattern
      --decimal-point C   the decimal point of the computer parts values
      --minus-sign C      their minus sign

Unless given, the date and number forms are the system locale's, as for list.
The file is only read.

Exit status: 0 when items were found, 1 when none was, 2 when the file
cannot be read.
)";

// Built at each call rather than kept as a constant, because the keys of a kind come from
// keyNames(). This help then follows a change of the keys by itself; only the FileName line of the
// file collections is fixed text.
std::string sortHelp()
{
    std::string text = R"(Usage: zovaria-tool sort FILE --by KEY[,KEY]...
Sorts the collection as the kind's sort window does: by the keys ticked,
which rank as the window ranks them; text upper-cased, byte by byte over the
whole field; deleted and never written items are left out. The sorted file
is written beside the collection, at the backup path (the path up to its first
"." and "bak"), and the two swap names once it is complete, so a failure
leaves the collection as it was; the backup is deleted last.

  --by KEY[,KEY]...  the keys to tick, in rank order; may be given again.
                     A key is named by its field (the names of export
                     --format json) or the caption of its check box, in any
                     case, with or without blanks; or by the start or one
                     word of either, where that names one key ("album")
  --date-format P    the short date pattern by which the computer parts'
                     purchase dates are read ("M/d/yy", "dd.MM.yyyy"); unless
                     given, the locale's, found as for list

The keys of each kind, best rank first:
)";
    // One line for each of these kinds, in this order. The file collections share the single line
    // in the text below, and computer parts are added after the loop, so a new kind has to be put
    // in by hand.
    for (Kind k : {Kind::Music, Kind::Video, Kind::Comics, Kind::Software, Kind::Books}) {
        const ToolKind& kind = toolKind(k);
        std::string line = "  ." + std::string(kind.info->ending) + " " + std::string(kind.name) + ":";
        // Pads the heading so that the key names line up, but resize() also cuts what is longer. "
        // .SKX software:" is 16 characters and gets one blank; a heading of more than 17 would
        // lose its end.
        line.resize(17, ' ');
        text += line + keyNames(kind) + "\n";
    }
    // Written apart from the loop, because this heading is 22 characters: resized to 17 it would
    // read "  .CKP computer p". Its keys therefore start further right than those of the other
    // kinds.
    text += "  .CKP computer parts: " + keyNames(toolKind(Kind::CompParts)) + "\n";
    text += R"(  .WKX .IKX .GKX .MKP: FileName, the one key, which --by may leave out
In music, "Recording Company" names Record Company too, as its check box.
A computer part's Purchase Date sorts as the date it reads as (a whole date
in the order of the short date pattern, a month with its year, a year
alone), by its first day; after the dates come the texts that read as none,
as text, and last the empty ones.
A music file of format revision 4 or lower is refused.

Exit status: 0 when sorted; 1 when sorted but the backup file could not be
deleted; 2 when nothing was changed.
)";
    return text;
}

// The formats differ from those of export: csv-header is no name here, since "csv" reads what that
// export writes. Columns and fields of --map are only split in run(); whether they exist is not
// looked at there.
const std::string importHelp = R"(Usage: zovaria-tool import COLLECTION FILE [--format FORMAT] [--map COLUMN=FIELD]...
                           [--dry-run] [--cut] [--unicode] [OPTION]...
Appends the items of FILE to COLLECTION, as Import in the collection's window
does: the same reading, the same matching of columns to fields, the same
rows left out, the items written and then the header, which leaves the
collection as it was when anything fails. A COLLECTION that does
not exist yet is made.

  --format csv      CSV with a header row: what "export --format csv-header"
                    writes, or a spreadsheet's; "," ";" or tab between the
                    fields, RFC 4180 quotes, UTF-8 or Windows-1252, CR LF or LF
  --format json     JSON Lines, what "export --format json" writes
  --format tellico  a Tellico file (.tc, or its bare XML): its album, video,
                    book and comic collections
                    Without --format, the format is told by the file's ending
                    and first bytes.
  --map COLUMN=FIELD
                    the column named COLUMN goes to FIELD ("Song List 3" for
                    one slot, "none" to leave it out); may be given again
  --dry-run         print how the columns are matched, the items that would be
                    imported and the rows that would be left out; write nothing
  --cut             cut a text longer than its field to the field rather than
                    leaving its row out
  --unicode         make a COLLECTION that does not exist yet a Unicode one,
                    which holds text of any language; an existing collection
                    keeps its encoding
  --date-format P, --decimal-point C
                    how dates and numbers of the file are read, where the
                    windows take it from the system (see "list --help")

Columns match fields by their names without regard to case, blanks or
punctuation: a field's own name (as the JSON export and the header row name
it) first, then other common names (Title for Album Title, Label for Record
Company, Price for Current Price...). A field takes one column. Rows that
give a list one entry a row, as the export's songs, movies, programs and
notes, gather into one item by the kind's main fields (Artist and Album
Title in music). A row is left out, with every reason of it, only when its
main fields hold characters a collection file cannot hold or a control
character no box can type, when a text is longer than its field and --cut is
not given, or when it repeats an item of the collection in every field it
gives; rows of one file never repeat each other. A value that does not fit
another field (a price that is no number, a date that is no date, an entry
that is not in its list) leaves that field as a new item has it and is told
as a warning; so are a text cut to its field and a number rounded. Deleted
items of a JSON export are passed over.

Exit status: 0 when every row came in, with warnings or without; 1 when some
were left out; 2 when nothing could be written (the file cannot be read or is
no file of its format, the collection has no room for every item, a write
failed).
)";

// --to has no default. run() refuses the command without it, and tests its value against the two
// names given here before the collection is touched.
const std::string convertHelp = R"(Usage: zovaria-tool convert FILE --to unicode|windows-1252 [-o OUT] [--dry-run]
Stores the text of the collection in the other encoding, as Convert to
Unicode in the collection's window does: a Windows-1252 collection (format
revision 5 for music, 1 for the other kinds) as Unicode text, UTF-8 in the
same fields (revision 6 for music, 2 for the others), or back. The converted
collection is written beside it and the two swap names once it is complete,
as sort does, so a failure leaves the collection as it was.

  --to unicode       UTF-8: every character of any language
  --to windows-1252  one byte a character, what older programs read; refused,
                     naming each item, field and character, unless every text
                     fits
  -o, --output OUT   write the converted collection to OUT, a new file, and
                     leave FILE as it is
  --dry-run          tell what would be converted, or refused; write nothing

A text whose characters take more bytes than its field holds in the other
encoding is refused too. Deleted items and fields that hold no text are
copied as they are. A music file of format revision 4 or lower is refused.

Exit status: 0 when converted (or already in that encoding); 2 when nothing
was changed.
)";

// The arguments of one command, as they are read.
struct Arguments
{
    // Every word that is no option, in the order given, also those after "--". The place tells the
    // meaning: find takes the first as the collection and the others as words, import takes the
    // collection and then the file to import.
    std::vector<std::string> files;
    // Holds each value of an option given more than once, in order. last() reads the final one,
    // while --by and --map use the whole list. A flag puts in an empty string, so for a flag ask
    // contains(), not the value.
    std::map<std::string, std::vector<std::string>> values; // by the option's long name
    // Kept apart from the values, as every command takes --help and no option table needs to list
    // it.
    bool help = false;
};

// An entry of the table run() makes for a command. The members are filled by position, {"output",
// 'o'} or {"json", 0, true}, so a new member belongs at the end, with a default.
struct Option
{
    // A view, not a copy: the table must be filled from string literals or from other text that
    // outlives it. It is also the key in Arguments::values, whichever form of the option was
    // typed.
    std::string_view name; // long name without "--"
    // 0 where there is no short form. The lookup in parse() must never match on it.
    char shortName = 0;
    bool flag = false; // takes no value
};

// Reads options anywhere among the files; "--" ends them. An option takes a
// value, "--name VALUE", "--name=VALUE", "-o VALUE", "-oVALUE", unless it is
// a flag.
bool parse(const std::vector<std::string>& args, std::size_t from, const std::vector<Option>& known, Arguments& out,
           std::string& problem)
{
    // Looks an option up by one of its two names, the other being passed as empty or 0. The
    // pointer points into `known`, which must not change while it is in use.
    auto find = [&](std::string_view name, char shortName) -> const Option* {
        for (const Option& s : known) {
            // Both tests first ask whether the name was given at all. Without that, a long name
            // nobody knows would be looked up with a short name of 0 and match the first option
            // that has no short form.
            if ((!name.empty() && s.name == name) || (shortName && s.shortName == shortName))
                return &s;
        }
        return nullptr;
    };
    // Turned off for good by the first "--". From there on every word is a file, even "--help" or
    // a second "--".
    bool readingOptions = true;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is shorter than two characters and counts as a file, as does an empty word.
        // The size is tested before a[0] and before the a[1] further down, which both rely on it.
        if (!readingOptions || a.size() < 2 || a[0] != '-') {
            out.files.push_back(a);
            continue;
        }
        if (a == "--") {
            readingOptions = false;
            continue;
        }
        // Only noted here, and reading goes on, so a wrong option elsewhere on the line is still
        // reported instead of the help. Where an option waits for its value, as in "-o -h", the
        // word is that value and never gets here.
        if (a == "--help" || a == "-h") {
            out.help = true;
            continue;
        }
        const Option* option = nullptr;
        // Stays empty unless the value is joined to the option. That differs from an empty value:
        // "--output=" gives an empty string and takes no further word, "--output" takes the next
        // one.
        std::optional<std::string> value;
        if (a.starts_with("--")) {
            const auto eq = a.find('=');
            // In "--format=json" the "=" is at 8, so the name is the 6 characters from 2 on,
            // "format", and the value is what follows the "=". Only the first "=" splits, so a
            // value may hold more of them: "--map=Label=Record Company" gives "Label=Record
            // Company".
            option = find(std::string_view(a).substr(2, eq == std::string::npos ? std::string::npos : eq - 2), 0);
            if (eq != std::string::npos)
                value = a.substr(eq + 1);
        } else {
            // Only the first letter is the option and the rest its value: "-oOUT" gives "OUT", and
            // "-o=OUT" gives "=OUT". Short options can therefore not be run together behind one
            // dash.
            option = find({}, a[1]);
            if (a.size() > 2)
                value = a.substr(2);
        }
        if (!option) {
            problem = "unknown option " + a;
            return false;
        }
        if (option->flag) {
            if (value) {
                problem = "option --" + std::string(option->name) + " takes no value";
                return false;
            }
            // The empty string only makes the entry exist, which is what contains() looks for.
            out.values[std::string(option->name)].push_back({});
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                problem = "option " + a + " needs a value";
                return false;
            }
            // Takes the next word whatever it looks like, so "--minus-sign -" and a value that
            // begins with "-" work. Moving `i` on keeps the loop from reading that word again as a
            // file or an option.
            value = args[++i];
        }
        // Stored under the long name, so "-o A" and "--output B" land in the same list and the
        // later one is what last() finds.
        out.values[std::string(option->name)].push_back(*value);
    }
    return true;
}

// The value that counts where an option is given more than once: "--format csv --format json" is
// json. Nothing is returned where it was not given, which leaves the default to the caller. The
// name is the long one, without "--".
std::optional<std::string> last(const Arguments& a, const std::string& name)
{
    const auto it = a.values.find(name);
    if (it == a.values.end() || it->second.empty())
        return std::nullopt;
    return it->second.back();
}

// The system settings typed on the command line; one that was not given is passed on as empty, not
// as a default. The four are of one type and go in by position, so an exchange of two would
// compile unnoticed. A command whose table lacks one of them can still call this, as parse() has
// refused the option.
SettingsOptions settingsOptions(const Arguments& a)
{
    return {last(a, "date-format"), last(a, "time-format"), last(a, "decimal-point"), last(a, "minus-sign")};
}

// Reports a wrong command line in two lines, the problem and where to find help, and returns the
// status for run() to give back. With the command "list" they begin "zovaria-tool: list: " and
// name "zovaria-tool list --help"; with an empty command, for faults found before one is known,
// they name the general help.
int usage(Output& err, const std::string& command, const std::string& problem)
{
    err.line("zovaria-tool: " + (command.empty() ? "" : command + ": ") + problem);
    err.line("Try \"zovaria-tool " + (command.empty() ? "" : command + " ") + "--help\".");
    return Failed;
}

// The flush belongs to the answer: text that could not be written out makes the status Failed,
// even though the command had nothing else to do. The text must bring its own last line end.
int helpAnswer(Output& out, const std::string& text)
{
    out.write(text);
    return out.flush() ? Done : Failed;
}

// An output that would replace the collection being read would lose it.
bool namesTheCollection(const std::optional<std::string>& output, const std::string& collection)
{
    // Without an output there is nothing to compare and the answer is no, so the caller need not
    // test for standard output first. The files are compared rather than the names as typed by the
    // call to namesSameFile().
    return output && namesSameFile(*output, collection);
}

} // namespace

// The help of a command, the general help for an empty name, and an empty text for a word that is
// no command. run() relies on the last to tell commands from other words, so a new command needs
// its line here before its options and its call in run() can be reached.
std::string helpText(const std::string& command)
{
    if (command.empty())
        return mainHelp;
    if (command == "info")
        return infoHelp;
    if (command == "check")
        return checkHelp;
    if (command == "export")
        return exportHelp;
    if (command == "list")
        return listHelp;
    if (command == "sort")
        return sortHelp();
    if (command == "find")
        return findHelp;
    if (command == "summary")
        return summaryHelp;
    if (command == "import")
        return importHelp;
    if (command == "convert")
        return convertHelp;
    return {};
}

// Expects the words after the program's name, so args[0] is the command. The order of the steps
// matters: the help and the version come before the command is looked up, --help before the files
// are counted, and the tests of the command line before a command's function is called.
int run(const std::vector<std::string>& args, Streams io)
{
    if (args.empty())
        return usage(io.err, {}, "no command given");
    const std::string& command = args[0];
    // These three are answered before any option is read. A second word is the topic, as in "help
    // sort"; without one the topic is empty, which gives the general help. Words after the topic
    // are not looked at.
    if (command == "--help" || command == "-h" || command == "help") {
        const std::string topic = args.size() > 1 ? args[1] : std::string();
        const std::string text = helpText(topic);
        if (text.empty())
            return usage(io.err, {}, "there is no command \"" + topic + "\"");
        return helpAnswer(io.out, text);
    }
    // Known only as the first word. After a command, "--version" goes through parse(), where no
    // table lists it, and is an unknown option.
    if (command == "--version") {
        return helpAnswer(io.out, "zovaria-tool " + std::to_string(version::major) + "." +
                                      std::to_string(version::minor) + "." + std::to_string(version::revision) + "\n");
    }
    if (helpText(command).empty() || command.starts_with('-'))
        return usage(io.err, {}, "there is no command \"" + command + "\"");

    // The options of each command; parse() refuses any other, so the code below may ask for an
    // option without testing whether the command has it. info and check are not in the chain and
    // keep an empty table. The names must be spelled as in the calls of last(), contains() and
    // find() below, since a wrong one there simply reads as not given.
    std::vector<Option> known;
    if (command == "export")
        known = {{"output", 'o'}, {"format"}};
    else if (command == "list")
        known = {{"output", 'o'}, {"lines-per-page"}, {"date-format"},
                 {"time-format"}, {"decimal-point"},  {"minus-sign"}};
    else if (command == "sort")
        known = {{"by"}, {"date-format"}};
    else if (command == "find")
        known = {{"deleted", 0, true}, {"header", 0, true}, {"date-format"},
                 {"time-format"},      {"decimal-point"},   {"minus-sign"}};
    else if (command == "summary")
        known = {{"json", 0, true}, {"date-format"}};
    else if (command == "import")
        known = {{"format"},           {"map"},         {"dry-run", 0, true}, {"cut", 0, true},
                 {"unicode", 0, true}, {"date-format"}, {"decimal-point"}};
    else if (command == "convert")
        known = {{"to"}, {"output", 'o'}, {"dry-run", 0, true}};
    Arguments a;
    std::string problem;
    if (!parse(args, 1, known, a, problem))
        return usage(io.err, command, problem);
    // Must stand before the test for files, or "zovaria-tool info --help" would be told that no
    // file was given.
    if (a.help)
        return helpAnswer(io.out, helpText(command));
    // From here on a.files has a first element, which front() and begin() + 1 below depend on.
    if (a.files.empty())
        return usage(io.err, command, "no collection file given");
    // Whether the command takes any number of files. find and import have counts of their own and
    // return before this is used.
    const bool many = command == "info" || command == "check";
    if (command == "find") {
        // Everything after the collection is a word to look for. The list may be empty, and then
        // every item is meant.
        const std::vector<std::string> words(a.files.begin() + 1, a.files.end());
        return findItems(a.files.front(), words, {a.values.contains("deleted"), a.values.contains("header")},
                         settingsOptions(a), io);
    }
    if (command == "import") {
        if (a.files.size() != 2)
            return usage(io.err, command, "give the collection and the file to import, one each");
        // Gathers what was typed for importCollection(). Its format is set only if --format was
        // given and known; left empty, it stands for a format still to be told from the file.
        ImportRequest request;
        request.collection = a.files[0];
        request.file = a.files[1];
        if (const std::optional<std::string> f = last(a, "format")) {
            const std::array<imports::Format, 3> formats = {imports::Format::Csv, imports::Format::Json,
                                                            imports::Format::Tellico};
            // Inside this loop `known` is a format and hides the option table of the same name.
            // The names must agree exactly, case included; if none does, request.format is still
            // empty, and that is what the test after the loop refuses.
            for (imports::Format known : formats) {
                if (*f == imports::formatName(known))
                    request.format = known;
            }
            if (!request.format)
                return usage(io.err, command, "--format " + *f + " is no format: csv, json or tellico");
        }
        if (const auto it = a.values.find("map"); it != a.values.end()) {
            for (const std::string& m : it->second) {
                // Splits at the last "=", so a column's name may hold one: "Price=USD=Current
                // Price" gives the column "Price=USD" and the field "Current Price". A text that
                // starts with its only "=" has no column and is refused; the field's name is not
                // tested here.
                const auto eq = m.rfind('=');
                if (eq == std::string::npos || eq == 0)
                    return usage(io.err, command, "--map " + m + " is not COLUMN=FIELD");
                request.maps.emplace_back(m.substr(0, eq), m.substr(eq + 1));
            }
        }
        request.dryRun = a.values.contains("dry-run");
        request.cut = a.values.contains("cut");
        request.unicode = a.values.contains("unicode");
        request.settings = settingsOptions(a);
        // The same test as for an output, with the collection in the first place: importing a
        // collection into itself is refused before either file is worked on.
        if (namesTheCollection(request.collection, request.file)) {
            fail(io.err, request.file, "that is the collection itself");
            return Failed;
        }
        return importCollection(request, io);
    }
    // Stands after find and import, which take more than one word, and before the commands below
    // that use the first file alone. Without it the other files would be passed over in silence.
    if (!many && a.files.size() > 1)
        return usage(io.err, command, "one collection file at a time");

    if (command == "info")
        return info(a.files, io);
    if (command == "summary")
        return summarizeCollection(a.files.front(), a.values.contains("json"), settingsOptions(a), io);
    if (command == "check")
        return check(a.files, {}, io);

    const std::string& file = a.files.front();
    // Empty for standard output, or for a collection converted in its own place. sort has no such
    // option and is always given an empty one here.
    const std::optional<std::string> output = last(a, "output");
    // Tested once for export, convert and list, before any of them can open the output.
    if (namesTheCollection(output, file)) {
        fail(io.err, *output, "that is the collection itself; the output needs a name of its own");
        return Failed;
    }
    if (command == "export") {
        // The default must stay "csv", the one the help promises. A format is taken only if it
        // equals a name in the array, so "CSV" is refused.
        const std::string format = last(a, "format").value_or("csv");
        const std::array<std::pair<std::string_view, ExportFormat>, 3> formats = {
            {{"csv", ExportFormat::Csv}, {"csv-header", ExportFormat::CsvHeader}, {"json", ExportFormat::Json}}};
        for (const auto& [name, f] : formats) {
            if (format == name)
                return exportCollection(file, f, output, io);
        }
        return usage(io.err, command, "--format " + format + " is no format: csv, csv-header or json");
    }
    if (command == "convert") {
        // The two tests that follow let just two values through, so the choice in the call may
        // take everything that is not "unicode" as Windows-1252. A third encoding would need that
        // choice changed along with the test.
        const std::optional<std::string> to = last(a, "to");
        if (!to)
            return usage(io.err, command, "--to must name the encoding: unicode or windows-1252");
        if (*to != "unicode" && *to != "windows-1252")
            return usage(io.err, command, "--to " + *to + " is no encoding: unicode or windows-1252");
        return convertFile(file, *to == "unicode" ? TextEncoding::Utf8 : TextEncoding::Windows1252, output,
                           a.values.contains("dry-run"), io);
    }
    if (command == "list") {
        int lines = defaultLinesPerPage;
        if (const std::optional<std::string> n = last(a, "lines-per-page")) {
            // The whole text has to be a number: "70x" stops at the x and is refused, and so are
            // an empty text, " 70" and "+70". The error code must be tested too: for "99999999999"
            // from_chars() leaves `lines` at its default, which alone would pass the range test.
            const auto r = std::from_chars(n->data(), n->data() + n->size(), lines);
            if (r.ec != std::errc() || r.ptr != n->data() + n->size() || lines < 1 || lines > 32767)
                return usage(io.err, command, "--lines-per-page " + *n + " is not a number of lines from 1 to 32767");
        }
        return listCollection(file, lines, settingsOptions(a), output, io);
    }
    // The keys in the order typed, which is their rank. The list may stay empty, as for the file
    // collections, whose one key may be left out.
    std::vector<std::string> keys;
    if (const auto it = a.values.find("by"); it != a.values.end()) {
        for (const std::string& v : it->second) {
            std::size_t start = 0;
            // Cuts each --by at its commas. "Artist,,Album" gives "Artist" from 0, an empty piece
            // at 7 that is dropped, and "Album" from 8, where no further comma ends the loop.
            // After a comma at the very end `start` equals the size, for which substr() still
            // gives an empty text. Blanks around a key are kept.
            for (;;) {
                const auto comma = v.find(',', start);
                const std::string key = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!key.empty())
                    keys.push_back(key);
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
        }
    }
    return sortCollection(file, keys, settingsOptions(a), io);
}

} // namespace zov::tool
