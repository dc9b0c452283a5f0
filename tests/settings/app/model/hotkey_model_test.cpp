// The hotkey model: every source, lookups, assignment and clearing, what
// [Keyboard] and [Plugins] hold after a save, duplicates, and the engine's
// readers binding what the model wrote.
#include "Duplicates.h"
#include "EngineCommands.h"
#include "HostCommands.h"
#include "IniSection.h"
#include "KeyboardTable.h"
#include "ModelFiles.h"
#include "ModuleListText.h"
#include <gtest/gtest.h>

namespace {

// Host commands, every host hotkey source, and own keys of every kind. Three
// keys are bound twice: F3 (default and host, cm_Y), Ctrl+K (cm_Copy and
// ToggleBookMark), Ctrl+Shift+S (StickIt and a module command).
void WriteFixture(const CModelFiles& files)
{
    // Each command line holds a name, a number and a description. These numbers come back in the
    // engine test: 3101 for Ctrl+J on cm_Copy, 904 for F9 on CM_EDIT and 7 for Alt+2 on cm_Z.
    files.WriteHost(L"totalcmd.inc", "[_____Files_____]=0\r\ncm_Copy=3101;Copy files\r\ncm_Edit=904;Edit\r\n"
                                     "cm_Y=6;Y command\r\ncm_Z=7;Z command\r\n");
    // [ShortcutsWin] and [User] live in the alternate INI.
    files.WriteHost(L"wincmd.ini", "[Configuration]\r\nAlternateUserIni=%COMMANDER_PATH%\\alt.ini\r\n"
                                   "[Shortcuts]\r\nRedirectSection=0\r\nCA+X=cm_Copy\r\nF3=cm_Y\r\nC+OEM_.=cm_Z\r\n"
                                   "S+F9=cm_Unknown\r\n[ShortcutsWin]\r\nRedirectSection=1\r\nS+E=cm_Copy\r\n");
    // The S+E here wins over the wincmd.ini line, so the loaded entry is Win+Shift+E on cm_Edit.
    // key4 has no menu4 line, and the expected list holds only one [User] entry.
    files.WriteHost(L"alt.ini", "[ShortcutsWin]\r\nS+E=cm_Edit\r\n[User]\r\nkey3=14\r\nmenu3=Notepad\r\nkey4=30\r\n");
    // The default file is source 1. cm_Copy gets two keys from one line, and the line named 3101
    // resolves to cm_Copy, showing up as NumPlus.
    files.WriteOwn(L"tc default hotkeys.hky", "[TC Default Hotkeys]\r\ncm_Copy=F5=Ctrl+C\r\ncm_Y=F3\r\n3101=Num+\r\n");
    // Own [Keyboard] lines load as types 0 and 1 for known host and engine commands, and type 3
    // for kept lines: a number, ChronoTabs, the upper-case CM_EDIT and em_missing. [Plugins]
    // values are split at ";" into command and comment.
    files.WriteOwn(L"Merovin.ini", "[Keyboard]\r\ncm_Copy=Ctrl+K\r\nStickIt=Ctrl+Shift+S\r\nToggleBookMark=ctrl+K\r\n"
                                   "65501=Ctrl+B\r\nChronoTabs=Ctrl+Tab\r\nCM_EDIT=F9\r\nem_missing=F8\r\n"
                                   "[PluginList]\r\nCalculator=C:\\m\\calc.dll\r\nNumbra=Numbra.dll\r\n"
                                   "[Plugins]\r\nCtrl+1=C:\\m\\calc.dll,3 ;sum\r\nCtrl+Q=Numbra,3;calc\r\n"
                                   "Shift+Ctrl+S=Numbra,1\r\n");
}

// Index of the host row with that name, or what FindCommand gives when there is none.
int HostRow(const CSettingsModel& model, LPCWSTR name)
{
    return model.m_hostList.FindCommand(name);
}

// Exact, case-sensitive match on the own list; -1 when absent.
int OwnRow(const CSettingsModel& model, LPCWSTR name)
{
    for (int i = 0; i < model.m_ownList.GetCount(); ++i)
        if (model.m_ownList.GetAt(i).strName == name)
            return i;
    return -1;
}

// Returns CollectHotkeys' "; "-joined key list as a string. A mask of 0 is the default.
CString Collected(const CHotKeyHolder& holder, LPCWSTR command, int mask = 0)
{
    CString text;
    holder.CollectHotkeys(command, text, mask);
    return text;
}

// Flattens each pair into "first key second|" in FindDuplicates' order, so a test can compare one
// string or search it for a pair.
std::string Dups(const CHotKeyHolder& holder)
{
    CHKDuplicates dups;
    FindDuplicates(holder, dups);
    std::string text;
    for (INT_PTR i = 0; i < dups.GetSize(); ++i)
        text += CStringA(dups[i].strFirst + L" " + dups[i].strKey + L" " + dups[i].strSecond + L"|").GetString();
    return text;
}

// Builds the fixture's model, assigns, clears and saves [Keyboard].
std::unique_ptr<CSettingsModel> AssignAndSave(const CModelFiles& files, CPromptScript& script)
{
    WriteFixture(files);
    std::unique_ptr<CSettingsModel> model = files.Build();
    CHotKeyHolder& holder = model->m_holder;
    // A free key is assigned without a prompt and returns 1. It replaces cm_Copy's own Ctrl+K, as
    // the saved [Keyboard] shows.
    EXPECT_EQ(1, holder.Assign(L"Ctrl+J", EntryHostCommand, HostRow(*model, L"cm_Copy")));
    script.AddAnswer(IDNO);
    // Alt+Ctrl+X is cm_Copy's key from wincmd.ini. The queued IDNO declines it, so 0 comes back
    // and StickIt keeps its own key.
    EXPECT_EQ(0, holder.Assign(L"Ctrl+Alt+X", EntryEngineCommand, OwnRow(*model, L"StickIt")));
    // An empty key drops StickIt's own entry. After the save [Keyboard] has no StickIt line, and
    // FindByCommand finds nothing.
    holder.SetKey(holder.FindEntryToChange(L"StickIt"), L"");
    // Two own entries of one command: the later one is written.
    holder.AddByIndex(EntryHostCommand, HostRow(*model, L"cm_Z"), L"Alt+1", SourceOwn);
    holder.AddByIndex(EntryHostCommand, HostRow(*model, L"cm_Z"), L"Alt+2", SourceOwn);
    // Section 1 writes [Keyboard] and also rewrites [Plugins]. Section 2, used later, writes only
    // [Plugins].
    EXPECT_TRUE(holder.Save(1));
    return model;
}

// Serves host command numbers from the loaded command table to BuildKeyboardTable, so cm_Edit
// resolves to 904.
class CHostNumbers : public IHostCommandLookup
{
public:
    explicit CHostNumbers(LPCWSTR file) { m_table.Load(file); }
    int HostCommandNumber(LPCWSTR name) const override { return m_table.Number(name); }

private:
    CHostCommandTable m_table;
};

} // namespace

TEST(HotKeyModel, EverySourceLoadsInOrder)
{
    CModelFiles files(L"hk_sources");
    WriteFixture(files);
    CPromptScript script;
    // Two Yes answers get past cm_Unknown and the second undefined command. The No at ChronoTabs
    // stops the questions, giving three prompts, and em_missing is never asked about.
    script.AddAnswer(IDYES);
    script.AddAnswer(IDYES);
    script.AddAnswer(IDNO); // no more questions about undefined commands
    std::unique_ptr<CSettingsModel> model = files.Build();
    const CHotKeyHolder& holder = model->m_holder;

    // Load order: source 1 is the default file, 2 the host INIs and 4 the own INI. Types follow
    // each line's kind as listed.
    const struct
    {
        LPCWSTR key, command;
        int source, type;
        LPCWSTR comment;
    } expected[] = {
        { L"F5", L"cm_Copy", 1, 0, L"" },           { L"Ctrl+C", L"cm_Copy", 1, 0, L"" },
        { L"F3", L"cm_Y", 1, 0, L"" },              { L"NumPlus", L"cm_Copy", 1, 0, L"" },
        { L"Alt+Ctrl+X", L"cm_Copy", 2, 0, L"" },   { L"F3", L"cm_Y", 2, 0, L"" },
        { L"Ctrl+Dot", L"cm_Z", 2, 0, L"" },        { L"Win+Shift+E", L"cm_Edit", 2, 0, L"" },
        { L"Alt+Ctrl+Shift+F2", L"Notepad", 2, 2, L"" },
        { L"Ctrl+K", L"cm_Copy", 4, 0, L"" },       { L"Ctrl+Shift+S", L"StickIt", 4, 1, L"" },
        { L"Ctrl+K", L"ToggleBookMark", 4, 1, L"" }, { L"Ctrl+B", L"65501", 4, 3, L"" },
        { L"Ctrl+Tab", L"ChronoTabs", 4, 3, L"" },  { L"F9", L"CM_EDIT", 4, 3, L"" },
        { L"F8", L"em_missing", 4, 3, L"" },        { L"Ctrl+1", L"Calculator,3", 4, 2, L"sum" },
        { L"Ctrl+Q", L"Numbra,3", 4, 2, L"calc" },  { L"Ctrl+Shift+S", L"Numbra,1", 4, 2, L"" },
    };
    // Sizes must match first; otherwise the loop below would index past the expected table.
    ASSERT_EQ((int)(sizeof(expected) / sizeof(expected[0])), holder.GetCount());
    for (int i = 0; i < holder.GetCount(); ++i) {
        // Keys come back normalised: CA+X becomes Alt+Ctrl+X, C+OEM_. becomes Ctrl+Dot, Num+
        // becomes NumPlus and ctrl+K becomes Ctrl+K.
        const CHKEntry& entry = holder.GetAt(i);
        EXPECT_STREQ(expected[i].key, entry.strKey) << i;
        // CommandText gives the menu name for the [User] entry and "module,parameter" for
        // [Plugins] entries, so Calculator stands where the file had a path.
        EXPECT_STREQ(expected[i].command, holder.CommandText(i)) << i;
        EXPECT_EQ(expected[i].source, entry.nSource) << i;
        EXPECT_EQ(expected[i].type, entry.nType) << i;
        EXPECT_STREQ(expected[i].comment, entry.strComment) << i;
    }
    // Loading alone leaves the holder unmodified.
    EXPECT_FALSE(holder.IsModified());

    // Undefined commands are asked about until the user answers No.
    ASSERT_EQ(3, script.m_prompts.GetSize());
    EXPECT_STREQ(L"Hotkey 'Shift+F9' is assigned to the undefined command 'cm_Unknown'. Continue checking?",
                 script.Text(0));
    EXPECT_STREQ(L"Hotkey 'Ctrl+Tab' is assigned to the undefined command 'ChronoTabs'. Continue checking?",
                 script.Text(2));

    // Lookups by key: a default yields to the host's own key for its command;
    // a kept line holds its key too.
    const struct
    {
        LPCWSTR key;
        int entry;
    } byKey[] = { { L"F5", -1 }, { L"f3", 5 }, { L"ctrl+k", 11 }, { L"Ctrl+B", 12 }, { L"Alt+Ctrl+Shift+F2", 8 } };
    // f3 finds entry 5, the wincmd.ini line, not default entry 2. ctrl+k finds 11, ToggleBookMark,
    // not 9, so the case of the key text does not matter.
    for (const auto& k : byKey)
        EXPECT_EQ(k.entry, holder.FindByKey(k.key)) << CStringA(k.key).GetString();

    EXPECT_STREQ(L"F5; Ctrl+C; NumPlus; Alt+Ctrl+X; Ctrl+K", Collected(holder, L"cm_Copy"));
    // With mask 2 and an upper-case name, F5 and NumPlus drop out while Ctrl+C stays. The command
    // match ignores case.
    EXPECT_STREQ(L"Ctrl+C; Alt+Ctrl+X; Ctrl+K", Collected(holder, L"CM_COPY", 2));
    // Row 0 is the "[_____Files_____]" header of totalcmd.inc.
    EXPECT_EQ(RowGroup, model->m_hostList.GetAt(0).nFlags);
    EXPECT_EQ(RowDefaultKey | RowHostKey | RowOwnKey | RowMultiKey,
              model->m_hostList.GetAt(HostRow(*model, L"cm_Copy")).nFlags);
    EXPECT_EQ(RowHostKey, model->m_hostList.GetAt(HostRow(*model, L"cm_Edit")).nFlags);
    // F3 is both a default and a host key for cm_Y, and there is no own key.
    EXPECT_EQ(RowDefaultKey | RowHostKey, model->m_hostList.GetAt(HostRow(*model, L"cm_Y")).nFlags);
    EXPECT_EQ(RowOwnKey, model->m_ownList.GetAt(OwnRow(*model, L"StickIt")).nFlags);
    // The default F3 and the host F3 of cm_Y count as a pair, as do the three keys the fixture
    // binds twice.
    EXPECT_EQ("cm_Y F3 cm_Y|cm_Copy Ctrl+K ToggleBookMark|StickIt Ctrl+Shift+S Numbra,1|", Dups(holder));

    // "F1" is no copy of "Ctrl+F1"; three entries with one key give three pairs.
    CHotKeyHolder& edit = model->m_holder;
    for (LPCWSTR key : { L"Ctrl+F1", L"F1", L"Alt+U", L"Alt+U" })
        edit.AddByIndex(EntryHostCommand, HostRow(*model, L"cm_Z"), key, SourceOwn);
    edit.AddByIndex(EntryEngineCommand, OwnRow(*model, L"UnStickAll"), L"alt+u", SourceOwn);
    CString keys;
    // Alt+U is added twice but listed once; the count is 4, not 5.
    EXPECT_EQ(4, edit.CollectHotkeys(L"cm_Z", keys));
    EXPECT_STREQ(L"Ctrl+Dot; Ctrl+F1; F1; Alt+U", keys);
    // Three entries sharing Alt+U give three pairs, and the unrelated Ctrl+F1 and F1 give none.
    EXPECT_NE(std::string::npos, Dups(edit).find("cm_Z Alt+U cm_Z|cm_Z Alt+U UnStickAll|cm_Z Alt+U UnStickAll|"));

    // One key however it is written, also with the engine's key names that
    // the utility's own table lacks: found by key and listed as a pair.
    const struct
    {
        LPCWSTR first, second;
    } sameKey[] = { { L"Alt+Ctrl+Context", L"Ctrl+Alt+Context" }, { L"Ctrl+Shift+MINUS", L"Shift+Ctrl+Minus" },
                    { L"Alt+Shift+ScrollLock", L"Shift+Alt+SCROLLLOCK" }, { L"Win+Ctrl+Pause", L"Ctrl+Win+PAUSE" } };
    for (const auto& k : sameKey) {
        int first = edit.AddByIndex(EntryHostCommand, HostRow(*model, L"cm_Z"), k.first, SourceOwn);
        // The second spelling, normalised, finds the first entry. Modifier order and the case of
        // the key name do not matter.
        EXPECT_EQ(first, edit.FindByKey(NormaliseHotkeyText(k.second))) << CStringA(k.second).GetString();
        edit.AddByIndex(EntryEngineCommand, OwnRow(*model, L"UnStickAll"), k.second, SourceOwn);
        std::string pair = "cm_Z " + std::string(CStringA(k.first).GetString()) + " UnStickAll|";
        // Searched as a substring, since pairs from earlier keys stay in the holder.
        EXPECT_NE(std::string::npos, Dups(edit).find(pair)) << pair;
    }
}

TEST(HotKeyModel, AssignClearAndSaveKeepWhatTheUtilityCannotRead)
{
    CModelFiles files(L"hk_assign");
    CPromptScript script;
    std::unique_ptr<CSettingsModel> model = AssignAndSave(files, script);
    const CHotKeyHolder& holder = model->m_holder;

    // The declined assignment asked once; the old own key is gone, the host
    // keys stay shown.
    ASSERT_LE(1, script.m_prompts.GetSize());
    // The Alt+Ctrl+X question is the last prompt asked.
    EXPECT_STREQ(L"Hotkey 'Alt+Ctrl+X' already assigned to 'cm_Copy' command.\nAssign it anyway?",
                 script.Text((int)script.m_prompts.GetSize() - 1));
    // Ctrl+J replaces the own Ctrl+K; the host's Alt+Ctrl+X is still listed.
    EXPECT_STREQ(L"F5; Ctrl+C; NumPlus; Alt+Ctrl+X; Ctrl+J", Collected(holder, L"cm_Copy"));
    EXPECT_EQ(-1, holder.FindByCommand(L"StickIt", AllSources));
    // Only the F3 pair is left, once cm_Copy's Ctrl+K and StickIt's key are gone.
    EXPECT_EQ("cm_Y F3 cm_Y|", Dups(holder));

    std::string ini = files.OwnIni();
    // Kept lines stay in their order and case; the model's own assignments follow. Of cm_Z's two
    // own entries only Alt+2 is written.
    EXPECT_EQ("ToggleBookMark=Ctrl+K\r\n65501=Ctrl+B\r\nChronoTabs=Ctrl+Tab\r\nCM_EDIT=F9\r\nem_missing=F8\r\n"
              "cm_Copy=Ctrl+J\r\ncm_Z=Alt+2\r\n",
              CModelFiles::Section(ini, "Keyboard"));
    // The path is written as the [PluginList] name, and each comment is written after " ;".
    EXPECT_EQ("Ctrl+1=Calculator,3 ;sum\r\nCtrl+Q=Numbra,3 ;calc\r\nShift+Ctrl+S=Numbra,1\r\n",
              CModelFiles::Section(ini, "Plugins"));

    // The Plugins page's save: [Plugins] anew, [Keyboard] as it was.
    std::string keyboard = CModelFiles::Section(ini, "Keyboard");
    // "numbra" matches Numbra in either case, removing both of its entries.
    EXPECT_EQ(2, model->m_holder.RemoveModuleEntries(L"numbra"));
    // A literal command text with a comment takes no list row, hence -1.
    EXPECT_EQ(1, model->m_holder.Assign(L"Ctrl+2", EntryLiteral, -1, L"Calculator,4", L"mean"));
    EXPECT_TRUE(model->m_holder.Save(2));
    ini = files.OwnIni();
    EXPECT_EQ("Ctrl+1=Calculator,3 ;sum\r\nCtrl+2=Calculator,4 ;mean\r\n", CModelFiles::Section(ini, "Plugins"));
    // Saving section 2 leaves [Keyboard] byte for byte as the first save wrote it.
    EXPECT_EQ(keyboard, CModelFiles::Section(ini, "Keyboard"));
}

TEST(HotKeyModel, DeclinedAssignmentWritesNothing)
{
    CModelFiles files(L"hk_declined");
    WriteFixture(files);
    // A kept line as a user wrote it: its modifiers in another order.
    WritePrivateProfileStringW(L"Keyboard", L"65502", L"Shift+Alt+W", files.Own(L"Merovin.ini"));
    // Both lines are written before Build, so the model loads them as kept lines.
    WritePrivateProfileStringW(L"Keyboard", L"65503", L"Shift+Ctrl+Pause", files.Own(L"Merovin.ini"));
    CPromptScript script;
    std::unique_ptr<CSettingsModel> model = files.Build();
    // Snapshot after the build; the declined assignments below must leave it unchanged.
    std::string before = files.OwnIni();
    // Every key taken asks first, kept lines' keys included.
    const struct
    {
        LPCWSTR key, owner;
    } taken[] = { { L"F3", L"cm_Y" }, { L"Ctrl+B", L"65501" }, { L"Alt+Shift+W", L"65502" },
                  { L"Ctrl+Shift+PAUSE", L"65503" } };
    for (const auto& t : taken) {
        // Each attempt must ask exactly one new question.
        INT_PTR asked = script.m_prompts.GetSize();
        script.AddAnswer(IDNO);
        // The kept lines' owners are found although their modifiers are written in another order,
        // and PAUSE in another case.
        EXPECT_EQ(0, model->m_holder.Assign(t.key, EntryHostCommand, HostRow(*model, L"cm_Edit")));
        ASSERT_EQ(asked + 1, script.m_prompts.GetSize());
        EXPECT_STREQ(CString(L"Hotkey '") + t.key + L"' already assigned to '" + t.owner +
                         L"' command.\nAssign it anyway?",
                     script.Text((int)asked));
    }
    // With nothing changed, both saves return FALSE and write nothing.
    EXPECT_FALSE(model->m_holder.Save(1));
    EXPECT_FALSE(model->m_holder.Save(2));
    EXPECT_EQ(before, files.OwnIni());
}

TEST(HotKeyModel, TheEngineBindsWhatTheModelWrote)
{
    CModelFiles files(L"hk_engine");
    CPromptScript script;
    std::unique_ptr<CSettingsModel> model = AssignAndSave(files, script);
    CString ini = files.Own(L"Merovin.ini");

    KeyboardSwitches on;
    on.StickyFiles = on.BookMarks = on.CloseAllListers = on.AutoCompletion = on.TabsToFav = on.ChangeColumns = 1;
    on.ESCSpecial = on.GotoUpFromRoot = 1;
    CKeyApprentice table;
    CMenuHotkeyTexts menuTexts;
    CHostNumbers host(files.Host(L"totalcmd.inc"));
    // Seven bindings, one for each [Keyboard] line the save wrote, in file order.
    ASSERT_EQ(7, BuildKeyboardTable(table, menuTexts, ini, on, host));
    const struct
    {
        LPCWSTR text;
        UINT command;
        LPCWSTR name;
    } bound[] = {
        { L"Ctrl+K", CmdToggleBookMark, L"" }, { L"Ctrl+B", 65501, L"" }, { L"Ctrl+Tab", CmdChronoTabs, L"" },
        { L"F9", 904, L"" },                   { L"F8", 0, L"em_missing" }, { L"Ctrl+J", 3101, L"" },
        { L"Alt+2", 7, L"" },
    };
    // F8 keeps its name with command 0. CM_EDIT resolves to 904 through the host table despite its
    // case.
    for (int i = 0; i < 7; ++i) {
        EXPECT_STREQ(bound[i].text, table.Entry(i)->text) << i;
        EXPECT_EQ(bound[i].command, table.Entry(i)->command) << i;
        EXPECT_STREQ(bound[i].name, table.Entry(i)->name) << i;
    }

    // Every own command name is the engine's.
    for (int i = 0; i < model->m_ownList.GetCount(); ++i) {
        const _CLItem& row = model->m_ownList.GetAt(i);
        // Group rows are headers, not commands, and are not looked up.
        if (!(row.nFlags & RowGroup)) {
            EXPECT_NE(nullptr, FindEngineCommandByName(row.strName)) << CStringA(row.strName).GetString();
        }
    }

    // Each [Plugins] line finds the module it was bound to, as the loader
    // matches a path (with "\") or else a name.
    CIniSection list, plugins;
    list.Load(L"PluginList", ini);
    plugins.Load(L"Plugins", ini);
    ASSERT_EQ(3, plugins.KeyCount());
    LPCWSTR modules[] = { L"Calculator", L"Numbra", L"Numbra" };
    for (int i = 0; i < plugins.KeyCount(); ++i) {
        CString module, found;
        int parameter = 0;
        ParsePluginsValue(plugins.Text(i), module, parameter);
        // Scans [PluginList] from the last line to the first and stops at the first match.
        for (int m = list.KeyCount() - 1; m >= 0 && found.IsEmpty(); --m) {
            CString name, path;
            ParsePluginListLine(list.Key(m), list.Text(m), files.Own(), name, path);
            if (module.Find(L'\\') < 0 ? name.CompareNoCase(module) == 0 : path.CompareNoCase(module) == 0)
                found = name;
        }
        // Ctrl+1 finds Calculator; Ctrl+Q and Shift+Ctrl+S find Numbra.
        EXPECT_STREQ(modules[i], found) << i;
    }
}
