// Resources declared in C++: each module registers its own table (dialog
// templates, strings, menus, accelerators, icons, bitmaps) when it is loaded.
// Look-ups go through the chain: the current resource module, the extension
// modules in load order, then the program.
#pragma once
#include <map>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/window/messages.h"

namespace orn::res {

// A control of a dialog template; the rectangle is in dialog units.
struct DialogItem {
    UINT id = 0;
    const char* className = ""; // "Edit", "Button", "ComboBox"... or a registered class
    const char* text = "";
    DWORD style = 0; // WS_CHILD is added, and WS_VISIBLE unless the item is hidden
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD exStyle = 0;
    bool hidden = false; // as NOT WS_VISIBLE in a resource script
};

struct DialogTemplate {
    UINT id = 0;
    const char* caption = "";
    DWORD style = 0;
    const char* fontName = "MS Sans Serif";
    WORD fontSize = 8;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::vector<DialogItem> items{};
    DWORD exStyle = 0;
    const char* name = nullptr; // a template named by text instead of a number
};

// Menu item flags (the MF_ values of the menu API).
struct MenuItem {
    UINT id = 0;
    const char* text = "";
    UINT flags = 0; // MF_POPUP for a sub-menu, MF_SEPARATOR, MF_GRAYED, MF_CHECKED...
    std::vector<MenuItem> items{};
};
struct MenuTemplate {
    UINT id = 0;
    std::vector<MenuItem> items{};
};

struct AcceleratorEntry {
    BYTE fVirt = 0; // FVIRTKEY, FSHIFT, FCONTROL, FALT
    WORD key = 0;
    WORD cmd = 0;
};
struct AcceleratorTable {
    UINT id = 0;
    std::vector<AcceleratorEntry> entries{};
};

// An icon or bitmap: its size and, when given, its pixels row by row. An
// icon's pixels of kIconMask are transparent.
constexpr COLORREF kIconMask = 0x00FF00FF; // magenta
struct Image {
    UINT id = 0;
    int width = 16;
    int height = 16;
    std::vector<COLORREF> pixels{};
};

struct Table {
    std::vector<DialogTemplate> dialogs{};
    std::map<UINT, const char*> strings{};
    std::vector<MenuTemplate> menus{};
    std::vector<AcceleratorTable> accelerators{};
    std::vector<Image> icons{};
    std::vector<Image> bitmaps{};
};

enum class Kind {
    Program,   // the program's own table: the end of the chain
    Extension, // an extension module: joins the chain in load order
    Regular    // found only when it is the current resource module
};

// Registers a module's table; the module is the one holding anchor (any address
// inside it, usually the table). The table must outlive the registration.
void Register(const void* anchor, const Table* table, Kind kind);
void Unregister(const Table* table);

// Registers a static table for the life of the module that holds it.
class Registrar {
public:
    explicit Registrar(const Table& table, Kind kind = Kind::Extension) : m_table(&table) {
        Register(&table, &table, kind);
    }
    ~Registrar() { Unregister(m_table); }
    Registrar(const Registrar&) = delete;
    Registrar& operator=(const Registrar&) = delete;

private:
    const Table* m_table;
};

// The module handle of a registered table's module.
HINSTANCE ModuleOfTable(const Table* table);
// The modules in look-up order for the current resource module.
std::vector<HINSTANCE> Chain();

// Look-ups through the chain; found (when given) receives the module that had it.
const DialogTemplate* FindDialog(LPCTSTR name, HINSTANCE* found = nullptr);
const DialogTemplate* FindDialogIn(HINSTANCE module, LPCTSTR name);
const char* FindString(UINT id, HINSTANCE* found = nullptr);
const char* FindStringIn(HINSTANCE module, UINT id);
const MenuTemplate* FindMenu(LPCTSTR name, HINSTANCE module = nullptr);
const AcceleratorTable* FindAccelerators(LPCTSTR name, HINSTANCE module = nullptr);
const Image* FindIcon(LPCTSTR name, HINSTANCE module = nullptr);
const Image* FindBitmap(LPCTSTR name, HINSTANCE module = nullptr);

// Dialog units to pixels with the model's base units for a font (the average
// character width and the height of the dialog's font).
void DialogBaseUnits(const char* fontName, WORD pointSize, int* baseX, int* baseY);

} // namespace orn::res

// The current resource module of the calling thread (the program's until the
// thread sets one).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);
int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int bufferMax);

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
