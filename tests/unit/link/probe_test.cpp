/*
 * Exercises the HTTP reachability probe against a LoopbackHttpServer that is given its reply text
 * and keeps the requests it received, so a test can check both the verdict and what was sent.
 * ProbeIndex picks one address from a time in seconds, and ProbeInternet probes just that one.
 * ReadProbeAddresses takes the address list from the [Probe] section of an INI file and falls back
 * to DefaultProbeAddresses. The ProbeTest fixture clears the proxy variables first, since a proxy
 * would draw the requests away from the loopback server.
 */
#include "link/probe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "loopback_http_server.h"

using namespace monitor;
using namespace std::chrono_literals;

namespace {

// Both spellings are listed because variable names are case-sensitive on POSIX systems: clearing
// one would leave the other in force.
constexpr const char *kProxyVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                           "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};

// Probes go straight to the loopback server: any proxy of the machine is set aside
// for the test and put back afterwards.
class ProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : kProxyVariables) {
            const char *value = std::getenv(name);
            // The value is copied before unsetenv, as the pointer from getenv may not outlive the
            // variable. nullopt records "was not set", which differs from set but empty.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override
    {
        // A variable that was absent before is removed again, so the http_proxy one test sets does
        // not reach the next test.
        for (const auto &[name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

    // An address the tests expect to fail. It stays on loopback, so the failure does not depend on
    // an outside network.
    static std::string ClosedUrl() { return "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/"; }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace

TEST_F(ProbeTest, AnyHttpAnswerCountsAsReached)
{
    // The status does not matter: a 404 or 500 still proves that a server answered. The 302 points
    // at port 1, so a probe that followed it would depend on a second server.
    const char *replies[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
        "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n",
        "HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\n\r\nbroken",
        "HTTP/1.1 204 No Content\r\n\r\n",
        "HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1:1/\r\n\r\n",
    };
    for (const char *reply : replies) {
        LoopbackHttpServer server(reply);
        EXPECT_TRUE(ProbeUrl(server.url())) << reply;
        EXPECT_EQ(server.requests().size(), 1u) << "one request, no redirect followed: " << reply;
    }
}

TEST_F(ProbeTest, RequestCarriesTheUserAgentAndAsksPastCaches)
{
    LoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    ASSERT_TRUE(ProbeUrl(server.url("/check")));
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string &request = requests.front();
    // rfind with position 0 can match only at the very start, which makes it a starts-with test.
    EXPECT_EQ(request.rfind("GET /check HTTP/1.1\r\n", 0), 0u) << request;
    // The line breaks on both sides make the match cover a whole header line, so a longer value
    // would not pass.
    EXPECT_NE(request.find("\r\nUser-Agent: QRX61PC\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("\r\nCache-Control: no-cache\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("\r\nPragma: no-cache\r\n"), std::string::npos) << request;
}

TEST_F(ProbeTest, NoAnswerIsUnreachable)
{
    EXPECT_FALSE(ProbeUrl(ClosedUrl()));
    LoopbackHttpServer silent("");
    EXPECT_FALSE(ProbeUrl(silent.url(), 300ms));
    // The silent server did get the request, so the false above comes from the answer and not from
    // a failed connection.
    EXPECT_EQ(silent.requests().size(), 1u);
    LoopbackHttpServer notHttp("hello there\r\n\r\n");
    EXPECT_FALSE(ProbeUrl(notHttp.url()));
}

TEST_F(ProbeTest, OnlyWebAddressesAreProbed)
{
    LoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    // The ftp, gopher and dict addresses point at a live server. A probe that tried one would
    // leave a request there, so the empty list shows they were refused before connecting.
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
    for (const std::string &address : {std::string(), std::string("file:///etc/hostname"), "ftp://" + hostPort + "/",
                                       "gopher://" + hostPort + "/", "dict://" + hostPort + "/x"})
        EXPECT_FALSE(ProbeUrl(address)) << address;
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ProbeTest, ProxyComesFromTheEnvironment)
{
    // The proxy answers for a name that never resolves: the request must go through it.
    LoopbackHttpServer proxy("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    // SetUp has cleared no_proxy as well, so nothing exempts the name from this proxy.
    setenv("http_proxy", proxy.url().c_str(), 1);
    EXPECT_TRUE(ProbeUrl("http://probe.invalid/page"));
    const std::vector<std::string> requests = proxy.requests();
    ASSERT_EQ(requests.size(), 1u);
    // A client sends a proxy the whole URL in the request line; a direct request would carry only
    // "/page".
    EXPECT_EQ(requests.front().rfind("GET http://probe.invalid/page HTTP/1.1\r\n", 0), 0u) << requests.front();
}

TEST(ProbeChoice, SameSecondSameAddressAndAllAddressesInUse)
{
    std::set<size_t> used;
    // Two hundred seconds in a row must bring up each index at least once. The set drops repeats,
    // so its size is the number of different addresses picked.
    for (std::time_t second = 1700000000; second < 1700000200; ++second) {
        const size_t index = ProbeIndex(second);
        ASSERT_LT(index, kProbeAddressCount);
        EXPECT_EQ(ProbeIndex(second), index);
        used.insert(index);
    }
    EXPECT_EQ(used.size(), kProbeAddressCount);
}

TEST_F(ProbeTest, ProbeInternetTriesOnlyThePickedAddress)
{
    LoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    const std::time_t second = 1700000123;
    const size_t picked = ProbeIndex(second);

    // Here just the picked slot can answer. In the second list the other slots work and the picked
    // one does not, and the probe must still fail: there is no fallback to another address.
    ProbeAddresses onlyPicked;
    onlyPicked.fill(ClosedUrl());
    onlyPicked[picked] = server.url();
    EXPECT_TRUE(ProbeInternet(onlyPicked, second));

    ProbeAddresses allButPicked;
    allButPicked.fill(server.url());
    allButPicked[picked] = ClosedUrl();
    EXPECT_FALSE(ProbeInternet(allButPicked, second));
    // The single request belongs to the first list; the second probe never touched the server.
    EXPECT_EQ(server.requests().size(), 1u);
}

class ProbeSettingsTest : public ::testing::Test {
protected:
    std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "probe_WLAN.INI";
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the reader opens the file. A second call replaces the earlier text.
    void Write(const std::string &text) { std::ofstream(path) << text; }
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(ProbeSettingsTest, AddressesFromTheProbeSection)
{
    Write("[DefaultSetting]\nFirst=0\n[Probe]\nURL1=http://one/\nURL2=http://two/\nURL3=http://three/\n"
          "URL4=http://four/\nURL5=http://five/\n");
    EXPECT_EQ(ReadProbeAddresses(path.string()),
              (ProbeAddresses{"http://one/", "http://two/", "http://three/", "http://four/", "http://five/"}));
}

TEST_F(ProbeSettingsTest, AbsentKeysKeepTheirDefaultsEmptyOnesStayEmpty)
{
    // Lower-case section and key names and spaces around key and value are accepted. Keys count
    // from 1 and the array from 0, so url2 fills index 1 and the empty URL4 clears index 3.
    Write("[probe]\n url2 =  http://two/  \nURL4=\n");
    ProbeAddresses expected = DefaultProbeAddresses();
    expected[1] = "http://two/";
    expected[3] = "";
    EXPECT_EQ(ReadProbeAddresses(path.string()), expected);
}

TEST_F(ProbeSettingsTest, MissingFileOrSectionGivesTheDefaults)
{
    EXPECT_EQ(ReadProbeAddresses((path.parent_path() / "absent.ini").string()), DefaultProbeAddresses());
    // A URL1 outside [Probe] must not be picked up.
    Write("[DefaultSetting]\nURL1=http://elsewhere/\n");
    EXPECT_EQ(ReadProbeAddresses(path.string()), DefaultProbeAddresses());
    for (const std::string &address : DefaultProbeAddresses())
        EXPECT_EQ(address.rfind("http", 0), 0u) << address;
}
