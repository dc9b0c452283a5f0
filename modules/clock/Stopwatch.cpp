#include "Stopwatch.h"

// From this elapsed time on the top row shows days to seconds: minutes
// would need three digits.
const DWORD LongRunMilliseconds = 100 * 60000;

CDigitSlots::CDigitSlots()
{
    for (auto& slot : m_slot)
        slot.store(0, std::memory_order_relaxed);
}

BYTE CDigitSlots::Get(int slot) const
{
    if (slot < 0 || slot >= DigitSlotCount)
        return BlankGlyph;
    return m_slot[slot].load(std::memory_order_relaxed);
}

void CDigitSlots::Set(int slot, BYTE glyph)
{
    if (slot >= 0 && slot < DigitSlotCount)
        m_slot[slot].store(glyph, std::memory_order_relaxed);
}

CStopwatch::CStopwatch() : m_state(StateStopped), m_start(0), m_elapsed(0)
{
}

DWORD CStopwatch::Elapsed(DWORD now) const
{
    switch (State()) {
    case StateRunning: return now - m_start.load();
    case StatePaused: return m_elapsed.load();
    default: return 0;
    }
}

void CStopwatch::Start(DWORD now)
{
    m_elapsed.store(0);
    m_start.store(now);
    m_state.store(StateRunning);
}

bool CStopwatch::TogglePause(DWORD now)
{
    switch (State()) {
    case StateRunning:
        m_elapsed.store(now - m_start.load());
        m_state.store(StatePaused);
        return true;
    case StatePaused:
        // The start moves so that the count goes on from where it paused.
        m_start.store(now - m_elapsed.load());
        m_state.store(StateRunning);
        return true;
    default:
        return false;
    }
}

bool CStopwatch::Reset()
{
    if (State() == StateStopped)
        return false;
    m_state.store(StateStopped);
    return true;
}

static void SetTwoDigits(CDigitSlots& slots, int first, unsigned value)
{
    slots.Set(first, (BYTE)(value / 10 % 10));
    slots.Set(first + 1, (BYTE)(value % 10));
}

void CStopwatch::FillDigits(const SYSTEMTIME& time, DWORD now, CDigitSlots& slots) const
{
    SetTwoDigits(slots, 0, time.wHour);
    SetTwoDigits(slots, 2, time.wMinute);
    SetTwoDigits(slots, 4, time.wSecond);

    // The state and the start are read once, so the row is consistent even
    // when the GUI thread changes them meanwhile.
    LONG state = m_state.load();
    DWORD start = m_start.load();
    if (state == StateStopped) {
        SetTwoDigits(slots, 6, time.wDay);
        SetTwoDigits(slots, 8, time.wMonth);
        SetTwoDigits(slots, 10, time.wYear / 100);
        SetTwoDigits(slots, 12, time.wYear);
    } else if (state == StateRunning) {
        DWORD elapsed = now - start;
        DWORD seconds = elapsed / 1000;
        if (elapsed < LongRunMilliseconds) {
            // Minutes, seconds, hundredths; the last two slots stay blank.
            SetTwoDigits(slots, 6, seconds / 60);
            SetTwoDigits(slots, 8, seconds % 60);
            SetTwoDigits(slots, 10, elapsed % 1000 / 10);
            slots.Set(12, BlankGlyph);
            slots.Set(13, BlankGlyph);
        } else {
            // Days, hours, minutes, seconds: all eight slots lit, so the row
            // cannot pass for minutes and seconds. The tick counter wraps
            // after 49 days, so two day digits always do.
            SetTwoDigits(slots, 6, seconds / 86400);
            SetTwoDigits(slots, 8, seconds / 3600 % 24);
            SetTwoDigits(slots, 10, seconds / 60 % 60);
            SetTwoDigits(slots, 12, seconds % 60);
        }
    }
    // Paused: the top row stays as it was.
}
