// Wimborant: the mail file module of this installation. No bank of ours
// exchanges mail files of its own kind, so it claims no received message and
// has nothing to send; the engine lists it under its name with zero counts.
#include <cstdio>

#include "cryptomailfile.h"
#include "win/cstring.h"

class CWimborantMailFile : public CCryptoMailFile {
    DECLARE_DYNCREATE(CWimborantMailFile)
public:
    void Init(CWnd*, MarvoSql*) override {}
    void SetTransport(TollivaneV2*, const char*) override {}
    void SetCryptoFunctions(void*, void*, void*, void*, const char*) override {}
    long IsOwnMessage(CMailMessage*, long) override { return 0; }
    void GetName(char* buffer, long size) override {
        if (buffer && size > 0) std::snprintf(buffer, static_cast<size_t>(size), "%s", "Wimborant");
    }
    long SendMessages(long, long* count, char* text) override {
        if (count) *count = 0;
        if (text) text[0] = 0;
        return 0;
    }
    long ProcessMessage(CMailMessage*, long) override { return 0; }
};
IMPLEMENT_DYNCREATE(CWimborantMailFile, CObject)

extern "C" __attribute__((visibility("default"))) void
ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CCryptoMailFile") {
        runtimeClass = RUNTIME_CLASS(CWimborantMailFile);
        if (description) *description = "Модуль почтовых файлов";
    }
}
