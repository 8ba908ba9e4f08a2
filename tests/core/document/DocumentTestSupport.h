// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/AtomicFile.h"
#include "document/CDoc.h"
#include "model/ArmyLeaderElement.h"
#include "model/CorpLeaderElement.h"
#include "model/DivisionLeaderElement.h"
#include "model/InfantryElement.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace brevane::document::test {

// Elements alive at the moment, counted by the test kinds below: after a document and all its commands
// are gone it must be back where it was.
inline int& liveElements() {
    static int count = 0;
    return count;
}

// Keeps count of its instances and has fixed points, so that totals can be checked with plain numbers.
template <typename Base> class Counted : public Base {
  public:
    Counted(std::string elementName, double points)
        : m_points(points) {
        this->name = std::move(elementName);
        ++liveElements();
    }
    ~Counted() override { --liveElements(); }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    double GetPoints() const override { return m_points; }

  private:
    double m_points;
};

using TestUnit = Counted<model::InfantryElement>;
using TestArmyLeader = Counted<model::ArmyLeaderElement>;
using TestCorpLeader = Counted<model::CorpLeaderElement>;
using TestDivisionLeader = Counted<model::DivisionLeaderElement>;

inline std::unique_ptr<model::ArmyElement> unit(const std::string& name, double points = 1) {
    auto u = std::make_unique<TestUnit>(name, points);
    u->moraleClass = 4;
    return u;
}

// Appends a unit and hands back a reference to it.
inline model::ArmyElement* append(CDoc& doc, const std::string& name, double points = 1) {
    std::unique_ptr<model::ArmyElement> e = unit(name, points);
    model::ArmyElement* raw = e.get();
    EXPECT_TRUE(doc.InsertElementAfter(e, nullptr));
    return raw;
}

inline model::ArmyElement* appendElement(CDoc& doc, std::unique_ptr<model::ArmyElement> e) {
    model::ArmyElement* raw = e.get();
    EXPECT_TRUE(doc.InsertElementAfter(e, nullptr));
    return raw;
}

// The names of the elements, in list order, joined by blanks.
inline std::string names(const CDoc& doc) {
    std::string text;
    for (const model::ArmyElement& e : doc.elements()) {
        if (!text.empty())
            text += ' ';
        text += e.name;
    }
    return text;
}

inline model::ArmyElement* byName(const CDoc& doc, const std::string& name) {
    for (model::ArmyElement& e : doc.elements())
        if (e.name == name)
            return &e;
    return nullptr;
}

// What a roster pane takes a notice for: the army's content, or the display options.
enum UpdateHint : int { kUpdateContent = 0, kUpdateDisplayOptions = 1 };

// A roster pane that records what the document's notices ask of it, as a view would repaint: every
// change of rows or totals repaints all (invalidateAllCount, hints), a current row the document moved is
// repainted (invalidatedRows), the scale is taken.
class FakeRosterPane : public RosterPane {
  public:
    model::ArmyElement* currentRow() const override { return current; }
    void setCurrentRow(model::ArmyElement* element) override { current = element; }
    void onChange(const CDoc& doc, const DocumentChange& change) override {
        if (change.has(DocumentChange::kScale))
            scale = doc.scale();
        if (change.has(DocumentChange::kDisplayOptions))
            hints.push_back(kUpdateDisplayOptions);
        else if (change.has(DocumentChange::kRows | DocumentChange::kTotals))
            hints.push_back(kUpdateContent);
        if (change.has(DocumentChange::kRows | DocumentChange::kTotals | DocumentChange::kDisplayOptions))
            ++invalidateAllCount;
        for (const RosterPane* moved : change.movedRows)
            if (moved == this)
                invalidatedRows.push_back(current);
    }

    model::ArmyElement* current = nullptr;
    std::vector<const model::ArmyElement*> invalidatedRows;
    int invalidateAllCount = 0;
    int scale = -1;
    std::vector<UpdateHint> hints;
};

// A catalog pane that shows an opened army's nation and year, as the notice asks.
class FakeCatalogPane : public CatalogPane {
  public:
    int GetNation(std::string& n) const override {
        n = nation;
        return 1;
    }
    void onChange(const CDoc& doc, const DocumentChange& change) override {
        if (!change.has(DocumentChange::kArmyReplaced) || !change.has(DocumentChange::kNationYear))
            return;
        shownNation = doc.nation();
        shownYear = doc.year();
        ++setCount;
    }

    std::string nation = "Prussia";
    std::string shownNation;
    int shownYear = 0;
    int setCount = 0;
};

// Collects the reporter's messages.
struct Messages {
    Reporter reporter() {
        return [this](const std::string& m) { list.push_back(m); };
    }
    std::vector<std::string> list;
};

// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brevane-doc-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path() const { return m_path.string(); }
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> entries() const { return entriesOf(m_path); }
    static std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::filesystem::path m_path;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string fixture(const std::string& name) {
    return std::string(BREVANE_FIXTURES_DIR) + "/" + name;
}

// Makes one step of the atomic writer fail with an error, for as long as it lives.
class FailingFileOps : public AtomicFileOps {
  public:
    enum Step { None, Access, OpenTemp, Write, Fsync, Close, Rename, FolderFsync };

    FailingFileOps(Step step, int error)
        : m_step(step)
        , m_error(error) {
        m_previous = setAtomicFileOpsForTesting(this);
    }
    ~FailingFileOps() override { setAtomicFileOpsForTesting(m_previous); }
    FailingFileOps(const FailingFileOps&) = delete;
    FailingFileOps& operator=(const FailingFileOps&) = delete;

    int open(const char* path, int flags, mode_t mode) override {
        if (m_step == OpenTemp && ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE))
            return failWith(-1);
        return AtomicFileOps::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        // Writes part of the data before the disk is full, as a real device does.
        if (m_step == Write) {
            if (!m_wrotePart && size > 1) {
                m_wrotePart = true;
                return AtomicFileOps::write(fd, data, size / 2);
            }
            return failWith(-1);
        }
        return AtomicFileOps::write(fd, data, size);
    }
    int fsync(int fd) override {
        // The first fsync is the file's; the folder's comes after the rename.
        const int call = m_fsyncs++;
        if ((m_step == Fsync && call == 0) || (m_step == FolderFsync && call == 1))
            return failWith(-1);
        return AtomicFileOps::fsync(fd);
    }
    int close(int fd) override {
        if (m_step == Close && m_closes++ == 0) {
            AtomicFileOps::close(fd);
            return failWith(-1);
        }
        return AtomicFileOps::close(fd);
    }
    int rename(const char* from, const char* to) override {
        if (m_step == Rename)
            return failWith(-1);
        return AtomicFileOps::rename(from, to);
    }
    // As for a file that the user may not write (the superuser's access check passes anyway).
    int access(const char* path, int mode) override {
        if (m_step == Access)
            return failWith(-1);
        return AtomicFileOps::access(path, mode);
    }

  private:
    int failWith(int result) {
        errno = m_error;
        return result;
    }

    Step m_step;
    int m_error;
    bool m_wrotePart = false;
    int m_fsyncs = 0;
    int m_closes = 0;
    AtomicFileOps* m_previous = nullptr;
};

} // namespace brevane::document::test
