/*
 * Moves bookmark text to and from the Windows clipboard. PutClipboardText writes one
 * CF_UNICODETEXT block. ReadClipboardPaths prefers Unicode text, which SplitPastedText cuts into
 * absolute paths, over a CF_HDROP file list. Each function opens the clipboard itself and closes
 * it before returning.
 */
#include "Clipboard.h"
#include <shellapi.h>
#include <shlwapi.h>

bool PutClipboardText(HWND owner, const CString& text)
{
    if (!::OpenClipboard(owner))
        return false;
    bool done = false;
    if (::EmptyClipboard()) {
        // The size includes the terminating null, so the copied block is a complete C string.
        SIZE_T bytes = (text.GetLength() + 1) * sizeof(WCHAR);
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
        if (void* data = block ? ::GlobalLock(block) : nullptr) {
            memcpy(data, (LPCWSTR)text, bytes);
            ::GlobalUnlock(block);
            done = ::SetClipboardData(CF_UNICODETEXT, block) != nullptr;
        }
        // Once SetClipboardData succeeds the system owns the block; only a block the clipboard did
        // not take is freed here.
        if (block && !done)
            ::GlobalFree(block); // the clipboard took nothing
    }
    ::CloseClipboard();
    return done;
}

std::vector<CString> SplitPastedText(LPCWSTR text)
{
    std::vector<CString> paths;
    for (LPCWSTR start = text;;) {
        LPCWSTR end = start;
        while (*end && *end != L'\r' && *end != L'\n')
            ++end;
        int length = (int)(end - start);
        // Empty lines, relative paths and lines longer than BookmarkMaxLength are dropped without
        // ending the scan.
        if (length > 0 && length <= BookmarkMaxLength) {
            CString line(start, length);
            if (!::PathIsRelativeW(line))
                paths.push_back(line);
        }
        if (!*end)
            break;
        // CR LF is one break and a lone CR or LF is one break. "a\r\n\r\nb" yields "a", an empty
        // line that is skipped, then "b".
        start = end + (end[0] == L'\r' && end[1] == L'\n' ? 2 : 1);
    }
    return paths;
}

ClipboardPaste ReadClipboardPaths(HWND owner, CPastedPaths& pasted)
{
    pasted = CPastedPaths();
    bool text = ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
    if (!text && !::IsClipboardFormatAvailable(CF_HDROP))
        return PasteNothingUsable;
    if (!::OpenClipboard(owner))
        return PasteClipboardBusy;
    bool found = false;
    if (text) {
        HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
        if (LPCWSTR chars = data ? static_cast<LPCWSTR>(::GlobalLock(data)) : nullptr) {
            // wcsnlen, bounded by the block's size in WCHARs, stops at the end of the block even
            // when the text has no null.
            size_t size = ::GlobalSize(data) / sizeof(WCHAR);
            pasted.paths = SplitPastedText(CString(chars, (int)wcsnlen(chars, size)));
            ::GlobalUnlock(data);
            pasted.fromText = found = true;
        }
    } else if (HDROP drop = static_cast<HDROP>(::GetClipboardData(CF_HDROP))) {
        // Passing 0xFFFFFFFF as the index makes DragQueryFileW return the number of files.
        UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            WCHAR name[BookmarkMaxLength + 2] = {};
            // The length without its null is checked first, so an overlong name is skipped rather
            // than cut. The buffer holds the limit plus the null.
            UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
            if (length > 0 && length <= BookmarkMaxLength && ::DragQueryFileW(drop, i, name, BookmarkMaxLength + 1))
                pasted.paths.push_back(name);
        }
        // A drop counts as found even when every name was skipped; Paste then sees an empty list
        // and keeps the bookmarks.
        found = true;
    }
    ::CloseClipboard();
    return found ? PasteFound : PasteNothingUsable;
}
