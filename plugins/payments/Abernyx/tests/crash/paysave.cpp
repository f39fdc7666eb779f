// A user saving payment orders from the form, one after another, in a process
// of its own, for the test that kills it at random moments. The installation
// comes from the environment the test set (program folder, profile). Each save
// goes as the user's does in the edition with the attached list: the
// additional text message is stored first (as its own form stores it), the
// order form opens through the plug-in's entry point with the message and a
// list of payments attached, the payee is typed and added to the regular
// clients, and OK stores the order.
//
//   orn_paysave COUNT RESULTS
//
// After each save "saved <ID> <number>" is appended to the file RESULTS.
// Exit code 0 when every save was stored; 3 when the session could not start;
// 4 when a save was refused or a box nobody expects came (its text is printed).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/carbonel/account.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/passport.h"
#include "pluginlib/sessionstart.h"
#include "pluginlib/stagepoint.h"
#include "querytype.h"
#include "squery.h"
#include "testing/scripted_ui.h"

namespace {

constexpr UINT kOrderDialog = 140; // the form's host dialog
constexpr long kTextMessageType = 190;
// The demo organisation's account the orders are made on (abernyx_test::kPayerAcc).
const Account kAccount{3012, 12345678, 9};
// Three payments of 150.00 in all, as the list page keeps them.
const char kList[] = "P=1~PSumm=40.00~PClient=ИВАНОВ~PFaceAcc=11~P=2~PSumm=60.00~PClient=ПЕТРОВ~PFaceAcc=22~"
                     "P=3~PSumm=50.00~PClient=СИДОРОВ~PFaceAcc=33~EndPay~";

void Append(const char* path, const std::string& line) {
    // One write with O_APPEND: the line is whole in the file when the process dies right after.
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
    ::close(fd);
}

// The message, stored as its own form stores it before the order names it; its ID.
long StoreMessage() {
    CLIENT_SQUERY::sQuery message;
    message.QueryType = kTextMessageType;
    message.Account = kAccount;
    message.Officer = 1;
    message.Err.Status = 16;
    message.InputParams.emplace_back(0, 0, "Text", "ДОПОЛНИТЕЛЬНЫЕ СВЕДЕНИЯ К ПЛАТЕЖУ");
    return message.Insert(nullptr, 1) == 1 ? message.ID : 0;
}

// The order's parameter list as the journal hands it to a new form: every
// parameter of the type, empty but for the message link and the attached list.
std::vector<CParam> OrderParams(long messageId) {
    sQueryType type;
    type.QueryType = 9;
    type.LoadParams(0);
    const std::pair<const char*, std::string> given[] = {{"RefJolvaneID", std::to_string(messageId)},
                                                         {"ReestrSign", "2"},
                                                         {"_Table1", kList},
                                                         {"ReestrNumber", "7"},
                                                         {"ReestrMonth", "Мае"},
                                                         {"ReestrYear", "2026"},
                                                         {"ReestrDate", "01.03.2017"}};
    std::vector<CParam> params;
    for (const sQueryTypeParam& p : type.Params) {
        CString value;
        for (const auto& [name, v] : given)
            if (std::strcmp(p.IdParam, name) == 0) value = v.c_str();
        params.emplace_back(p.NameParam, p.IdParam, p.Type, value);
    }
    return params;
}

void Print(const CString& text) {
    std::printf("%s\n", Cp1251ToUtf8(text).c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: orn_paysave COUNT RESULTS\n");
        return 2;
    }
    const long count = std::atol(argv[1]);
    const char* results = argv[2];
    MarvoSql main;
    CString error;
    if (!main.CreateConnect() || !StartSession(main, 1, error)) {
        Print("the session does not start: " + error);
        return 3;
    }
    // The bank whose edition attaches a list of payments to the order.
    std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "ОАО %s",
                  abernyx_test::EditionName(9));
    CPluginModule module((orn::path::ProgramFolder() + "/Res/Abernyx.so").GetString());
    auto open = module.Entry<PFN_NEWEDITQUERY>(ENTRY_NEWEDITQUERY);
    if (!open) {
        Print("the payment order plug-in does not load");
        return 3;
    }

    test::ScriptedUi ui;
    std::vector<CString> unexpected;
    // The boxes of adding the payee to the regular clients are the only ones a save shows.
    ui.onMessage([&](const test::MessageRecord& m) {
        if (m.text.Find("добавить в список постоянных клиентов") < 0 && m.text.Find("успешно добавлен") < 0)
            unexpected.push_back(m.caption + ": " + m.text);
        return IDOK;
    });
    CString number;
    ui.onDialog(kOrderDialog, [&](test::Dialog& d) {
        orn::StagePoint("opened");
        number = d.text(1008);
        abernyx_test::TypeOrder(d, "150,00");
        d.retype(1013, CString("ООО ПОЛУЧАТЕЛЬ ") + number);
        d.click(1014);
        d.click(IDOK);
        if (!d.ended()) d.click(IDCANCEL);
    });

    for (long i = 0; i < count; ++i) {
        const long messageId = StoreMessage();
        if (!messageId) {
            Print("the text message is not stored");
            return 4;
        }
        orn::StagePoint("message");
        std::vector<CParam> params = OrderParams(messageId);
        Account account = kAccount;
        long id = 0, status = 0;
        const int rc = open(QUERY_MODE_NEW, &params, &account, &id, &status, nullptr);
        orn::StagePoint("saved");
        if (rc != 1 || id <= 0 || !unexpected.empty()) {
            std::printf("save %ld: the form answered %d, ID %ld\n", i + 1, rc, id);
            for (const CString& text : unexpected)
                Print(text);
            for (const auto& m : ui.messages())
                Print("shown: " + m.text);
            return 4;
        }
        Append(results, "saved " + std::to_string(id) + " " + number.GetString() + "\n");
    }
    main.ShutConnection();
    return 0;
}
