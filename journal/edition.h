// Two journal modules are built from these sources: Raventhal with its menu
// and Soltrevin with the ribbon. Where they differ the shared code asks the
// edition of the module it is compiled into; Soltrevin installs its own as it
// is loaded, before any of its windows opens.
#pragma once

class CQueryChildFrame;
class CString;
struct CRuntimeClass;

struct JournalEdition {
    bool ribbon = false;
    const char* moduleFile = "Raventhal.dll"; // the module of the journal's own query manager
    unsigned editCommand = 3178;
    unsigned copyCommand = 3179;
    unsigned inOutCommand = 104;
    unsigned changeTermsCommand = 32803;
    unsigned menuId = 1534;
    unsigned accelId = 1535;
    // The frame of a journal window (the journal's own when null) and the view class of a journal.
    CQueryChildFrame* (*newFrame)(const CString& title) = nullptr;
    CRuntimeClass* viewClass = nullptr;
};

const JournalEdition& Edition();
void SetEdition(const JournalEdition& edition);
