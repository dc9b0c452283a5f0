/*
 * Builds a _UFDEntry record from one settings line. ParseFunctionDefinition clears the record,
 * cuts the comment off the value, trims the key and splits it into words. It then copies each
 * piece in through CopyBounded, so no field overruns its fixed array, and drops any word past the
 * name and nine parameters.
 */
#include "UserFunctionTable.h"
#include <cwchar>

namespace {

const LPCWSTR Blanks = L" \t";
const LPCWSTR SignatureSeparators = L"( ,)";

} // namespace

void ClearEntry(_UFDEntry& entry)
{
    entry.key[0] = 0;
    entry.name[0] = 0;
    entry.expression[0] = 0;
    entry.comment[0] = 0;
    for (int i = 0; i < UfdParameters; ++i)
        entry.parameters[i][0] = 0;
    entry.parameterCount = 0;
    entry.value = 0;
}

void CopyBounded(WCHAR* target, size_t size, LPCWSTR source)
{
    // With size 1024, at most 1023 characters are copied, leaving room for the terminator; a
    // longer source is cut.
    size_t length = wcsnlen(source, size - 1);
    wmemcpy(target, source, length);
    target[length] = 0;
}

void SplitComment(CString& value, CString& comment, LPCWSTR delimiter)
{
    comment.Empty();
    // An empty delimiter finds no comment. With ";", the value "x*2 ; twice" gives the comment ";
    // twice" and the value "x*2".
    int position = delimiter[0] ? value.Find(delimiter) : -1;
    if (position >= 0) {
        comment = value.Mid(position);
        comment.Trim(Blanks);
        value = value.Left(position);
    }
    value.Trim(Blanks);
}

void SplitSignature(const CString& signature, CStringArray& words)
{
    words.RemoveAll();
    int length = signature.GetLength();
    int i = 0;
    while (i < length) {
        // Runs of separators are skipped, so "f(a, b)" gives f, a and b; reaching the end after
        // separators leaves an empty word and stops the loop.
        while (i < length && wcschr(SignatureSeparators, signature[i]))
            ++i;
        int start = i;
        while (i < length && !wcschr(SignatureSeparators, signature[i]))
            ++i;
        if (i == start)
            break;
        words.Add(signature.Mid(start, i - start));
    }
}

void ParseFunctionDefinition(LPCWSTR key, LPCWSTR value, LPCWSTR delimiter, _UFDEntry& entry)
{
    ClearEntry(entry);
    CString body = value;
    CString comment;
    SplitComment(body, comment, delimiter);
    CString signature = key;
    signature.Trim(Blanks);
    CopyBounded(entry.key, UfdTextLength, signature);

    // The name, then the parameter names; those beyond the ninth get no
    // record field (the body may not read them, see PrepareBody).
    CStringArray words;
    SplitSignature(signature, words);
    int count = (int)words.GetSize();
    if (count > 0)
        CopyBounded(entry.name, UfdTextLength, words[0]);
    for (int i = 1; i < count && i <= UfdParameters; ++i)
        CopyBounded(entry.parameters[i - 1], UfdTextLength, words[i]);
    // A bare name gives 0; twelve words give 11, capped to 9.
    entry.parameterCount = count > 1 ? (count - 1 > UfdParameters ? UfdParameters : count - 1) : 0;
    CopyBounded(entry.expression, UfdTextLength, body);
    CopyBounded(entry.comment, UfdTextLength, comment);
}
