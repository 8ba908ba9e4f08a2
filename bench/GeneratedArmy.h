// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IdleRosterPane.h"
#include "TempFolder.h"

#include "document/CDoc.h"
#include "model/ArmyLeaderElement.h"
#include "model/ArtilleryElement.h"
#include "model/CavalryElement.h"
#include "model/CorpLeaderElement.h"
#include "model/DivisionLeaderElement.h"
#include "model/InfantryElement.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace brevane::bench {

// The army sizes every benchmark runs at: a large real army, ten times that, and the size at which
// Brevane must still feel instant.
inline void armySizes(benchmark::internal::Benchmark* b) {
    b->ArgName("rows")->Arg(2'000)->Arg(20'000)->Arg(100'000);
}

// The sizes of the file benchmarks: from a small army to ten times the largest one above.
inline void fileSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("rows")->Arg(1'000)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);
}

// Builds armies as a French order of battle of 1809 looks: one army commander, then corps of three infantry
// divisions (light or grenadier and line battalions, a foot battery), a cavalry division with its horse
// battery, the corps' reserve artillery and its sappers, repeated until the army has the rows asked for.
// Morale classes, flags, cavalry and gun types and leader ratings vary; the same seed gives the same army.
class ArmyGenerator {
  public:
    explicit ArmyGenerator(std::uint32_t seed = 1809)
        : m_random(seed) {}

    std::vector<std::unique_ptr<model::ArmyElement>> generate(std::size_t rows) {
        std::vector<std::unique_ptr<model::ArmyElement>> army;
        army.reserve(rows);
        if (rows > 0)
            army.push_back(armyLeader());
        const std::vector<Row> plan = corpsPlan();
        for (std::size_t i = 0; army.size() < rows; ++i)
            army.push_back(make(plan[i % plan.size()]));
        return army;
    }

  private:
    enum class Row {
        Corps,
        InfantryDivision,
        CavalryDivision,
        Line,
        Light,
        Grenadiers,
        Sappers,
        FootBattery,
        Cavalry,
        HorseBattery,
        HeavyBattery,
    };
    using enum Row;

    // The rows of one corps in roster order, 34 in all.
    static std::vector<Row> corpsPlan() {
        std::vector<Row> plan{Corps};
        for (int division = 0; division < 3; ++division) {
            plan.insert(plan.end(), {InfantryDivision, division == 2 ? Grenadiers : Light});
            plan.insert(plan.end(), 5, Line);
            plan.push_back(FootBattery);
        }
        plan.push_back(CavalryDivision);
        plan.insert(plan.end(), 4, Cavalry);
        plan.insert(plan.end(), {HorseBattery, HeavyBattery, HeavyBattery, Sappers});
        return plan;
    }

    static constexpr std::array<std::string_view, 12> kLeaderNames{
        {"Davout", "Lannes", "Masséna", "Ney", "Soult", "Friant", "Gudin", "Morand", "Saint-Hilaire",
         "Montbrun", "Lasalle", "Sénarmont"}};

    struct CavalryRegiment {
        std::string_view name;
        char type;
        bool lance;
        bool carabines;
    };
    static constexpr std::array<CavalryRegiment, 6> kCavalry{{
        {"Hussards", 'L', false, true},
        {"Chasseurs à cheval", 'L', false, true},
        {"Chevau-légers lanciers", 'M', true, false},
        {"Dragons", 'M', false, true},
        {"Cuirassiers", 'H', false, false},
        {"Carabiniers", 'H', false, true},
    }};

    int pick(int count) { return static_cast<int>(m_random() % static_cast<std::uint32_t>(count)); }
    // One of the four middle classes, Conscript to Elite, the common ones more often.
    int lineMorale() { return 3 + pick(3) + pick(2); }
    char rating(char best, int spread) { return static_cast<char>(best + pick(spread)); }
    std::string leaderName() {
        return std::string(
            kLeaderNames[static_cast<std::size_t>(pick(static_cast<int>(kLeaderNames.size())))]);
    }
    std::string numbered(std::string_view label) {
        return std::to_string(1 + m_regiment++ % 150) + "e " + std::string(label);
    }

    std::unique_ptr<model::ArmyElement> armyLeader() {
        auto commander = std::make_unique<model::ArmyLeaderElement>();
        commander->name = "ArmyCommand: Napoléon";
        commander->rating = 'A';
        commander->normalMorale = 10;
        commander->defenseMorale = 15;
        return commander;
    }

    template <typename Leader> std::unique_ptr<Leader> leader(std::string_view word, char best) {
        auto l = std::make_unique<Leader>();
        l->name = std::string(word) + "Command: " + leaderName();
        l->rating = rating(best, 4);
        l->normalMorale = 5 * pick(3);
        l->defenseMorale = l->normalMorale + 5;
        return l;
    }

    std::unique_ptr<model::InfantryElement> infantry(std::string_view label, int morale) {
        auto unit = std::make_unique<model::InfantryElement>();
        unit->name = "Inf: " + numbered(label);
        unit->moraleClass = morale;
        return unit;
    }

    std::unique_ptr<model::ArmyElement> artillery(std::string_view label, char type, bool horse) {
        auto battery = std::make_unique<model::ArtilleryElement>();
        battery->name = "Ari: " + numbered(label);
        battery->moraleClass = lineMorale();
        battery->typeLetter = type;
        battery->horse = horse;
        return battery;
    }

    std::unique_ptr<model::ArmyElement> make(Row row) {
        switch (row) {
        case Corps:
            return leader<model::CorpLeaderElement>(model::CorpLeaderElement::kLevelWord, 'B');
        case InfantryDivision:
            return leader<model::DivisionLeaderElement>(model::DivisionLeaderElement::kLevelWord, 'C');
        case CavalryDivision: {
            auto division =
                leader<model::DivisionLeaderElement>(model::DivisionLeaderElement::kLevelWord, 'B');
            division->cavalry = 1;
            return division;
        }
        case Line: {
            auto unit = infantry("Ligne", lineMorale());
            unit->shock = pick(10) == 0;
            return unit;
        }
        case Light: {
            auto unit = infantry("Légère", lineMorale());
            unit->skirmish = 1;
            return unit;
        }
        case Grenadiers:
            return infantry("Grenadiers \"réunis\"", 7);
        case Sappers: {
            auto unit = infantry("Sapeurs & Mineurs", 4);
            unit->engineer = 1;
            return unit;
        }
        case FootBattery:
            return artillery("Foot 8pdr", 'M', false);
        case HorseBattery:
            return artillery("Horse 6pdr", 'L', true);
        case HeavyBattery:
            return artillery("Foot 12pdr", 'H', false);
        case Cavalry:
            return cavalry();
        }
        return nullptr;
    }

    std::unique_ptr<model::ArmyElement> cavalry() {
        const CavalryRegiment& regiment =
            kCavalry[static_cast<std::size_t>(pick(static_cast<int>(kCavalry.size())))];
        auto unit = std::make_unique<model::CavalryElement>();
        unit->name = "Cav: " + numbered(regiment.name);
        unit->moraleClass = lineMorale();
        unit->typeLetter = regiment.type;
        unit->lance = regiment.lance;
        unit->carabines = regiment.carabines;
        unit->skirmish = regiment.type == 'L' && pick(4) == 0;
        return unit;
    }

    std::mt19937 m_random;
    int m_regiment = 0;
};

// Appends a generated army of that many rows to the document as one group, so the totals are computed
// once and not after every row.
inline bool fillDocument(document::CDoc& doc, std::size_t rows) {
    std::vector<std::unique_ptr<model::ArmyElement>> army = ArmyGenerator().generate(rows);
    if (!doc.BeginGroup("Generate"))
        return false;
    bool ok = true;
    for (std::unique_ptr<model::ArmyElement>& element : army)
        ok = doc.InsertElementAfter(element, nullptr) && ok;
    return doc.EndGroup() && ok;
}

// A generated army as a saved document: empty history, not modified, one idle roster pane attached.
// Built once per size and shared by the benchmarks of a program; each leaves it as it found it.
inline document::CDoc& sharedArmy(std::size_t rows) {
    struct Armies {
        IdleRosterPane pane;
        std::map<std::size_t, std::unique_ptr<document::CDoc>> documents;
    };
    static Armies armies;
    std::unique_ptr<document::CDoc>& doc = armies.documents[rows];
    if (!doc) {
        doc = std::make_unique<document::CDoc>();
        doc->AttachRosterPane(&armies.pane);
        doc->setNation("France");
        doc->setYear(1809);
        fillDocument(*doc, rows);
        // Saving empties the history the generation left.
        TempFolder folder;
        doc->OnSaveDocument(folder.file("army.bva"), {});
    }
    return *doc;
}

// Saves a generated army of that many rows as the desktop program saves it into file, from a child
// process: the kernel counts this process's peak in the peak size of the children it spawns later, and
// building armies here would raise it. True when the file was written.
inline bool saveArmyInChild(const std::string& file, std::size_t rows) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        IdleRosterPane pane;
        document::CDoc doc;
        doc.AttachRosterPane(&pane);
        doc.setNation("France");
        doc.setYear(1809);
        const bool saved = fillDocument(doc, rows) && doc.OnSaveDocument(file, {});
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The cheapest pass over every row: the baseline of every operation that should cost a few passes at most.
inline long long walkRows(const document::CDoc& doc) {
    long long sum = 0;
    for (const model::ArmyElement& element : doc.elements())
        sum += element.kind + element.FormFeed;
    return sum;
}

// The row at that position, or the last one.
inline model::ArmyElement* rowAt(const document::CDoc& doc, std::size_t index) {
    model::ArmyElement* element = doc.GetElementAt(static_cast<long long>(index));
    return element ? element : doc.elements().last();
}

} // namespace brevane::bench
