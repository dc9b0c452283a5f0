/*
 * CPathfan holds the module's state: the settings file path, the expanded host ini path, the
 * service object, the last control kind and the $cnt counter. Process classifies the focused
 * control and refreshes the host ini path. It then hands the request to one of the three menu
 * methods or to the counter parser. The menus write chosen text back through InsertAtSelection and
 * answer texts that do not fit with RefuseLongText.
 */
#include "Pathfan.h"
#include "EditClassifier.h"
#include "TokenExpander.h"
#include <cwchar>

namespace {

// The command numbers the caller passes to Process; its switch cases use these values.
enum PathfanCommand {
    CommandHotlist = 1,
    CommandSnippets = 2,
    CommandCounter = 3,
    CommandContext = 4,
};

} // namespace

// m_services starts at the built-in system services, so every call through it has an object behind
// it.
CPathfan::CPathfan() : m_services(&m_systemServices)
{
    m_settingsFile[0] = 0;
    m_hostIni[0] = 0;
}

void CPathfan::SetModulePath(LPCWSTR modulePath)
{
    m_settingsFile[0] = 0;
    if (!modulePath)
        return;
    LPCWSTR slash = wcsrchr(modulePath, L'\\');
    // The length includes the backslash: for "C:\tc\mod.dll" the slash is at 5, so 6 characters
    // are kept and "TCPathfan.ini" follows. A path without a backslash gives the bare file name.
    int folderLength = slash ? (int)(slash - modulePath) + 1 : 0;
    const LPCWSTR name = L"TCPathfan.ini";
    // The ">=" leaves room for the terminator; when the path does not fit, the settings file stays
    // empty as set above.
    if (folderLength + lstrlenW(name) >= PathfanPathLength)
        return;
    memcpy(m_settingsFile, modulePath, folderLength * sizeof(WCHAR));
    lstrcpyW(m_settingsFile + folderLength, name);
}

void CPathfan::SetServices(CPathfanServices* services)
{
    m_services = services ? services : &m_systemServices;
}

void CPathfan::ExpandHostIni()
{
    // The return counts the terminator; 0 means failure and a value above the buffer size means it
    // was too small, and both leave an empty path. An unset variable comes back unexpanded with
    // its leading "%", which ShowHotlistMenu refuses.
    DWORD length = ExpandEnvironmentStringsW(L"%COMMANDER_INI%", m_hostIni, PathfanPathLength);
    if (length == 0 || length > PathfanPathLength)
        m_hostIni[0] = 0;
}

int CPathfan::Process(EditRequest* request, int command)
{
    if (!request)
        return ResultNone;
    m_lastKind = ClassifyFocusControl(request->window);
    // The context menu opens at the mouse, so it runs even when the focus is not a recognised
    // control; the other commands need a kind.
    if (m_lastKind < 0 && command != CommandContext)
        return ResultNone;
    ExpandHostIni();

    switch (command) {
    case CommandHotlist:
        return ShowHotlistMenu(request);
    case CommandSnippets:
        return ShowEditMenu(request, m_lastKind);
    case CommandCounter:
        SetCounterFromText(request);
        m_services->Beep(0);
        return ResultSetText;
    case CommandContext:
        return ShowContextMenu(request);
    default:
        return ResultSetText;
    }
}

void CPathfan::SetCounterFromText(const EditRequest* request)
{
    CString text = RequestText(request);
    int start, end;
    ClampSelection(request, text.GetLength(), start, end);
    // Only a non-empty selection narrows the number's text. wcstol skips leading blanks: "  42abc"
    // gives 42, and a text without digits sets the counter to 1.
    if (end > start)
        text = text.Mid(start, end - start);
    LPCWSTR begin = text;
    wchar_t* stop = nullptr;
    long value = wcstol(begin, &stop, 10);
    m_counter = stop == begin ? 1 : (int)value;
}

bool CPathfan::InsertAtSelection(EditRequest* request, const CString& insert)
{
    CString text = RequestText(request);
    int start, end;
    ClampSelection(request, text.GetLength(), start, end);
    // For "abcdef" with selection 2..4 and insert "XY", the result is "abXYef" and the new
    // selection 2..4 covers "XY".
    CString rebuilt = text.Left(start) + insert;
    if (end < text.GetLength())
        rebuilt += text.Mid(end);
    // Cutting would lose the end of the user's own text.
    if (rebuilt.GetLength() > ExpandedTextLimit)
        return false;
    // The limit check above keeps this copy from cutting anything.
    lstrcpynW(request->text, rebuilt, ModuleTextLength);
    request->selStart = start;
    request->selEnd = start + insert.GetLength();
    return true;
}

int CPathfan::RefuseLongText()
{
    m_services->Beep(MB_ICONASTERISK);
    return ResultDone;
}

void CPathfan::KeepCopyDialogTail(EditRequest* request)
{
    WCHAR parentClass[260] = {};
    GetClassNameW(GetParent(request->window), parentClass, 260);
    if (wcscmp(parentClass, L"TInpComboDlg") != 0)
        return;
    CString text = RequestText(request);
    int slash = text.ReverseFind(L'\\');
    // This applies only when the whole text is selected and holds a backslash. For "C:\dst\*.*"
    // (selection 0..10) the last backslash is at 6, so the selection becomes 0..6 and "\*.*"
    // survives the insert.
    if (request->selStart == 0 && request->selEnd == text.GetLength() && slash >= 0)
        request->selEnd = slash;
}
