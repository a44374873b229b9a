// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/CollectionFile.h"
#include "collection/StoredText.h"
#include "import/Source.h"
#include "tool/Output.h"
#include "tool/Settings.h"
#include "tool/ToolKinds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The commands of zovaria-tool, each on the core pieces the windows use.
// Each returns the exit status; what it has to say goes to `out`, its
// failures to `err`.
namespace zov::tool {

enum ExitStatus
{
    Done = 0,
    ProblemsFound = 1, // check found something wrong; a sort left its backup behind
    SomeLeftOut = 1,   // an import left rows out
    Failed = 2,        // a file could not be read or written, or the command line is wrong
};

struct Streams
{
    Output& out;
    Output& err;
};

// "zovaria-tool: Rock.MKX: it is a folder, not a collection file"
void fail(Output& err, const std::string& path, const std::string& reason);
// A failure of the core, whose message names the file itself.
void fail(Output& err, const Status& status);
// A warning that does not stop the command.
void warn(Output& err, const std::string& text);

// A collection file as a command meets it.
struct Collection
{
    std::string path;
    const ToolKind* kind = nullptr;
    Header header;
    std::uint64_t size = 0;
    TextEncoding encoding = TextEncoding::Windows1252; // as the header's revision says
};

// The kind by the ending, the file as a plain readable file, its header.
// False once the failure is told.
bool openCollection(const std::string& path, Collection& c, Output& err);
// A file that looks like no collection of its kind is never written, as the
// window writes none: true once the refusal is told.
bool refusedAsForeign(const Collection& c, Output& err);

// openCollection, then the music window's refusal of an old revision, told
// as what the command then does ("lists nothing").
bool openItems(const std::string& path, Collection& c, Output& err, std::string_view refused);

// The file length that the item count gives: the header record and one
// record per item; nothing for a negative count.
std::optional<std::uint64_t> lengthForCount(const Collection& c);

// The version stamp the windows of this build print in their headings.
std::string programStamp();

int info(const std::vector<std::string>& files, Streams io);
int check(const std::vector<std::string>& files, const SettingsOptions& options, Streams io);

enum class ExportFormat
{
    Csv,       // the window's Export Data, byte for byte
    CsvHeader, // a header row, RFC 4180 quoting, UTF-8
    Json,      // one JSON object per item and line
};
// `output` empty: the standard output.
int exportCollection(const std::string& file, ExportFormat format, const std::optional<std::string>& output,
                     Streams io);

inline constexpr int defaultLinesPerPage = 70; // a Letter page in 10-point type
int listCollection(const std::string& file, int linesPerPage, const SettingsOptions& options,
                   const std::optional<std::string>& output, Streams io);

// `keys`: the names given to --by.
struct FindOptions
{
    bool deleted = false; // deleted items too
    bool header = false;  // first a line of the column names
};
// The items whose shown columns hold every word, as the window's item list
// filters them; 1 when none is found.
int findItems(const std::string& file, const std::vector<std::string>& words, const FindOptions& find,
              const SettingsOptions& options, Streams io);

int sortCollection(const std::string& file, const std::vector<std::string>& keys, const SettingsOptions& options,
                   Streams io);

// The collection at a glance, as the Summary window shows it: as lines of
// text, or as one JSON object.
int summarizeCollection(const std::string& file, bool asJson, const SettingsOptions& options, Streams io);

struct ImportRequest
{
    std::string collection;
    std::string file;
    std::optional<imports::Format> format;                 // guessed from the file when not given
    std::vector<std::pair<std::string, std::string>> maps; // --map COLUMN=FIELD, in order
    bool dryRun = false;
    bool cut = false;     // texts longer than their fields are cut rather than left out
    bool unicode = false; // a collection the import makes stores UTF-8
    SettingsOptions settings;
};
int importCollection(const ImportRequest& request, Streams io);

// The collection's text in the other encoding, in its place or into `output`
// (a new file); refused, naming each text, unless every text fits.
int convertFile(const std::string& file, TextEncoding to, const std::optional<std::string>& output, bool dryRun,
                Streams io);

} // namespace zov::tool
