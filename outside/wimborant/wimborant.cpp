// Wimborant: the mail file module of this installation. No bank of ours
// exchanges mail files of its own kind, so it claims no received message and
// has nothing to send; the engine lists it under its name with zero counts.
#include <cstdio>

#include "cryptomailfile.h"
#include "mailparampage.h"
#include "platform/win/cstring.h"
#include "platform/win/resources/resources.h"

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

// The page of the mail parameter sheet: it says what the module does; there is nothing of it to set.
#define IDD_WIMBORANT_PAGE 8599
#define IDC_WIMBORANT_TEXT 1001

class CWimborantParamPage : public CMailParamPage {
    DECLARE_DYNCREATE(CWimborantParamPage)
public:
    CWimborantParamPage() : CMailParamPage(IDD_WIMBORANT_PAGE) {}
    void SetMailDialog(CWnd* dialog, long) override { m_pDialog = dialog; }
    CWnd* m_pDialog = nullptr;
};
IMPLEMENT_DYNCREATE(CWimborantParamPage, CPropertyPage)

namespace {
const orn::res::Table kWimborantTable{
    {
        {IDD_WIMBORANT_PAGE,
         "Почтовые файлы",
         WS_CHILD | WS_CAPTION,
         "MS Sans Serif",
         8,
         0,
         0,
         300,
         210,
         {
             {IDC_WIMBORANT_TEXT, "Static",
              "Модуль почтовых файлов Wimborant.\r\nСобственных почтовых файлов у банка нет: модуль не "
              "принимает и "
              "не отправляет сообщений, настраивать нечего.",
              WS_VISIBLE | SS_LEFT, 7, 7, 286, 40},
         }},
    },
};
const orn::res::Registrar g_wimborantResources(kWimborantTable, orn::res::Kind::Extension);
} // namespace

extern "C" __attribute__((visibility("default"))) void
ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CCryptoMailFile") {
        runtimeClass = RUNTIME_CLASS(CWimborantMailFile);
        if (description) *description = "Модуль почтовых файлов";
    } else if (className == "CMailParamPage") {
        runtimeClass = RUNTIME_CLASS(CWimborantParamPage);
        if (description) *description = "Страница параметров почты модуля почтовых файлов";
    }
}
