// The client's side of a mail exchange with the loopback bank, for the tests
// of the modules that send through the mail module: a client whose mail goes
// through the tests' crypto module, and one mail session as the journal starts
// it. The test program links the mail module; a program that uses the crypto
// set-up defines ORN_TEST_FIXTURES_DIR, the folder of the tests' fixtures.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "mail/maildialog.h"
#include "mail/mailmodule.h"
#include "mail/querywnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/collections.h"
#include "platform/win/profile.h"
#include "pluginlib/passport.h"
#include "testing/bank/loopback_bank.h"
#include "testing/installation.h"

namespace test {

namespace mailsession_detail {

inline std::atomic<int> g_sessionEnds{0};

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_MAIL_SESSION_END) ++g_sessionEnds;
    return DefWindowProc(hwnd, msg, w, l);
}

} // namespace mailsession_detail

// One mail session (send and receive) as the journal starts it, run until it
// reports its end to its parent window.
inline void RunMailSession() {
    using namespace mailsession_detail;
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "TestMailSessionParent";
        RegisterClass(&wc);
        return true;
    }();
    (void)registered;
    HWND parent = CreateWindowEx(0, "TestMailSessionParent", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    CDWordArray ids;
    const int before = g_sessionEnds;
    CMailDialog* dlg = KaldrinFunc2(1, 1, &ids, CWnd::FromHandle(parent), nullptr);
    ASSERT_NE(nullptr, dlg);
    MSG msg;
    while (g_sessionEnds == before && GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    dlg->DestroyWindow();
    delete dlg;
    DestroyWindow(parent);
}

#ifdef ORN_TEST_FIXTURES_DIR
// The client "DEMO" sends through the tests' crypto module: the module copied
// into the installation, the passport read from db with the module, the mail
// password "client^secret" and the ID "DEMO", stored through the main
// connection and made current; the client's mail pointed at the bank and the
// bank's key "BANKKEY" known to the module (test::BankSeal's key).
inline void UseTestCrypto(Installation& inst, MarvoSql& db, const LoopbackBank& bank) {
    Passport p;
    LoadPassport(p, &db);
    std::ifstream module(std::string(ORN_TEST_FIXTURES_DIR) + "/TestCrypto.so", std::ios::binary);
    inst.writeFile("TestCrypto.so",
                   std::string(std::istreambuf_iterator<char>(module), std::istreambuf_iterator<char>()));
    std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "TestCrypto.dll");
    std::snprintf(p.MailPassword, sizeof p.MailPassword, "client^secret");
    std::snprintf(p.ID, sizeof p.ID, "DEMO");
    UpdatePassport(p);
    *GetPassport() = p;
    PointClientAt(bank);
    orn::profile::WriteString("TestCrypto\\DEMO", "Bank", "BANKKEY");
}
#endif

} // namespace test
