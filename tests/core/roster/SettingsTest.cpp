// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/Settings.h"
#include "roster/PageSettings.h"
#include "roster/ProgramSettings.h"
#include "roster/WindowPlace.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <variant>

using namespace brevane::roster;

namespace {

// The settings store as a map from "Section/Name" to a number or a text.
class MemoryStore final : public SettingsStore {
  public:
    using Value = std::variant<int, std::string>;

    // A text stored under the key reads as nothing, just like an absent key, so a loader under
    // test falls back to its default in both cases.
    std::optional<int> readInt(std::string_view section, std::string_view name) const override {
        auto it = values.find(key(section, name));
        if (it == values.end() || !std::holds_alternative<int>(it->second))
            return std::nullopt;
        return std::get<int>(it->second);
    }
    std::optional<std::string> readString(std::string_view section, std::string_view name) const override {
        auto it = values.find(key(section, name));
        if (it == values.end() || !std::holds_alternative<std::string>(it->second))
            return std::nullopt;
        return std::get<std::string>(it->second);
    }
    // Each write is also noted in order, a repeated key once more, so a test can check both the
    // sequence and the number of writes. Entries that a test puts straight into values leave no
    // trace there.
    void writeInt(std::string_view section, std::string_view name, int value) override {
        values[key(section, name)] = value;
        order.push_back(key(section, name));
    }
    void writeString(std::string_view section, std::string_view name, std::string_view value) override {
        values[key(section, name)] = std::string(value);
        order.push_back(key(section, name));
    }
    // The order list keeps the key, as it tells what was written and not what is still stored.
    void remove(std::string_view section, std::string_view name) override {
        values.erase(key(section, name));
    }

    // The tests spell the same joined form by hand, as in "View/Theme", so the slash must stay as
    // it is.
    static std::string key(std::string_view section, std::string_view name) {
        return std::string(section) + "/" + std::string(name);
    }

    std::map<std::string, Value> values;
    std::vector<std::string> order;
};

// One list goes through load, add, remove and save in turn, and each check builds on the state the
// step before it left.
TEST(RecentFiles, TheMostRecentFirstEachOnceAtMostFour) {
    MemoryStore store;
    store.values["Recent File List/File1"] = std::string("/a.bva");
    // An empty entry is skipped and does not end the list: File3 is still read after it.
    store.values["Recent File List/File2"] = std::string("");
    store.values["Recent File List/File3"] = std::string("/c.bva");
    // Only File1 to File4 are looked at, so a fifth entry must not show up.
    store.values["Recent File List/File5"] = std::string("/beyond.bva");
    RecentFiles recent = RecentFiles::load(store);
    EXPECT_EQ(recent.files, (std::vector<std::string>{"/a.bva", "/c.bva"}));

    // Adding a file already in the list moves it to the front instead of listing it twice.
    recent.add("/c.bva");
    EXPECT_EQ(recent.files, (std::vector<std::string>{"/c.bva", "/a.bva"}));
    // Two files and three more would make five, so the oldest, "/a.bva", falls off the end.
    for (const char* file : {"/d.bva", "/e.bva", "/f.bva"})
        recent.add(file);
    EXPECT_EQ(recent.files, (std::vector<std::string>{"/f.bva", "/e.bva", "/d.bva", "/c.bva"}));
    // The result tells whether the file was in the list, hence false the second time.
    EXPECT_TRUE(recent.remove("/e.bva"));
    EXPECT_FALSE(recent.remove("/e.bva"));

    recent.save(store);
    EXPECT_EQ(RecentFiles::load(store).files, (std::vector<std::string>{"/f.bva", "/d.bva", "/c.bva"}));
    // With three files left the fourth place must stay absent, not be written as an empty text.
    EXPECT_EQ(store.values.count("Recent File List/File4"), 0u);
}

} // namespace

TEST(Settings, AnEmptyStoreGivesTheDefaults) {
    const MemoryStore store;
    const Settings settings = Settings::load(store);
    EXPECT_EQ(settings.scale, 0);
    // This compares with a default FontSettings only. The literal values below pin the defaults
    // themselves, so changing one of them fails here too.
    EXPECT_EQ(settings.font, FontSettings{});
    EXPECT_EQ(settings.font.faceName, "Arial");
    EXPECT_EQ(settings.font.height, -10);
    EXPECT_EQ(settings.font.weight, 300);
}

TEST(Settings, StoredValuesAreReadAndAScaleOutsideTheListReadsAsZero) {
    struct Case {
        int stored;
        int read;
    };
    // 4 is kept while 5, the next number up, reads as 0, and so does a negative one. A fresh store
    // for each case keeps the cases apart.
    for (const Case c : {Case{0, 0}, Case{4, 4}, Case{3, 3}, Case{5, 0}, Case{-1, 0}, Case{1000, 0}}) {
        SCOPED_TRACE(c.stored);
        MemoryStore store;
        store.values["Appearance/Scale"] = c.stored;
        EXPECT_EQ(Settings::load(store).scale, c.read);
    }
}

TEST(Settings, TheFaceNameIsCutToThirtyOneCharactersAndTheWidthIsZero) {
    MemoryStore store;
    // Forty letters are more than a face name may hold; the first thirty-one stay.
    store.values["NormalFont/FaceName"] = std::string(40, 'a');
    store.values["NormalFont/Height"] = -13;
    EXPECT_EQ(Settings::load(store).font.faceName, std::string(31, 'a'));
    EXPECT_EQ(Settings::load(store).font.height, -13);
    EXPECT_EQ(Settings::load(store).font.width, 0);
    // Characters, not bytes: thirty "é" and two more letters keep thirty-one whole characters.
    std::string accented;
    // Each "é" takes two bytes, so the whole name has 62 bytes but 32 characters, and only the "y"
    // goes. A cut after 31 bytes would keep fifteen letters and split the sixteenth.
    for (int i = 0; i < 30; ++i)
        accented += "\xC3\xA9";
    store.values["NormalFont/FaceName"] = accented + "xy";
    EXPECT_EQ(Settings::load(store).font.faceName, accented + "x");
}

TEST(Settings, SavingWritesEveryValueWithTheScaleLastAndReadsBackTheSame) {
    Settings settings;
    settings.scale = 3;
    settings.font.height = -16;
    settings.font.italic = 1;
    settings.font.faceName = "Liberation Serif";
    MemoryStore store;
    settings.save(store);
    // The test stops here on a wrong count, since front() and back() need a list that is not
    // empty. Thirteen font values come before the scale.
    ASSERT_EQ(store.order.size(), 14u);
    EXPECT_EQ(store.order.front(), "NormalFont/Height");
    EXPECT_EQ(store.order.back(), "Appearance/Scale");
    EXPECT_EQ(Settings::load(store).font, settings.font);
    EXPECT_EQ(Settings::load(store).scale, 3);
}

TEST(ProgramSettings, KeepTheirOwnSectionsAndReadValuesOutOfRangeAsTheDefaults) {
    MemoryStore store;
    EXPECT_EQ(ProgramSettings::load(store).theme, Theme::System);
    EXPECT_EQ(ProgramSettings::load(store).autosaveSeconds, 120);

    ProgramSettings chosen;
    chosen.theme = Theme::Dark;
    // Zero is a value of its own and must read back as 0, not as the default of 120 that a missing
    // entry gives.
    chosen.autosaveSeconds = 0;
    chosen.save(store);
    EXPECT_EQ(store.order, (std::vector<std::string>{"View/Theme", "Recovery/AutosaveSeconds"}));
    EXPECT_EQ(ProgramSettings::load(store).theme, Theme::Dark);
    EXPECT_EQ(ProgramSettings::load(store).autosaveSeconds, 0);

    // Both values of a pair are bad at once, on either side of their ranges: theme 3 and -1, and
    // -1 or 3601 seconds, already read as the defaults.
    const std::pair<int, int> outOfRange[] = {{3, -1}, {-1, 3601}, {99, 100000}};
    for (const auto& [theme, seconds] : outOfRange) {
        store.values["View/Theme"] = theme;
        store.values["Recovery/AutosaveSeconds"] = seconds;
        EXPECT_EQ(ProgramSettings::load(store).theme, Theme::System) << theme;
        EXPECT_EQ(ProgramSettings::load(store).autosaveSeconds, 120) << seconds;
    }
}

TEST(PageSettings, KeepTheirOwnSectionAndReadValuesOutOfRangeAsTheDefaults) {
    using NewPageAt = brevane::document::CDoc::NewPageAt;
    MemoryStore store;
    PageSettings defaults = PageSettings::load(store);
    EXPECT_TRUE(defaults.footer);
    EXPECT_EQ(defaults.newPageAt, NewPageAt::CorpsAndDivisionCommanders);
    PageSettings chosen;
    // Both choices differ from the defaults, so a load that ignored the store would fail below.
    chosen.footer = false;
    chosen.newPageAt = NewPageAt::Never;
    chosen.save(store);
    EXPECT_EQ(store.order, (std::vector<std::string>{"Pages/Footer", "Pages/NewPageAt"}));
    const PageSettings read = PageSettings::load(store);
    EXPECT_FALSE(read.footer);
    EXPECT_EQ(read.newPageAt, NewPageAt::Never);
    // These replace the saved false and Never, so the results cannot come from the values saved
    // above.
    store.values["Pages/Footer"] = 7;
    store.values["Pages/NewPageAt"] = 3;
    EXPECT_TRUE(PageSettings::load(store).footer);
    EXPECT_EQ(PageSettings::load(store).newPageAt, NewPageAt::CorpsAndDivisionCommanders);
}

TEST(WindowSettings, KeepTheirOwnSectionAndReadABadPlaceAsNone) {
    MemoryStore store;
    const WindowSettings none = WindowSettings::load(store);
    EXPECT_FALSE(none.place);
    EXPECT_FALSE(none.maximized);
    EXPECT_EQ(none.catalogWidth, 0);
    WindowSettings kept;
    // The rectangle is given by its edges, 800 by 600 here, while the store keeps a corner and a
    // size, so saving and loading have to convert between them.
    kept.place = Rect{10, 20, 810, 620};
    kept.maximized = true;
    kept.catalogWidth = 240;
    kept.save(store);
    EXPECT_EQ(store.order, (std::vector<std::string>{"Window/X", "Window/Y", "Window/Width", "Window/Height",
                                                     "Window/Maximized", "Window/CatalogWidth"}));
    const WindowSettings read = WindowSettings::load(store);
    EXPECT_EQ(read.place, kept.place);
    EXPECT_TRUE(read.maximized);
    EXPECT_EQ(read.catalogWidth, 240);
    // A width of zero voids the whole place, though X, Y and Height are still stored. A negative
    // catalog width reads as 0, the same as one never saved.
    store.values["Window/Width"] = 0;
    store.values["Window/CatalogWidth"] = -3;
    EXPECT_FALSE(WindowSettings::load(store).place);
    EXPECT_EQ(WindowSettings::load(store).catalogWidth, 0);
}
