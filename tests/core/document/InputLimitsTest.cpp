// SPDX-License-Identifier: GPL-3.0-or-later
// Outside input that cannot be read whole: files beyond the size limit (sparse, so that the test costs no
// disk), memory that runs out on the way (in a child process under a lowered address-space limit), and
// the texts a message quotes from a file.
#include "InputLimits.h"
#include "document/CDoc.h"
#include "document/Clipboard.h"
#include "xml/Document.h"

#include "core/NoThreadStarts.h"

#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace brevane;

namespace {

std::string scratch(const std::string& name) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/brevane-limits-" +
           std::to_string(::getpid()) + "-" + name;
}

// A file of `size` bytes that takes no disk: a hole, apart from its start.
std::string sparseFile(const std::string& name, std::uint64_t size, const std::string& start = {}) {
    const std::string path = scratch(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    ::close(fd);
    return path;
}

struct Messages {
    std::vector<std::string> texts;
    Reporter reporter() {
        return [this](const std::string& m) { texts.push_back(m); };
    }
};

} // namespace

TEST(InputLimits, TheLimitIsTheSmallerOfTwoGibAndHalfTheMemory) {
    const std::uint64_t physical = static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES)) *
                                   static_cast<std::uint64_t>(::sysconf(_SC_PAGE_SIZE));
    EXPECT_EQ(maxInputBytes(), std::min<std::uint64_t>(std::uint64_t{2} << 30, physical / 2));
    EXPECT_EQ(sizeText(512), "512 bytes");
    EXPECT_EQ(sizeText(std::uint64_t{50} << 30), "50.0 GiB");
    EXPECT_EQ(sizeText(3 << 20), "3.0 MiB");
}

TEST(InputLimits, AFileBeyondTheLimitIsRefusedBeforeItIsRead) {
    const std::string path = sparseFile("big.bva", std::uint64_t{50} << 30, "<BV_ARMY NATION=\"France\">");
    xml::Document file;
    EXPECT_FALSE(file.loadFile(path));
    EXPECT_EQ(file.error().datafileMessage(),
              "Datafile Error:\n" + path + ": Line 0  Column 0\nError: the file is 50.0 GiB, more than the " +
                  sizeText(maxInputBytes()) + " that can be read");

    // An army holding rows keeps them when such a file is opened into it.
    document::CDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(std::string(BREVANE_FIXTURES_DIR) + "/document/check-sound.bva", {}));
    const std::size_t rows = doc.elements().size();
    Messages messages;
    EXPECT_FALSE(doc.OnOpenDocument(path, messages.reporter()));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("50.0 GiB"), std::string::npos) << messages.texts[0];
    EXPECT_EQ(doc.elements().size(), rows);
    std::remove(path.c_str());
}

#if defined(BREVANE_CAN_STOP_THREADS)
TEST(InputLimits, MemoryRunningOutWhileReadingIsAReasonNotTheEnd) {
    // 256 MiB, of which the address space leaves room for less than half.
    const std::string path = sparseFile("large.bva", std::uint64_t{256} << 20, "<BV_ARMY>");
    const std::string result = test::runWhereNoThreadStarts(
        [&] {
            xml::Document file;
            if (file.loadFile(path) || file.error().reason != "not enough memory to read its 256.0 MiB")
                return false;
            document::CDoc doc;
            Messages messages;
            return !doc.OnOpenDocument(path, messages.reporter()) && messages.texts.size() == 1 &&
                   messages.texts[0].find("not enough memory") != std::string::npos;
        },
        std::uint64_t{96} << 20);
    EXPECT_EQ(result, "");
    std::remove(path.c_str());
}
#endif

TEST(InputLimits, QuotedTextsAreCutToAReadableLength) {
    EXPECT_EQ(shortQuote("Line Infantry"), "Line Infantry");
    EXPECT_EQ(shortQuote(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(shortQuote(std::string(1 << 20, 'x')), std::string(80, 'x') + "... (1048576 characters)");
    // Characters, not bytes: a cut never splits one.
    std::string accents;
    for (int i = 0; i < 100; ++i)
        accents += "é";
    std::string first;
    for (int i = 0; i < 80; ++i)
        first += "é";
    EXPECT_EQ(shortQuote(accents), first + "... (100 characters)");
    EXPECT_EQ(quotedText(std::string(81, 'a')), "\"" + std::string(80, 'a') + "... (81 characters)\"");
}

TEST(InputLimits, AnArmyOfUnknownElementsNamesAFewDozen) {
    const std::string name(1 << 20, 'Q');
    std::string text = "<BV_ARMY NATION=\"France\" YEAR=\"1809\"><" + name + "/>";
    for (int i = 0; i < 1000; ++i)
        text += "<BV_UNKNOWN/>";
    text += "</BV_ARMY>";
    xml::Document file;
    ASSERT_TRUE(file.parse(text, "army.bva"));
    document::CDoc doc;
    Messages messages;
    ASSERT_TRUE(doc.OnOpenDocument(file, "army.bva", messages.reporter()));
    ASSERT_EQ(messages.texts.size(), kMaxListedItems + 1);
    EXPECT_EQ(messages.texts[0],
              "unbekannter Knoten \"" + std::string(80, 'Q') + "... (1048576 characters)\" wird ignoriert");
    EXPECT_EQ(messages.texts[1], "unbekannter Knoten \"BV_UNKNOWN\" wird ignoriert");
    EXPECT_EQ(messages.texts.back(),
              "and " + std::to_string(1001 - kMaxListedItems) + " more unknown elements were ignored");
}

// The refusals of a paste or drop and of a drag name both sizes in MB with one decimal, the limit rounded
// as the size is.
TEST(InputLimits, PayloadRefusalsNameTheSizeAndTheLimit) {
    using namespace document;
    const struct {
        std::size_t bytes;
        std::string insert;
    } cases[] = {
        {kMaxPayloadBytes + 1,
         "Too much to insert: 16.0 MB of data, and at most 16.0 MB can be pasted or dropped."},
        {std::size_t{17} << 20,
         "Too much to insert: 17.0 MB of data, and at most 16.0 MB can be pasted or dropped."},
        {(std::size_t{100} << 20) + (std::size_t{3} << 19),
         "Too much to insert: 101.5 MB of data, and at most 16.0 MB can be pasted or dropped."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tooMuchToInsertMessage(c.bytes), c.insert) << c.bytes;
    EXPECT_EQ(
        tooMuchToDragMessage(std::size_t{16} << 20),
        "Too much to drag: 16.0 MB of data, and at most 15.9 MB can be dropped. Drag fewer rows at a time.");
}
