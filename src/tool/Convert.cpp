// SPDX-License-Identifier: GPL-3.0-or-later
#include "sort/Conversion.h"
#include "tool/Commands.h"

namespace zov::tool {

// Turns a request to change a collection's text encoding into one job for convertCollection, then
// words the outcome as a single line and an exit status. openItems and refusedAsForeign come
// first, so a file that either turns down never reaches the conversion. The outcome has three
// ends: the text is in that encoding already, some texts do not fit, or the conversion went
// through, for real or as a dry run.
int convertFile(const std::string& file, TextEncoding to, const std::optional<std::string>& output, bool dryRun,
                Streams io)
{
    Collection c;
    if (!openItems(file, c, io.err, "converts nothing"))
        return Failed;
    if (refusedAsForeign(c, io.err))
        return Failed;
    ConversionJob job;
    job.path = file;
    job.kind = &tableKind(*c.kind);
    job.kindName = c.kind->name;
    job.kindRevision = c.kind->info->revision;
    job.to = to;
    job.out = output.value_or(std::string());
    job.dryRun = dryRun;
    job.stamp = programStamp();
    ConversionOutcome outcome;
    if (Status s = convertCollection(job, outcome); !s) {
        fail(io.err, s);
        return Failed;
    }
    const std::string name(encodingName(to));
    if (outcome.alreadyThere) {
        io.out.line(file + ": its text is " + name + " already; nothing was changed");
    } else if (!outcome.unfit.empty()) {
        io.err.line("zovaria-tool: " + unfitMessage(file, outcome.unfit, to));
        (void)io.out.flush();
        // The flush's own result is dropped because the status is Failed either way.
        return Failed;
    } else {
        const std::string items = std::to_string(outcome.converted) + (outcome.converted == 1 ? " item" : " items");
        const std::string where = output ? " into " + *output : std::string();
        // The revision is taken from the outcome, since c holds the header as read before the
        // conversion.
        io.out.line(file + (dryRun ? ": would be converted to " : ": converted to ") + name + where + ", revision " +
                    std::to_string(outcome.header.revision) + "; " + items + " with text that changed");
    }
    if (Status f = io.out.flush(); !f) {
        fail(io.err, f);
        return Failed;
    }
    return Done;
}

} // namespace zov::tool
