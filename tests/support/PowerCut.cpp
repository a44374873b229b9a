// SPDX-License-Identifier: GPL-3.0-or-later
#include "PowerCut.h"

#include "support/Files.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace test {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Writes are split at multiples of this size, and a power cut may leave one block new and its
// neighbour old.
constexpr std::uint64_t block = 4096;

// A name without a slash lies directly in the root, whose key is the empty string. `statesAfter`
// turns "." into the same key, so that a sync of the root finds these names.
std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A write of one block, or a change of length, not yet synced.
struct Piece
{
    int inode;
    bool truncate;
    std::uint64_t offset; // or the new length
    Bytes bytes;
};

// A change of names not yet made lasting by a sync of its folder.
struct Naming
{
    enum Kind
    {
        Bind,     // `name` now stands for `inode` (a file created)
        Move,     // rename: `to` takes what `name` stood for, replacing it
        Exchange, // the two names swap
        Link,     // `to` stands for what `name` stands for as well
        Unbind,   // `name` goes
    } kind;
    std::string name;
    std::string to;
    // Set for Bind alone. The other kinds look the inode up by name when they are applied, so
    // their effect depends on which earlier changes were kept.
    int inode = -1;
};

void applyPiece(Bytes& content, const Piece& p)
{
    if (p.truncate) {
        // Cuts the content or lengthens it with zeros, as a change of file length does.
        content.resize(p.offset, 0);
        return;
    }
    // A write past the end leaves zeros in the gap: 3 bytes at offset 10 of a 4-byte file give 13
    // bytes, with 4 to 9 zero. This also happens when an earlier piece did not reach the disk.
    if (content.size() < p.offset + p.bytes.size())
        content.resize(p.offset + p.bytes.size(), 0);
    std::copy(p.bytes.begin(), p.bytes.end(), content.begin() + static_cast<std::ptrdiff_t>(p.offset));
}

// A move, exchange or link whose source is missing does nothing. That is a real case in `stateOf`:
// if the creation of a temporary file is lost but its rename is kept, there is nothing to move and
// the old target stays.
void applyNaming(std::map<std::string, int>& names, const Naming& n)
{
    switch (n.kind) {
    case Naming::Bind:
        names[n.name] = n.inode;
        break;
    case Naming::Move:
        if (auto it = names.find(n.name); it != names.end()) {
            const int inode = it->second;
            // Erased before the target is set, so that a move of a name onto itself keeps the
            // name.
            names.erase(it);
            names[n.to] = inode;
        }
        break;
    case Naming::Exchange: {
        auto a = names.find(n.name);
        auto b = names.find(n.to);
        if (a != names.end() && b != names.end())
            std::swap(a->second, b->second);
        break;
    }
    case Naming::Link:
        if (auto it = names.find(n.name); it != names.end())
            names[n.to] = it->second;
        break;
    case Naming::Unbind:
        names.erase(n.name);
        break;
    }
}

// The disk as the calls so far left it: what is lasting, and what is not yet.
struct Disk
{
    std::map<int, Bytes> durable;        // by inode
    std::map<int, Bytes> current;        // what a reader sees now
    std::map<std::string, int> lasting;  // names that survive a power cut
    std::map<std::string, int> names;    // names as they are now
    std::vector<Piece> pieces;           // unsynced writes, in order
    std::vector<Naming> namings;         // unsynced changes of names, in order
    std::map<int, int> fileOf;           // open descriptors: inode, or -1 for a folder
    std::map<int, std::string> folderOf; // open folder descriptors
    // Numbers are not reused, so pending writes to a removed or replaced file cannot end up in a
    // newer one.
    int nextInode = 0;

    // Applies the file's pending pieces to its durable content in the order they were made and
    // keeps those of other files pending. Names are not touched: a new file can be synced and
    // still be gone after a power cut, until its folder is synced too.
    void syncFile(int inode)
    {
        std::vector<Piece> left;
        for (Piece& p : pieces) {
            if (p.inode == inode)
                applyPiece(durable[inode], p);
            else
                left.push_back(std::move(p));
        }
        pieces = std::move(left);
    }
    void syncFolder(const std::string& folder)
    {
        std::vector<Naming> left;
        for (Naming& n : namings) {
            // A change counts for the folder at either end, so a move between two folders becomes
            // lasting as a whole with the sync of one. The test for an empty `to` matters:
            // removing "sub/a" leaves `to` empty, which would otherwise read as a name in the
            // root. The function is qualified because the member `folderOf` hides it.
            if (test::folderOf(n.name) == folder || (!n.to.empty() && test::folderOf(n.to) == folder))
                applyNaming(lasting, n);
            else
                left.push_back(std::move(n));
        }
        namings = std::move(left);
    }
    // Readers see the write at once, while the pending list gets it cut at block borders: 6000
    // bytes at offset 3000 become pieces of 1096, 4096 and 808 bytes.
    void write(int inode, std::uint64_t offset, const Bytes& bytes)
    {
        Piece whole{inode, false, offset, bytes};
        applyPiece(current[inode], whole);
        for (std::uint64_t at = offset; at < offset + bytes.size();) {
            const std::uint64_t end = std::min<std::uint64_t>(offset + bytes.size(), (at / block + 1) * block);
            pieces.push_back({inode, false, at,
                              Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at - offset),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(end - offset))});
            at = end;
        }
    }
    void truncate(int inode, std::uint64_t length)
    {
        Piece p{inode, true, length, {}};
        applyPiece(current[inode], p);
        pieces.push_back(std::move(p));
    }
    // Serves creations and removals as well as renames: the change shows at once but stays pending
    // until a folder sync.
    void rename(Naming n)
    {
        applyNaming(names, n);
        namings.push_back(std::move(n));
    }
};

// Replays just the kept changes over the lasting state, in their original order. Contents and
// names are worked out apart and joined at the end, so a new name may be kept while the data
// written to its inode is lost, which leaves an empty file under that name. Inodes without a name
// drop out.
FileSet stateOf(const Disk& d, const std::vector<bool>& keepPiece, const std::vector<bool>& keepNaming)
{
    std::map<int, Bytes> content = d.durable;
    for (std::size_t i = 0; i < d.pieces.size(); ++i) {
        if (keepPiece[i])
            applyPiece(content[d.pieces[i].inode], d.pieces[i]);
    }
    std::map<std::string, int> names = d.lasting;
    for (std::size_t i = 0; i < d.namings.size(); ++i) {
        if (keepNaming[i])
            applyNaming(names, d.namings[i]);
    }
    FileSet files;
    for (const auto& [name, inode] : names)
        files[name] = content[inode];
    return files;
}

} // namespace

// What lies in the folder now is taken as already safe on the disk, so it is read before recording
// starts. `root` is later compared as text and must be absolute, normalised and without a slash at
// its end.
PowerCut::PowerCut(std::string root) : root_(std::move(root)), start_(read(root_))
{
    zov::sys::setRecorder([this](const zov::sys::Call& call) { record(call); });
}

PowerCut::~PowerCut()
{
    stop();
}

void PowerCut::stop()
{
    std::lock_guard guard(lock_);
    // The recorder is cleared once only. A destructor that runs after an explicit stop thus leaves
    // alone a recorder that someone else has set since.
    if (!stopped_)
        zov::sys::setRecorder({});
    stopped_ = true;
}

std::string PowerCut::relative(const char* path) const
{
    if (!path)
        return {};
    const std::string p = fs::absolute(path).lexically_normal().string();
    if (p == root_)
        return ".";
    // The added slash keeps a sibling such as "/tmp/ab" from passing as part of "/tmp/a".
    if (p.rfind(root_ + "/", 0) != 0)
        return {};
    return p.substr(root_.size() + 1);
}

void PowerCut::record(const zov::sys::Call& call)
{
    using zov::sys::Op;
    Call c{call.op,     call.fd, relative(call.path), relative(call.to), call.how, call.folder, call.offset,
           call.length, {}};
    // Other calls carry just a descriptor and are logged even when their file lies outside. The
    // replay ignores descriptors whose opening it has not seen.
    const bool named = c.op == Op::OpenToWrite || c.op == Op::OpenToRead || c.op == Op::Rename || c.op == Op::Remove;
    if (named && c.path.empty())
        return; // outside the folder under test
    // Reading a file changes nothing on the disk, but a folder's descriptor may be synced later.
    if (c.op == Op::OpenToRead && !c.folder)
        return;
    // The buffer belongs to the caller and may be reused after the call, so its bytes are copied.
    if (call.bytes)
        c.bytes.assign(static_cast<const std::uint8_t*>(call.bytes),
                       static_cast<const std::uint8_t*>(call.bytes) + call.length);
    std::lock_guard guard(lock_);
    if (!stopped_)
        log_.push_back(std::move(c));
}

// Replays the first `k` calls to find what is lasting and what is pending, then returns the
// different sets of files that a power cut at that point could leave. Up to `bound` combinations
// are tried in full; above that a selection is tried, so some possible states may be left out.
std::vector<FileSet> PowerCut::statesAfter(int k, std::size_t bound) const
{
    using zov::sys::Op;
    Disk d;
    for (const auto& [name, bytes] : start_) {
        const int inode = d.nextInode++;
        d.durable[inode] = d.current[inode] = bytes;
        d.lasting[name] = d.names[name] = inode;
    }
    auto folderKey = [](const std::string& rel) { return rel == "." ? std::string() : rel; };
    for (int i = 0; i < k && i < calls(); ++i) {
        const Call& c = log_[static_cast<std::size_t>(i)];
        switch (c.op) {
        case Op::OpenToRead: // a folder, to be synced
            d.fileOf[c.fd] = -1;
            d.folderOf[c.fd] = folderKey(c.path);
            break;
        case Op::OpenToWrite: {
            auto it = d.names.find(c.path);
            int inode = 0;
            if (it == d.names.end()) {
                inode = d.nextInode++;
                // Indexing creates the entry, so the new file exists with no bytes before its
                // first write.
                d.durable[inode];
                d.current[inode];
                d.rename({Naming::Bind, c.path, {}, inode});
            } else {
                inode = it->second;
                if (c.how != 0) // opened with O_TRUNC
                    d.truncate(inode, 0);
            }
            d.fileOf[c.fd] = inode;
            break;
        }
        case Op::Write:
            if (auto it = d.fileOf.find(c.fd); it != d.fileOf.end() && it->second >= 0)
                d.write(it->second, c.offset, c.bytes);
            break;
        case Op::Truncate:
            if (auto it = d.fileOf.find(c.fd); it != d.fileOf.end() && it->second >= 0)
                d.truncate(it->second, c.length);
            break;
        case Op::Sync:
            if (auto it = d.fileOf.find(c.fd); it != d.fileOf.end()) {
                if (it->second >= 0)
                    d.syncFile(it->second);
                else
                    d.syncFolder(d.folderOf[c.fd]);
            }
            break;
        case Op::Close:
            // The system reuses descriptor numbers. Forgetting this one keeps later calls on an
            // unlogged file with the same number from being applied to the old file.
            d.fileOf.erase(c.fd);
            d.folderOf.erase(c.fd);
            break;
        case Op::Rename: {
            const Naming::Kind kind = c.how == 2 ? Naming::Exchange : c.how == 3 ? Naming::Link : Naming::Move;
            d.rename({kind, c.path, c.to, -1});
            break;
        }
        case Op::Remove:
            d.rename({Naming::Unbind, c.path, {}, -1});
            break;
        case Op::Read:
            break;
        }
    }
    // What may or may not have reached the disk: each block of a file holds
    // its unsynced writes up to the moment it was written out, so a prefix
    // of them; each change of a name not yet synced, on its own.
    std::vector<std::vector<std::size_t>> units;
    std::map<std::pair<int, std::uint64_t>, std::size_t> unitOfBlock;
    for (std::size_t i = 0; i < d.pieces.size(); ++i) {
        const Piece& p = d.pieces[i];
        // A truncation stands alone and may be lost while later writes are kept. If an 8192-byte
        // file is reopened with O_TRUNC and gets 4096 new bytes, one outcome is the new first
        // block followed by the old second one.
        if (p.truncate) {
            units.push_back({i});
            continue;
        }
        // `write` lets no piece cross a block border, so the division names the one block it
        // belongs to.
        const auto key = std::make_pair(p.inode, p.offset / block);
        auto it = unitOfBlock.find(key);
        if (it == unitOfBlock.end()) {
            it = unitOfBlock.emplace(key, units.size()).first;
            units.emplace_back();
        }
        units[it->second].push_back(i);
    }
    const std::size_t blocks = units.size();
    for (std::size_t i = 0; i < d.namings.size(); ++i)
        units.push_back({d.pieces.size() + i});
    const std::size_t n = units.size();

    // A choice: how many of each unit's changes reached the disk.
    std::vector<std::vector<std::size_t>> choices;
    // A unit of m changes has m + 1 outcomes, so units of 1, 1 and 2 changes give 2 * 2 * 3 = 12.
    // A double is used because the product can outgrow an integer.
    double combinations = 1;
    for (const auto& u : units)
        combinations *= static_cast<double>(u.size() + 1);
    if (combinations <= static_cast<double>(bound)) {
        std::vector<std::size_t> c(n, 0);
        // Counts like an odometer with the first unit fastest: for units of 1 and 2 changes it
        // gives (0,0), (1,0), (0,1), (1,1), (0,2), (1,2). With no units there is one empty choice,
        // the lasting state itself.
        while (true) {
            choices.push_back(c);
            std::size_t i = 0;
            while (i < n && ++c[i] > units[i].size())
                c[i++] = 0;
            if (i == n)
                break;
        }
    } else {
        std::vector<std::size_t> all(n);
        for (std::size_t i = 0; i < n; ++i)
            all[i] = units[i].size();
        choices.push_back(std::vector<std::size_t>(n, 0));
        choices.push_back(all);
        // Around the two extremes, each unit is taken as the only one to reach the disk, up to m
        // changes, and as the only one to lag behind, stopping at m - 1.
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t m = 1; m <= units[i].size(); ++m) {
                std::vector<std::size_t> one(n, 0);
                one[i] = m;
                choices.push_back(one);
                std::vector<std::size_t> allBut = all;
                allBut[i] = m - 1;
                choices.push_back(allBut);
            }
        }
        // The seed comes from `k` and the number of units, so a failing state turns up again on
        // the next run. The plain remainder below also gives the same picks with every standard
        // library.
        std::mt19937 random(static_cast<unsigned>(k) * 7919u + static_cast<unsigned>(n));
        for (std::size_t i = 0; i < bound; ++i) {
            std::vector<std::size_t> c(n);
            for (std::size_t j = 0; j < n; ++j)
                c[j] = random() % (units[j].size() + 1);
            choices.push_back(c);
        }
    }
    std::set<FileSet> seen;
    std::vector<FileSet> states;
    for (const std::vector<std::size_t>& c : choices) {
        std::vector<bool> keepPieces(d.pieces.size(), false);
        std::vector<bool> keepNamings(d.namings.size(), false);
        for (std::size_t i = 0; i < n; ++i) {
            // Taking the first c[i] entries keeps the order within a block: a later write to it is
            // not kept without the earlier ones.
            for (std::size_t m = 0; m < c[i]; ++m) {
                const std::size_t at = units[i][m];
                if (i < blocks)
                    keepPieces[at] = true;
                else
                    keepNamings[at - d.pieces.size()] = true;
            }
        }
        FileSet s = stateOf(d, keepPieces, keepNamings);
        // Different choices often give the same files, for example when they differ only in writes
        // to a file without a name.
        if (seen.insert(s).second)
            states.push_back(std::move(s));
    }
    return states;
}

std::string PowerCut::describe(int k) const
{
    // Indexed by the value of `Op`, so the order here must match that enumeration.
    static const char* const ops[] = {"open to read", "open to write", "read",   "write", "sync",
                                      "truncate",     "rename",        "remove", "close"};
    std::ostringstream out;
    for (int i = 0; i < k && i < calls(); ++i) {
        const Call& c = log_[static_cast<std::size_t>(i)];
        // Numbered from 1, so the last line printed bears the number `k` given to `statesAfter`.
        out << i + 1 << ": " << ops[static_cast<int>(c.op)] << " fd " << c.fd;
        if (!c.path.empty())
            out << " " << c.path;
        if (!c.to.empty())
            out << " -> " << c.to;
        if (c.op == zov::sys::Op::Write)
            out << " at " << c.offset << " " << c.bytes.size() << " bytes";
        out << "\n";
    }
    return out.str();
}

// Runs `write` under a recorder, then puts the folder into the first power-cut state found where a
// ".journal" file exists and `name` holds neither its old nor its new content. If there is none,
// it returns false and the finished write stays in place.
bool leaveTorn(const std::string& root, const std::string& name, const std::function<void()>& write)
{
    const FileSet before = PowerCut::read(root);
    FileSet after;
    std::vector<FileSet> torn;
    {
        PowerCut cut(root);
        write();
        cut.stop();
        after = PowerCut::read(root);
        for (int k = 1; k <= cut.calls() && torn.empty(); ++k) {
            for (FileSet& state : cut.statesAfter(k)) {
                const bool journal = std::any_of(state.begin(), state.end(),
                                                 [](const auto& f) { return f.first.ends_with(".journal"); });
                // `at` throws when `name` is missing before or after the write, so the file must
                // exist at both times.
                if (journal && state.count(name) && state[name] != before.at(name) && state[name] != after.at(name)) {
                    torn.push_back(std::move(state));
                    break;
                }
            }
        }
    }
    if (torn.empty())
        return false;
    PowerCut::write(root, torn.front());
    return true;
}

FileSet PowerCut::read(const std::string& root)
{
    FileSet files;
    // The directory iterator would throw on a missing root; here it counts as an empty set.
    if (!fs::exists(root))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = readFile(entry.path().string());
    }
    return files;
}

void PowerCut::write(const std::string& root, const FileSet& files)
{
    // Clearing the folder first removes files that are not in the set. Empty folders are lost too,
    // since a set holds files only.
    fs::remove_all(root);
    fs::create_directories(root);
    for (const auto& [name, bytes] : files) {
        fs::create_directories(fs::path(root) / fs::path(name).parent_path());
        writeFile(root + "/" + name, bytes);
    }
}

} // namespace test
