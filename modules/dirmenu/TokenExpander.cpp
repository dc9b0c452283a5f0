/*
 * Expands the $-tokens of menu texts. ExpandTokens scans the text, matches token names against the
 * Tokens table with FindToken, cuts any argument up to the text's last ")" and lets ExpandToken
 * produce each replacement. Clipboard tokens first send a host command and then read the clipboard
 * through the service object. AppendBounded keeps the output within ExpandedTextLimit and reports
 * overflow through m_tooLong, which stops the scan. RequestText and ClampSelection serve both the
 * tokens and CPathfan.
 */
#include "TokenExpander.h"
#include "PathfanServices.h"
#include <clocale>
#include <ctime>
#include <cwchar>

namespace {

// The order must match the rows of Tokens, since the matched row index is the switch case in
// ExpandToken.
enum TokenId {
    TokenCnt, TokenEdt, TokenUdt, TokenEnv, TokenDir, TokenPath, TokenClip, TokenCmd,
    TokenSel, TokenSrc, TokenParent, TokenFbrowse, TokenDbrowse, TokenSwat, TokenCount
};

// Names match as prefixes, so "$cntx" expands the counter and leaves "x" as plain text.
const TokenRow Tokens[TokenCount] = {
    {L"cnt", false}, {L"edt", true}, {L"udt", true}, {L"env", true}, {L"dir", false},
    {L"path", false}, {L"clip", true}, {L"cmd", false}, {L"sel", false}, {L"src", false},
    {L"parent", false}, {L"fbrowse", true}, {L"dbrowse", true}, {L"swat", true},
};

// Keywords of $clip and the host commands that put their texts on the clipboard.
const TokenRow ClipKeywords[] = {
    {L"fileall", false}, {L"file", false}, {L"srcpath", false}, {L"trgpath", false},
};
// The host commands for each ClipKeywords row, index for index. "fileall" comes before "file" in
// that table, so it is not taken as "file" followed by "all".
const UINT ClipCommands[] = {2036, 2017, 2029, 2030};
// The index of the "file" keyword, whose text is put on one line in single-line edits.
const int ClipFile = 1;
// The host command $cmd sends before reading the clipboard.
const UINT HostCommandToClipboard = 2924;
// Clipboard texts are read with room for one character past the limit, so
// that a longer text is seen as too long rather than cut unnoticed.
const int ClipboardReadSize = ExpandedTextLimit + 2;

// Conversion letters strftime knows; anything else is refused before the run
// time sees it (some run times end the process on an unknown one).
const wchar_t TimeConversions[] = L"aAbBcdHIjmMpSUwWxXyYzZ%";

// Every "%" must be followed by an optional "#" and a listed letter: "%#d" and "%%" pass, while
// "%Q" or a trailing "%" fail.
bool ValidTimeFormat(LPCWSTR format)
{
    for (LPCWSTR p = format; *p; ++p) {
        if (*p != L'%')
            continue;
        ++p;
        if (*p == L'#')
            ++p;
        // The null check returns before the loop's increment could step past the terminator.
        if (!*p || !wcschr(TimeConversions, *p))
            return false;
    }
    return true;
}

// Appends what fits within the limit; false when not all of it did.
bool AppendBounded(CString& out, LPCWSTR text, int length = -1)
{
    if (length < 0)
        length = lstrlenW(text);
    // For example, with a room of 3 and a text of 5 characters, 3 are appended and the result is
    // false.
    int room = ExpandedTextLimit - out.GetLength();
    if (room < 0)
        room = 0;
    out.Append(text, length < room ? length : room);
    return length <= room;
}

} // namespace

// This is a linear scan comparing each name case-insensitively against the start of `text`, and
// the first matching row wins.
int FindToken(const TokenRow* table, int rows, LPCWSTR text)
{
    for (int row = 0; row < rows; ++row) {
        int length = lstrlenW(table[row].name);
        if (_wcsnicmp(text, table[row].name, length) != 0)
            continue;
        if (table[row].takesArgument && text[length] != L'(')
            continue;
        return row;
    }
    return -1;
}

// Builds a name like "Language_Country.codepage" from the user's locale; the code page comes from
// the system default locale.
void SetUserLocale()
{
    WCHAR language[128] = {}, country[128] = {}, codePage[16] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, language, 128);
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGCOUNTRY, country, 128);
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, codePage, 16);
    CString name;
    name.Format(L"%s_%s.%s", language, country, codePage);
    _wsetlocale(LC_ALL, name);
}

CString FormatLocalTime(LPCWSTR format, const SYSTEMTIME& time)
{
    // An empty or refused format returns an empty text without calling wcsftime.
    if (!format || !*format || !ValidTimeFormat(format))
        return CString();
    struct tm parts = {};
    parts.tm_year = time.wYear - 1900;
    parts.tm_mon = time.wMonth - 1;
    parts.tm_mday = time.wDay;
    parts.tm_hour = time.wHour;
    parts.tm_min = time.wMinute;
    parts.tm_sec = time.wSecond;
    parts.tm_wday = time.wDayOfWeek;
    parts.tm_isdst = -1;
    // Day of the year from the date itself.
    static const int monthStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int year = time.wYear;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // For example, 1 March 2024 gives 59 + 1 - 1 + 1 (leap) = 60, the 0-based day of the year.
    if (parts.tm_mon >= 0 && parts.tm_mon < 12)
        parts.tm_yday = monthStart[parts.tm_mon] + parts.tm_mday - 1 + (leap && parts.tm_mon > 1 ? 1 : 0);
    WCHAR buffer[ModuleTextLength] = {};
    // wcsftime returns 0 when the result does not fit the buffer, which gives an empty text.
    size_t length = wcsftime(buffer, ModuleTextLength, format, &parts);
    return CString(buffer, (int)length);
}

CString RequestText(const EditRequest* request)
{
    if (!request)
        return CString();
    // wcsnlen stops at ModuleTextLength - 1, so an unterminated buffer is not read past its end.
    int length = (int)wcsnlen(request->text, ModuleTextLength - 1);
    return CString(request->text, length);
}

// The start is clamped into 0..length first, then the end into start..length. With length 10, a
// selection of 5..2 becomes 5..5 and -3..50 becomes 0..10.
void ClampSelection(const EditRequest* request, int length, int& start, int& end)
{
    start = request ? request->selStart : 0;
    end = request ? request->selEnd : 0;
    if (start < 0)
        start = 0;
    if (start > length)
        start = length;
    if (end < start)
        end = start;
    if (end > length)
        end = length;
}

// Only references are kept: the services object and the counter must outlive the expander, and
// $cnt changes the caller's counter.
CTokenExpander::CTokenExpander(CPathfanServices& services, HWND host, int& counter)
    : m_services(services), m_host(host), m_counter(counter)
{
}

bool CTokenExpander::ExpandTokens(CString& text, const EditRequest* request)
{
    // The time is read once per text, so every date token in it shows the same moment.
    m_services.GetLocalTime(&m_now);
    m_tooLong = false;
    CString out;
    int length = text.GetLength();
    int pos = 0;
    // Stops at a text that is too long: later tokens would run host commands
    // and dialogs for a text that is not used.
    while (pos < length && !m_tooLong) {
        WCHAR ch = text[pos];
        if (ch != L'$') {
            m_tooLong = !AppendBounded(out, &ch, 1);
            ++pos;
            continue;
        }
        LPCWSTR rest = (LPCWSTR)text + pos + 1;
        int row = FindToken(Tokens, TokenCount, rest);
        int next = pos + 1 + (row >= 0 ? lstrlenW(Tokens[row].name) : 0);
        CString argument;
        if (row >= 0 && Tokens[row].takesArgument) {
            // The argument runs to the last ")" of the text; without one the
            // "$" stays plain text.
            int close = text.ReverseFind(L')');
            // With no ")" after the name, the token is treated as unknown.
            if (close <= next)
                row = -1;
            else {
                argument = text.Mid(next + 1, close - next - 1);
                next = close + 1;
            }
        }
        // An unmatched "$" is copied and the scan resumes right after it, so "$foo" stays "$foo".
        if (row < 0) {
            m_tooLong = !AppendBounded(out, L"$");
            ++pos;
            continue;
        }
        CString expansion;
        // Only $cmd can fail. The text is then left as it was, since it is assigned only at the
        // end.
        if (!ExpandToken(row, argument, request, expansion))
            return false;
        // ExpandToken may have found its own text too long ($env).
        if (!m_tooLong)
            m_tooLong = !AppendBounded(out, expansion, expansion.GetLength());
        pos = next;
    }
    // After an overflow the text holds the output up to the limit.
    text = out;
    return true;
}

bool CTokenExpander::ExpandToken(int row, const CString& argument, const EditRequest* request,
                                 CString& out)
{
    switch (row) {
    case TokenCnt:
        // The current value is used and then incremented: with the counter at 3, "$cnt,$cnt" gives
        // "3,4".
        out.Format(L"%d", m_counter);
        ++m_counter;
        return true;
    case TokenEdt:
        out = FormatLocalTime(argument, m_now);
        return true;
    case TokenUdt: {
        // The run time's locale is shared with the host: put back what was there.
        const wchar_t* current = _wsetlocale(LC_ALL, nullptr);
        CString previous(current ? current : L"C");
        SetUserLocale();
        out = FormatLocalTime(argument, m_now);
        _wsetlocale(LC_ALL, previous);
        return true;
    }
    case TokenEnv: {
        WCHAR expanded[ModuleTextLength] = {};
        // The return counts the terminator, so a value above the buffer size means the expansion
        // did not fit. A 0 (failure) gives nothing.
        DWORD length = ExpandEnvironmentStringsW(argument, expanded, ModuleTextLength);
        if (length > ModuleTextLength)
            m_tooLong = true;
        else if (length != 0)
            out = expanded;
        return true;
    }
    case TokenDir: {
        // This is the last component: "C:\a\b" gives "b", and "C:\" gives an empty text.
        CString folder = m_services.GetCurrentDirectory();
        int slash = folder.ReverseFind(L'\\');
        if (slash >= 0)
            out = folder.Mid(slash + 1);
        return true;
    }
    case TokenPath: {
        CString folder = m_services.GetCurrentDirectory();
        // A UNC path loses its leading "\\" ("\\srv\share\x" gives "srv\share\x"); otherwise
        // everything up to the first backslash goes ("C:\a\b" gives "a\b").
        if (folder.Left(2) == L"\\\\")
            out = folder.Mid(2);
        else {
            int slash = folder.Find(L'\\');
            if (slash >= 0)
                out = folder.Mid(slash + 1);
        }
        return true;
    }
    case TokenParent: {
        // For "C:\a\b" the last backslash is at 4 and the one before it at 2, so the result is
        // "a". "C:\a" has no earlier backslash and gives nothing.
        CString folder = m_services.GetCurrentDirectory();
        int last = folder.ReverseFind(L'\\');
        if (last > 0) {
            int before = folder.Left(last).ReverseFind(L'\\');
            if (before >= 0)
                out = folder.Mid(before + 1, last - before - 1);
        }
        return true;
    }
    case TokenClip:
        out = ReadClipboardToken(argument, request);
        return true;
    case TokenCmd:
        return CommandText(out);
    case TokenSel: {
        CString text = RequestText(request);
        int start, end;
        ClampSelection(request, text.GetLength(), start, end);
        // With a null request the selection is 0..0 and the result is empty.
        out = text.Mid(start, end - start);
        return true;
    }
    case TokenSrc:
        out = RequestText(request);
        return true;
    case TokenFbrowse: {
        CString filter;
        if (!argument.IsEmpty())
            filter.Format(L"%s||", (LPCWSTR)argument);
        CString path;
        if (m_services.BrowseFile(filter, path))
            out = path;
        return true;
    }
    case TokenDbrowse: {
        CString path;
        if (m_services.BrowseFolder(argument, path))
            out = path;
        return true;
    }
    default: // $swat: dropped with its argument
        return true;
    }
}

CString CTokenExpander::ReadClipboardToken(const CString& keyword, const EditRequest* request)
{
    // An unknown keyword gives nothing and sends no host command.
    int which = FindToken(ClipKeywords, 4, keyword);
    if (which < 0)
        return CString();
    m_services.SendHostCommand(m_host, ClipCommands[which]);
    WCHAR buffer[ClipboardReadSize] = {};
    // Any result other than a text read gives an empty text.
    if (m_services.GetClipboardText(m_host, buffer, ClipboardReadSize) != ClipboardText)
        return CString();
    CString text(buffer);
    // File names go on one line in a single-line edit.
    if (which == ClipFile && request && request->window &&
        !(GetWindowLongPtrW(request->window, GWL_STYLE) & ES_MULTILINE)) {
        // Each CR and each LF becomes a space, so "a\r\nb" gives "a  b".
        text.Replace(L'\r', L' ');
        text.Replace(L'\n', L' ');
    }
    return text;
}

bool CTokenExpander::CommandText(CString& out)
{
    // The clipboard is emptied first, so the text read afterwards comes from the host command. If
    // it cannot be emptied, a beep and false abort the whole expansion.
    if (!m_services.EmptyClipboard(m_host)) {
        m_services.Beep(MB_ICONASTERISK);
        return false;
    }
    m_services.SendHostCommand(m_host, HostCommandToClipboard);
    WCHAR buffer[ClipboardReadSize] = {};
    ClipboardRead read = m_services.GetClipboardText(m_host, buffer, ClipboardReadSize);
    if (read == ClipboardClosed)
        m_services.Beep(MB_ICONASTERISK);
    // An empty text also counts as failure.
    if (read != ClipboardText || !buffer[0])
        return false;
    out = buffer;
    return true;
}
