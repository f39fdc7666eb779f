// Korrimond: the directory of payment purpose templates, offered by its
// module as class "CTemplNaznFirmFormsEx" (the firm forms interface). A
// choice fills the record's extra parameters "Text" (purpose), "TextLat"
// (Latin purpose) and "Vid_tovara" (goods kind, a code of analytic type 807,
// empty when none). The templates live in the database, by kind.
#pragma once
#include <vector>

#include "forms.h"

#define KORRIMOND_API __attribute__((visibility("default")))

class MarvoSql;

struct KORRIMOND_API sNaznTemplate {
    long ID = 0; // 0 for a template not stored yet
    long Kind = 0;
    CString Name;
    CString Text;
    CString TextLat;
    CString VidTovara;

    bool SameValues(const sNaznTemplate& other) const {
        return Name == other.Name && Text == other.Text && TextLat == other.TextLat &&
               VidTovara == other.VidTovara;
    }
};

// The templates of a kind by name; the database's result (1 = read). A null
// connection means MainConnection.
KORRIMOND_API long LoadNaznTemplates(long kind, std::vector<sNaznTemplate>& list, MarvoSql* sql = nullptr);
// Adds (ID 0; the new ID is set) or changes a template; the database's result.
KORRIMOND_API long StoreNaznTemplate(sNaznTemplate& item, MarvoSql* sql = nullptr);
KORRIMOND_API long DeleteNaznTemplate(long id, MarvoSql* sql = nullptr);

// The template's values as the extra parameters of a firm record.
KORRIMOND_API void FillFirmFromTemplate(const sNaznTemplate& item, sFirm& record);

// Every operation opens the template dialog and answers 1 when a template was
// chosen (the record filled), 2 when the user cancelled. The kind is the
// dictionary type argument (the record's DictType for the others; 6 when 0).
class KORRIMOND_API CTemplNaznFirmFormsEx : public CIStdFirmFormsEx {
    DECLARE_DYNCREATE(CTemplNaznFirmFormsEx)
public:
    // Opens on the record's template (its ID), or on a new one.
    long NewFirm(sFirm* record, void* reserved, long* result, CWnd* parent, void* reserved2) override;
    long EditFirm(sFirm* record, void* reserved, long* result, CWnd* parent, void* reserved2) override;
    // reserved, when given, is a long that receives the chosen template's ID;
    // caption, when given, is the dialog's title.
    long SelectFirm(sFirm* record, const char* caption, long dictType, void* reserved, CWnd* parent,
                    const char* settings, const char* filter) override;
    // A new template with the initial values of "Text", "TextLat" and "Vid_tovara".
    long NewFirmWithParams(sFirm* record, std::vector<sExtParam>* initial, void* reserved, long* result,
                           CWnd* parent, void* reserved2) override;
    // The chosen template also joins the list.
    long SelectFirms(sFirm* record, const char* caption, long dictType, void* reserved, CWnd* parent,
                     const char* settings, const char* filter, std::vector<sFirm>* selected) override;
};
