#include "plugrows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "core/ostrevan/globaldata.h"
#include "database/errors.h"
#include "platform/marvosql/marvosql.h"

// ---------------------------------------------------------------- account lists

long LoadAccountsList(std::vector<sAccountItem*>& list, long queryType, bool currentOnly) {
    if (!MainConnection) return orn::db::kNotConnected;
    MarvoSql& sql = *MainConnection;
    const GlobalData* g = GetGlobalData();
    long officer = g->ModeReport != 0 ? -1 : g->CurrOfficer, clientCode = 0, isOpen = 1;
    sql.SetProcCmd("OrnAccountsList");
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@ClientCode", &clientCode);
    sql.SetParam("@IsOpen", &isOpen);
    long l[9] = {};
    char t[4][251] = {};
    char iban[250] = {};
    long curr = 0, isRub = 0;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&l[0]), sql.Bind(&l[1]), sql.Bind(&l[2]), sql.Bind(&isRub);
            sql.Bind(&l[3]), sql.Bind(&l[4]), sql.Bind(&l[5]);
            sql.Bind(t[0], 50), sql.Bind(t[1], 50), sql.Bind(t[2], 50), sql.Bind(t[3], 250);
            sql.Bind(&l[6]), sql.Bind(iban, 249), sql.Bind(&curr), sql.Bind(t[0], 250);
            while (sql.Fetch()) {
                if (currentOnly && g->IbanMode == 1 && curr != 643 && curr != 840 && curr != 933 && curr != 978)
                    continue;
                if (queryType == 241 && curr == 643) continue;
                auto item = std::make_unique<sAccountItem>();
                item->Iban.Set(iban);
                if (currentOnly && item->Iban.GetBalance() / 100 != 30) continue;
                item->IsRub = isRub;
                item->Curr = curr;
                try {
                    list.push_back(item.get());
                    item.release();
                } catch (const std::bad_alloc&) {
                    // The library's rule for its lists: no half list goes on.
                    std::fputs("out of memory\n", stderr);
                    std::exit(1);
                }
            }
        }
    std::sort(list.begin(), list.end(), [](const sAccountItem* a, const sAccountItem* b) {
        if (a->IsRub != b->IsRub) return a->IsRub > b->IsRub;
        int c = a->Iban.CompareAlpha(b->Iban);
        if (c != 0) return c < 0;
        return a->Curr < b->Curr;
    });
    return sql.GetReturnValue();
}

int GetIbanAccountKind(IBAN iban, const std::vector<sAccountItem*>& list) {
    for (const auto* item : list)
        if (item && item->Iban == iban) return item->IsRub ? 1 : 2;
    return 0;
}

// ---------------------------------------------------------------- IBAN rows

char* sAccIBANRow::GetAccountText(char* buffer, int spaced) const {
    if (!buffer) return buffer;
    if (AccBalance == 0 && AccClient == 0 && AccKey <= 0)
        buffer[0] = '\0';
    else if (spaced)
        std::snprintf(buffer, 16, "%04ld%c%08ld%c%ld", AccBalance, ' ', AccClient, ' ', AccKey);
    else
        std::snprintf(buffer, 16, "%04ld%08ld%ld", AccBalance, AccClient, AccKey);
    return buffer;
}

int sAccIBANRow::Compare(const sAccIBANRow& o, const std::vector<int>& keys) const {
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    for (int key : keys) {
        int r = 0;
        switch (key) {
        case 1: {
            char a[16], b[16];
            r = sign(std::strcmp(GetAccountText(a, 0), o.GetAccountText(b, 0)));
            break;
        }
        case 2:
            r = sign(std::strcmp(Iban, o.Iban));
            break;
        case 3:
            r = static_cast<int>(IsRub - o.IsRub);
            break;
        case 4:
            r = static_cast<int>(Value6 - o.Value6);
            break;
        default:
            continue;
        }
        if (r != 0) return r;
    }
    return 0;
}

int CheckAccountKey(long bankCode, long balance, long client, long key, long* computed) {
    static const int kWeights[15] = {7, 1, 3, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1};
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03ld%04ld%08ld", std::labs(bankCode) % 1000,
                  std::labs(balance) % 10000, std::labs(client) % 100000000);
    int sum = 0;
    for (int i = 0; i < 15; ++i)
        sum += (digits[i] - '0') * kWeights[i] % 10;
    long k = (sum % 10) * 3 % 10;
    if (computed) *computed = k;
    return k == key ? 1 : 0;
}

// ---------------------------------------------------------------- attachment header

int sAttachHeader::Parse(const unsigned char* block) {
    if (!block) return 0;
    std::memcpy(Type, block, 4);
    Type[4] = '\0';
    if (std::memcmp(block, "ARCH", 4) == 0)
        Kind = 1;
    else if (std::memcmp(block, "TEXT", 4) == 0)
        Kind = 0;
    else
        return 0;
    Offset = static_cast<uint16_t>(block[4] | block[5] << 8);
    Value = static_cast<uint16_t>(block[6] | block[7] << 8);
    Size = static_cast<uint32_t>(block[8]) | static_cast<uint32_t>(block[9]) << 8 |
           static_cast<uint32_t>(block[10]) << 16 | static_cast<uint32_t>(block[11]) << 24;
    return 1;
}

// ---------------------------------------------------------------- document rows

void sDocRowWords::Clear() {
    DocName.Empty();
    DocNum.Empty();
    DocSumPr.Empty();
    DocDate = 0L;
    DocSum = 0.0;
}

int sDocRowWords::IsFilled() {
    DocName.TrimLeft();
    DocNum.TrimLeft();
    return !DocName.IsEmpty() && !DocNum.IsEmpty() && DocDate != Date(0L) && DocSum != 0.0 ? 1 : 0;
}
