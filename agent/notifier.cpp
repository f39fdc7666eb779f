// The notifier of the recipients. Messages between computers by name have no
// equivalent here: each recipient gets a line of the report log, and the
// desktop of the user running the agent a notification when a notification
// service can be reached (libnotify, loaded when present). No program is
// started and no text reaches a command line.
#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "agentlog.h"
#include "application.h"
#include "settings.h"
#include "platform/win/codepage.h"

namespace {

void ShowOnDesktop(const std::string& utf8Text) {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    void* lib = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    using InitFn = int (*)(const char*);
    using NewFn = void* (*)(const char*, const char*, const char*);
    using ShowFn = int (*)(void*, void**);
    using UnrefFn = void (*)(void*);
    auto init = reinterpret_cast<InitFn>(dlsym(lib, "notify_init"));
    auto make = reinterpret_cast<NewFn>(dlsym(lib, "notify_notification_new"));
    auto show = reinterpret_cast<ShowFn>(dlsym(lib, "notify_notification_show"));
    auto unref = reinterpret_cast<UnrefFn>(dlsym(lib, "g_object_unref"));
    if (init && make && show && init("Kaldrin")) {
        if (void* n = make("Kaldrin", utf8Text.c_str(), nullptr)) {
            show(n, nullptr);
            if (unref) unref(n);
        }
    }
    // The library stays loaded: GLib does not expect to be unloaded.
}

} // namespace

std::vector<CString> SplitRecipients(const CString& text) {
    std::vector<CString> names;
    CString name;
    for (int i = 0; i <= text.GetLength(); ++i) {
        char c = i < text.GetLength() ? text[i] : ',';
        if (c == ',' || c == ' ' || c == '\t') {
            if (!name.IsEmpty()) names.push_back(name);
            name.Empty();
        } else {
            name += c;
        }
    }
    return names;
}

void NotifyRecipients(const char* text, int skip) {
    AgentSettings s;
    GetAgentApp().GetSettings(s);
    if (!s.NotifyEnable || skip) return;
    CString recipients = s.Recipients.Left(255);
    std::vector<CString> names = SplitRecipients(recipients);
    if (names.empty()) return;
    CString message = CString("Сообщение от системы \"Ортана\":\r\n") + text;
    for (const CString& name : names)
        WriteAgentLog(0, CString("Оповещение ") + name + " - " + message);
    ShowOnDesktop(Cp1251ToUtf8(std::string_view(message.GetString())));
}
