// The clipboard commands against a fake engine while another thread holds the
// clipboard open: each stays handled and beeps, after the question it asked;
// a clipboard with nothing to paste stays silent.
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include "Bookmarks.h"
#include "FakeEngine.h"
#include "Prompt.h"
#include "WinApp.h"

CWinApp theApp(L"Merovin");

namespace {

void PutText(const wchar_t* text)
{
    size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(block), text, bytes);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (*text)
        SetClipboardData(CF_UNICODETEXT, block);
    else
        GlobalFree(block);
    CloseClipboard();
}

// The focus sits in the command line: the commands run without a file list.
class CCommandLineEngine : public CFakeEngine {
public:
    CCommandLineEngine()
    {
        m_tree.bottomBar = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 100, nullptr,
                                           nullptr, nullptr, nullptr);
        m_edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, m_tree.bottomBar, nullptr,
                                 nullptr, nullptr);
        SetForegroundWindow(m_tree.bottomBar);
        SetFocus(m_edit);
    }
    ~CCommandLineEngine() override { DestroyWindow(m_tree.bottomBar); }
    const HostTreeSnapshot& Tree() const override { return m_tree; }

    HostTreeSnapshot m_tree = {};
    HWND m_edit = nullptr;
};

} // namespace

TEST(BookmarkClipboard, AHeldClipboardBeepsAfterAnyQuestion)
{
    CCommandLineEngine engine;
    ASSERT_EQ(engine.m_edit, GetFocus());
    CBookmarks bookmarks(engine);
    PutText(L"C:\\A\\x.txt\r\nC:\\A\\y.txt");
    ASSERT_EQ(1, bookmarks.Paste());
    ASSERT_EQ(2u, bookmarks.Items().size());

    const std::wstring question = L"All files belong to 'C:\\A' folder. Apply selection?";
    struct Case {
        const char* name;
        const wchar_t* clipboard; // put before the clipboard is held; null: as it is
        bool held;
        int (*command)(CBookmarks&);
        std::wstring prompts; // "beep" or the box's text, "|" between
    } cases[] = {
        {"copy", nullptr, true, [](CBookmarks& b) { return b.Copy(false); }, L"beep"},
        {"selection", nullptr, true, [](CBookmarks& b) { return b.Copy(true); }, question + L"|beep"},
        {"paste", L"C:\\other", true, [](CBookmarks& b) { return b.Paste(); }, L"beep"},
        {"paste nothing", L"", false, [](CBookmarks& b) { return b.Paste(); }, L""},
    };
    for (const Case& c : cases) {
        if (c.clipboard)
            PutText(c.clipboard);
        HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr), release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread holder([&] {
            if (c.held)
                OpenClipboard(nullptr);
            SetEvent(opened);
            WaitForSingleObject(release, 10000);
            CloseClipboard();
        });
        WaitForSingleObject(opened, 10000);
        CScriptedPrompt script;
        script.AddAnswer(IDYES);
        CPromptService* old = AfxSetPromptService(&script);
        EXPECT_EQ(1, c.command(bookmarks)) << c.name;
        AfxSetPromptService(old);
        SetEvent(release);
        holder.join();
        CloseHandle(opened);
        CloseHandle(release);
        std::wstring prompts;
        for (INT_PTR i = 0; i < script.m_prompts.GetSize(); ++i)
            prompts += (i ? L"|" : L"") + std::wstring(script.m_prompts[i].kind == CScriptedPrompt::kBeep
                                                            ? (script.m_prompts[i].type == MB_ICONEXCLAMATION ? L"beep" : L"?")
                                                            : (LPCWSTR)script.m_prompts[i].text);
        EXPECT_EQ(c.prompts, prompts) << c.name;
        EXPECT_EQ(2u, bookmarks.Items().size()) << c.name;
    }
}
