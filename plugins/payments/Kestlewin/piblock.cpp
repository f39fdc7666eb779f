// The signed instruction block "QN-PI" of a query whose instruction is of
// format version 3: the stored source text with an output section, signed with
// the user's current key through the caller's crypto functions, stored as one
// block in one transaction.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "core/carbonel/date.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

// C linkage keeps the plain name MakeQN_PIBlock, by which users of the library find it through
// GetProcAddress. Changing the parameters therefore breaks callers without any compile error.
#define KESTLEWIN_EXPORT extern "C" __attribute__((visibility("default")))

// The signing and current-key functions return 0 on success. Any other code goes back to the
// caller of MakeQN_PIBlock, and the third function turns it into text.
typedef int (*PFN_PIBLOCK_SIGN)(const char* keyName, const void* data, int length, void* out, int* outLength,
                                void* unused);
typedef int (*PFN_PIBLOCK_CURRENTKEY)(char* name, char* keyId, int keyIdSize);
typedef char* (*PFN_PIBLOCK_ERRORTEXT)(int code, char* buffer, int size);

namespace {

constexpr int kSignatureSize = 20000;
constexpr size_t kSourceLimit = 1 << 20; // the largest source text read

// Thrown by a failing step of MakeQN_PIBlock: status becomes the return value and text the
// message. It does not derive from std::exception, so it needs its own catch clause.
struct Failure {
    long status;
    CString text;
};

// One parameter of the query through OrnQueryInputParamGetID.
void GetQueryParam(MarvoSql& sql, long id, const char* name, CString& value) {
    // Both buffers start zeroed, so a procedure that sets neither of them yields an empty text and
    // an empty value.
    char errorText[256] = {}, outValue[256] = {};
    char nameBuffer[256];
    std::snprintf(nameBuffer, sizeof nameBuffer, "%s", name);
    sql.SetProcCmd("OrnQueryInputParamGetID");
    sql.SetParam("@ID", &id);
    sql.SetParam("@NameParam", nameBuffer);
    sql.SetParam("@ErrorText", errorText, CS_RETURN, sizeof errorText);
    sql.SetParam("@OutValue", outValue, CS_RETURN, sizeof outValue);
    const long status = sql.ExecProc();
    // Any status but 1 ends the whole build, with the procedure's own error text as the message.
    if (status != 1) {
        CString text;
        text.Format("%s", errorText);
        throw Failure{status, text};
    }
    value = outValue;
}

// Gives the 1-based place of the module in the list, ignoring letter case: "VESPIRAN.DLL" gives 2.
// The number is written into the block, so the order of the list is part of the stored format. An
// unlisted name gives 0, and the block is still built.
unsigned char ModuleKind(const char* module) {
    const char* kinds[] = {"Kelvarit.dll", "Vespiran.dll", "Quillmore.dll", "Osmerand.dll"};
    for (unsigned char i = 0; i < 4; ++i)
        if (CString(module).CompareNoCase(kinds[i]) == 0) return static_cast<unsigned char>(i + 1);
    return 0;
}

// Writes the lowest bytes of v, least significant first, whatever the byte order of the machine.
// The caller must have sized b to hold at + bytes. For example, 0x1170 in two bytes becomes 0x70,
// 0x11.
void PutLE(std::vector<unsigned char>& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

CString CryptoText(PFN_PIBLOCK_ERRORTEXT errorText, int code) {
    // The error text function is the one optional callback, so a caller without it still gets a
    // general message.
    if (!errorText) return "Невозможно сформировать ЭЦП документа.";
    char buffer[256] = {};
    errorText(code, buffer, 255);
    buffer[255] = 0;
    return buffer;
}

} // namespace

// 1 when the block is stored (or the query's instruction is not of version 3);
// otherwise the failing step's status with its text in message (cut to size - 1).
KESTLEWIN_EXPORT LONG MakeQN_PIBlock(LONG queryId, LONG queryType, PFN_PIBLOCK_SIGN sign,
                                     PFN_PIBLOCK_CURRENTKEY currentKey, PFN_PIBLOCK_ERRORTEXT errorText,
                                     char* message, LONG messageSize, MarvoSql* connection) {
    // The query's parameters are read on the caller's connection. The source text and the block go
    // through this second connection, so the transaction below is separate from whatever the
    // caller has open.
    MarvoSql own;
    bool inTransaction = false;
    long status = -1;
    CString text;
    try {
        if (!sign) throw Failure{-1, "Функция \"Sign\" не найдена."};
        if (!currentKey) throw Failure{-1, "Функция \"GetCurrentPubKeyID\" не найдена."};
        if (!connection) throw Failure{-1, "Нет соединения с базой данных."};
        CString version, keysInfo;
        GetQueryParam(*connection, queryId, "Version", version);
        // The comparison is of text, so "03" is not version 3. Such a query returns 1 with nothing
        // stored and message untouched, before the second connection is opened.
        if (version != "3") return 1;
        GetQueryParam(*connection, queryId, "_KeysInfo", keysInfo);

        if (!own.CreateConnect()) throw Failure{-1, "Нет соединения с базой данных."};
        long id = queryId, number = 0, length = 0;
        Date date(0L);
        char module[34] = {};
        // One zero byte more than the size given to Bind, so the strlen below finds an end even
        // when the text fills the whole bound size.
        std::vector<char> source(kSourceLimit + 1);
        bool found = false;
        own.SetProcCmd("OrnEPISelect");
        own.SetParam("@QueryID", &id);
        if (own.Send())
            while (own.Exec()) {
                if (own.ResType != CS_ROW_RESULT) continue;
                own.Flush();
                own.Bind(&number);
                own.Bind(&date);
                own.Bind(module, 33);
                own.Bind(&length);
                own.Bind(source.data(), static_cast<int>(kSourceLimit));
                while (own.Fetch())
                    found = true;
            }
        status = own.GetReturnValue();
        if (status != 1)
            throw Failure{status, "Ошибка при получении размера BLOB поля исходного текста ЭПИ."};
        if (!found || date.ToLong() == 0)
            throw Failure{-1, "Исходный текст ЭПИ для данного запроса не найден."};
        // The stored length may be smaller than the text read, in which case only that many
        // characters are signed. A larger one means the text did not arrive whole, and it is
        // refused.
        const size_t sourceLength = std::strlen(source.data());
        if (length < 0 || static_cast<size_t>(length) > sourceLength)
            throw Failure{-1, "Ошибка при получении указателя на BLOB поле исходного текста ЭПИ."};

        std::string signedText(source.data(), static_cast<size_t>(length));
        char part[512];
        // The output section continues the source text as "^name=value" pairs closed by one "^". A
        // document of 15.03.2017 10:20:30 gives "^DAT_PST=170315^VR_PST=102030". These exact bytes
        // are signed and then copied into the block, so both must come from the same string.
        signedText += "[Out]\r\n";
        std::snprintf(part, sizeof part, "^%s=%s", "_KeysInfo", keysInfo.GetString());
        signedText += part;
        std::snprintf(part, sizeof part, "^%s=%02ld%02d%02d", "DAT_PST", date.GetYear() % 100,
                      date.GetMonth(), date.GetDay());
        signedText += part;
        std::snprintf(part, sizeof part, "^%s=%02ld%02ld%02ld", "VR_PST", date.GetHour(), date.GetMinute(),
                      date.GetSecond());
        signedText += part;
        // Only these two query types also carry today's date, as DAT_ISP.
        if (queryType == 9 || queryType == 62) {
            Date now;
            std::snprintf(part, sizeof part, "^%s=%02ld%02d%02d", "DAT_ISP", now.GetYear() % 100,
                          now.GetMonth(), now.GetDay());
            signedText += part;
        }
        signedText += "^";

        std::vector<unsigned char> signature(kSignatureSize, 0);
        int signatureLength = 0;
        int rc = sign("", signedText.data(), static_cast<int>(signedText.size()), signature.data(),
                      &signatureLength, nullptr);
        if (rc != 0) throw Failure{rc, CryptoText(errorText, rc)};
        // The signature must fit the buffer it was given.
        if (signatureLength < 0 || signatureLength > kSignatureSize)
            throw Failure{-1, "Невозможно сформировать ЭЦП документа."};
        char name[256] = {}, keyId[256] = {};
        rc = currentKey(name, keyId, 256);
        if (rc != 0) throw Failure{rc, CryptoText(errorText, rc)};
        keyId[255] = 0;

        // Layout for a text of L and a signature of S bytes: 0 the value L + 40, 4 the mark, 9 the
        // constant 1, 10 the module kind, 11 the number, 40 the text, 40 + L the key identifier,
        // 50 + L the value S, 80 + L the signature. Bytes not written stay zero.
        const size_t L = signedText.size(), S = static_cast<size_t>(signatureLength);
        std::vector<unsigned char> block(L + S + 80, 0);
        PutLE(block, 0, static_cast<uint32_t>(L + 40), 4);
        std::memcpy(block.data() + 4, "QN-PI", 5);
        block[9] = 1;
        block[10] = ModuleKind(module);
        // Only the low 16 bits of the number fit: 70000 is stored as 4464.
        PutLE(block, 11, static_cast<uint32_t>(number) & 0xFFFF, 2);
        std::memcpy(block.data() + 40, signedText.data(), L);
        // The field has ten bytes, so nine characters at most leave a closing zero.
        if (std::strlen(keyId) <= 9) std::memcpy(block.data() + 40 + L, keyId, std::strlen(keyId));
        PutLE(block, 50 + L, static_cast<uint32_t>(S), 4);
        std::memcpy(block.data() + 80 + L, signature.data(), S);

        own.SetLangCmd("begin transaction QN_PI");
        if ((status = own.ExecProc()) != 1) throw Failure{status, "Ошибка при сохранении блока данных."};
        inTransaction = true;
        long blockLength = static_cast<long>(block.size());
        own.SetProcCmd("OrnEPIOutInsert");
        own.SetParam("@QueryID", &id);
        own.SetParam("@Lenght", &blockLength);
        own.SetParamBytes("@Block", block.data(), static_cast<int>(block.size()));
        if ((status = own.ExecProc()) != 1) throw Failure{status, "Ошибка при сохранении блока данных."};
        // A length of -1 can never equal that of a block, so a missing row fails the comparison
        // below. The stored length is read back before the commit, while the insert can still be
        // undone.
        long storedNumber = 0, storedLength = -1;
        own.SetProcCmd("OrnEPIOutSelect");
        own.SetParam("@QueryID", &id);
        if (own.Send())
            while (own.Exec()) {
                if (own.ResType != CS_ROW_RESULT) continue;
                own.Flush();
                own.Bind(&storedNumber);
                own.Bind(&storedLength);
                while (own.Fetch()) {
                }
            }
        if ((status = own.GetReturnValue()) != 1)
            throw Failure{status, "Ошибка при получении размера BLOB поля блока данных."};
        if (storedLength != blockLength)
            throw Failure{-1, "Ошибка при получении указателя на BLOB поле блока данных."};
        own.SetLangCmd("commit transaction QN_PI");
        if ((status = own.ExecProc()) != 1)
            throw Failure{status, "Ошибка при сохранении BLOB поля блока данных."};
        // Cleared only once the commit has succeeded, so that a failed commit is rolled back too.
        inTransaction = false;
        own.ShutConnection();
        return 1;
    } catch (const Failure& f) {
        status = f.status;
        text = f.text;
    } catch (const std::exception& e) {
        status = -1;
        text = e.what();
    } catch (...) {
        status = -1;
    }
    if (inTransaction) {
        own.SetLangCmd("rollback transaction QN_PI");
        own.ExecProc();
    }
    own.ShutConnection();
    if (text.IsEmpty()) text = "Текст ошибки отсуствует.";
    if (message && messageSize > 0)
        std::snprintf(message, static_cast<size_t>(messageSize), "%s", text.GetString());
    // A signing function may itself fail with code 1, which callers would read as success, so it
    // is returned as -1.
    return status == 1 ? -1 : status;
}
