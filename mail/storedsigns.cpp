// The signatures stored when an order was signed go to the bank as they are:
// before they do, each must verify against the text that goes with them and
// have been made by the key its row names. An order whose signature does not
// (its text changed after the signing, bytes stored that sign nothing, or
// another key's signature stored under the row's key) stays in its state
// with the error, and the session says which order and why.
#include <cstdint>
#include <cstring>

#include "pluginlib/storedsigns.h"
#include "querywnd.h"

using CLIENT_SQUERY::sQuery;

long CQueryWnd::CheckStoredSigns(const sQuery& query, const char* data, long length,
                                 const std::string& stored, const std::vector<std::string>& keys,
                                 COrnError& status) {
    CString why;
    int code = -1;
    // The block: per signature its whole length (four bytes, low first), the
    // key's name in ten bytes, then the signature.
    size_t at = 0;
    for (size_t n = 0; why.IsEmpty() && at < stored.size(); ++n) {
        if (stored.size() - at < 14) {
            why = "блок подписей поврежден";
            break;
        }
        uint32_t size = 0;
        for (int i = 3; i >= 0; --i)
            size = size << 8 | static_cast<unsigned char>(stored[at + static_cast<size_t>(i)]);
        const std::string key =
            n < keys.size() ? keys[n]
                            : std::string(stored.data() + at + 4, strnlen(stored.data() + at + 4, 10));
        if (size == 0 || size > stored.size() - at - 14) {
            why.Format("подпись ключом %s повреждена", key.c_str());
            break;
        }
        const char* signature = stored.data() + at + 14;
        std::string signer;
        const int rc = orn::plug::CheckStoredSigner(
            key,
            [&](char* client) {
                return m_pCheckSign ? m_pCheckSign(client, data, static_cast<int>(length), signature,
                                                   static_cast<int>(size), nullptr)
                                    : -1;
            },
            signer);
        if (rc == orn::plug::kOtherSigner) {
            code = rc;
            why = orn::plug::OtherSignerRefusal(key, signer);
        } else if (rc != 0) {
            code = rc;
            why.Format("подпись ключом %s не соответствует тексту документа (код %d): документ изменен после "
                       "подписания либо подпись повреждена",
                       key.c_str(), rc);
        }
        at += 14 + size;
    }
    if (why.IsEmpty()) return 0;
    CString text;
    text.Format("Запрос № %d (ID = %d) не отправлен: %s. Подпишите его заново.",
                static_cast<int>(query.QueryType), static_cast<int>(query.ID), why.GetString());
    Fail(status, -1, 6, code, text);
    Log("...ERROR: " + text + "\r\n");
    return code;
}
