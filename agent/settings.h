// The agent's settings record and its file "Kaldrin.ini" in the program folder.
#pragma once
#include "platform/win/cstring.h"

struct AgentSettings {
    CString WorkPath;
    long Interval = 0;
    long Accept = 0;
    long Send = 0;
    long FromKey = 1;
    CString Server;
    CString DB;
    CString Password; // in the clear in memory only; the file holds it protected
    // Why a stored password could not be read (the key file refused: which
    // file, why, what to do); empty when it was read.
    CString PasswordRefusal;
    // Why a password found in the clear stays so in the file (it could not be
    // protected: the key file's error and what to do); empty otherwise.
    CString ClearPasswordWarning;
    CString Login;
    long DbfEnable = 0;
    long DbfHour = 0;
    long DbfMinute = 0;
    CString PathItog;
    CString PathOper;
    long TxtEnable = 0;
    CString TxtPath;
    CString QTypes;
    long TxtDelete = 0;
    long XmlEnable = 0;
    CString XmlPath;
    long ErrorsOnly = 0;
    CString LogPath;
    long LogPathDiv = 0;
    CString ErrorFile;
    CString ReportFile;
    CString Recipients;
    long NotifyEnable = 0;
    long TimerEnable = 0;
    long TimerValue = 0;
    long TimerType = 0;

    // 1, or 0 with the message in error (a log file name with a folder part).
    int Read(CString& error);
    // Writes every field; the password protected. Always 1.
    int Write() const;
    int IsEqual(const AgentSettings& other) const;
};

// The program folder and the settings file in it.
CString AgentProgramFolder();
CString AgentSettingsFile();
// The profile the agent reads the client's mail settings and keys from
// ($ORN_PROFILE, else ~/.config/OrnClient/profile.ini); the key that protects
// the stored password, secret.key, lives beside it.
CString AgentProfileFile();
// Why no mail session can run with the profile's mail settings (no client's
// or bank's address), naming the profile; empty when they are there.
CString AgentMailSettingsRefusal();
// Key XmlFormat of [Xml] (default 1), kept outside the record.
int ReadXmlFormat();
void WriteXmlFormat(int format);
