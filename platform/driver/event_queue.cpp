/*
 * Builds device and power event records and keeps them in order until they are taken. The other
 * calls that add events end in push, which gives each one the next number; take empties the list
 * but leaves the counter running, so numbering continues from batch to batch.
 */
#include "event_queue.h"

namespace wlandrv {

void EventQueue::push(proto::EventKind kind, uint32_t code, const std::string &deviceName)
{
    proto::Event e{};
    e.kind = static_cast<uint32_t>(kind);
    e.code = code;
    e.sequence = ++sequence_;
    proto::putText(e.deviceName, deviceName);
    events_.push_back(e);
}

void EventQueue::device(uint32_t code, const std::string &deviceName)
{
    push(proto::EventKind::DeviceChange, code, deviceName);
}

void EventQueue::power(uint32_t code) { push(proto::EventKind::Power, code, ""); }

void EventQueue::removal(const std::string &deviceName)
{
    device(proto::DBT_DEVICEREMOVECOMPLETE, deviceName);
    device(proto::DBT_DEVNODES_CHANGED, deviceName);
}

void EventQueue::arrival(const std::string &deviceName)
{
    device(proto::DBT_DEVICEARRIVAL, deviceName);
    device(proto::DBT_DEVNODES_CHANGED, deviceName);
}

std::vector<proto::Event> EventQueue::take()
{
    std::vector<proto::Event> out;
    out.swap(events_);
    return out;
}

} // namespace wlandrv
