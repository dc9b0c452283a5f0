// Process per command: which menu opens where, and the exact text and
// selection written back into the request.
#include "PathfanFixture.h"
#include "CaretPopupPoint.h"

namespace {

// Each test starts from the menus and hotlist that WriteFixtures writes; tests that need other
// entries overwrite TCPathfan.ini or wincmd.ini in m_folder after SetUp.
class PathfanProcessTest : public PathfanFixture
{
protected:
    void SetUp() override
    {
        PathfanFixture::SetUp();
        // Runs only after the base SetUp has finished, so the settings files are in place before
        // any test calls Process.
        WriteFixtures();
    }
};

// Checks the text and both selection ends together, so one call covers an inserted span as well as
// a request left untouched.
void ExpectRequest(const EditRequest& request, LPCWSTR text, int selStart, int selEnd)
{
    EXPECT_STREQ(text, request.text);
    EXPECT_EQ(selStart, request.selStart);
    EXPECT_EQ(selEnd, request.selEnd);
}

TEST_F(PathfanProcessTest, HotlistReplacesTheSelection)
{
    HWND edit = MakeEdit(L"TEdit", L"TOtherForm");
    EditRequest request = Request(edit, L"abc", 1, 2);
    m_services.choice = L"Work";
    // With an entry chosen from the hotlist, Process reports 2.
    EXPECT_EQ(2, m_pathfan.Process(&request, 1));
    // The selection [1,2) of "abc" is "b". The chosen folder "C:\work" has 7 characters and takes
    // its place, so the new selection runs from 1 to 1+7=8 over the inserted folder.
    ExpectRequest(request, L"aC:\\workc", 1, 8);
    // The recorded menu lists the hotlist entries with their ids, then a separator and a submenu
    // whose items are in brackets.
    EXPECT_EQ(L"Work#1|-|Sub>[Docs#3|Net#4]", m_services.menus.back());
    // Under the edit, owned by it.
    RECT rect;
    GetWindowRect(edit, &rect);
    EXPECT_EQ(rect.left, m_services.lastPoint.x);
    // The hotlist opens at the edit's left edge, one pixel below its bottom edge.
    EXPECT_EQ(rect.bottom + 1, m_services.lastPoint.y);
    EXPECT_EQ(edit, m_services.lastOwner);

    // Nothing chosen: the request stays as it was.
    m_services.choice.clear();
    EditRequest unchanged = Request(edit, L"abc", 1, 2);
    // Closing the menu without a choice still counts as handled (2), but nothing in the request is
    // written.
    EXPECT_EQ(2, m_pathfan.Process(&unchanged, 1));
    ExpectRequest(unchanged, L"abc", 1, 2);
}

TEST_F(PathfanProcessTest, CopyDialogKeepsTheFileMask)
{
    HWND edit = MakeEdit(L"TEdit", L"TInpComboDlg");
    m_services.choice = L"Work";
    EditRequest request = Request(edit, L"c:\\a\\*.*", 0, 8);
    EXPECT_EQ(2, m_pathfan.Process(&request, 1));
    // The whole text [0,8) was selected, but only the folder is replaced. "\*.*" stays after
    // "C:\work", and the new selection [0,7) covers just the folder.
    ExpectRequest(request, L"C:\\work\\*.*", 0, 7);

    // Nothing chosen: the selection moved for the menu is put back.
    m_services.choice.clear();
    request = Request(edit, L"c:\\a\\*.*", 0, 8);
    EXPECT_EQ(2, m_pathfan.Process(&request, 1));
    // Process narrows the selection to the folder while the menu is open; with no choice it is
    // restored to [0,8).
    ExpectRequest(request, L"c:\\a\\*.*", 0, 8);

    // The hotlist inside the snippet menu ("UseMenu=Other") keeps it too ...
    m_services.choice = L"Docs";
    request = Request(edit, L"c:\\a\\*.*", 0, 8);
    EXPECT_EQ(2, m_pathfan.Process(&request, 2));
    WCHAR expected[MAX_PATH];
    ExpandEnvironmentStringsW(L"%USERPROFILE%\\Documents\\*.*", expected, MAX_PATH);
    // The expected folder is built from the real environment, so the test passes under any user
    // profile.
    EXPECT_STREQ(expected, request.text);
    // ... a snippet replaces the whole selected text ...
    m_services.choice = L"O1";
    request = Request(edit, L"c:\\a\\*.*", 0, 8);
    EXPECT_EQ(2, m_pathfan.Process(&request, 2));
    // "other one" has 9 characters and replaces the whole text, so the selection becomes [0,9).
    ExpectRequest(request, L"other one", 0, 9);
    // ... and a partial selection is replaced as it is.
    m_services.choice = L"Work";
    request = Request(edit, L"c:\\a\\*.*", 0, 4);
    EXPECT_EQ(2, m_pathfan.Process(&request, 1));
    // [0,4) is "c:\a", which is exactly the folder part. The same rebuilt text and the same [0,7)
    // come out as when all 8 characters were selected.
    ExpectRequest(request, L"C:\\work\\*.*", 0, 7);
}

TEST_F(PathfanProcessTest, SnippetAtTheCaret)
{
    HWND memo = MakeEdit(L"TEdit", L"TDLGZIP", ES_MULTILINE);
    SetWindowTextW(memo, L"abcdef");
    m_services.choice = L"Pack1";
    EditRequest request = Request(memo, L"abcdef", 2, 4);
    EXPECT_EQ(2, m_pathfan.Process(&request, 2));
    // In "abcdef", "cd" at [2,4) is replaced by the 10 characters "first pack", giving "abfirst
    // packef" and the selection [2,12).
    ExpectRequest(request, L"abfirst packef", 2, 12);
    // In a multiline memo, the snippet menu opens at the point GetCaretPopupPoint gives rather
    // than under the control, and without TPM_RIGHTBUTTON.
    POINT caret = GetCaretPopupPoint(memo, 6, 2);
    EXPECT_EQ(caret.x, m_services.lastPoint.x);
    EXPECT_EQ(caret.y, m_services.lastPoint.y);
    EXPECT_EQ(0u, m_services.lastFlags & TPM_RIGHTBUTTON);

    // "$src" and "$sel" see the request.
    HWND edit = MakeEdit(L"TEdit", L"TOtherForm");
    m_services.choice = L"Last";
    request = Request(edit, L"xy", 2, 2);
    EXPECT_EQ(2, m_pathfan.Process(&request, 2));
    // Three characters are inserted at the caret (2), so the selection becomes [2,5).
    ExpectRequest(request, L"xyxy!", 2, 5);

    // An item without a text of its own inserts nothing.
    m_services.choice = L"($sub)";
    request = Request(edit, L"xy", 0, 1);
    EXPECT_EQ(2, m_pathfan.Process(&request, 2));
    // Choosing that item returns 2 but leaves both the text and the selection as they were.
    ExpectRequest(request, L"xy", 0, 1);
}

TEST_F(PathfanProcessTest, ContextMenuReplacesTheWholeText)
{
    HWND edit = MakeEdit(L"TEdit", L"TDLGZIP");
    m_services.choice = L"Whole";
    EditRequest request = Request(edit, L"abcdef", 1, 6);
    // The context menu rewrites the whole text but keeps the request's selection [1,6) unchanged.
    EXPECT_EQ(2, m_pathfan.Process(&request, 4));
    // $sel gives the request's selection.
    ExpectRequest(request, L"new bcdef text", 1, 6);
    // The context menu is tracked with the right button at a fixed point, not under the edit.
    EXPECT_EQ(TPM_RIGHTBUTTON, m_services.lastFlags & TPM_RIGHTBUTTON);
    EXPECT_EQ(300, m_services.lastPoint.x);
    EXPECT_EQ(200, m_services.lastPoint.y);

    // Also outside the host's edits.
    HWND other = MakeEdit(L"STATIC", L"TOtherForm");
    request = Request(other, L"some long text", 12, 14);
    EXPECT_EQ(2, m_pathfan.Process(&request, 4));
    // "new xt text" is only 11 characters long, so the old selection [12,14) is clamped to
    // [11,11).
    ExpectRequest(request, L"new xt text", 11, 11);

    // $src gives the whole text; $clip(file) follows the edit's single-line rule.
    m_folder.Write(L"TCPathfan.ini", L"[ContextMenu]\nWrap=<$src>\nFiles=$clip(file)\n");
    m_services.hostTexts = {{2017, L"x.txt\r\ny.txt"}};
    // $src expands to the whole "hello world", while $clip(file) in a single-line edit joins the
    // two CR-LF lines with two spaces.
    for (auto row : {std::make_pair(L"Wrap", L"<hello world>"), std::make_pair(L"Files", L"x.txt  y.txt")}) {
        m_services.choice = row.first;
        request = Request(edit, L"hello world", 0, 5);
        EXPECT_EQ(2, m_pathfan.Process(&request, 4)) << row.first;
        ExpectRequest(request, row.second, 0, 5);
    }

    m_folder.Write(L"TCPathfan.ini", L"[Menu]\nA=a\n");
    request = Request(edit, L"abc", 0, 0);
    // A settings file without [ContextMenu] makes command 4 return 0.
    EXPECT_EQ(0, m_pathfan.Process(&request, 4));
}

TEST_F(PathfanProcessTest, FailedCommandTextChangesNothing)
{
    m_folder.Write(L"TCPathfan.ini", L"[PackMenu]\nC=x$cmd\n[ContextMenu]\nC=x$cmd\n");
    m_folder.Write(L"wincmd.ini", L"[DirMenu]\nmenu1=C\ncmd1=cd c:\\$cmd\n");
    HWND edit = MakeEdit(L"TEdit", L"TDLGZIP");
    m_services.choice = L"C";
    for (int command : {2, 1, 4}) {
        EditRequest request = Request(edit, L"abc", 1, 2);
        // No host text is set, so $cmd fails for all three commands. The snippet command returns
        // 0, while the hotlist and the context menu still return 2, and no request is changed.
        EXPECT_EQ(command == 2 ? 0 : 2, m_pathfan.Process(&request, command)) << command;
        ExpectRequest(request, L"abc", 1, 2);
    }
    // Each failed expansion sent host command 2924 exactly once.
    EXPECT_EQ((std::vector<UINT>{2924, 2924, 2924}), m_services.hostCommands);
}

TEST_F(PathfanProcessTest, CounterAndOtherCommands)
{
    m_folder.Write(L"TCPathfan.ini", L"[PackMenu]\nN=$cnt\n");
    HWND edit = MakeEdit(L"TEdit", L"TDLGZIP");
    EditRequest request = Request(edit, L"x41y", 1, 3);
    EXPECT_EQ(2, m_pathfan.Process(&request, 3));
    // Command 3 reads the counter from the selected "41" and leaves the request as it is. It
    // records one beep with type 0.
    ExpectRequest(request, L"x41y", 1, 3);
    EXPECT_EQ(41, m_pathfan.GetCounter());
    EXPECT_EQ((std::vector<UINT>{0}), m_services.beeps);
    m_services.choice = L"N";
    request = Request(edit, L"", 0, 0);
    EXPECT_EQ(2, m_pathfan.Process(&request, 2));
    EXPECT_STREQ(L"41", request.text);
    // $cnt inserts the current value, 41, and then the counter moves on to 42.
    EXPECT_EQ(42, m_pathfan.GetCounter());

    request = Request(edit, L"abc", 0, 0);
    EXPECT_EQ(2, m_pathfan.Process(&request, 3));
    // "abc" has no number in it, so the counter falls back to 1.
    EXPECT_EQ(1, m_pathfan.GetCounter());
    // The whole text when nothing is selected; a selection past the text is clamped.
    request = Request(edit, L"17 x", 2, 2);
    m_pathfan.Process(&request, 3);
    // With only a caret, the whole "17 x" is read, and its leading 17 becomes the counter.
    EXPECT_EQ(17, m_pathfan.GetCounter());
    request = Request(edit, L"x41y", 9, 900);
    m_pathfan.Process(&request, 3);
    EXPECT_EQ(1, m_pathfan.GetCounter());

    request = Request(edit, L"abc", 1, 2);
    // An unknown command id returns 2 and leaves the request alone; a null request returns 0.
    EXPECT_EQ(2, m_pathfan.Process(&request, 9));
    ExpectRequest(request, L"abc", 1, 2);
    EXPECT_EQ(0, m_pathfan.Process(nullptr, 1));
}

TEST_F(PathfanProcessTest, HotlistNeedsTheHostIni)
{
    HWND edit = MakeEdit(L"TEdit", L"TOtherForm");
    m_services.choice = L"Work";
    SetEnvironmentVariableW(L"COMMANDER_INI", nullptr);
    EditRequest request = Request(edit, L"abc", 0, 0);
    EXPECT_EQ(0, m_pathfan.Process(&request, 1));
    SetEnvironmentVariableW(L"COMMANDER_INI", L"");
    // COMMANDER_INI that is missing or empty makes the hotlist return 0, and no menu is built in
    // either case.
    EXPECT_EQ(0, m_pathfan.Process(&request, 1));
    EXPECT_TRUE(m_services.menus.empty());
    EXPECT_STREQ(L"abc", request.text);
}

TEST_F(PathfanProcessTest, TextsPastTheLimitChangeNothing)
{
    // The tail is 1007 characters long. Cutting 84 characters from it leaves 923, and 923 plus the
    // 100-character snippet is exactly 1023.
    const std::wstring snippet(100, L'L'), tail = std::wstring(1000, L't') + L"TAILEND";
    m_folder.Write(L"TCPathfan.ini", L"[PackMenu]\nLong=" + snippet + L"\nTwice=$src$src\n"
                   L"Clip=$clip(srcpath)\n[ContextMenu]\nTwice=$src$src\n");
    m_services.hostTexts = {{2029, std::wstring(1024, L'c')}};
    HWND edit = MakeEdit(L"TEdit", L"TDLGZIP");
    // The rebuilt text (923 + 100 just fits), or the expansion itself, would pass 1023.
    const struct { int command; LPCWSTR choice; std::wstring text; int selStart, selEnd, result; } rows[] = {
        {2, L"Long", tail, 0, 0, 1}, {2, L"Long", tail.substr(84), 0, 0, 2},
        {1, L"Work", std::wstring(1020, L'w'), 4, 4, 1}, {2, L"Clip", L"", 0, 0, 1},
        {2, L"Twice", std::wstring(600, L's'), 0, 600, 1}, {4, L"Twice", std::wstring(600, L's'), 3, 5, 1},
    };
    // Beeps are cleared for each row, so every row counts only its own beep.
    for (const auto& row : rows) {
        m_services.choice = row.choice;
        m_services.beeps.clear();
        EditRequest request = Request(edit, row.text.c_str(), row.selStart, row.selEnd);
        EXPECT_EQ(row.result, m_pathfan.Process(&request, row.command)) << row.choice;
        // Any row that overflows keeps the request exactly as given and returns 1.
        if (row.result == 1)
            ExpectRequest(request, row.text.c_str(), row.selStart, row.selEnd);
        else
            EXPECT_EQ(snippet + row.text, request.text);
        // An overflow beeps exactly once; the row that fits does not beep.
        EXPECT_EQ(row.result == 1 ? 1u : 0u, m_services.beeps.size()) << row.choice;
    }

    EditRequest request = Request(edit, L"", 0, 0);
    m_services.choice = L"Long";
    // A request text without its terminator is read within its buffer.
    for (int i = 0; i < ModuleTextLength; ++i)
        request.text[i] = L'u';
    request.selStart = -7;
    request.selEnd = 4000;
    // The selection from -7 to 4000 clamps to the whole unterminated buffer, so the 100-character
    // snippet replaces all of it. The result is [0,100) with a text of length 100.
    EXPECT_EQ(2, m_pathfan.Process(&request, 2));
    EXPECT_EQ(0, request.selStart);
    EXPECT_EQ(100, request.selEnd);
    EXPECT_EQ(100, lstrlenW(request.text));
}

} // namespace
