#include "platform/web/ConnectionCheck.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/base/LastError.h"

namespace {

// A listening socket on 127.0.0.1 at a port the system picks.
class Listener {
public:
    Listener() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), size) == 0 && listen(fd_, 4) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~Listener() { Close(); }
    void Close() {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

std::wstring Url(const std::string& scheme, int port, const std::string& path = "/tw/index.php") {
    const std::string url = scheme + "://127.0.0.1:" + std::to_string(port) + path;
    return std::wstring(url.begin(), url.end());
}

TEST(ConnectionCheck, ConnectsToAListeningServer) {
    Listener server;
    ASSERT_NE(server.Port(), 0);
    EXPECT_TRUE(
        InternetCheckConnectionW(Url("http", server.Port()).c_str(), FLAG_ICC_FORCE_CONNECTION, 0));
    EXPECT_TRUE(InternetCheckConnectionW(Url("https", server.Port(), "").c_str(), 0, 0));
}

TEST(ConnectionCheck, APortNobodyListensOnIsNoConnection) {
    Listener server;
    const int port = server.Port();
    ASSERT_NE(port, 0);
    server.Close();
    SetLastError(0);
    EXPECT_FALSE(InternetCheckConnectionW(Url("http", port).c_str(), FLAG_ICC_FORCE_CONNECTION, 0));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_CANNOT_CONNECT);
}

TEST(ConnectionCheck, AddressesWithoutAServerAreRefused) {
    for (const wchar_t* url : {L"", L"127.0.0.1", L"ftp://127.0.0.1/", L"http:///path",
                               L"http://127.0.0.1:http/", L"file:///tmp/x.html"}) {
        SetLastError(0);
        EXPECT_FALSE(InternetCheckConnectionW(url, FLAG_ICC_FORCE_CONNECTION, 0));
        EXPECT_EQ(GetLastError(), ERROR_INTERNET_INVALID_URL);
    }
    EXPECT_FALSE(InternetCheckConnectionW(nullptr, 0, 0));
}

TEST(ConnectionCheck, TheServerAddressIsTakenFromTheUrl) {
    struct Case {
        std::string url;
        std::string host, port;
    };
    const Case cases[] = {
        {"http://maps.example/vehmap/dep/gis_.html", "maps.example", "80"},
        {"https://maps.example", "maps.example", "443"},
        {"http://127.0.0.1:8080/tw/index.php?x=1", "127.0.0.1", "8080"},
        {"http://user:secret@host.example:81/", "host.example", "81"},
        {"http://[::1]:9000/", "::1", "9000"},
        {"http://[::1]/", "::1", "80"},
        {"http://host.example#top", "host.example", "80"},
    };
    for (const Case& c : cases) {
        web::ServerAddress server;
        ASSERT_TRUE(web::ParseServerAddress(c.url, &server)) << c.url;
        EXPECT_EQ(server.host, c.host) << c.url;
        EXPECT_EQ(server.port, c.port) << c.url;
    }
}

}  // namespace
