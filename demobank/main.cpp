// demobank: the demo bank a newcomer talks to, and the maker of the demo
// installation it serves (setup.h).
#include <openssl/crypto.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bank.h"
#include "host/logins.h"
#include "mailpush.h"
#include "mailserver.h"
#include "platform/win/codepage.h"
#include "setup.h"
#include "workstation.h"

namespace {

// The stream is the caller's choice: help that was asked for goes to stdout with exit status 0,
// wrong arguments bring the same text on stderr with status 2.
void Usage(FILE* to) {
    std::fputs("usage: demobank <bank folder> [--lose-reply-every <n>]\n"
               "         serves the bank of that folder: SMTP and POP3 with STARTTLS on 127.0.0.1,\n"
               "         answering every document it receives and handing the client the day's\n"
               "         payment demand; prints its ports and its log file, and runs until it is\n"
               "         stopped (Ctrl+C, SIGTERM); with --lose-reply-every, every n-th message\n"
               "         is taken whole and its connection closed before the reply, as a relay\n"
               "         cut off after the content (for load tests)\n"
               "       demobank --setup <folder> [--key-password <password>] [--limit <amount>]\n"
               "         makes a demo installation in <folder>/client and its bank in <folder>/bank:\n"
               "         database, the officer's key and the second signer's (password\n"
               "         \"demo1234\" unless given, hers under her profile client/second), the\n"
               "         bank's certificate, mail settings and \"Kaldrin.ini\" for this bank; the\n"
               "         bank refuses orders above the limit (10000.00 unless given);\n"
               "         [--service <name> --service-file <pg_service.conf>] keeps its database on\n"
               "         the PostgreSQL server of that service (made by scripts/make-database)\n"
               "       demobank --workstation <folder> <workstation folder> [--officer <n>]\n"
               "         brings a demo user's signing to another workstation: the key medium of\n"
               "         officer n (1, the officer, unless given; 2, the second signer), its\n"
               "         certificates and the crypto settings of <folder>/client into the\n"
               "         workstation's folder (made by scripts/make-workstation), the key's\n"
               "         password and the mail password kept protected for the profile this\n"
               "         environment names (ORN_PROFILE, or ~/.config/OrnClient/profile.ini), and\n"
               "         the bank's mail settings into that profile\n"
               "       demobank --push-mail-logon <folder> [--service-file <pg_service.conf>]\n"
               "         the bank's change of the client's mail log-on: a new mail password that\n"
               "         the bank of <folder>/bank takes from now on (started or not), pushed into\n"
               "         the database of <folder>/client as the bank's mail parameters, which the\n"
               "         next mail session of each workstation and of the agent takes over; on a\n"
               "         database server whose list in <folder>/client names no login, written as\n"
               "         the login of the list given (the one --setup was given)\n"
               "       demobank --help\n",
               to);
}

// Finds the folder by the kernel's link to the running executable, so neither the working folder
// nor the way the program was called matters. The link's text comes without a terminating zero,
// hence the length given to the string: "/opt/demo/demobank" yields "/opt/demo". When the link
// cannot be read, the current folder stands in.
std::string ProgramFolder() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

// Reads the options into SetupOptions and leaves the work to SetUp. Returns 2 for wrong arguments,
// before anything is made, 1 when SetUp throws and 0 when the installation stands.
int SetUpCommand(int argc, char** argv) {
    demobank::SetupOptions o;
    o.programFolder = ProgramFolder();
    // Arguments 0 and 1 are the program and "--setup". An option that comes last, without its
    // value, matches no branch: it is not taken for the folder either, because of its "--", and so
    // ends in the usage text. A second folder ends there too.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--key-password" && i + 1 < argc)
            o.keyPassword = argv[++i];
        else if (arg == "--limit" && i + 1 < argc)
            o.limit = argv[++i];
        else if (arg == "--service" && i + 1 < argc)
            o.service = argv[++i];
        else if (arg == "--service-file" && i + 1 < argc)
            o.serviceFile = argv[++i];
        else if (o.folder.empty() && arg.rfind("--", 0) != 0)
            o.folder = arg;
        else {
            Usage(stderr);
            return 2;
        }
    }
    // The service and its file are given together or not at all: one without the other makes the
    // two empty() results differ.
    if (o.folder.empty() || o.service.empty() != o.serviceFile.empty()) {
        Usage(stderr);
        return 2;
    }
    try {
        demobank::SetUp(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demobank: %s\n", Cp1251ToUtf8(e.what()).c_str());
        return 1;
    }
    // The printed paths are absolute, so that they can be used from any folder. A folder given as
    // "demo/" keeps its last slash through the normalising; it is cut here so that the line reads
    // "demo/client" and not "demo//client".
    std::string root = std::filesystem::absolute(o.folder).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    std::printf("demo installation: %s/client\ndemo bank: %s/bank\n", root.c_str(), root.c_str());
    return 0;
}

// Runs the bank until a stop signal comes. What the servers' callbacks refer to (the log, the
// bank) is declared before the server and so is destroyed after it; keep that order when adding
// anything a callback uses. Returns 1 when the bank cannot start, 0 after a stop.
int Serve(const std::string& folder, int loseReplyEvery) {
    // The bank's folder is its own whatever the umask: its logs, registers
    // and the messages it holds for the client readable by no one else.
    ::umask(::umask(077) | 077);
    demobank::Settings settings;
    demobank::Keys keys;
    std::string error;
    // The keys are read by means of the settings, so the order counts: when the settings fail, the
    // keys are not tried and the error is that of the settings.
    if (!settings.Read(folder, error) || !keys.Read(settings, error)) {
        std::fprintf(stderr, "demobank: %s\n", Cp1251ToUtf8(error).c_str());
        return 1;
    }
    const std::string logPath = settings.Path(settings.logFile);
    // Opened for appending: the log of earlier runs stays.
    std::ofstream logFile(logPath, std::ios::app);
    if (!logFile) {
        std::fprintf(stderr, "demobank: cannot write the log %s\n", logPath.c_str());
        return 1;
    }
    std::mutex logLock;
    // Called from this thread and from the servers' threads. The lock keeps each line whole and
    // gives the file and the terminal the same order of lines; localtime_r is used because it
    // fills a structure of the caller's own and shares none between threads.
    auto log = [&](const std::string& line) {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
        const std::string text = std::string(stamp) + " " + Cp1251ToUtf8(line);
        std::lock_guard<std::mutex> lock(logLock);
        logFile << text << std::endl;
        std::printf("%s\n", text.c_str());
        // Output to a pipe is held back in blocks unless it is flushed, and whoever follows the
        // bank through one would see its lines late.
        std::fflush(stdout);
    };

    // The stop signals are taken by this thread alone, never by the servers'.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGHUP);
    // Must come before the server is made: a new thread inherits the signal mask of the thread
    // that starts it, and sigwait below needs the signals blocked. Unblocked, SIGTERM would end
    // the process at once, without the closing line in the log and without the destructors.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    demobank::MailServer::Options options;
    options.smtpPort = settings.smtpPort;
    options.pop3Port = settings.pop3Port;
    options.implicitTls = false;
    options.offerChunking = true;                          // as mail servers of today do
    options.loseReplyEvery = loseReplyEvery;
    options.mailboxFolder = settings.Path("mailbox");      // answers wait there while the bank is stopped
    options.handledIdsFile = settings.Path("handled-ids"); // a repeat is known as one after a restart
    options.onRepeat = [&log](const std::string& id) { log("message " + id + " again: handled already"); };
    // The client's mail log-on as "demobank.ini" holds it at each log-on: a
    // new one pushed meanwhile (demobank --push-mail-logon) holds from then
    // on, and the old one no longer.
    struct MailLogon {
        // Guards the fields below, which belong together: user, salt and hash are the values that
        // `remembered` was built from, kept to see whether the settings have changed since.
        std::mutex lock;
        std::string user, salt, hash;
        // Shared, so that a log-on being checked keeps its object alive while another thread puts
        // a new one in its place.
        std::shared_ptr<demobank::RememberedLogons> remembered;
    };
    auto current = std::make_shared<MailLogon>();
    // Replaces the whole object and with it every password that had passed under the old settings.
    // The check gets copies of the three values, so a later change of `m` does not reach into it.
    // The first call comes before there are any server threads; each later one is made under the
    // lock.
    auto remember = [](MailLogon& m, const demobank::Settings& s) {
        m.user = s.mailUser, m.salt = s.mailPasswordSalt, m.hash = s.mailPasswordHash;
        m.remembered = std::make_shared<demobank::RememberedLogons>(
            [user = m.user, salt = m.salt, stored = m.hash](const std::string& u, const std::string& password) {
                // The sizes are compared first because CRYPTO_memcmp reads the same number of
                // bytes from both sides; its time does not depend on where they differ. An empty
                // hash is refused outright, or it would match an empty stored one.
                const std::string hash = logins::Hash(password, salt);
                return u == user && !hash.empty() && hash.size() == stored.size() &&
                       CRYPTO_memcmp(hash.data(), stored.data(), hash.size()) == 0;
            });
    };
    remember(*current, settings);
    options.checkLogin = [current, remember, folder](const std::string& user, const std::string& password) {
        std::shared_ptr<demobank::RememberedLogons> logons;
        {
            demobank::Settings now;
            std::string error;
            std::lock_guard<std::mutex> lock(current->lock);
            // Settings that cannot be read at this moment change nothing: the log-on read last
            // stays in force.
            if (now.Read(folder, error) && (now.mailUser != current->user || now.mailPasswordSalt != current->salt ||
                                            now.mailPasswordHash != current->hash))
                remember(*current, now);
            logons = current->remembered;
        }
        // Checked after the lock is released, since the password hash is costly and other sessions
        // would have to wait for it.
        return (*logons)(user, password);
    };
    demobank::Bank bank(settings, keys, log);
    // A repeat is known only among the messages the bank opened and verified as its client's.
    options.clientsOwn = [&bank](const std::string& raw) { return bank.IsClients(raw); };
    options.unasked = [&bank] {
        std::vector<std::string> out;
        // No demand to send is an empty string, and must not become an empty message in the
        // mailbox.
        if (std::string demand = bank.DayDemand(); !demand.empty()) out.push_back(std::move(demand));
        return out;
    };
    try {
        demobank::MailServer server(settings.Path("tls"), options);
        // Set once the server exists, since the handler delivers through it. It runs on the
        // server's thread while this one waits for a signal; an empty answer means that nothing is
        // sent back.
        server.OnReceive([&](const std::string& raw) {
            const std::string answer = bank.Answer(raw);
            if (!answer.empty()) server.Deliver(answer);
        });
        // What the bank sends unasked waits in the client's mailbox from the start.
        if (const std::string reg = bank.UnsentRegister(); !reg.empty()) {
            // Delivered first and noted second: a stop between the two brings the register once
            // more at the next start, where the other order could lose it.
            server.Deliver(reg);
            if (!bank.NoteRegisterSent()) log("the register sent cannot be noted in the bank's folder");
        }
        std::printf("demo bank listening on %s: SMTP %d, POP3 %d (STARTTLS)\nlog: %s\n",
                    settings.host.c_str(), server.SmtpPort(), server.Pop3Port(), logPath.c_str());
        std::fflush(stdout);
        log("the demo bank is open");
        int signal = 0;
        // Sleeps until one of the three signals is pending and takes it. The block is then left in
        // the ordinary way, so that the server is destroyed before the bank and the log.
        sigwait(&stop, &signal);
        log("the demo bank closes");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demobank: %s\n", Cp1251ToUtf8(e.what()).c_str());
        return 1;
    }
    return 0;
}

} // namespace

// Picks the command by the first argument; anything that is no known option is taken for a bank
// folder to serve. Exit statuses: 0 done, 1 failed with the reason on stderr, 2 wrong arguments.
int main(int argc, char** argv) {
    if (argc < 2) {
        Usage(stderr);
        return 2;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        Usage(stdout);
        return 0;
    }
    if (first == "--setup") return SetUpCommand(argc, argv);
    if (first == "--workstation") {
        long officer = 1;
        if (argc == 6 && std::string(argv[4]) == "--officer") {
            char* end = nullptr;
            officer = std::strtol(argv[5], &end, 10);
            // Only a whole number counts: "2" gives 2, while "2x" stops at the "x" and an empty
            // argument has no digits. Both become 0, which the test below refuses.
            if (!*argv[5] || *end) officer = 0;
        }
        if ((argc != 4 && argc != 6) || officer <= 0) {
            Usage(stderr);
            return 2;
        }
        try {
            std::printf("%s\n",
                        Cp1251ToUtf8(demobank::BringCryptoSettings(argv[2], argv[3], officer)).c_str());
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "demobank: %s\n", Cp1251ToUtf8(e.what()).c_str());
            return 1;
        }
    }
    if (first == "--push-mail-logon") {
        // The count is tested first, so that argv[3] is read only when it is there. Four
        // arguments, an option without its file, fit neither form and bring the usage text.
        const bool listed = argc == 5 && std::string(argv[3]) == "--service-file";
        if (argc != 3 && !listed) {
            Usage(stderr);
            return 2;
        }
        try {
            std::printf("%s\n",
                        Cp1251ToUtf8(demobank::PushMailLogon(argv[2], listed ? argv[4] : "")).c_str());
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "demobank: %s\n", Cp1251ToUtf8(e.what()).c_str());
            return 1;
        }
    }
    int loseReplyEvery = 0;
    // Left at 0 when the option has another name, and atoi gives 0 for text without a leading
    // number, so the one test for a positive value below refuses both.
    if (argc == 4 && std::string(argv[2]) == "--lose-reply-every") loseReplyEvery = std::atoi(argv[3]);
    // A first argument with a leading "-" is an unknown option and not a folder; a folder of such
    // a name can be given as "./-name".
    if ((argc != 2 && (argc != 4 || loseReplyEvery <= 0)) || first.rfind("-", 0) == 0) {
        Usage(stderr);
        return 2;
    }
    return Serve(first, loseReplyEvery);
}
