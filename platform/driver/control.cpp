/*
 * Turns the words of one control command into calls on the simulated card and returns a success
 * flag with a text to show. runControl dispatches: a table holds the lifecycle verbs that take no
 * argument, networkCommand edits the card's network list, and status, resume and load are handled
 * in place. New or changed networks are built on a local copy and stored after their checks pass,
 * and networksChanged then lets the link follow. A failure returns its reason as the text, and
 * nothing further is done for that command.
 */
#include "control.h"

#include <algorithm>
#include <functional>
#include <map>

namespace wlandrv {

namespace {

ControlResult fail(std::string why) { return {false, std::move(why)}; }
ControlResult done(std::string what) { return {true, std::move(what)}; }

using Lifecycle = std::function<bool(SimulatedCard &, std::string *)>;

// The map is built on the first call and returned by reference, so that the find and end iterators
// in runControl belong to the same map.
const std::map<std::string, std::pair<Lifecycle, const char *>> &lifecycleCommands()
{
    static const std::map<std::string, std::pair<Lifecycle, const char *>> commands = {
        {"insert", {[](SimulatedCard &d, std::string *w) { return d.insert(w); }, "card inserted"}},
        {"remove", {[](SimulatedCard &d, std::string *w) { return d.remove(w); }, "card removed"}},
        {"queryremove",
         {[](SimulatedCard &d, std::string *w) { return d.queryRemove(w); }, "removal asked for and refused"}},
        {"disable", {[](SimulatedCard &d, std::string *w) { return d.disable(w); }, "card disabled"}},
        {"enable", {[](SimulatedCard &d, std::string *w) { return d.enable(w); }, "card enabled"}},
        {"suspend", {[](SimulatedCard &d, std::string *w) { return d.suspend(w); }, "system suspended"}},
        {"restart", {[](SimulatedCard &d, std::string *w) { return d.restart(w); }, "card restarted"}},
    };
    return commands;
}

// A network by its name or its BSSID.
std::vector<Network>::iterator findNetwork(SimulatedCard &d, const std::string &id)
{
    // An id that parses as an address is compared with BSSIDs alone, anything else with names.
    // Names may repeat, since add checks BSSIDs for clashes but not names; the first match wins,
    // and a later one is reached by its BSSID.
    Mac mac;
    const bool byMac = parseMac(id, &mac);
    return std::find_if(d.networks().begin(), d.networks().end(),
                        [&](const Network &n) { return byMac ? n.bssid == mac : n.ssid == id; });
}

ControlResult networkCommand(SimulatedCard &d, const std::vector<std::string> &args)
{
    // args[0] is "network" itself. Three words are the minimum that makes args[2] and args.begin()
    // + 3 valid; with exactly three, fields is empty.
    if (args.size() < 3)
        return fail("usage: network add|set|remove NAME|BSSID [field=value ...]");
    const std::string &verb = args[1], &id = args[2];
    const std::vector<std::string> fields(args.begin() + 3, args.end());
    auto it = findNetwork(d, id);
    std::string why;
    if (verb == "add") {
        if (id.empty() || id.size() > 32)
            return fail("a network name has 1 to 32 characters");
        if (d.networks().size() >= kMaxNetworks)
            return fail("no room for more networks");
        Network net;
        net.ssid = id;
        // The generated address goes in before the fields are applied, so a bssid= field replaces
        // it. That is why the clash check has to come after applyNetworkFields.
        net.bssid = unusedBssid(d.networks(), 1);
        if (!applyNetworkFields(fields, &net, &why))
            return fail(why);
        if (std::any_of(d.networks().begin(), d.networks().end(),
                        [&](const Network &n) { return n.bssid == net.bssid; }))
            return fail("BSSID " + formatMac(net.bssid) + " is in use");
        d.networks().push_back(net);
        d.networksChanged();
        return done("network \"" + id + "\" added (" + formatMac(net.bssid) + ")");
    }
    if (it == d.networks().end())
        return fail("no network \"" + id + "\"");
    if (verb == "set") {
        // Fields are applied to a copy, so a bad third field cannot leave the first two changed in
        // the card's list.
        Network changed = *it;
        if (fields.empty() || !applyNetworkFields(fields, &changed, &why))
            return fail(why.empty() ? "network set needs field=value" : why);
        // The network being changed is skipped by its address in memory; otherwise keeping its own
        // BSSID would count as a clash.
        const bool clash = std::any_of(d.networks().begin(), d.networks().end(),
                                       [&](const Network &n) { return &n != &*it && n.bssid == changed.bssid; });
        if (clash)
            return fail("BSSID " + formatMac(changed.bssid) + " is in use");
        *it = changed;
        d.networksChanged();
        return done("network \"" + it->ssid + "\" changed");
    }
    if (verb == "remove") {
        // The name is copied first because erase ends the life of the element that it points to.
        const std::string name = it->ssid;
        d.networks().erase(it);
        d.networksChanged();
        return done("network \"" + name + "\" removed");
    }
    return fail("unknown network command '" + verb + "' (add, set or remove)");
}

} // namespace

const char *controlUsage()
{
    return "usage: wlandrv ctl status | insert | remove | queryremove | disable | enable | suspend |\n"
           "                  resume [standby] | restart | load FILE |\n"
           "                  network add NAME [field=value ...] | network set NAME|BSSID field=value ... |\n"
           "                  network remove NAME|BSSID\n"
           "network fields: bssid= channel= frequency= rssi= mode=infrastructure|adhoc wep=HEX|none\n"
           "                rates=MBIT,... beacon= subnet=A.B.C.D/N|none hidden=yes|no\n";
}

ControlResult runControl(SimulatedCard &d, const std::vector<std::string> &args)
{
    if (args.empty())
        return fail("no command");
    const std::string &cmd = args[0];
    std::string why;
    if (cmd == "status" && args.size() == 1)
        return done(d.statusLine());
    // The word count is part of the match, so "insert now" falls through to the malformed command
    // answer instead of inserting the card.
    if (auto it = lifecycleCommands().find(cmd); it != lifecycleCommands().end() && args.size() == 1)
        return it->second.first(d, &why) ? done(it->second.second) : fail(why);
    if (cmd == "resume" && (args.size() == 1 || (args.size() == 2 && args[1] == "standby"))) {
        const bool standby = args.size() == 2;
        return d.resume(standby, &why) ? done(standby ? "resumed from standby" : "resumed from suspend") : fail(why);
    }
    if (cmd == "network")
        return networkCommand(d, args);
    if (cmd == "load" && args.size() == 2) {
        Scenario s;
        // The scenario is parsed whole into a local object, and the card is asked to load it only
        // if that succeeds. args[1] is the scenario text, not a file name.
        if (!parseScenario(args[1], &s, &why) || !d.load(std::move(s), &why))
            return fail(why);
        // The count is taken from the card because s has been moved from by now.
        return done("scenario loaded: " + std::to_string(d.networks().size()) + " networks");
    }
    return fail("unknown or malformed command '" + cmd + "'");
}

} // namespace wlandrv
