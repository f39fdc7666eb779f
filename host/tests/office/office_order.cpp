// A user of an installation stores one payment order from the organisation's
// own account, as the journal stores it, and signs it through the
// payment-instruction module, in a process of its own: the office's set-up
// test then sees the agent send it. The installation is the environment's
// (ORN_PROGRAM_DIR, ORN_PROFILE), the user logs on with his login.
//
//   orn_office_order LOGIN PASSWORD
//
// Prints "signed <ID>" and exits 0; else says why on standard error and exits 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>
#include <utility>

#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "host/tests/demo_order.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/sessionstart.h"
#include "pluginlib/squery.h"

namespace {

using CreateSign = long (*)(CLIENT_SQUERY::sQuery*, void**, long*, char*, char*, int);

int Fail(const std::string& why) {
    std::fprintf(stderr, "orn_office_order: %s\n", Cp1251ToUtf8(why).c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: orn_office_order LOGIN PASSWORD\n");
        return 2;
    }
    MarvoSql own;
    if (!own.CreateConnect(nullptr, nullptr, argv[1], argv[2]))
        return Fail("the logon failed: " + MarvoSql::ConnectRefusal());
    CString error;
    if (!StartSession(own, 0, error)) return Fail("the session does not start: " + std::string(error));
    HMODULE jorrinth = LoadLibrary(orn::path::InProgramFolder("Jorrinth.dll"));
    auto sign =
        jorrinth ? reinterpret_cast<CreateSign>(GetProcAddress(jorrinth, "CreateSignQuery")) : nullptr;
    if (!sign) return Fail("the payment-instruction module does not load");

    char today[Date::StrSize];
    Date().ToStr(today, DATE_DDMMYYYY);
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 9;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.Err.Status = 16;
    // The form's version of today, which the payment instruction is made in.
    // Each order a number of its own: the bank takes the same signed text
    // twice for one payment.
    const std::string number = std::to_string(100 + getpid() % 900000);
    for (const auto& [name, value] : demo_order::OrderParams(today)) {
        const std::string v = !std::strcmp(name, "Version") ? "4" : !std::strcmp(name, "N_plt") ? number : value;
        q.InputParams.emplace_back(0, 0, name, CString(v.c_str()));
    }
    if (const long rc = q.Insert(&own, 1); rc != 1)
        return Fail("the order is not stored (" + std::to_string(rc) + "): " + own.GetReturnMess());
    void* signature = nullptr;
    long length = 0;
    char message[1024] = {}, right[3] = {};
    const long rc = sign(&q, &signature, &length, message, right, sizeof right);
    std::free(signature);
    if (rc != 1 || length <= 0)
        return Fail("the order is not signed (" + std::to_string(rc) + "): " + message);
    if (q.Err.Status != 28) q.Err.Status = 17;
    if (q.Update(0, &own, 0) != 1)
        return Fail("the order is not made ready: " + std::string(own.GetReturnMess()));
    std::printf("signed %ld %ld\n", q.ID, q.Err.Status);
    own.ShutConnection();
    return 0;
}
