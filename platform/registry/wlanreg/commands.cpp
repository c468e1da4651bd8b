#include "commands.h"
#include "bounded_read.h"
#include "reg_text.h"
#include "registry_store.h"
#include "value_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>

namespace wlanreg::tool {

namespace {
// An import is checked whole before it is written, so it is read whole: far above any
// export of this system's keys, far below what would exhaust memory.
constexpr size_t kMaxImportBytes = 16u << 20;

constexpr const char *usageText = "usage: wlanreg query KEY [NAME]\n"
                                  "       wlanreg add KEY [NAME TYPE DATA]\n"
                                  "       wlanreg delete KEY [NAME]\n"
                                  "       wlanreg export KEY [FILE]\n"
                                  "       wlanreg import FILE\n"
                                  "KEY starts with HKLM\\, HKEY_LOCAL_MACHINE\\ or HKEY_DYN_DATA\\;\n"
                                  "TYPE is REG_SZ, REG_EXPAND_SZ, REG_DWORD (decimal or 0x hex) or REG_BINARY (hex).\n";

// Holds references to the arguments and streams, so it must not outlive the call to run that
// builds it.
struct Command {
    const std::vector<std::string> &args;
    std::ostream &out;
    std::ostream &err;
    Root root = Root::LocalMachine;
    std::string key;         // below the root
    bool namesValue = false; // the third argument is a value name

    int usage(const std::string &message) const
    {
        err << "wlanreg: " << message << "\n" << usageText;
        return ExitUsage;
    }

    // Gives the same exit code as usage but leaves out the usage text, for errors where the
    // command's form was right.
    int failure(const std::string &message) const
    {
        err << "wlanreg: " << message << "\n";
        return ExitUsage;
    }

    // The KEY argument as typed, for messages and subkey lines.
    std::string keyText() const
    {
        std::string text = args[1];
        // One trailing backslash is dropped so that query, which appends a backslash and the
        // subkey name, does not print two.
        if (text.ends_with('\\'))
            text.pop_back();
        return text;
    }

    std::string target() const { return keyText() + (namesValue ? " value \"" + args[2] + "\"" : ""); }

    template <class Work>
    int withStore(Work &&work) const
    {
        // The store lives only for this call and is closed when the work returns. If it cannot be
        // opened, the work is not run.
        Store store(defaultStorePath());
        if (!store.ok())
            return failure(store.error());
        return work(store);
    }

    int outcome(const Store &store, long code) const
    {
        switch (code) {
        case ERROR_SUCCESS:
            return ExitDone;
        case ERROR_FILE_NOT_FOUND:
            err << "wlanreg: not found: " << target() << "\n";
            return ExitNotFound;
        case ERROR_INVALID_PARAMETER:
            return failure("invalid key or value name: " + target());
        // An empty lastFailure means the store itself met no error, so the refusal is put down to
        // an attempt to delete a root.
        case ERROR_ACCESS_DENIED:
            return failure(store.lastFailure().empty() ? "a root key cannot be deleted"
                                                       : "access denied: " + store.lastFailure());
        default:
            return failure(store.lastFailure());
        }
    }
};

int query(const Command &c)
{
    return c.withStore([&](Store &store) -> int {
        if (c.args.size() == 3) {
            Value value;
            const long code = store.queryValue(c.root, c.key, c.args[2], &value);
            if (code == ERROR_SUCCESS)
                c.out << queryLine(value) << "\n";
            return c.outcome(store, code);
        }
        std::vector<Value> values;
        std::vector<std::string> subkeys;
        // Both lists are complete before anything is printed, so an error in the second leaves no
        // partial listing.
        long code = store.enumValues(c.root, c.key, &values);
        if (code == ERROR_SUCCESS)
            code = store.enumSubkeys(c.root, c.key, &subkeys);
        if (code != ERROR_SUCCESS)
            return c.outcome(store, code);
        for (const Value &value : values)
            c.out << queryLine(value) << "\n";
        for (const std::string &subkey : subkeys)
            c.out << c.keyText() << "\\" << subkey << "\n";
        return ExitDone;
    });
}

int add(const Command &c)
{
    if (c.args.size() == 2)
        return c.withStore([&](Store &store) -> int { return c.outcome(store, store.createKey(c.root, c.key)); });
    // The table allows two to five arguments, so three and four get this far and are refused here.
    if (c.args.size() != 5)
        return c.usage("add takes KEY alone or KEY NAME TYPE DATA");
    const std::optional<uint32_t> type = typeFromName(c.args[3]);
    if (!type)
        return c.usage("unknown TYPE " + c.args[3]);
    std::string error;
    const std::optional<std::vector<uint8_t>> data = dataFromText(*type, c.args[4], &error);
    if (!data)
        return c.failure(error);
    return c.withStore([&](Store &store) -> int {
        // setValue needs an existing key, hence createKey first; for a key that is already there
        // it changes nothing.
        long code = store.createKey(c.root, c.key);
        if (code == ERROR_SUCCESS)
            code = store.setValue(c.root, c.key, c.args[2], *type, data->data(), data->size());
        return c.outcome(store, code);
    });
}

int remove(const Command &c)
{
    return c.withStore([&](Store &store) -> int {
        // Without a name the key goes together with its whole subtree.
        return c.outcome(store, c.args.size() == 3 ? store.deleteValue(c.root, c.key, c.args[2])
                                                   : store.deleteKey(c.root, c.key));
    });
}

// The file holds the cipher key beside the enciphered WEP keys: like the store, only its
// owner may read it, whether it is new or written over.
bool writePrivateFile(const std::string &path, const std::string &text)
{
    // The mode given here applies only when the file is created; an existing file keeps its old
    // mode until the fchmod below, which runs before any text is written.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st {};
    // Only regular files have their mode changed, so exporting to a device or pipe leaves its
    // permissions alone.
    bool ok = fstat(fd, &st) == 0 && (!S_ISREG(st.st_mode) || fchmod(fd, 0600) == 0);
    // A write may take only part of the text, so the loop goes on from what was accepted: of 100
    // bytes with 60 taken, the next call offers 40. An interrupted call is repeated, and a result
    // of zero counts as failure.
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    // close can overwrite errno, and the caller builds its message from it, so the write's error
    // is saved and restored. If only close fails, its own errno stands.
    const int writeError = errno;
    if (close(fd) != 0 && ok)
        return false;
    errno = writeError;
    return ok;
}

int exportKey(const Command &c)
{
    return c.withStore([&](Store &store) -> int {
        std::vector<KeyValues> tree;
        const long code = store.readTree(c.root, c.key, &tree);
        if (code == ERROR_INVALID_PARAMETER)
            return c.failure("cannot export " + c.keyText() + ": keys below it lie deeper than " +
                             std::to_string(kMaxKeyDepth) + " levels; delete them or export a key below");
        if (code != ERROR_SUCCESS)
            return c.outcome(store, code);
        // The text is complete before the target is opened and truncated, so a failed read leaves
        // an existing file as it was.
        const std::string text = formatRegText(tree);
        if (c.args.size() == 2) {
            c.out << text;
            return ExitDone;
        }
        if (!writePrivateFile(c.args[2], text))
            return c.failure("cannot write " + c.args[2] + ": " + std::strerror(errno));
        return ExitDone;
    });
}

int importFile(const Command &c)
{
    const std::string &name = c.args[1];
    const wlanfiles::ReadResult file = wlanfiles::ReadRegularFile(name, kMaxImportBytes);
    if (!file.error.empty())
        return c.failure("cannot read " + name + ": " + file.error);
    std::vector<KeyValues> tree;
    std::string error;
    if (!parseRegText(file.text, &tree, &error))
        return c.failure(name + ": " + error + "; nothing imported");
    return c.withStore([&](Store &store) -> int { return c.outcome(store, store.writeTree(tree)); });
}

struct CommandEntry {
    const char *name;
    size_t minArgs, maxArgs; // including the command word
    bool takesKey;
    bool nameFollowsKey;
    int (*handler)(const Command &);
};
// The limits count the command word: 2 to 3 for query means KEY with an optional NAME.
constexpr std::array<CommandEntry, 5> commands{{
    {"query", 2, 3, true, true, query},
    {"add", 2, 5, true, true, add},
    {"delete", 2, 3, true, true, remove},
    {"export", 2, 3, true, false, exportKey},
    {"import", 2, 2, false, false, importFile},
}};
} // namespace

int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    Command command{args, out, err, Root::LocalMachine, {}, false};
    if (args.empty())
        return command.usage("no command given");
    for (const CommandEntry &entry : commands) {
        if (args[0] != entry.name)
            continue;
        // Must come before args[1] is read below; each entry's minimum of 2 guarantees that it
        // exists.
        if (args.size() < entry.minArgs || args.size() > entry.maxArgs)
            return command.usage("wrong number of arguments for " + args[0]);
        if (entry.takesKey && !parseRootedKey(args[1], &command.root, &command.key))
            return command.usage("KEY must start with HKLM\\, HKEY_LOCAL_MACHINE\\ or HKEY_DYN_DATA\\: " + args[1]);
        // Checked here so that a path that is too deep is reported with its level count instead of
        // the general message in outcome.
        if (entry.takesKey && keyDepth(command.key) > kMaxKeyDepth)
            return command.failure(tooDeep(command.key));
        // The third argument of export is a file, so its entry keeps this false and messages name
        // only the key.
        command.namesValue = entry.nameFollowsKey && args.size() > 2;
        return entry.handler(command);
    }
    return command.usage("unknown command " + args[0]);
}

} // namespace wlanreg::tool
