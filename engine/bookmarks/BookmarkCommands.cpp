// The bookmark commands: toggle, step, copy (also as a selection), paste, clear.
#include "Bookmarks.h"
#include "ActiveFileList.h"
#include "Clipboard.h"
#include "EngineContext.h"
#include "Framework.h"
#include "GoToPath.h"
#include "PanelObjects.h"
#include "ProfileFile.h"
#include "TCProtocol.h"
#include <algorithm>

namespace {

// Engine texts of the selection and their defaults.
const int ApplySelectionText = 106;
const WCHAR ApplySelectionDefault[] = L"All files belong to '%s' folder. Apply selection?";
const int NoCommonPointText = 107;
const WCHAR NoCommonPointDefault[] = L"Sorry, there is no common point to files.";

// Host commands of the selection: activate the left or right panel, then
// select the clipboard's names.
const WPARAM HostActivateLeft = 2034;
const WPARAM HostActivateRight = 2035;
const WPARAM HostSelectFromClipboard = 2033;

// Gives the engine's text for `id`, or `fallback` when the engine returns none.
CString TextOr(CEngineContext& engine, int id, LPCWSTR fallback)
{
    CString text = engine.LoadText(id);
    return text.IsEmpty() ? CString(fallback) : text;
}

// A localised format is used only when it takes exactly one "%s" and
// nothing else, so a bad translation cannot take the host down.
CString FormatWithFolder(const CString& format, LPCWSTR fallback, LPCWSTR folder)
{
    // Counts "%s" specifiers. Any other specifier makes the format unsound, while "%%" counts as
    // neither. Example: "Apply '%s'? 100%%" gives strings 1 and sound true. "%d in %s" gives sound
    // false, so the built-in fallback is formatted instead.
    int strings = 0;
    bool sound = true;
    for (int i = 0; i < format.GetLength(); ++i) {
        if (format[i] != L'%')
            continue;
        WCHAR next = format[i + 1];
        if (next == L's')
            ++strings;
        else if (next != L'%')
            sound = false;
        // Skips the character after '%', so the second '%' of "%%" is not read as a new specifier.
        ++i;
    }
    CString text;
    text.Format(sound && strings == 1 ? (LPCWSTR)format : fallback, folder);
    return text;
}

} // namespace

// True when the command has somewhere to act: a focused file list, stored in `*list`, or the
// command line. When only the command line holds the focus, `*list` may be null.
bool CBookmarks::HasCommandFocus(CTCFileList** list)
{
    bool commandLine = false;
    *list = ActiveFileList(m_engine, &commandLine);
    return *list || commandLine;
}

// Repaints every panel list that has a window. Paste and Clear change bookmarks that both panels
// may show.
void CBookmarks::RepaintLists()
{
    for (CTCFileList* list : m_engine.Panels().fileList)
        if (list && list->Window())
            ::InvalidateRect(list->Window(), nullptr, TRUE);
}

// Returns 0 to leave the key to the host: no active list, the ".." entry, or nothing left of the
// path. Returns 1 when the key is consumed, including when the item path cannot be read.
int CBookmarks::Toggle()
{
    CTCFileList* list = ActiveFileList(m_engine);
    if (!list)
        return 0;
    CString path;
    if (!list->GetItemPath(path, -1))
        return 1;
    if (path.GetLength() >= 2 && path.Right(2) == L"..")
        return 0; // the parent-folder entry: the host has the key
    // Strips trailing dots and backslashes but keeps at least one character. "C:\\Dir\\." becomes
    // "C:\\Dir", and "C:\\" becomes "C:".
    int length = path.GetLength();
    while (length > 1 && (path[length - 1] == L'.' || path[length - 1] == L'\\'))
        --length;
    path = path.Left(length);
    if (path.IsEmpty())
        return 0;
    std::vector<CString> items = Items();
    int found = -1;
    // Searches case-insensitively, starting from the end. A match is removed and a missing path is
    // appended, so toggling twice restores the set.
    for (int i = (int)items.size() - 1; i >= 0 && found < 0; --i)
        if (SameNoCase(items[i], path))
            found = i;
    if (found >= 0)
        items.erase(items.begin() + found);
    else
        items.push_back(path);
    // The new set is saved at once; only the active list is repainted.
    Replace(std::move(items));
    Save();
    ::InvalidateRect(list->Window(), nullptr, TRUE);
    return 1;
}

// m_current is a 1-based position in the bookmarks. Forward moves wrap from the last bookmark to
// 1, and an unset (0) or out-of-range position also restarts at 1. Backward from 1 or below goes
// to the last bookmark, and a position beyond the count is clamped. Example: count 3, m_current 3,
// next gives 1; m_current 5, previous gives min(4, 3) = 3.
int CBookmarks::Step(bool next)
{
    CTCFileList* list = nullptr;
    if (!HasCommandFocus(&list))
        return 0;
    std::vector<CString> items = Items();
    int count = (int)items.size();
    if (count == 0)
        return 1;
    if (next)
        m_current = m_current <= 0 || m_current >= count ? 1 : m_current + 1;
    else
        m_current = m_current <= 1 ? count : std::min(m_current - 1, count);
    if (m_current <= count)
        GoToPath(m_engine, items[m_current - 1], GoToSource, false);
    return 1;
}

// Finds the common leading text of all items (at most 1024 characters of the first item) and cuts
// it back to end just after a backslash. `folder` gets that text without the final backslash.
// Needs a non-empty `items`. Example: "C:\\A\\b.txt" and "C:\\A\\bc.txt" share 6 characters,
// "C:\\A\\b", which are cut back to 5: folder "C:\\A", result 5. Returns 0, leaving `folder`
// untouched, when nothing is shared.
int CBookmarks::CommonPrefix(const std::vector<CString>& items, CString& folder) const
{
    const CString& first = items[0];
    int prefix = std::min(1024, first.GetLength());
    for (size_t i = 1; i < items.size(); ++i) {
        int same = 0;
        while (same < prefix && same < items[i].GetLength() && items[i][same] == first[same])
            ++same;
        prefix = same;
    }
    if (prefix == 0)
        return 0;
    CString head = first.Left(prefix);
    // A prefix that ends inside a name is shortened to the last backslash, so only whole folders
    // count as shared.
    if (head[prefix - 1] != L'\\') {
        int slash = head.ReverseFind(L'\\');
        if (slash < 0)
            return 0; // no folder in common ("C:" alone)
        prefix = slash + 1;
    }
    folder = first.Left(prefix - 1);
    return prefix;
}

// Copies every bookmark as a CR LF-separated line. With `toSelection` and a common folder, the
// first line is that folder and the other lines are relative to it. The target panel then goes to
// the folder if needed, and the host is asked to select the clipboard's names. Without a common
// folder, a message is shown and full paths are still copied, with no selection.
int CBookmarks::Copy(bool toSelection)
{
    CTCFileList* focused = nullptr;
    if (!HasCommandFocus(&focused))
        return 0;
    std::vector<CString> items = Items();
    if (items.empty())
        return 1;
    int prefix = 0;
    CString folder;
    CTCFileList* target = nullptr;
    bool changeFolder = false;
    bool apply = false;
    CString text;
    if (toSelection) {
        prefix = CommonPrefix(items, folder);
        if (prefix == 0) {
            AfxMessageBox(TextOr(m_engine, NoCommonPointText, NoCommonPointDefault), MB_OK | MB_ICONEXCLAMATION);
        } else {
            // With only the command line focused, the first panel's list is the target.
            target = focused ? focused : m_engine.Panels().fileList[0];
            // The comparison is case-sensitive. A missing target always counts as a folder change.
            changeFolder = !target || folder.Compare(target->GetPanelPath()) != 0;
            apply = true;
            if (changeFolder) {
                // The user is asked only when the panel must change folder. A No still copies the
                // text but skips the selection.
                CString question = FormatWithFolder(m_engine.LoadText(ApplySelectionText), ApplySelectionDefault, folder);
                apply = AfxMessageBox(question, MB_YESNO | MB_ICONINFORMATION) == IDYES;
            }
            text = folder + L"\r\n";
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += L"\r\n";
        // Mid(prefix) removes the folder and its backslash. Prefix 5 turns "C:\\A\\b.txt" into
        // "b.txt"; prefix 0 keeps the whole path.
        text += items[i].Mid(prefix);
    }
    // The clipboard is opened only now, after any question.
    if (!PutClipboardText(m_engine.Dispatcher(), text)) {
        AfxMessageBeep(MB_ICONEXCLAMATION); // another program holds it: nothing was copied
        return 1;
    }
    if (!toSelection || prefix == 0 || !apply)
        return 1;
    HWND main = m_engine.Host().mainWindow;
    // The focus and the folder change come first. The posted commands then run once the host reads
    // its queue: first activate the target's side, then select from the clipboard.
    if (target && target->Window())
        ::SetFocus(target->Window());
    if (changeFolder)
        GoToPath(m_engine, folder, GoToSource, false);
    // Side 0, or no target at all, means the left panel; any other side means the right.
    int side = target ? target->Side() : 0;
    ::PostMessageW(main, HostCommandMessage, side == 0 ? HostActivateLeft : HostActivateRight, 0);
    ::PostMessageW(main, HostCommandMessage, HostSelectFromClipboard, 0);
    return 1;
}

// Text on the clipboard replaces all bookmarks with its absolute paths; a file drop is appended to
// the current ones. With nothing usable or no paths, the bookmarks are not touched.
int CBookmarks::Paste()
{
    CTCFileList* list = nullptr;
    if (!HasCommandFocus(&list))
        return 0;
    CPastedPaths pasted;
    ClipboardPaste read = ReadClipboardPaths(m_engine.Dispatcher(), pasted);
    if (read == PasteClipboardBusy)
        AfxMessageBeep(MB_ICONEXCLAMATION); // another program holds it
    if (read != PasteFound || pasted.paths.empty())
        return 1; // the bookmarks stay as they are
    std::vector<CString> items = pasted.fromText ? std::vector<CString>() : Items();
    items.insert(items.end(), pasted.paths.begin(), pasted.paths.end());
    Replace(std::move(items));
    RepaintLists();
    Save();
    return 1;
}

// Clears the bookmarks whatever has the focus, and always reports the command as handled.
int CBookmarks::Clear()
{
    Replace(std::vector<CString>());
    RepaintLists();
    Save();
    return 1;
}
