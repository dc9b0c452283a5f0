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

// Unicode text on the clipboard; an empty text empties it.
void PutText(const std::wstring& text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (HGLOBAL block = text.empty() ? nullptr : GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
    }
    CloseClipboard();
}

// The focus sits in the command line: the commands run without a file list.
class CCommandLineEngine : public CFakeEngine {
public:
    CCommandLineEngine()
    {
        m_tree.bottomBar = CreateWindowExW(0, L"STATIC", L"", WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
        SetFocus(CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, m_tree.bottomBar, nullptr,
                                 nullptr, nullptr));
    }
    ~CCommandLineEngine() override { DestroyWindow(m_tree.bottomBar); }
    const HostTreeSnapshot& Tree() const override { return m_tree; }

    HostTreeSnapshot m_tree = {};
};

} // namespace

TEST(BookmarkClipboard, AHeldClipboardBeepsAfterAnyQuestion)
{
    CCommandLineEngine engine;
    CBookmarks bookmarks(engine);
    PutText(L"C:\\A\\x.txt\r\nC:\\A\\y.txt");
    ASSERT_EQ(1, bookmarks.Paste());
    enum { Copy, Selection, Paste };
    struct Case {
        int command;
        const wchar_t* clipboard; // put before it is held; null: as it is
        bool held;
        std::wstring prompts;     // the boxes' texts and "beep", "|" between
    } cases[] = {
        {Copy, nullptr, true, L"beep"},
        {Selection, nullptr, true, L"All files belong to 'C:\\A' folder. Apply selection?|beep"},
        {Paste, L"C:\\other", true, L"beep"},
        {Paste, L"", false, L""}, // nothing usable
    };
    for (const Case& c : cases) {
        if (c.clipboard)
            PutText(c.clipboard);
        HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr), done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread holder([&] {
            if (c.held)
                OpenClipboard(nullptr);
            SetEvent(held);
            WaitForSingleObject(done, 10000);
            CloseClipboard();
        });
        WaitForSingleObject(held, 10000);
        CScriptedPrompt script;
        script.AddAnswer(IDYES);
        CPromptService* old = AfxSetPromptService(&script);
        EXPECT_EQ(1, c.command == Paste ? bookmarks.Paste() : bookmarks.Copy(c.command == Selection)) << c.command;
        AfxSetPromptService(old);
        SetEvent(done);
        holder.join();
        CloseHandle(held);
        CloseHandle(done);
        std::wstring prompts;
        for (INT_PTR i = 0; i < script.m_prompts.GetSize(); ++i) {
            const CScriptedPrompt::Prompt& p = script.m_prompts[i];
            prompts += (i ? L"|" : L"") + std::wstring(p.kind != CScriptedPrompt::kBeep ? (LPCWSTR)p.text
                                                       : p.type == MB_ICONEXCLAMATION ? L"beep" : L"other beep");
        }
        EXPECT_EQ(c.prompts, prompts) << c.command;
        EXPECT_EQ(2u, bookmarks.Items().size()) << c.command; // unchanged
    }
}
