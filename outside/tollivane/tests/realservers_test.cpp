// The mail transport against Debian's real servers: POP3 against dovecot and
// SMTP against python3-aiosmtpd, each started by the test on loopback with a
// configuration of its own in the test's folder. Without them the tests skip.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "demobank/freeports.h"
#include "testing/bank/loopback_bank.h"
#include "testing/tempdir.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/process.h"

// Runs whole mail sessions of TollivaneV2 against separate server processes and checks what each
// side ends up holding. Each test first skips if its server is missing, then fills a temporary
// folder with certificate, configuration and data, spawns the server, and waits for its port
// before the client connects. The folder is what both sides share: the server reads its setup and
// keeps its mail there, and the client takes its authority file from there. Server objects are
// declared after the folder, so the process is ended before the folder's object goes.
extern "C" char** environ;

namespace {

namespace fs = std::filesystem;

// Waits, without sleeping, until the server accepts connections (at most a minute).
bool Listening(int port) {
    // The steady clock keeps the limit right even if the system time is set meanwhile.
    auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < end) {
        // A fresh socket for each attempt, since POSIX leaves a socket's state unspecified after a
        // failed connect.
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        if (ok) return true;
        std::this_thread::yield();
    }
    return false;
}

// Owns one child process. The destructor also runs when a failed ASSERT leaves the test early, so
// no server outlives its test; waitpid then blocks until the process has really gone and leaves no
// zombie.
struct Server {
    pid_t pid = 0;
    ~Server() {
        // With pid 0, kill would signal the whole process group, this test included.
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    // Takes the strings by value because argv needs writable pointers into them, valid until the
    // spawn returns. args[0] must be a full path, as PATH is not searched. True means that the
    // process was made, not that it is ready: callers go on to Listening.
    bool Start(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
    }
};

// Binary mode keeps the text's line ends as given. The temporary stream closes at the end of its
// statement, so the file is complete before a server starts.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(RealServers, Pop3AgainstDovecotWithStartTlsAndImplicitTls) {
    const char* dovecot = "/usr/sbin/dovecot";
    if (access(dovecot, X_OK) != 0) GTEST_SKIP() << "dovecot is not installed (dovecot-core, dovecot-pop3d)";
    test::TempDir dir;
    fs::path root = dir.native();
    // Shares the test's folder, because the configuration below names bank-cert.pem and
    // bank-key.pem there.
    test::LoopbackBank certificates(dir.native()); // only for its test certificate
    // Every service runs as the running user; as root, as the unprivileged user the package made.
    std::string user = getuid() == 0 ? "dovenull" : getpwuid(getuid())->pw_name;
    // The result points to static storage that a later lookup may overwrite; that is why the name
    // above was first copied into a string.
    passwd* pw = getpwnam(user.c_str());
    if (!pw) GTEST_SKIP() << "no user " << user << " for dovecot's services";
    group* gr = getgrgid(pw->pw_gid);
    if (!gr) GTEST_SKIP() << "no group for user " << user;
    std::string group = gr->gr_name;
    // Ports apart from those of the copies of this test run at once.
    const auto [port, tlsPort] = demobank::FreePorts();
    Write(root / "passwd", "client:{PLAIN}secret\n");
    // The path must match the configuration's home/%u/Maildir, with %u being the log-on name
    // "client".
    Write(root / "home/client/Maildir/new/1.eml",
          "From: bank@bank.example\r\nSubject: PAYANSWER 15 1 0 0\r\n\r\n^Time=01.01.2026 10:00:00^\r\n");
    Write(root / "home/client/Maildir/new/2.eml",
          "From: bank@bank.example\r\nSubject: ATTENTION\r\n\r\nText\r\n");
    // A Maildir consists of new, cur and tmp; they are made here so that the change of owner below
    // covers them too.
    fs::create_directories(root / "home/client/Maildir/cur");
    fs::create_directories(root / "home/client/Maildir/tmp");
    std::string r = root.string();
    // The valid uid and gid start at 1 because a system user's may lie below dovecot's default
    // minimum. The empty chroot settings are there because services without root's rights cannot
    // change their root. A "<" before a path makes dovecot read the value from that file.
    Write(
        root / "dovecot.conf",
        "protocols = pop3\nlisten = 127.0.0.1\nbase_dir = " + r + "/run\nstate_dir = " + r +
            "/state\nlog_path = " + r + "/dovecot.log\nssl = yes\nssl_cert = <" + r +
            "/bank-cert.pem\nssl_key = <" + r +
            "/bank-key.pem\ndisable_plaintext_auth = no\nauth_mechanisms = plain login\ndefault_login_user "
            "= " +
            user + "\ndefault_internal_user = " + user + "\ndefault_internal_group = " + group +
            "\nfirst_valid_uid = 1\nfirst_valid_gid = 1\npassdb {\n  driver = passwd-file\n  args = " + r +
            "/passwd\n}\nuserdb {\n  driver = static\n  args = uid=" + user + " gid=" + group + " home=" + r +
            "/home/%u\n}\nmail_location = maildir:" + r +
            "/home/%u/Maildir\nservice pop3-login {\n  chroot =\n"
            "  inet_listener pop3 {\n    port = " +
            std::to_string(port) + "\n  }\n  inet_listener pop3s {\n    port = " + std::to_string(tlsPort) +
            "\n    ssl = yes\n  }\n}\nservice anvil {\n  chroot =\n}\nservice imap-login {\n  chroot =\n}\n");
    // The iterator yields what is inside root but not root itself, which the chown after the loop
    // handles.
    if (getuid() == 0)
        for (auto& e : fs::recursive_directory_iterator(root))
            chown(e.path().c_str(), pw->pw_uid, pw->pw_gid);
    chown(root.c_str(), pw->pw_uid, pw->pw_gid);
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    Server server;
    // -F keeps dovecot in the foreground, so the pid held is the server's own; a daemon would
    // detach and escape the destructor's signal.
    ASSERT_TRUE(server.Start({dovecot, "-F", "-c", (root / "dovecot.conf").string()}));
    ASSERT_TRUE(Listening(port) && Listening(tlsPort))
        << "dovecot did not start: " << dir.read("dovecot.log");

    TollivaneV2 mail;
    mail.SetCAFile(certificates.CertificateFile().c_str());
    ASSERT_EQ(1, mail.ConnectIN("127.0.0.1", "client", "secret", port, 0, 0, "")) << mail.GetLastError(0);
    ASSERT_EQ(1, mail.GetListOfMessagesIN(0));
    ASSERT_EQ(2u, mail.m_Messages.size());
    ASSERT_EQ(1, mail.GetMessageA(mail.m_Messages[0]));
    // The file's body ends with a line break, so only the 26 characters of the field are compared.
    EXPECT_EQ(CString("^Time=01.01.2026 10:00:00^"), mail.m_Messages[0].m_sBody.Left(26));
    ASSERT_EQ(1, mail.DeleteMessage(mail.m_Messages[0]));
    // POP3 removes marked messages only at QUIT, so this must succeed before the next session can
    // find one message fewer.
    ASSERT_EQ(1, mail.DisconnectIN());

    ASSERT_EQ(1, mail.ConnectIN("127.0.0.1", "client", "secret", tlsPort, 2, 0, "")) << mail.GetLastError(0);
    ASSERT_EQ(1, mail.GetListOfMessagesIN(0));
    // Two were delivered and one deleted, so the former second message now stands at index 0.
    ASSERT_EQ(1u, mail.m_Messages.size());
    EXPECT_EQ(CString("ATTENTION"), mail.m_Messages[0].m_sSubject);
    mail.DisconnectIN();
    EXPECT_EQ(0, mail.ConnectIN("127.0.0.1", "client", "wrong", port, 0, 0, ""));
}

TEST(RealServers, SmtpAgainstAiosmtpdWithStartTlsAndAuth) {
    const char* python = "/usr/bin/python3";
    std::string output;
    DWORD code = 1;
    // Importing the module in a short run tells a missing package (non-zero exit code) from a
    // missing interpreter (Start fails); either skips.
    if (!orn::process::Start(python, {"-c", "import aiosmtpd"}, output, &code) || code != 0)
        GTEST_SKIP() << "python3-aiosmtpd is not installed";
    test::TempDir dir;
    fs::path root = dir.native();
    test::LoopbackBank certificates(dir.native());
    const int port = demobank::FreePorts().first;
    // The handler names each file by the number already in the inbox, so the first message becomes
    // 0.eml. Log-on is accepted only for client and secret, and only after STARTTLS.
    Write(root / "smtpd.py", R"PY(
import asyncio, signal, ssl, sys, os
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult
root, port = sys.argv[1], int(sys.argv[2])
ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
ctx.load_cert_chain(root + "/bank-cert.pem", root + "/bank-key.pem")
class Handler:
    async def handle_DATA(self, server, session, envelope):
        n = len(os.listdir(root + "/inbox"))
        with open(root + "/inbox/%d.eml" % n, "wb") as f:
            f.write(envelope.original_content)
        return "250 delivered"
def auth(server, session, envelope, mechanism, data):
    ok = data.login == b"client" and data.password == b"secret"
    return AuthResult(success=ok)
os.makedirs(root + "/inbox", exist_ok=True)
c = Controller(Handler(), hostname="127.0.0.1", port=port, tls_context=ctx, require_starttls=True,
               authenticator=auth, auth_require_tls=True)
c.start()
signal.sigwait([signal.SIGTERM, signal.SIGINT])
c.stop()
)PY");
    Server server;
    ASSERT_TRUE(server.Start({python, (root / "smtpd.py").string(), root.string(), std::to_string(port)}));
    ASSERT_TRUE(Listening(port)) << "aiosmtpd did not start";
    TollivaneV2 mail;
    mail.SetCAFile(certificates.CertificateFile().c_str());
    ASSERT_EQ(1, mail.ConnectOUT("127.0.0.1", "client", "secret", 1, port, 0, 0, "")) << mail.GetLastError(0);
    CMailMessage m;
    m.m_sFrom = "client@demo.example";
    m.AddMultipleRecipients("bank@bank.example");
    m.m_sSubject = "PAY 15 0000000000000";
    m.CreateTextMessage("^Summa=1.00^");
    ASSERT_EQ(1, mail.SendMailMessage(m)) << mail.GetLastError(0);
    mail.DisconnectOUT();
    // No waiting is needed: the handler closes the file before it replies 250, and SendMailMessage
    // has already returned 1.
    ASSERT_TRUE(fs::exists(root / "inbox/0.eml"));
    std::ifstream in(root / "inbox/0.eml", std::ios::binary);
    CMailMessage got;
    ASSERT_TRUE(got.Parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())));
    EXPECT_EQ(CString("^Summa=1.00^"), got.m_sBody);
}

} // namespace
