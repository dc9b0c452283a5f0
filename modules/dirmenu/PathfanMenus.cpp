// The module's three popup menus: where they open, which section they show
// and how the chosen text goes into the request.
#include "Pathfan.h"
#include "CaretPopupPoint.h"
#include "EditClassifier.h"
#include "IniSection.h"
#include "MenuBuilder.h"
#include "MenuItems.h"
#include "TokenExpander.h"

namespace {

// With a null key name the call lists the section's key names; four characters are enough to tell
// whether any exist. A missing file or section gives an empty buffer.
bool SectionHasKeys(LPCWSTR file, LPCWSTR section)
{
    WCHAR keys[4] = {};
    GetPrivateProfileStringW(section, nullptr, L"", keys, 4, file);
    return keys[0] != 0;
}

// Left edge, one pixel under the bottom edge of the window.
POINT BelowWindow(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    POINT point = {rect.left, rect.bottom + 1};
    return point;
}

} // namespace

int CPathfan::ShowHotlistMenu(EditRequest* request)
{
    // An empty path means the expansion failed, and a leading "%" means COMMANDER_INI was not set.
    if (!m_hostIni[0] || m_hostIni[0] == L'%')
        return ResultNone;
    // The whole request is kept so that the selection moved by KeepCopyDialogTail is undone
    // whenever nothing is inserted: on cancel, on an empty menu, on a failed $cmd or on a refused
    // long text.
    EditRequest saved = *request;
    KeepCopyDialogTail(request);

    int result = ResultSetText;
    bool changed = false;
    {
        CMenuBuilder builder(m_settingsFile, m_hostIni);
        CPopupMenu menu;
        builder.AddHotlistItems(menu.GetHandle(), 1, 1);
        if (menu.GetItemCount() > 0) {
            // The hotlist opens under the edit control rather than at the caret.
            UINT id = m_services->TrackMenu(menu.GetHandle(), 0, BelowWindow(request->window),
                                            request->window);
            CString text;
            bool hasText = false;
            if (id && FindMenuItemById(menu.GetHandle(), id, text, hasText) && hasText) {
                CTokenExpander expander(*m_services, m_host, m_counter);
                // No request is given, so $sel and $src expand to nothing here. A false result
                // ($cmd found no text) keeps ResultSetText, but the request is restored below.
                if (expander.ExpandTokens(text, nullptr)) {
                    // Either a cut expansion or a rebuilt text over the limit ends here, and both
                    // beep and return ResultDone.
                    changed = !expander.TooLong() && InsertAtSelection(request, text);
                    if (!changed)
                        result = RefuseLongText();
                }
            }
        }
    }
    if (!changed)
        *request = saved;
    return result;
}

int CPathfan::ShowEditMenu(EditRequest* request, int kind)
{
    // The control kind's section when it has keys (or the section its
    // "UseMenu" names), else the general one.
    LPCWSTR own = MenuSectionName(kind);
    WCHAR section[32] = L"Menu";
    // When the kind's own section has keys, its UseMenu value, if any, names the section to show;
    // otherwise the own section is used. A kind with an empty section falls back to "Menu".
    if (SectionHasKeys(m_settingsFile, own)) {
        WCHAR useMenu[16] = {};
        GetPrivateProfileStringW(own, L"UseMenu", L"", useMenu, 16, m_settingsFile);
        lstrcpynW(section, useMenu[0] ? useMenu : own, 32);
    }

    CString text = RequestText(request);
    // The menu opens at the caret.
    POINT point = GetCaretPopupPoint(request->window, text.GetLength(), request->selStart);

    CMenuBuilder builder(m_settingsFile, m_hostIni);
    builder.ClearHotlistRange();
    CPopupMenu menu;
    builder.BuildMenuFromSection(menu.GetHandle(), section, 1);
    if (menu.GetItemCount() == 0)
        return ResultSetText;
    UINT id = m_services->TrackMenu(menu.GetHandle(), 0, point, request->window);
    CString chosen;
    bool hasText = false;
    if (!id || !FindMenuItemById(menu.GetHandle(), id, chosen, hasText) || !hasText)
        return ResultSetText;
    // Only selEnd is saved: KeepCopyDialogTail changes nothing else, and InsertAtSelection leaves
    // the request unchanged when it refuses.
    int selectionEnd = request->selEnd;
    // Only hotlist entries keep the copy dialog's file mask; snippet texts replace the whole
    // selection.
    if (builder.IsHotlistItem(id))
        KeepCopyDialogTail(request);
    CTokenExpander expander(*m_services, m_host, m_counter);
    bool expanded = expander.ExpandTokens(chosen, request);
    if (expanded && !expander.TooLong() && InsertAtSelection(request, chosen))
        return ResultSetText;
    request->selEnd = selectionEnd;
    // A failed expansion ($cmd found no text) is ResultNone without a beep; an expansion or insert
    // over the limit beeps.
    return expanded ? RefuseLongText() : ResultNone;
}

int CPathfan::ShowContextMenu(EditRequest* request)
{
    LPCWSTR section = MenuSectionName(MenuContext);
    // No menu is built or shown when the context section is empty.
    if (!SectionHasKeys(m_settingsFile, section))
        return ResultNone;
    CMenuBuilder builder(m_settingsFile, m_hostIni);
    CPopupMenu menu;
    builder.BuildMenuFromSection(menu.GetHandle(), section, 1);
    // TPM_RIGHTBUTTON lets the right button pick an item; the menu opens at the cursor instead of
    // at the control.
    UINT id = m_services->TrackMenu(menu.GetHandle(), TPM_RIGHTBUTTON, m_services->GetCursorPos(),
                                    request->window);
    CString chosen;
    bool hasText = false;
    if (!id || !FindMenuItemById(menu.GetHandle(), id, chosen, hasText) || !hasText)
        return ResultSetText;
    // The request's text and window are the focused control's, so $sel, $src
    // and the single-line rule of $clip(file) follow it, as in command 2.
    CTokenExpander expander(*m_services, m_host, m_counter);
    if (!expander.ExpandTokens(chosen, request))
        return ResultSetText;
    if (expander.TooLong())
        return RefuseLongText();
    // Unlike the other menus, the expanded text replaces the whole control text. The TooLong check
    // above means it fits within ModuleTextLength.
    lstrcpynW(request->text, chosen, ModuleTextLength);
    int length = lstrlenW(request->text);
    int start, end;
    // The old selection is kept but clamped to the new text: for selection 5..20 and a new text of
    // 8 characters it becomes 5..8.
    ClampSelection(request, length, start, end);
    request->selStart = start;
    request->selEnd = end;
    return ResultSetText;
}
