// CHotKeyHolder: lookups and changes. Loading is in HotKeySources.cpp,
// saving in HotKeySave.cpp.
#include "HotKeyHolder.h"
#include "CommandList.h"
#include "HotkeyFormat.h"
#include "HotkeyText.h"
#include "KeyNameTable.h"
#include "Localizer.h"
#include "ModelTexts.h"
#include "Prompt.h"

namespace {

// An entry counts as live when it is neither deleted nor a kept line.
bool IsLive(const CHKEntry& entry)
{
    return !(entry.nFlags & EntryDeleted) && entry.nType != EntryKeptLine;
}

// Whether the key text names the modifier (without case).
bool HoldsModifierWord(const CString& key, LPCWSTR lpszWord)
{
    // This is a substring test, so "Ctrl" is also found in "LCtrl".
    CString upper(key), word(lpszWord);
    upper.MakeUpper();
    word.MakeUpper();
    return upper.Find(word) >= 0;
}

} // namespace

CString NormaliseHotkeyText(LPCWSTR lpszKey)
{
    CString key(lpszKey);
    HotkeyCode code = 0;
    // A key text that does not parse with the settings names, or that has no key, is returned
    // unchanged.
    if (!ParseHotkeyText(key, SettingsKeyNameTable(), &code) || HotkeyKey(code) == 0)
        return key;
    BYTE modifiers = HotkeyModifiers(code);
    // A side-specific modifier ("LCtrl") has one of its two bits set.
    const BYTE pairs[] = { HotkeyAlt, HotkeyShift, HotkeyCtrl, HotkeyWin };
    for (BYTE pair : pairs) {
        BYTE held = modifiers & pair;
        if (held && held != pair)
            return key;
    }
    // Only the text after the last "+" is kept; without a "+" the index is -1 and the whole text
    // follows the modifiers.
    int plus = key.ReverseFind(L'+');
    std::wstring text;
    FormatHotkeyModifiers(modifiers, false, text);
    return CString(text.c_str()) + key.Mid(plus + 1);
}

std::wstring HotkeyMatchForm(LPCWSTR lpszKey)
{
    HotkeyCode code = 0;
    // A parsed key becomes its code, so texts naming one key in different spellings share one
    // form. Any other text is compared in lower case.
    if (ParseHotkeyText(lpszKey, EngineKeyNameTable(), &code) && HotkeyKey(code) != 0) {
        // A control character keeps the code apart from any typed text.
        return L"\x01" + std::to_wstring(code);
    }
    return LowerKey(lpszKey);
}

void CHotKeyHolder::Link(CCommandList* pHostList, CCommandList* pOwnList, const CLocalizer* pLocalizer)
{
    // The pointers are stored as given. CommandText gives an empty text for a command whose list
    // is null.
    m_pHostList = pHostList;
    m_pOwnList = pOwnList;
    m_pLocalizer = pLocalizer;
}

CString CHotKeyHolder::LocalText(UINT nID) const
{
    // Prefers the linked localizer and falls back to the module's string resource.
    if (m_pLocalizer)
        return m_pLocalizer->LoadLocalizedString(nID);
    CString text;
    text.LoadString(nID);
    return text;
}

int CHotKeyHolder::AddByIndex(int nType, int nIndex, LPCWSTR lpszKey, int nSource)
{
    CHKEntry entry;
    entry.strKey = lpszKey;
    entry.nIndex = nIndex;
    entry.nType = nType;
    entry.nSource = nSource;
    m_bModified = TRUE;
    // The entry is appended without any duplicate check; the return is its index.
    return (int)m_entries.Add(entry);
}

int CHotKeyHolder::AddLiteral(LPCWSTR lpszKey, LPCWSTR lpszCommand, int nSource)
{
    int i = AddByIndex(EntryLiteral, -1, lpszKey, nSource);
    m_entries[i].strCommand = lpszCommand;
    return i;
}

CString CHotKeyHolder::CommandText(int i) const
{
    if (i < 0 || i >= GetCount())
        return CString();
    const CHKEntry& entry = m_entries[i];
    const CCommandList* list = entry.nType == EntryHostCommand ? m_pHostList
                               : entry.nType == EntryEngineCommand ? m_pOwnList
                                                                   : nullptr;
    // Literal and kept lines carry their own text. Host and engine commands are looked up by row,
    // and a row outside the list gives an empty text.
    if (entry.nType == EntryLiteral || entry.nType == EntryKeptLine)
        return entry.strCommand;
    if (list && entry.nIndex >= 0 && entry.nIndex < list->GetCount())
        return list->GetAt(entry.nIndex).strName;
    return CString();
}

int CHotKeyHolder::FindByCommand(LPCWSTR lpszCommand, int nSourceMask) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CHKEntry& entry = m_entries[i];
        // Returns the first live entry, in holder order, whose source is in the mask and whose
        // command matches case-insensitively.
        if (IsLive(entry) && (entry.nSource & nSourceMask) && CommandText(i).CompareNoCase(lpszCommand) == 0)
            return i;
    }
    return -1;
}

int CHotKeyHolder::FindEntryToChange(LPCWSTR lpszCommand) const
{
    // The user's own entry is preferred, so a change edits it before any host or default entry.
    int own = FindByCommand(lpszCommand, SourceOwn);
    return own >= 0 ? own : FindByCommand(lpszCommand, AllSources);
}

int CHotKeyHolder::FindByKey(LPCWSTR lpszKey) const
{
    std::wstring wanted = HotkeyMatchForm(lpszKey);
    // The scan runs from the end, so the latest matching entry is reported as the key's owner.
    for (int i = GetCount() - 1; i >= 0; --i) {
        const CHKEntry& entry = m_entries[i];
        if ((entry.nFlags & EntryDeleted) || HotkeyMatchForm(entry.strKey) != wanted)
            continue;
        // A kept line still binds its key in the engine.
        if (entry.nType == EntryKeptLine) {
            if (!entry.strKey.IsEmpty())
                return i;
            continue;
        }
        // The host's own assignment overrides its default.
        if (entry.nSource == SourceDefaults && FindByCommand(CommandText(i), SourceHost) >= 0)
            continue;
        return i;
    }
    return -1;
}

int CHotKeyHolder::FindHostCommand(LPCWSTR lpszText) const
{
    return m_pHostList ? m_pHostList->FindCommand(lpszText) : -1;
}

void CHotKeyHolder::SetKey(int i, LPCWSTR lpszKey)
{
    if (i < 0 || i >= GetCount())
        return;
    m_bModified = TRUE;
    CHKEntry& entry = m_entries[i];
    // A non-empty key makes the entry the user's own. An empty key removes an entry changed in
    // this session outright; any other entry is only flagged deleted, which the lookups skip until
    // PurgeDeleted.
    if (lpszKey && *lpszKey) {
        entry.strKey = lpszKey;
        entry.nFlags |= EntryChanged;
        entry.nSource = SourceOwn;
    } else if (entry.nFlags & EntryChanged) {
        m_entries.RemoveAt(i);
    } else {
        entry.nFlags |= EntryDeleted;
    }
}

void CHotKeyHolder::PurgeDeleted()
{
    // The scan runs backwards so RemoveAt does not shift entries not yet visited. Entries that
    // survive lose their changed flag.
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (m_entries[i].nFlags & EntryDeleted)
            m_entries.RemoveAt(i);
        else
            m_entries[i].nFlags &= ~EntryChanged;
    }
}

int CHotKeyHolder::Assign(LPCWSTR lpszKey, int nType, int nRow, LPCWSTR lpszLiteral, LPCWSTR lpszComment)
{
    CString key = NormaliseHotkeyText(lpszKey);
    // The key is normalised before the owner lookup. If the user declines the conflict prompt, the
    // result is 0 and nothing changes.
    int owner = FindByKey(key);
    if (owner >= 0) {
        CString text = LocalText(IdsAssignAnyway);
        ReplaceBarsByNewlines(text);
        if (AfxMessageBox(FormatLocalText(text, key, CommandText(owner)), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }
    CString command;
    if (nType == EntryLiteral) {
        command = lpszLiteral;
    } else {
        const CCommandList* list = nType == EntryHostCommand ? m_pHostList : m_pOwnList;
        if (list && nRow >= 0 && nRow < list->GetCount())
            command = list->GetAt(nRow).strName;
    }
    // The entry to replace is looked up before the new one is appended.
    int previous = FindEntryToChange(command);
    int added = AddByIndex(nType, nType == EntryLiteral ? -1 : nRow, key, SourceOwn);
    CHKEntry& entry = m_entries[added];
    if (nType == EntryLiteral)
        entry.strCommand = command;
    entry.strComment = lpszComment;
    entry.nFlags |= EntryChanged;
    // Like SetKey, the replaced entry is removed when it was added in this session and otherwise
    // flagged deleted.
    if (previous >= 0) {
        if (m_entries[previous].nFlags & EntryChanged)
            m_entries.RemoveAt(previous);
        else
            m_entries[previous].nFlags |= EntryDeleted;
    }
    return 1;
}

int CHotKeyHolder::RemoveModuleEntries(LPCWSTR lpszModule)
{
    // Literal commands starting with "<module>," are matched case-insensitively; the backward scan
    // keeps RemoveAt from skipping entries.
    CString prefix = CString(lpszModule) + L",";
    int removed = 0;
    for (int i = GetCount() - 1; i >= 0; --i) {
        const CHKEntry& entry = m_entries[i];
        if (entry.nType == EntryLiteral && entry.strCommand.Left(prefix.GetLength()).CompareNoCase(prefix) == 0) {
            m_entries.RemoveAt(i);
            ++removed;
        }
    }
    m_bModified = TRUE;
    return removed;
}

int CHotKeyHolder::CollectHotkeys(LPCWSTR lpszCommand, CString& text, int nModifierMask) const
{
    static const LPCWSTR kWords[] = { L"Win", L"Ctrl", L"Alt", L"Shift" };
    CStringArray keys;
    for (int i = 0; i < GetCount(); ++i) {
        const CHKEntry& entry = m_entries[i];
        if (!IsLive(entry) || CommandText(i).CompareNoCase(lpszCommand) != 0)
            continue;
        bool holds = true;
        for (int bit = 0; bit < 4; ++bit) {
            // Mask bits 0 to 3 require Win, Ctrl, Alt and Shift in the key text.
            if ((nModifierMask & (1 << bit)) && !HoldsModifierWord(entry.strKey, kWords[bit]))
                holds = false;
        }
        if (!holds)
            continue;
        // Whole keys are compared: "F1" is not a copy of "Ctrl+F1".
        bool seen = false;
        // For keys "Ctrl+F1", "ctrl+f1" and "F1" with mask 0, the text gets "Ctrl+F1; F1" and the
        // result is 2. The text is appended to, not cleared.
        for (INT_PTR k = 0; k < keys.GetSize() && !seen; ++k)
            seen = keys[k].CompareNoCase(entry.strKey) == 0;
        if (seen)
            continue;
        keys.Add(entry.strKey);
        if (!text.IsEmpty())
            text += L"; ";
        text += entry.strKey;
    }
    return (int)keys.GetSize();
}

void CHotKeyHolder::ReportUndefinedCommand(LPCWSTR lpszKey, LPCWSTR lpszCommand)
{
    if (!m_bReportUndefined)
        return;
    CString text = FormatLocalText(LocalText(IdsUndefinedCommand), lpszKey, lpszCommand);
    // Any answer other than Yes turns off further reports from this holder.
    if (AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        m_bReportUndefined = FALSE;
}
