// What a session holds of the mailbox: sessions that receive 4, 16 and 32
// answers of 8 MB each (the bank's answer, sealed and signed, with a body
// the size of a large statement) from the loopback bank, each in a child
// process of its own, print the peak memory the session added to what the
// process held as it started. It should stay flat with the mailbox's size:
// a session fetches, handles and lets go one message at a time.
//
//   mailbox_bench [megabytes of a message] [mailbox sizes...]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "mail/maildialog.h"
#include "mail/mailmodule.h"
#include "peakmemory.h"
#include "platform/win/afx.h"
#include "platform/win/collections.h"
#include "platform/win/profile.h"
#include "pluginlib/passport.h"
#include "testing/bank/bank_crypto.h"
#include "testing/bank/loopback_bank.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/mailsession.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Measures how much memory a receiving mail session adds for mailboxes of different sizes. For
// each size main forks a child through InChild; there MailboxRun stores the orders, delivers one
// answer per order to the loopback bank and pumps window messages until the parent window is told
// that the session has ended. The added peak returns through the result pipe, and main divides the
// last size's peak by the first's. This flag is never reset, so a process can run just one
// session.
bool g_mailboxEnded = false;
LRESULT CALLBACK MailboxParentProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_MAIL_SESSION_END) g_mailboxEnded = true;
    return DefWindowProc(hwnd, msg, w, l);
}

// The kernel gives VmRSS in kB, so 204800 becomes 200 MB; the 6 skips the label itself. With no
// such line the result is 0, and the whole peak would then count as added.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

int MailboxRun(int messages, int megabytes) {
    test::Installation inst;
    test::LoopbackBank bank(inst.dir().native());
    MainConnection = &test::database();
    inst.writeFile("tmp/.keep", "");
    inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
    test::UseTestCrypto(inst, *MainConnection, bank);
    MainConnection->SetLangCmd(
        "UPDATE OrnQueryTypes SET MailCode = 'DOCSEND', ShortText3 = 'DOCANS', Option1 "
        "= 1, Option2 = 1 WHERE QueryType = 25");
    MainConnection->ExecProc();
    const std::string body(static_cast<size_t>(megabytes) * 1024 * 1024, 'x');
    std::vector<long> orders;
    for (int i = 0; i < messages; ++i) {
        sQuery q;
        q.QueryType = 25;
        q.Err.Status = 17;
        q.AddParam(sInputParam(0, 0, "Summa", "100.00"));
        // Inserted before the answer is made, because the order's ID goes into both the sealed
        // text and the subject.
        q.Insert(MainConnection, 1);
        q.Err.Status = 18;
        q.Update(0, MainConnection, 1);
        const std::string text = test::Bound("^Time=16.12.2026 10:00:00^Result=Исполнен^", q.ID, 6);
        // The subject starts with the ShortText3 code set above: order 12 is answered by "DOCANS
        // 12 6 0 0". The large body is filler; the result travels in the sealed attachment.
        bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example",
                                           "DOCANS " + std::to_string(q.ID) + " 6 0 0", body,
                                           {{"a.cod", test::BankSeal(text, "BANKKEY")}}));
        orders.push_back(q.ID);
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = MailboxParentProc;
    wc.lpszClassName = "MailboxBenchParent";
    RegisterClass(&wc);
    HWND parent = CreateWindowEx(0, "MailboxBenchParent", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    CDWordArray ids;
    // Reset and baseline come after the orders and messages are made, so what that set-up leaves
    // resident is in the starting figure and not in the session's.
    const bool ownPeak = orn::bench::ResetPeak();
    const double start = ResidentMb();
    // The first two arguments are the reverse of those in the sending benchmark: this session
    // receives and sends nothing.
    CMailDialog* dlg = KaldrinFunc2(0, 1, &ids, CWnd::FromHandle(parent), nullptr);
    MSG msg;
    while (dlg && !g_mailboxEnded && GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Read before the dialog is destroyed. A start of 300 MB and a peak of 345 MB give 45 MB
    // added.
    const double added = orn::bench::PeakMb() - start;
    if (dlg) {
        dlg->DestroyWindow();
        delete dlg;
    }
    DestroyWindow(parent);
    std::printf("mailbox of %d messages of %d MB: %d answered, %zu left; the session's peak memory %.1f MB "
                "above its start%s\n",
                messages, megabytes, static_cast<int>(ids.GetSize()), bank.Mailbox().size(), added,
                ownPeak ? "" : " (the process's peak)");
    std::printf("RESULT mailbox %d %d %.2f\n", messages, megabytes, added);
    // The pipe is open only when the parent asked for the measurement. No time is taken here, so
    // ms stays 0.
    if (orn::bench::g_resultPipe >= 0) {
        const orn::bench::Measured m{0, added};
        if (write(orn::bench::g_resultPipe, &m, sizeof m) != static_cast<ssize_t>(sizeof m)) return 1;
    }
    // Success needs both: as many ids reported as messages delivered, and nothing left in the
    // mailbox.
    return ids.GetSize() == messages && bank.Mailbox().empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const int megabytes = argc > 1 ? std::atoi(argv[1]) : 8;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {4, 16, 32};
    int rc = 0;
    std::vector<double> peaks;
    for (int n : sizes) {
        // Stays at zeros if the child fails before writing its result.
        orn::bench::Measured m;
        rc |= orn::bench::InChild([&] { return MailboxRun(n, megabytes); }, &m);
        peaks.push_back(m.mb);
    }
    // A ratio needs two sizes and a first peak above zero; 40 MB for 32 messages against 38 MB for
    // 4 prints 1.05.
    if (peaks.size() > 1 && peaks.front() > 0)
        std::printf("peak for %d messages / peak for %d: %.2f (flat is 1)\n", sizes.back(), sizes.front(),
                    peaks.back() / peaks.front());
    return rc;
}
