// Signing a query: its instruction text, its attached file and the files of
// its attached-file table, each signature stored in pieces in one
// transaction, then the rights the query still lacks.
#include "signing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "binding.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "crypto/vespiran.h"
#include "ftable.h"
#include "pluginlib/filefuncs.h"
#include "instruction.h"
#include "platform/marvosql/marvosql.h"
#include "squery.h"
#include "waitcursor.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/ui/driver.h"

using CLIENT_SQUERY::sQuery;

namespace jorrinth {

namespace {

const sInputParam* FirstParam(const sQuery& q, const char* name) {
    for (const auto& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) return &p;
    return nullptr;
}

// Copies a text into a buffer of `size` bytes, cut to fit and always ended,
// as snprintf's "%s" does, without its formatting: a signing copies the
// key's name and texts several times an order.
void CopySigningText(char* to, size_t size, const char* from) {
    if (size == 0) return;
    const size_t length = strnlen(from, size - 1);
    std::memmove(to, from, length);
    to[length] = 0;
}

bool SignsAttachedFile(long queryType) {
    if (queryType == 26 || queryType == 157) return true;
    const bool bank270 = GetPassport()->MFO % 1000 == 270;
    return bank270 && (queryType == 52 || queryType == 106 || queryType == 154 || queryType == 204);
}

// What a signature is of, as OrnSaveSignature's @Kind names it.
enum SignatureOf : long { kOfText = 0, kOfAttachedFile = 1, kOfTableFile = 2 };

long CheckSignListOn(MarvoSql* sql, sQuery& query, const MarvoSql::DataMark* from = nullptr,
                     const char* ownRight = nullptr, bool* met = nullptr);

// The key the user signs with (OrnGetKeyName), the same for every order of
// the officer's that he signs in one go: kept while the embedded database
// has committed nothing since it was read but the signatures stored here
// (MarvoSql::DataMark); on a server, or after any other commit of any
// connection, it is read again. Callers hold the library's lock.
struct KeptKey {
    MarvoSql::DataMark mark;
    const MarvoSql* sql = nullptr;
    std::string user;
    long officer = 0;
    char name[256] = {};
} g_keptKey;

// The rights the rules of a type ask of a query's text (the first column of
// OrnGetListSign's rows, the same for every query of the type), kept as the
// key is: a signature that carries each of them lacks none of them.
struct KeptRules {
    MarvoSql::DataMark mark;
    const MarvoSql* sql = nullptr;
    long type = 0;
    std::vector<std::string> rights;
} g_keptRules;

void PassSigningCommit(MarvoSql& sql) {
    if (g_keptKey.sql == &sql && !sql.PassOwnCommit(g_keptKey.mark)) g_keptKey.mark = MarvoSql::DataMark();
    if (g_keptRules.sql == &sql && !sql.PassOwnCommit(g_keptRules.mark))
        g_keptRules.mark = MarvoSql::DataMark();
}

// A commit of the connection's that its writer noted as holding nothing
// kept here (the query's state stored after its signing, between two orders
// of a batch) leaves the key and the rules standing.
void PassNotedCommit(MarvoSql& sql) {
    if (g_keptKey.sql == &sql && g_keptKey.mark && !sql.Unchanged(g_keptKey.mark))
        sql.PassNotedCommit(g_keptKey.mark);
    if (g_keptRules.sql == &sql && g_keptRules.mark && !sql.Unchanged(g_keptRules.mark))
        sql.PassNotedCommit(g_keptRules.mark);
}

// GetSignKeyName of the signing user's key for the query.
long SigningKeyName(const sQuery& query, char* keyName, char* message) {
    MarvoSql* sql = MainConnection;
    if (sql) PassNotedCommit(*sql);
    KeptKey& kept = g_keptKey;
    if (sql && kept.sql == sql && kept.officer == query.Officer && kept.user == MarvoSql::GetMainUserName() &&
        kept.mark && sql->Unchanged(kept.mark)) {
        CopySigningText(keyName, 256, kept.name);
        if (message) message[0] = 0;
        return 1;
    }
    // Taken before the read: a commit after it makes what is read old.
    const MarvoSql::DataMark mark = sql ? sql->MarkData() : MarvoSql::DataMark();
    const long rc = GetSignKeyName(query.ID, keyName, 0, message, sql);
    kept.mark = rc == 1 ? mark : MarvoSql::DataMark();
    kept.sql = sql;
    kept.user = MarvoSql::GetMainUserName();
    kept.officer = query.Officer;
    CopySigningText(kept.name, sizeof kept.name, keyName);
    return rc;
}

SignatureAlone g_signatureAlone;

// A signature, stored whole in one call (OrnSaveSignature: its pieces of
// 250 bytes, all or none); result rows put their first column into message.
// listed: the query whose signatures are listed for the rights they still
// miss (CheckSignList) once it is stored, when nothing more is signed; its
// text's signature is then noted as the only one when the call finds it so.
long SaveSignature(SignatureOf of, long queryId, const std::vector<BYTE>& signature, char* message,
                   const char* right, const char* fileName, const char* appSign, const char* fioSign,
                   const char* keyId, sQuery* listed = nullptr) {
    if (signature.empty()) {
        if (listed) CheckSignListOn(MainConnection, *listed);
        return 1;
    }
    MarvoSql* sql = MainConnection;
    if (!sql) return -1;
    orn::plug::WaitCursor wait;
    // A signature counts once the caller stores the query's new state, right
    // after the signing: that commit waits for the disk and takes these rows
    // there with it, so this one need not wait as well.
    sql->NextCommitUnsynced();
    long queryIdParam = queryId, kind = of;
    sql->SetProcCmd("OrnSaveSignature");
    sql->SetParam("@QueryID", &queryIdParam);
    sql->SetParam("@Kind", &kind);
    if (fileName) sql->SetParam("@FileName", fileName);
    sql->SetParamBytes("@Sign", signature.data(), static_cast<int>(signature.size()));
    sql->SetParam("@SignRight", right);
    sql->SetParam("@AppSign", appSign);
    sql->SetParam("@FIOSign", fioSign);
    sql->SetParam("@KeyID", keyId);
    const bool alone = listed && of == kOfText;
    long others = -1;
    if (alone) sql->SetParam("@OtherSigns", &others, CS_RETURN);
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType == CS_PARAM_RESULT) {
                sql->Flush();
                sql->Bind(&others);
                while (sql->Fetch()) {
                }
            }
            if (sql->ResType != CS_ROW_RESULT) continue;
            char text[251] = {};
            sql->Flush();
            sql->Bind(text, 250);
            while (sql->Fetch())
                if (message) std::snprintf(message, 1024, "%s", text);
        }
    // A call that failed before its transaction began leaves the request
    // behind: no later write may commit without waiting by it.
    sql->NextCommitUnsynced(false);
    const long rc = sql->GetReturnValue();
    if (rc != 1) return rc;
    // Signature rows are all it wrote: what was read for the signing holds past them.
    PassSigningCommit(*sql);
    if (alone && others == 0) {
        g_signatureAlone.queryId = queryId;
        g_signatureAlone.bytes = signature;
        // The key's column holds 250 characters.
        g_signatureAlone.key.assign(keyId, strnlen(keyId, 250));
    }
    if (listed) {
        const MarvoSql::DataMark from = sql->MarkData();
        bool met = false;
        CheckSignListOn(sql, *listed, &from, right, &met);
        if (g_signatureAlone.queryId == queryId) g_signatureAlone.ruleMet = met;
    }
    return rc;
}

void ReleaseOutput(BYTE** signature, LONG* length) {
    if (signature) {
        std::free(*signature);
        *signature = nullptr;
    }
    if (length) *length = 0;
}

void HandOut(const std::vector<BYTE>& bytes, BYTE** signature, LONG* length) {
    ReleaseOutput(signature, length);
    if (!signature || !length || bytes.empty()) return;
    *signature = static_cast<BYTE*>(std::malloc(bytes.size()));
    if (!*signature) return;
    std::memcpy(*signature, bytes.data(), bytes.size());
    *length = static_cast<LONG>(bytes.size());
}

} // namespace

long GetSignKeyName(long queryId, char* keyName, long byOficer, char* message, MarvoSql* sql) {
    keyName[0] = 0;
    if (message) message[0] = 0;
    if (!sql) sql = MainConnection;
    if (!sql) return -1;
    sql->SetProcCmd("OrnGetKeyName");
    sql->SetParam("@QueryID", &queryId);
    sql->SetParam("@ByOficer", &byOficer);
    char key[251] = {}, error[251] = {};
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            sql->Bind(key, 250);
            sql->Bind(error, 250);
            while (sql->Fetch()) {
                std::snprintf(keyName, 251, "%s", key);
                if (message) std::snprintf(message, 1024, "%s", error);
            }
        }
    if (message && message[0]) return -1;
    return sql->GetReturnValue();
}

namespace {

// from: what was committed as the list is read, the signature of ownRight
// stored just before it and nothing since: the type's kept rules tell then,
// when that signature carries every right they ask.
// met: whether the list (or the kept rules) found nothing missing: the
// query lacks no signature its rules ask, as the database stood at `from`
// where the rules were kept, else as the list was read.
long CheckSignListOn(MarvoSql* sql, sQuery& query, const MarvoSql::DataMark* from, const char* ownRight,
                     bool* met) {
    if (met) *met = false;
    if (!sql) return 1;
    KeptRules& kept = g_keptRules;
    const bool keep = from && *from && ownRight;
    if (keep && kept.sql == sql && kept.type == query.QueryType && kept.mark == *from) {
        bool all = true, rights = true;
        for (const std::string& r : kept.rights) {
            all = all && std::strstr(ownRight, r.c_str()) != nullptr;
            // A user's or group's line ("u...", "g...") is met only as the list reads it.
            rights = rights && !r.empty() && r.find_first_not_of("0123456789") == std::string::npos;
        }
        if (all) {
            if (met) *met = rights;
            return 1;
        }
    }
    long id = query.ID;
    sql->SetProcCmd("OrnGetListSign");
    sql->SetParam("@QueryID", &id);
    bool missing = false;
    std::vector<std::string> rights;
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            long c = 0, d = 0;
            char right[251] = {}, text[251];
            sql->Flush();
            sql->Bind(right, 250);
            sql->Bind(text, 250);
            sql->Bind(&c);
            sql->Bind(&d);
            while (sql->Fetch()) {
                if (d <= 0) missing = true;
                rights.emplace_back(right);
            }
        }
    if (missing) query.Err.Status = 28;
    if (met) *met = !missing && sql->GetReturnValue() == 1;
    if (keep && sql->GetReturnValue() == 1) {
        kept.mark = *from;
        kept.sql = sql;
        kept.type = query.QueryType;
        kept.rights = std::move(rights);
    }
    return 1;
}

} // namespace

long CheckSignList(sQuery& query) {
    return CheckSignListOn(MainConnection, query);
}

SignatureAlone TakeSignatureAlone() {
    SignatureAlone taken = std::move(g_signatureAlone);
    g_signatureAlone = SignatureAlone();
    return taken;
}

long CreateSignQueryLocked(sQuery& query, BYTE** signature, LONG* signatureLength, char* message, char* right,
                           LONG rightSize) {
    Binding& b = Crypto();
    g_signatureAlone = SignatureAlone();
    // What the caller's pointer held is not ours to free.
    if (signature) *signature = nullptr;
    if (signatureLength) *signatureLength = 0;
    if (right && rightSize > 0) right[0] = 0;
    const long skipEmpty = ReadSkipEmpty();
    CString text;

    long rc = LoadCryptoModule(message);
    if (rc != 1) return rc;
    rc = CheckQueryParams(query, message);
    if (rc != 1) {
        UnloadCryptoModule();
        return rc;
    }
    char keyName[256] = {};
    rc = SigningKeyName(query, keyName, message);
    if (rc != 1) {
        CheckSignList(query);
        return rc;
    }
    if (b.StatePKI) {
        if (!keyName[0]) return 1;
        if (b.GetCurrPubKeyID) {
            const int r = InCryptoTurn([&] { return b.GetCurrPubKeyID(keyName, sizeof keyName); });
            keyName[sizeof keyName - 1] = 0;
            if (r != 0) {
                // Nothing was signed: a failure, never a success that callers take as signed.
                text.Format(
                    "Ошибка формирования подписи ключом: %d! Невозможно определить идентификатор ключа", -1);
                PutMessage(message, text);
                UnloadCryptoModule();
                return -1;
            }
        }
    }
    if (!keyName[0]) return 1;

    if (b.StatePKI) {
        CString name, surname, ident, error;
        if (GetKeyOwnerData(keyName, name, surname, ident, error) != 1) {
            PutMessage(message, error);
            if (!error.IsEmpty()) MessageBox(nullptr, error, "Криптозащита ГосСОУК", MB_OK | MB_ICONERROR);
            UnloadCryptoModule();
            return -1;
        }
        HMODULE nolvastre = LoadLibrary("Nolvastre.dll");
        if (!nolvastre) {
            // Nothing was signed: a failure, never a success that callers take as signed.
            PutMessage(message, "Не могу загрузить динамическую библиотеку Nolvastre.dll");
            UnloadCryptoModule();
            return -1;
        }
        typedef int (*PFN_CHECKOFFICERKEY)(int, long*, const CString*, const CString*, const CString*,
                                           const CString*, CString*);
        auto checkKey =
            reinterpret_cast<PFN_CHECKOFFICERKEY>(GetProcAddress(nolvastre, "NolvastreCheckOfficerKey"));
        long officer = GetGlobalData()->CurrOfficer;
        const CString key(keyName);
        CString error2;
        const int answer = checkKey ? checkKey(0, &officer, &surname, &name, &ident, &key, &error2) : 0;
        FreeLibrary(nolvastre);
        if (answer == 0) {
            PutMessage(message, checkKey ? error2 : CString("Не найдена функция NolvastreCheckOfficerKey"));
            return 0;
        }
    }

    std::string instruction;
    CString refusal;
    if (!BuildInstruction(query.QueryType, query.InputParams, skipEmpty, instruction, refusal)) {
        PutMessage(message, refusal);
        return -1;
    }
    std::vector<BYTE> sig;
    int r = SignData(keyName, instruction.data(), instruction.size(), sig);
    if (r != 0) {
        char used[4] = {};
        if (r == 50 && !sig.empty() && sig.size() >= 15) std::memcpy(used, sig.data() + 12, 3);
        query.Err.ErrorType = 6;
        query.Err.Error = r;
        UnloadCryptoModule();
        // The crypto service has said in its own box what this workstation
        // lacks: nothing more is added to it.
        if (r == VESPIRAN_SETTINGS_TOLD) {
            PutMessage(message, "");
            return r;
        }
        if (r == 50)
            text.Format("Ошибка формирования подписи ключом: \"%s\"!\nТребуется подпись ключом \"%s\"", used,
                        keyName);
        else if (r == VESPIRAN_KEY_NOT_HERE)
            // Said in the user's words, with where a key comes from.
            text.Format("Документ не подписан: ключа \"%s\" нет на этом рабочем месте (здесь открыт ключ "
                        "другого пользователя или носитель без вашего ключа).\n\nКлюч создается в задаче "
                        "\"Генерация ключей криптозащиты\" или переносится вместе с носителем ключа и "
                        "параметрами криптозащиты (\"Параметры криптозащиты\") с рабочего места, где он был "
                        "создан.",
                        keyName);
        else
            text.Format("Ошибка формирования подписи ключом: \"%s\" - %d !", keyName, r);
        PutMessage(message, text);
        return r;
    }

    char appSign[251] = {}, fioSign[251] = {};
    char keyId[256] = {};
    if (b.GetCurrentPubKeyID && (b.GetStringInfo || b.GetStringInfoSized || b.GetStringInfoByStruct)) {
        if (b.StatePKI) {
            CopySigningText(keyId, sizeof keyId, keyName);
            GetSignRightByCert(keyId, right, rightSize);
        } else {
            char nameCopy[256];
            CopySigningText(nameCopy, sizeof nameCopy, keyName);
            r = InCryptoTurn([&] { return b.GetCurrentPubKeyID(nameCopy, keyId, sizeof keyId); });
            keyId[sizeof keyId - 1] = 0;
            if (r != 0) {
                text.Format("Ошибка формирования подписи ключом: \"%s\" - %d!", keyName, r);
                PutMessage(message, text);
                return r;
            }
        }
        if (b.GetStringInfoByStruct) {
            sSignInfoItem items[3];
            std::memset(items, 0, sizeof items);
            const char* names[3] = {"FIOSign", "AppSign", "Right1_2"};
            const int count = b.StatePKI ? 2 : 3;
            for (int i = 0; i < count; ++i) {
                items[i].Size = sizeof(sSignInfoItem);
                CopySigningText(items[i].Name, sizeof items[i].Name, names[i]);
            }
            r = InCryptoTurn([&] { return b.GetStringInfoByStruct(keyId, items, count); });
            if (r != 1) {
                text.Format("Ошибка формирования подписи ключом: \\%s\\ - %d!", keyId, r);
                PutMessage(message, text);
                return r;
            }
            for (int i = 0; i < count; ++i) {
                items[i].Value[sizeof items[i].Value - 1] = 0;
                if (!std::strcmp(items[i].Name, "FIOSign"))
                    CopySigningText(fioSign, sizeof fioSign, items[i].Value);
                else if (!std::strcmp(items[i].Name, "AppSign"))
                    CopySigningText(appSign, sizeof appSign, items[i].Value);
                else if (!std::strcmp(items[i].Name, "Right1_2") && right && rightSize > 0)
                    CopySigningText(right, static_cast<size_t>(rightSize), items[i].Value);
            }
        } else if (!b.StatePKI) {
            char value[1024] = {};
            r = InCryptoTurn([&] {
                return b.GetStringInfoSized ? b.GetStringInfoSized(keyId, "Right1_2", value, sizeof value)
                                            : b.GetStringInfo(keyId, "Right1_2", value);
            });
            value[sizeof value - 1] = 0;
            if (r != 1) {
                text.Format("Ошибка формирования подписи ключом: \"%s\" - %d!", keyName, r);
                PutMessage(message, text);
                return r;
            }
            if (right && rightSize > 0) CopySigningText(right, static_cast<size_t>(rightSize), value);
        }
    }
    HandOut(sig, signature, signatureLength);
    const char* rightText = right ? right : "";
    const sInputParam* nameFile =
        SignsAttachedFile(query.QueryType) ? FirstParam(query, "NameFile") : nullptr;
    const sInputParam* table = FirstParam(query, "_FTable");
    // With nothing more to sign, the signatures' list is read in the transaction that stores this one.
    const bool more = (nameFile && !nameFile->Value.IsEmpty()) || (table && !table->Value.IsEmpty());
    const long status = query.Err.Status;
    rc = SaveSignature(kOfText, query.ID, sig, message, rightText, nullptr, appSign, fioSign, keyName,
                       more ? nullptr : &query);
    if (rc != 1) {
        query.Err.Status = status; // a list read in a transaction that did not hold counts for nothing
        CheckSignList(query);
        return rc;
    }
    if (!more) return 1;

    // Signs one file of the TXT folder; 1, or the failure's result with the message.
    auto signFile = [&](const CString& listed, bool fullPath, SignatureOf of,
                        const char* storedName) -> long {
        std::string native;
        CString shown;
        if (!ResolveInTxt(listed, fullPath, native, shown)) {
            ReleaseOutput(signature, signatureLength);
            query.Err.ErrorType = 2;
            query.Err.Error = ERROR_ACCESS_DENIED;
            UnloadCryptoModule();
            text.Format("Файл %s лежит вне папки TXT и не может быть подписан!", shown.GetString());
            PutMessage(message, text);
            return -1;
        }
        std::ifstream in(native, std::ios::binary);
        std::vector<BYTE> bytes;
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (!in && !in.eof()) {
            ReleaseOutput(signature, signatureLength);
            query.Err.ErrorType = 2;
            query.Err.Error = ERROR_FILE_NOT_FOUND;
            UnloadCryptoModule();
            text.Format("Ошибка при открытии файла %s!", shown.GetString());
            PutMessage(message, text);
            return -1;
        }
        std::vector<BYTE> fileSig;
        const int code = SignData(keyName, bytes.data(), bytes.size(), fileSig);
        if (code != 0) {
            ReleaseOutput(signature, signatureLength);
            query.Err.ErrorType = 6;
            query.Err.Error = code;
            UnloadCryptoModule();
            text.Format("Ошибка формирования подписи ключом %s = %d !", keyName, code);
            PutMessage(message, text);
            return code;
        }
        HandOut(fileSig, signature, signatureLength);
        // A file's signature names its signer's key as the text's does: the
        // server takes a user's signature only with his own trusted key.
        return SaveSignature(of, query.ID, fileSig, message, rightText, storedName, appSign, fioSign,
                             keyName);
    };

    if (nameFile && !nameFile->Value.IsEmpty()) {
        rc = signFile(nameFile->Value, false, kOfAttachedFile, nullptr);
        if (rc != 1) return rc;
    }

    if (table && !table->Value.IsEmpty()) {
        std::vector<CString> files;
        CString error;
        const bool realPaths = table->Value.Find("RealTXTPath") >= 0;
        int ok;
        if (realPaths) {
            std::vector<sFTableRow> rows;
            ok = ParseFTable(table->Value, "_FTable", "Таблица вложенных файлов", rows, error);
            if (ok) MakeFTableRealPath(files, rows, 1);
        } else {
            ok = GetFTableFileList(table->Value, "_FTable", "Таблица вложенных файлов", files, error, 1);
        }
        if (!ok) {
            query.Err.ErrorType = 2;
            query.Err.Error = ERROR_INVALID_DATA;
            UnloadCryptoModule();
            text.Format("Ошибка присоединения файлов. %s", error.GetString());
            PutMessage(message, text);
            return -1;
        }
        for (const CString& listed : files) {
            CString stored = listed;
            if (realPaths) {
                int cut = std::max(listed.ReverseFind('\\'), listed.ReverseFind('/'));
                stored = listed.Mid(cut + 1);
            }
            rc = signFile(listed, realPaths, kOfTableFile, stored);
            if (rc != 1) return rc;
        }
    }
    CheckSignList(query);
    return 1;
}

} // namespace jorrinth
