// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace brevane::document {

// The armies open in the program and the windows that show them, in the order the windows opened, with
// the rules of open armies; the desktop only acts on the answers:
// - an army is not opened twice: a file is open when an open army was read from or saved to the same
//   absolute path (CDoc::pathName, as the open and the save give it), and its first window comes forward;
// - only an army's last window asks to save it when it closes; File > Close and the program's end ask
//   once for each army before its windows go, and while those close none asks again;
// - the windows of one army are told apart by a number in their titles.
// Window is an opaque handle on a window (never dereferenced; Window{} is none); Army is what the windows
// share, read only for its pathName() (CDoc).
template <typename Window, typename Army> class OpenArmies {
  public:
    // A window that opened, after the others: on an army open already (New Window) or on a new one.
    void add(Window window, Army& army) { m_windows.push_back({window, &army}); }
    // A window that went; one that is not listed is left alone, so a window may say more than once that
    // it goes.
    void remove(Window window) {
        std::erase_if(m_windows, [window](const Entry& e) { return e.window == window; });
    }

    // The army the window shows; none for a window not listed.
    Army* armyOf(Window window) const {
        const auto found = std::find_if(m_windows.begin(), m_windows.end(),
                                        [window](const Entry& e) { return e.window == window; });
        return found == m_windows.end() ? nullptr : found->army;
    }
    // The army's windows, in the order they opened.
    std::vector<Window> windowsOf(const Army& army) const {
        std::vector<Window> result;
        for (const Entry& e : m_windows)
            if (e.army == &army)
                result.push_back(e.window);
        return result;
    }
    // Every open army once, in the order of its first window.
    std::vector<Army*> armies() const {
        std::vector<Army*> result;
        for (const Entry& e : m_windows)
            if (std::find(result.begin(), result.end(), e.army) == result.end())
                result.push_back(e.army);
        return result;
    }

    // The window that comes forward when the file at path is opened: the first window of the army read
    // from or saved to it; none (Window{}) when no open army has that file. path is absolute; an empty
    // one names no file (a new army has none).
    Window windowOfFile(const std::string& path) const {
        if (path.empty())
            return Window{};
        for (const Entry& e : m_windows)
            if (e.army->pathName() == path)
                return e.window;
        return Window{};
    }

    // The number the window's title carries: its place among its army's windows (1, 2, ...), or 0 when it
    // is the army's only window (or not listed).
    std::size_t titleNumber(Window window) const {
        const Army* army = armyOf(window);
        std::size_t place = 0;
        std::size_t count = 0;
        for (const Entry& e : m_windows)
            if (e.army == army) {
                ++count;
                if (e.window == window)
                    place = count;
            }
        return count > 1 ? place : 0;
    }

    // Whether closing the window asks to save its army: the army's last window asks, unless the player
    // has answered for the armies that go already.
    bool asksToSave(Window window) const {
        if (m_answered)
            return false;
        const Army* army = armyOf(window);
        return !army || std::count_if(m_windows.begin(), m_windows.end(),
                                      [army](const Entry& e) { return e.army == army; }) == 1;
    }
    // Set while windows close after the player answered for their armies (File > Close, the program's
    // end): none of them asks again.
    void setAnswered(bool answered) { m_answered = answered; }

  private:
    struct Entry {
        Window window;
        Army* army;
    };
    std::vector<Entry> m_windows;
    bool m_answered = false;
};

} // namespace brevane::document
