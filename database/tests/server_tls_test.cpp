// The connection to a database server over TLS as the installation's settings
// ask for it: against the suite's cluster, which offers TLS with a certificate
// of an authority made at its start (scripts/pg-cluster), and against a
// loopback server that offers none.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "db_helpers.h"
#include "platform/marvosql/dbsettings.h"
#include "testing/installation.h"

namespace {

// A self-signed authority certificate of nobody the server knows (PEM).
std::string StrangersAuthority() {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) return {};
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("stranger"),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509_set_pubkey(cert.get(), key.get());
    if (!X509_sign(cert.get(), key.get(), EVP_sha256())) return {};
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(out.get(), cert.get());
    char* data = nullptr;
    const long n = BIO_get_mem_data(out.get(), &data);
    return std::string(data, static_cast<size_t>(n));
}

std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether this connection's session with the server is encrypted, as the
// server sees it.
std::string SessionEncrypted(MarvoSql& sql) {
    auto a = dbtest::Call(sql,
                          "SELECT CASE WHEN ssl THEN 'yes' ELSE 'no' END FROM pg_stat_ssl WHERE pid = "
                          "pg_backend_pid()",
                          {}, {}, true);
    return a.rows.empty() ? "?" : a.rows[0][0];
}

TEST(ServerTls, TheSettingsChooseTlsAndTheServersCertificateIsChecked) {
    const char* root = std::getenv("ORN_TEST_PG_SSLROOTCERT");
    if (!dbtest::OnServer() || !root || !*root) GTEST_SKIP() << "no database server offering TLS here";
    test::Installation inst;
    const auto made = orn::db::ReadInstallationSettings().serverSettings;
    inst.writeFile("office-ca.pem", ReadAll(root));
    const std::string stranger = StrangersAuthority();
    ASSERT_FALSE(stranger.empty());
    inst.writeFile("stranger-ca.pem", stranger);
    const struct {
        const char* what;
        const char* list;  // lines of the server's entry in pg_service.conf
        const char* setup; // lines of Setup.ini over it
        bool connects;
        const char* encrypted;
    } cases[] = {
        {"no word: TLS since the server offers it", "", "", true, "yes"},
        {"the list's require", "sslmode=require\n", "", true, "yes"},
        {"the list's verify-full with the office's authority",
         "sslmode=verify-full\nsslrootcert=office-ca.pem\n", "", true, "yes"},
        {"Setup.ini's verify-full over the list's disable", "sslmode=disable\n",
         "SSLMode=verify-full\nSSLRootCert=office-ca.pem\n", true, "yes"},
        {"verify-full with a stranger's authority", "sslmode=verify-full\nsslrootcert=stranger-ca.pem\n", "",
         false, ""},
        {"Setup.ini's stranger over the list's authority", "sslmode=verify-full\nsslrootcert=office-ca.pem\n",
         "SSLRootCert=stranger-ca.pem\n", false, ""},
        {"verify-ca with a stranger's authority", "sslmode=verify-ca\nsslrootcert=stranger-ca.pem\n", "",
         false, ""},
        {"disable: in the clear, as asked", "sslmode=disable\n", "", true, "no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inst.writeFile("pg_service.conf",
                       "[office]\nhost=" + made.host + "\nport=" + std::to_string(made.port) +
                           "\ndbname=" + made.database + "\nuser=" + made.user + "\n" + c.list);
        inst.writeFile("Setup.ini", std::string("[Database]\nKind=PostgreSQL\nService=office\n") + c.setup);
        MarvoSql sql;
        ASSERT_EQ(c.connects, static_cast<bool>(sql.CreateConnect()));
        if (!c.connects) continue;
        EXPECT_EQ(c.encrypted, SessionEncrypted(sql));
        EXPECT_EQ(1, dbtest::Call(sql, "GetNPlt", {{"@QueryType", 9L}}).rc);
        sql.ShutConnection();
    }
}

// A server on loopback that offers no TLS: it answers the client's request for
// TLS with "no" and records whether the client then went on in the clear (its
// start-up message names the user and the database).
class ServerWithoutTls {
public:
    ServerWithoutTls() {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (bind(m_listen, reinterpret_cast<sockaddr*>(&a), n) != 0 || listen(m_listen, 4) != 0 ||
            getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~ServerWithoutTls() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        close(m_listen);
    }
    int port() const { return m_port; }
    std::atomic<int> tlsAsked{0}, clearStartups{0};

private:
    // One packet of the start-up phase: a 32-bit length (itself included), then
    // the request code. False when the client closed.
    static bool ReadPacket(int fd, uint32_t& code) {
        unsigned char head[8];
        size_t got = 0;
        while (got < sizeof head) {
            ssize_t r = read(fd, head + got, sizeof head - got);
            if (r <= 0) return false;
            got += static_cast<size_t>(r);
        }
        uint32_t length = (uint32_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
        code = (uint32_t(head[4]) << 24) | (head[5] << 16) | (head[6] << 8) | head[7];
        for (char skip; length > 8 && read(fd, &skip, 1) == 1; --length) {
        }
        return true;
    }
    void Serve() {
        constexpr uint32_t kTlsRequest = 80877103, kGssRequest = 80877104;
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            int fd = accept(m_listen, nullptr, nullptr);
            if (fd < 0) continue;
            uint32_t code = 0;
            while (ReadPacket(fd, code)) {
                if (code == kTlsRequest || code == kGssRequest) {
                    if (code == kTlsRequest) ++tlsAsked;
                    if (write(fd, "N", 1) != 1) break;
                    continue;
                }
                ++clearStartups; // the start-up message, unencrypted
                break;
            }
            close(fd);
        }
    }
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST(ServerTls, AServerWithoutTlsIsRefusedWhenTheSettingsAskForIt) {
    test::Installation inst;
    ServerWithoutTls server;
    ASSERT_NE(0, server.port());
    inst.writeFile("any-ca.pem", StrangersAuthority());
    const struct {
        const char* sslmode;
        bool goesOnInTheClear;
    } cases[] = {
        {"require", false},
        {"verify-ca", false},
        {"verify-full", false},
        {"prefer", true}, // TLS when offered, else the clear
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sslmode);
        const int asked = server.tlsAsked, clear = server.clearStartups;
        inst.writeFile("Setup.ini",
                       "[Database]\nKind=PostgreSQL\nHost=127.0.0.1\nPort=" + std::to_string(server.port()) +
                           "\nName=orn\nSSLMode=" + c.sslmode + "\nSSLRootCert=any-ca.pem\n");
        MarvoSql sql;
        EXPECT_FALSE(sql.CreateConnect(nullptr, nullptr, "clerk", "clerk-pass"));
        EXPECT_EQ(asked + 1, server.tlsAsked.load());
        // Refused before the user's name or anything else went out in the clear.
        EXPECT_EQ(clear + (c.goesOnInTheClear ? 1 : 0), server.clearStartups.load());
    }
}

} // namespace
