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
    const wchar_t text[] = L"C:\\A\\x.txt\r\nC:\\A\\y.txt";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    memcpy(GlobalLock(block), text, sizeof text);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr) && EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, block));
    CloseClipboard();
    ASSERT_EQ(1, bookmarks.Paste());

    CScriptedPrompt script;
    script.AddAnswer(IDYES);
    CPromptService* old = AfxSetPromptService(&script);
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr), done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        OpenClipboard(nullptr);
        SetEvent(held);
        WaitForSingleObject(done, 10000);
        CloseClipboard();
    });
    WaitForSingleObject(held, 10000);
    EXPECT_EQ(1, bookmarks.Copy(false));
    EXPECT_EQ(1, bookmarks.Copy(true));
    EXPECT_EQ(1, bookmarks.Paste());
    SetEvent(done);
    holder.join();
    ASSERT_TRUE(OpenClipboard(nullptr) && EmptyClipboard());
    CloseClipboard();
    EXPECT_EQ(1, bookmarks.Paste()); // nothing usable: no beep
    AfxSetPromptService(old);

    std::wstring prompts;
    for (INT_PTR i = 0; i < script.m_prompts.GetSize(); ++i) {
        const CScriptedPrompt::Prompt& p = script.m_prompts[i];
        prompts += std::wstring(p.kind != CScriptedPrompt::kBeep ? (LPCWSTR)p.text
                                : p.type == MB_ICONEXCLAMATION ? L"beep" : L"other beep") + L"|";
    }
    EXPECT_EQ(L"beep|All files belong to 'C:\\A' folder. Apply selection?|beep|beep|", prompts);
    EXPECT_EQ(2u, bookmarks.Items().size()); // as pasted first
}
