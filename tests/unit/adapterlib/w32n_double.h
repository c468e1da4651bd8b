// In-process stand-in for libw32n50.so. The test executable defines the W32N_*
// functions itself (exported), so the adapter library binds to them: scripted
// answers per OID and a log of every request.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testdouble {

struct LoggedRequest {
    uint8_t type; // 0 query, 1 set
    uint32_t oid;
    uint32_t length;
    std::vector<uint8_t> bytes; // the caller's buffer as it was sent
};

struct Answer {
    std::vector<uint8_t> data; // copied into a query's buffer
    int64_t bytesWritten = -1; // -1: the data's size
    bool fail = false;
};

struct RegistryInfo {
    uint32_t result = 0;
    std::string description, adapterInfo, deviceName;
};

class W32nDouble {
public:
    static W32nDouble &instance();

    // Fresh state: no cards, no answers, empty logs.
    void reset();

    // Opening `openName` succeeds.
    void insertCard(const std::string &openName) { cards_.insert(openName); }
    void removeCard(const std::string &openName) { cards_.erase(openName); }
    void setRegistryInfo(const std::string &subkey, const RegistryInfo &info) { registryInfo_[subkey] = info; }

    // Queries of `oid` answer this; queries without an answer fail. Sets succeed
    // unless a failing answer is scripted for them.
    void answer(uint32_t oid, const Answer &a) { answers_[oid] = a; }
    void answerU32(uint32_t oid, uint32_t value);
    void failNextRequests(int count) { failNext_ = count; }
    // Runs of requests in one exchange: refused (as by an older driver) unless allowed.
    void allowBatches(bool allowed) { batchesAllowed_ = allowed; }
    int batchCount() const { return batchCount_; }

    const std::vector<LoggedRequest> &requests() const { return requests_; }
    std::vector<uint32_t> requestOids() const;
    const std::vector<std::string> &openCalls() const { return openCalls_; }
    const std::vector<std::string> &registryInfoCalls() const { return registryInfoCalls_; }
    size_t openHandleCount() const { return openHandles_.size(); }
    void clearLog();

    // The W32N_* entry points.
    uint32_t getAdapterRegistryInfo(const char *subkey, void *info);
    int32_t open(const char *openName);
    int close(int32_t handle);
    uint32_t request(int32_t handle, void *request, int wait);
    uint32_t requestBatch(int32_t handle, void *requests, uint32_t count, uint32_t *results);

private:
    uint32_t answerRequest(int32_t handle, void *request);

    std::set<std::string> cards_;
    std::map<std::string, RegistryInfo> registryInfo_;
    std::map<uint32_t, Answer> answers_;
    int failNext_ = 0;
    bool batchesAllowed_ = false;
    int batchCount_ = 0;
    std::vector<LoggedRequest> requests_;
    std::vector<std::string> openCalls_;
    std::vector<std::string> registryInfoCalls_;
    std::set<int32_t> openHandles_;
    int32_t nextHandle_ = 100;
};

std::vector<uint8_t> U32Bytes(uint32_t value);

} // namespace testdouble
