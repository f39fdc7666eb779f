// What the upgrade installer and the IBAN migration share: the database kind
// and its scenario folder, the scenario list, folder removal, the
// administrator test, the connected users, the start of the backup program
// and the hand-over to the copying program Vostrelin.
#pragma once
#include <vector>

#include "platform/win/afx.h"

namespace orn::tools {

// "Setup.ini" [Database] "Kind" in upper case ("SQLITE" when not given).
CString ReadDatabaseKind();
// The engine of this installation's database as the user knows it:
// "PostgreSQL" or "SQLite".
CString DatabaseEngineName();
// What starting the backup program does, told before it is started: it closes
// the client program and packs the installation's database.
CString BackupNotice();
// The scenario folder of the kind: "\SQL\" for "SYBASE", "\SQLF\" for
// "FIREBIRD", empty for this system's engines (the package folder itself).
CString ScenarioFolder(const CString& kind);
// The file names of a scenario: the lines of the list file, trimmed (an
// empty line stays, so that it is reported as a file that cannot be opened),
// else the "*.sql" files of the folder in name order.
std::vector<CString> ReadScenarioList(const CString& listFile, const CString& folder);
// Deletes every file and subfolder of the folder, the folder too when asked;
// 0 when something could not be deleted (the rest still goes).
int DeleteFolderContents(const CString& folder, bool removeFolder);
// The logged-on user holds the administrator's role ("IsDBA" answers 1).
bool IsDbaUser();

// The upgrade and the recovery are the administrator's, whatever task opens
// them: for anyone else false, and he is told why.
bool AdministratorRuns(HWND owner, const char* title);

// One user connected to the database.
struct sConnectedUser {
    char UserName[256] = {};
    char Address[256] = {};
    char Connection[256] = {};
    char HostName[256] = {};
};
// The users connected now ("OrnWardemonFromBase"), each user and address once
// (names compared in upper case), with their computers' names; empty when the
// procedure fails.
int LoadConnectedUsers(std::vector<sConnectedUser>& users);

// Hands the main window to the backup program ("SharedMainHWND") and starts
// it with "/" and the passport's client key. False when it cannot start
// ("Не могу выполнить:\n<program>" was shown).
bool StartBackupProgram(HWND owner);

// Copies a package's newer copying program into the program folder (asking
// to retry a failed copy), closes the main window (close code 42) and starts
// Vostrelin with the folder as its one argument. 0 when the user gave up the
// copy (nothing closed, nothing started), 2 when Vostrelin runs, 1 when the
// main window was closed without it (missing, or it could not start).
int HandOverToVostrelin(const CString& packageFolder);

} // namespace orn::tools
