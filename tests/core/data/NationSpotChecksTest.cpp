// SPDX-License-Identifier: GPL-3.0-or-later
// Spot checks of the bundled nations against the history: commanders offered in the years of their careers
// only, the corrected units, and each nation's staples in the years that tell.
#include "catalog/CatalogTree.h"
#include "model/ArmyElement.h"
#include "model/ArtilleryElement.h"
#include "model/CavalryElement.h"
#include "model/ElementFactory.h"
#include "xml/Document.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using brevane::catalog::CatalogItem;
using brevane::catalog::CatalogTree;

namespace {

// CatalogTree takes this folder with a nation's name; the Holy Banner test joins it with a file
// name to read the XML directly.
const std::string kNationsFolder = BREVANE_DATA_DIR "/Nations";

// "Leaders/Army/Napoleon (": the groups down to the last item, whose text begins with the last part. An
// empty last part stands for any entry, so "Infantry/" asks whether the group lists anything.
const CatalogItem* findEntry(const CatalogTree& tree, const std::string& path) {
    // "Leaders/Army/Napoleon (" becomes the three parts "Leaders", "Army" and "Napoleon (".
    // Slashes are the only separators, so spaces, brackets and accents in a part reach the
    // comparison unchanged.
    std::vector<std::string> parts;
    // The loop has no condition of its own: it must run once more after the last slash to pick up
    // the final part, and it ends at the break when no further slash is found.
    for (std::size_t from = 0;;) {
        const std::size_t slash = path.find('/', from);
        // For the last part slash is npos, and npos minus from is a huge count that substr cuts
        // down to the end of the string. A path ending in a slash works too: in "Infantry/" the
        // slash is at 8, from becomes 9, which equals the length, and substr gives an empty part
        // instead of throwing.
        parts.push_back(path.substr(from, slash - from));
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    // Copied, not referenced, because the pop_back on the next line destroys the element it comes
    // from. What remains in parts names groups only.
    const std::string prefix = parts.back();
    parts.pop_back();
    // The group names must match the tree's own spelling, such as "Corp" for the corps commanders.
    // Only the last part of a path is treated as a prefix.
    const CatalogItem* group = tree.findItem(parts);
    // The failure is recorded without stopping the test, and the null that follows would satisfy
    // an "absent" check if nothing had been recorded. It follows that a group must be in the tree
    // even when it has nothing to offer: the row for the Duchy of Warsaw in 1815 looks up
    // "Infantry/" and needs that group to exist and be empty.
    if (!group) {
        ADD_FAILURE() << "no such group in " << path; // a misspelt group must not pass as "absent"
        return nullptr;
    }
    // Looks at the group's direct children and takes the first that fits, so a prefix that fits
    // several entries gives the earliest in tree order. "Random Leader" is passed over by its
    // text: otherwise "Leaders/Army/", with its empty prefix, would find it and a nation without
    // named commanders could not be told apart.
    for (const auto& child : group->children)
        if (child->text.starts_with(prefix) && child->text != "Random Leader")
            return child.get();
    // A plain null means the group is there but nothing in it fits. This is the answer an "absent"
    // path hopes for, and the one that makes a "present" path fail.
    return nullptr;
}

// Bundles one tree with one nation in one year, so that a test can hold two side by side and
// compare them. The tree owns the items that findEntry returns, so pointers from a lookup must not
// outlive this object.
struct Loaded {
    CatalogTree tree{11};
    // The year is set before the nation is loaded, the reverse of the order in NationDataTest. The
    // lookups that follow depend on the load filling the tree for the year already chosen, so
    // these tests also cover that order.
    explicit Loaded(const std::string& nation, int year) {
        tree.FillTree(year);
        // The result is kept for the caller to assert, because the fatal checks of GoogleTest work
        // by returning from the function and are not meant for constructors.
        loaded = tree.LoadNationNamed(kNationsFolder, nation, {});
    }
    // Runs the whole way from a path to an army element: the entry is found, written out as an XML
    // fragment, parsed, and handed to the factory. A failure on the way gives null, so callers
    // must check before using the result. The returned element belongs to the caller.
    std::unique_ptr<brevane::model::ArmyElement> element(const std::string& path) {
        std::string fragment;
        if (tree.BuildFragment(findEntry(tree, path), fragment) == brevane::catalog::kNoFragment)
            return nullptr;
        // Local to this call and gone when it returns, so the element must take what it needs from
        // the nodes while it is being built.
        brevane::xml::Document doc;
        if (!doc.parse(fragment))
            return nullptr;
        return brevane::model::CreateElementFromCatalog(doc.root());
    }
    // Starts as false and is set at the end of the constructor, so it is true only when
    // LoadNationNamed reported success.
    bool loaded = false;
};

} // namespace

TEST(NationSpotChecks, WhatEachNationOffersInItsTellingYears) {
    // One row is one nation in one year. The same pair may appear in several rows, as France in
    // 1792 does; each row loads a tree of its own, so rows neither depend on each other nor on
    // their order.
    struct Case {
        const char* nation;
        int year;
        // Mostly written with the full bracket, which pins the grade along with the name:
        // "Leaders/Army/Napoleon (A)" fails if the entry is gone and also if its rating changes.
        // Where the path stops at "(", only the name is asked for.
        std::vector<std::string> present;
        // Mostly stops at "(", so that the entry is refused whatever its grade. Shorter prefixes
        // cast a wider net: "Infantry/" refuses any infantry at all, "Cavalry/Sicilian" every
        // cavalry unit whose name begins so, and "Special Units/Infantry/Gd " names that start
        // with the abbreviation.
        std::vector<std::string> absent;
    };
    // Many rows work in pairs on either side of a change. Austria offers "Light Dragoons" in 1801
    // and "Dragoons" in 1802, with each year refusing the other's name; Spain has Ricardos in 1793
    // and Conde de la Unión in 1794. Moving a date in a nation file therefore tends to break two
    // rows, and both need to be looked at. A commander is listed separately for each echelon, so
    // Davout as an army leader and Davout as a division leader are different paths with their own
    // years and ratings.
    const std::vector<Case> cases = {
        // Careers: no Napoleon before Italy, no dead marshals in 1815, Davout risen by echelon.
        {"France",
         1792,
         {"Leaders/Army/Dumouriez (C)", "Leaders/Army/Kellermann the Elder (D)"},
         {"Leaders/Army/Napoleon (", "Leaders/Corp/Davout (", "Leaders/Division/Davout ("}},
        {"France",
         1796,
         {"Leaders/Army/Napoleon (A)", "Leaders/Army/Hoche (B)"},
         {"Leaders/Army/Dumouriez ("}},
        {"France",
         1805,
         {"Leaders/Corp/Davout (A)", "Leaders/Division/Davout (B)", "Leaders/Corp/Lannes (B)"},
         {"Leaders/Army/Davout (", "Leaders/Army/Moreau (", "Leaders/Division/Gérard ("}},
        {"France",
         1808,
         {"Leaders/Corp/Dupont (E)", "Leaders/Army/Moncey (E)", "Leaders/Army/Gouvion Saint-Cyr (C)"},
         {}},
        {"France", 1809, {"Leaders/Army/Davout (B)", "Leaders/Corp/Lannes (B)"}, {"Leaders/Corp/Dupont ("}},
        {"France",
         1813,
         {"Leaders/Corp/Bertrand (E)", "Leaders/Corp/Lauriston (D)", "Leaders/Corp/Reynier (D)",
          "Leaders/Corp/Gouvion Saint-Cyr (B)"},
         {"Leaders/Corp/Montbrun (", "Leaders/Division/Lasalle (", "Leaders/Army/Brune ("}},
        {"France",
         1815,
         {"Leaders/Army/Napoleon (A)", "Leaders/Army/Grouchy (E)", "Leaders/Corp/Gérard (C)",
          "Special Units/Infantry/Middle Guard (Guard)", "Special Units/Cavalry/Guard Mamelukes (Guard)"},
         {"Leaders/Corp/Lannes (", "Leaders/Army/Hoche (", "Leaders/Army/Kléber (", "Leaders/Corp/Desaix (",
          "Leaders/Division/Desaix (", "Leaders/Corp/Bessières (", "Leaders/Corp/Victor (",
          "Leaders/Army/Marmont (", "Special Units/Infantry/Gd "}},
        {"Russia",
         1799,
         {"Leaders/Army/Suvorov (A)", "Leaders/Division/Bagration (B)"},
         {"Leaders/Corp/Bagration ("}},
        {"Russia",
         1812,
         {"Leaders/Army/Kutuzov (C)", "Leaders/Army/Bagration (B)", "Leaders/Corp/Uvarov (D)",
          "Infantry/Opolchenie (Unt.Mil.)", "Infantry/Combined Grenadiers (Crack)"},
         {"Leaders/Army/Suvorov (", "Cavalry/Konno-Jäger (", "Infantry/Converged"}},
        {"Russia",
         1813,
         {"Cavalry/Konno-Jäger (Veteran)", "Infantry/Opolchenie (Militia)"},
         {"Leaders/Army/Bagration ("}},
        {"Russia", 1814, {"Leaders/Army/Barclay de Tolly (C)"}, {"Leaders/Army/Kutuzov ("}},
        {"Britain",
         1815,
         {"Leaders/Army/Wellington (A)", "Leaders/Corp/Uxbridge (C)", "Leaders/Corp/Prince of Orange (F)",
          "Cavalry/Netherlands Carabiniers (Conscript)", "Infantry/Nassau Infantry (",
          "Cavalry/KGL Hussars ("},
         {"Leaders/Army/John Moore (", "Leaders/Division/Robert Craufurd (", "Leaders/Army/Cornwallis ("}},
        {"Britain",
         1801,
         {"Leaders/Army/John Hely-Hutchinson (D)", "Leaders/Army/Ralph Abercromby (C)"},
         {"Leaders/Army/Wellington (", "Infantry/KGL Line ("}},
        {"Britain",
         1803,
         {"Leaders/Army/Wellington (A)", "Infantry/KGL Line (Veteran)", "Infantry/KGL Light (Veteran)",
          "Cavalry/KGL Hussars (Crack)", "Cavalry/KGL Heavy Dragoons (Veteran)",
          "Artillery/KGL Foot Artillery (", "Artillery/KGL Horse Artillery ("},
         {}},
        {"Britain", 1806, {"Leaders/Army/David Baird (D)", "Leaders/Army/John Stuart (D)"}, {}},
        {"Portugal",
         1810,
         {"Leaders/Army/Wellington (A)", "Leaders/Corp/Beresford (D)"},
         {"Leaders/Army/Beresford ("}},
        {"Prussia", 1794, {"Leaders/Army/Möllendorff (E)", "Leaders/Army/Duke of Brunswick (E)"}, {}},
        {"Prussia",
         1806,
         {"Infantry/Old Army Musketeers (Conscript)", "Special Units/Infantry/Old Army Guard (Elite)",
          "Leaders/Division/Prince Louis Ferdinand (D)"},
         {"Leaders/Army/Blücher (", "Infantry/Musketeers (Old Army)"}},
        {"Prussia",
         1814,
         {"Infantry/Combined Grenadiers (Elite)", "Cavalry/Volunteer Jäger zu Pferde ("},
         {}},
        {"Prussia",
         1815,
         {"Leaders/Army/Blücher (B)", "Leaders/Corp/Zieten (C)", "Leaders/Corp/Thielmann (D)"},
         {"Infantry/Combined Grenadiers (", "Leaders/Army/Duke of Brunswick ("}},
        {"Austria", 1792, {}, {"Leaders/Army/Archduke Charles ("}},
        {"Austria", 1799, {"Leaders/Corp/Hotze (C)", "Leaders/Army/Kray (E)"}, {}},
        {"Austria",
         1800,
         {"Leaders/Corp/Ott (D)", "Leaders/Army/Melas (E)", "Infantry/German Line (Conscript)",
          "Infantry/German Grenadiers (Elite)"},
         {"Leaders/Corp/Hotze ("}},
        {"Austria",
         1809,
         {"Leaders/Army/Archduke Charles (B)", "Infantry/German Grenadiers (Grenadier)"},
         {}},
        {"Austria", 1811, {"Infantry/German Grenadiers (Elite)"}, {"Leaders/Army/Archduke Charles ("}},
        {"Austria",
         1813,
         {"Leaders/Army/Schwarzenberg (D)", "Leaders/Corp/Colloredo-Mansfeld (C)",
          "Cavalry/Volunteer Jäger zu Pferde ("},
         {"Cavalry/Volunteer Jäger zu Pferd ("}},
        {"Spain",
         1809,
         {"Leaders/Division/Álvarez de Castro (C)", "Leaders/Army/Del Parque (E)",
          "Leaders/Division/El Empecinado (D)", "Special Units/Infantry/Guerrillas (Militia)"},
         {"Leaders/Army/Ricardos ("}},
        {"Duchy of Warsaw",
         1806,
         {"Infantry/Legion Infantry (Conscript)", "Leaders/Division/Poniatowski (B)"},
         {"Infantry/Line Infantry ("}},
        {"Duchy of Warsaw", 1813, {"Leaders/Army/Poniatowski (C)", "Cavalry/Krakusy (Militia)"}, {}},
        {"Duchy of Warsaw", 1815, {}, {"Infantry/", "Cavalry/", "Artillery/", "Leaders/Army/Poniatowski ("}},
        {"Kingdom of Naples",
         1799,
         {"Leaders/Army/Cardinal Ruffo (D)", "Special Units/Infantry/Sanfedisti ("},
         {}},
        {"Kingdom of Naples",
         1810,
         {"Leaders/Army/Murat (D)", "Infantry/Neapolitan Line (Conscript)"},
         {"Infantry/Sicilian Line (", "Infantry/Real Macedone (", "Cavalry/Sicilian",
          "Special Units/Infantry/Calabrian Masse (", "Leaders/Division/Hesse-Philippsthal (",
          "Leaders/Army/Cardinal Ruffo ("}},
        {"Bourbon Sicily", 1805, {}, {"Infantry/", "Cavalry/"}},
        {"Bourbon Sicily",
         1806,
         {"Infantry/Sicilian Line (Conscript)", "Infantry/Real Macedone (Veteran)",
          "Special Units/Infantry/Calabrian Masse (Militia)", "Leaders/Division/Hesse-Philippsthal (C)",
          "Leaders/Army/Roger de Damas (F)"},
         {"Leaders/Army/Murat ("}},
        {"Ottoman Empire",
         1799,
         {"Leaders/Army/Seyyid Mustafa Pasha (G)", "Leaders/Army/Cezzar Ahmed Pasha (D)"},
         {"Leaders/Army/Mustafa Pasha (Aboukir)"}},
        {"Mysore", 1799, {"Leaders/Army/Tipu Sultan (C)"}, {}},
        // The new nations, each in the years that tell.
        {"Bavaria",
         1809,
         {"Infantry/Light Infantry (Veteran)", "Cavalry/Chevaulegers (Veteran)", "Cavalry/Dragoons (Veteran)",
          "Leaders/Division/Wrede (C)", "Leaders/Division/Deroy (C)",
          "Leaders/Division/Crown Prince Ludwig (E)", "Leaders/Corp/Lefebvre (E)"},
         {"Leaders/Corp/Wrede ("}},
        {"Bavaria",
         1812,
         {"Leaders/Corp/Gouvion Saint-Cyr (B)", "Leaders/Corp/Wrede (C)"},
         {"Cavalry/Dragoons ("}},
        {"Bavaria",
         1813,
         {"Leaders/Army/Wrede (E)", "Infantry/National Field Battalion (Landwehr)"},
         {"Leaders/Division/Deroy ("}},
        {"Bavaria",
         1815,
         {"Special Units/Infantry/Grenadier Guard (Elite)", "Special Units/Cavalry/Garde du Corps ("},
         {}},
        {"Saxony",
         1806,
         {"Leaders/Corp/Zezschwitz (E)", "Infantry/Combined Grenadiers (Veteran)"},
         {"Cavalry/Uhlans (", "Infantry/Light Infantry ("}},
        {"Saxony", 1809, {"Leaders/Corp/Bernadotte (E)", "Infantry/Schützen (Veteran)"}, {}},
        {"Saxony",
         1812,
         {"Cavalry/Cuirassiers (Crack)", "Special Units/Cavalry/Garde du Corps (Elite)",
          "Cavalry/Uhlans (Veteran)", "Infantry/Line Infantry (Veteran)", "Leaders/Corp/Reynier (D)",
          "Leaders/Division/Thielmann (C)"},
         {"Cavalry/Carabiniers ("}},
        {"Saxony",
         1814,
         {"Leaders/Corp/Thielmann (D)", "Infantry/Landwehr (Landwehr)"},
         {"Leaders/Corp/Reynier ("}},
        {"Kingdom of Italy", 1796, {"Infantry/Lombard Legion (Militia)"}, {"Special Units/Infantry/"}},
        {"Kingdom of Italy",
         1812,
         {"Special Units/Infantry/Guard Grenadiers (Guard)", "Special Units/Cavalry/Guard Dragoons (Guard)",
          "Infantry/Line Infantry (Veteran)", "Leaders/Army/Eugène de Beauharnais (D)",
          "Leaders/Division/Pino (C)"},
         {"Leaders/Division/Teulié ("}},
        {"Kingdom of Italy", 1815, {}, {"Infantry/", "Leaders/Army/Eugène de Beauharnais ("}},
        {"Westphalia", 1807, {}, {"Infantry/", "Cavalry/"}},
        {"Westphalia",
         1812,
         {"Cavalry/Cuirassiers (Crack)", "Special Units/Infantry/Guard Grenadiers (Elite)",
          "Special Units/Cavalry/Guard Chevaulegers (Elite)", "Leaders/Corp/Junot (F)",
          "Leaders/Army/Jérôme Bonaparte (G)"},
         {"Special Units/Cavalry/Guard Hussars ("}},
        {"Westphalia", 1814, {}, {"Infantry/", "Leaders/Army/Jérôme Bonaparte ("}},
        {"Württemberg", 1809, {"Leaders/Corp/Vandamme (D)", "Infantry/Jäger (Crack)"}, {}},
        {"Württemberg",
         1812,
         {"Leaders/Division/Crown Prince Wilhelm (C)", "Cavalry/Chevaulegers (Crack)",
          "Cavalry/Jäger zu Pferde ("},
         {"Leaders/Corp/Crown Prince Wilhelm ("}},
        {"Württemberg",
         1814,
         {"Leaders/Corp/Crown Prince Wilhelm (C)", "Infantry/Landwehr (Landwehr)",
          "Special Units/Infantry/Foot Guard ("},
         {}},
        {"Sweden",
         1808,
         {"Infantry/Finnish Jäger (Crack)", "Infantry/Lantvärn (Unt.Mil.)", "Leaders/Division/Döbeln (B)",
          "Leaders/Army/Klingspor (F)", "Leaders/Division/Cronstedt (G)"},
         {"Leaders/Army/Bernadotte ("}},
        {"Sweden",
         1810,
         {"Infantry/Indelta Infantry (Veteran)"},
         {"Infantry/Finnish Jäger (", "Cavalry/Finnish Dragoons ("}},
        {"Sweden",
         1813,
         {"Leaders/Army/Bernadotte (C)", "Leaders/Corp/Stedingk (D)", "Leaders/Division/Skjöldebrand (C)",
          "Artillery/Horse Artillery (Crack)", "Special Units/Cavalry/Life Guard of Horse (Elite)"},
         {"Leaders/Army/Gustav IV Adolf ("}},
        {"Kingdom of the Netherlands",
         1793,
         {"Infantry/States Line Infantry (Conscript)", "Leaders/Corp/Hereditary Prince of Orange (D)"},
         {"Leaders/Corp/Prince of Orange ("}},
        {"Kingdom of the Netherlands",
         1799,
         {"Infantry/Batavian Line (Conscript)", "Leaders/Division/Daendels (C)"},
         {}},
        {"Kingdom of the Netherlands",
         1808,
         {"Special Units/Infantry/Royal Guard Grenadiers (Elite)", "Leaders/Army/Louis Bonaparte (F)",
          "Leaders/Division/Chassé (C)"},
         {}},
        {"Kingdom of the Netherlands", 1812, {}, {"Infantry/", "Cavalry/"}},
        {"Kingdom of the Netherlands",
         1815,
         {"Leaders/Corp/Prince of Orange (F)", "Leaders/Division/Chassé (C)",
          "Leaders/Division/Perponcher (D)", "Cavalry/Netherlands Carabiniers (Conscript)",
          "Infantry/Netherlands Militia (Militia)", "Infantry/Orange-Nassau Regiment ("},
         {"Infantry/Batavian Line ("}},
        // The leaders and stages of the second review, and the commanders of the early years.
        {"France",
         1792,
         {"Leaders/Army/Custine (E)", "Leaders/Army/Montesquiou (E)", "Leaders/Army/Lafayette (E)",
          "Leaders/Corp/Beurnonville (D)", "Leaders/Division/Duc de Chartres (C)",
          "Leaders/Division/Dampierre (C)", "Leaders/Division/Valence (C)", "Leaders/Division/Miranda (D)"},
         {"Leaders/Army/Dampierre (", "Leaders/Army/Houchard (", "Leaders/Division/Marceau ("}},
        {"France",
         1793,
         {"Leaders/Army/Marceau (C)", "Leaders/Army/Houchard (E)", "Leaders/Army/Dampierre (E)"},
         {"Leaders/Army/Lafayette (", "Leaders/Division/Anselme ("}},
        {"France",
         1797,
         {"Leaders/Corp/Joubert (B)", "Leaders/Division/Sérurier (C)", "Leaders/Army/Berthier (F)"},
         {"Leaders/Division/Marceau (", "Leaders/Army/Joubert ("}},
        {"France",
         1799,
         {"Leaders/Army/Joubert (C)", "Leaders/Army/Championnet (C)", "Leaders/Army/Ney (E)",
          "Leaders/Corp/Lecourbe (B)"},
         {}},
        {"France",
         1800,
         {"Leaders/Division/Lecourbe (B)"},
         {"Leaders/Army/Joubert (", "Leaders/Army/Championnet (", "Leaders/Army/Ney (",
          "Leaders/Division/Sérurier ("}},
        {"France", 1812, {"Leaders/Division/Rapp (C)", "Leaders/Army/Berthier (F)"}, {"Leaders/Corp/Rapp ("}},
        {"France",
         1815,
         {"Leaders/Army/Rapp (D)", "Leaders/Corp/Rapp (C)", "Leaders/Corp/Lecourbe (B)"},
         {"Leaders/Army/Berthier (", "Leaders/Division/Rapp ("}},
        {"Britain",
         1793,
         {"Leaders/Army/Duke of York (F)", "Leaders/Army/Charles O'Hara (F)", "Leaders/Army/Charles Grey (D)",
          "Leaders/Corp/Moira (E)", "Leaders/Division/David Dundas (D)",
          "Leaders/Division/William Harcourt (D)", "Leaders/Division/Cathcart (D)"},
         {"Leaders/Army/Cathcart ("}},
        {"Britain", 1807, {"Leaders/Army/Cathcart (D)"}, {"Leaders/Division/Cathcart ("}},
        {"Russia",
         1794,
         {"Leaders/Corp/Derfelden (C)", "Leaders/Corp/Fersen (C)", "Leaders/Army/Repnin (E)",
          "Leaders/Army/Igelström (G)", "Leaders/Division/Valerian Zubov (D)",
          "Leaders/Division/Denisov (C)"},
         {"Leaders/Army/Kakhovsky ("}},
        {"Russia",
         1792,
         {"Leaders/Army/Kakhovsky (E)", "Leaders/Army/Krechetnikov (E)"},
         {"Leaders/Corp/Fersen ("}},
        {"Prussia",
         1794,
         {"Leaders/Army/Frederick William II (G)", "Leaders/Division/Rüchel (D)",
          "Leaders/Division/Blücher (C)", "Leaders/Corp/Hohenlohe (E)"},
         {}},
        {"Spain",
         1809,
         {"Leaders/Army/Venegas (F)", "Leaders/Division/O'Donnell (C)", "Leaders/Division/Lapeña (E)"},
         {"Leaders/Army/O'Donnell (", "Leaders/Army/Lapeña ("}},
        {"Spain",
         1811,
         {"Leaders/Army/Lapeña (G)", "Leaders/Army/O'Donnell (D)"},
         {"Leaders/Army/Venegas ("}},
        {"Austria",
         1793,
         {"Leaders/Division/Archduke Charles (B)", "Leaders/Corp/Archduke Charles (B)"},
         {"Leaders/Army/Archduke Charles ("}},
        {"Austria", 1796, {}, {"Leaders/Division/Archduke Charles (", "Leaders/Corp/Archduke Charles ("}},
        {"Austria", 1809, {"Leaders/Army/Liechtenstein (D)"}, {"Leaders/Army/Hiller ("}},
        {"Austria", 1813, {"Leaders/Army/Hiller (D)"}, {"Leaders/Army/Bianchi ("}},
        {"Austria",
         1815,
         {"Leaders/Army/Bianchi (C)", "Leaders/Army/Frimont (D)"},
         {"Leaders/Army/Hiller ("}},
        // The nations of the second review, each in the years that tell.
        {"Denmark-Norway", 1800, {}, {"Infantry/", "Cavalry/", "Leaders/Army/"}},
        {"Denmark-Norway",
         1801,
         {"Infantry/Danish Line (Conscript)", "Special Units/Infantry/Foot Guard (Crack)",
          "Artillery/Foot Artillery 12-pdr (Veteran)", "Leaders/Army/Frederick VI (F)"},
         {"Artillery/Horse Artillery ("}},
        {"Denmark-Norway",
         1807,
         {"Infantry/Landeværn (Unt.Mil.)", "Leaders/Army/Peymann (G)", "Leaders/Division/Castenschiold (G)"},
         {"Infantry/Norwegian Landvern ("}},
        {"Denmark-Norway",
         1808,
         {"Infantry/Norwegian Line (Veteran)", "Infantry/Norwegian Landvern (Militia)",
          "Special Units/Infantry/Ski Troops (", "Leaders/Army/Christian August (C)",
          "Leaders/Division/Krebs (C)"},
         {}},
        {"Denmark-Norway",
         1813,
         {"Infantry/Danish Line (Veteran)", "Cavalry/Hussars (Veteran)",
          "Leaders/Corp/Frederik of Hesse (E)"},
         {"Leaders/Army/Christian August ("}},
        {"Denmark-Norway",
         1814,
         {"Infantry/Norwegian Line (Conscript)", "Leaders/Army/Christian Frederik (G)"},
         {"Infantry/Danish Line (", "Cavalry/Hussars (", "Special Units/Infantry/Foot Guard ("}},
        {"Denmark-Norway", 1815, {}, {"Infantry/", "Leaders/Division/"}},
        {"Kingdom of Sardinia",
         1793,
         {"Infantry/Line Infantry (Veteran)", "Infantry/Provincial Regiments (Landwehr)",
          "Special Units/Infantry/Barbets (Militia)", "Artillery/Mountain Guns (Veteran)",
          "Leaders/Army/De Vins (F)", "Leaders/Division/Saint-André (C)"},
         {"Leaders/Army/Lazary ("}},
        {"Kingdom of Sardinia", 1796, {"Leaders/Army/Colli (E)", "Cavalry/Heavy Cavalry ("}, {}},
        {"Kingdom of Sardinia", 1797, {}, {"Infantry/", "Cavalry/", "Leaders/Army/", "Leaders/Division/"}},
        {"Kingdom of Sardinia",
         1799,
         {"Infantry/Line Infantry (Conscript)", "Cavalry/Dragoons (Conscript)"},
         {"Infantry/Foreign Regiments (", "Special Units/Infantry/Guards ("}},
        {"Kingdom of Sardinia", 1800, {}, {"Infantry/"}},
        {"Baden", 1804, {}, {"Infantry/"}},
        {"Baden",
         1809,
         {"Infantry/Line Infantry (Veteran)", "Infantry/Light Battalion (Veteran)",
          "Special Units/Infantry/Leib Grenadier Guard (Elite)", "Leaders/Division/Hochberg (D)",
          "Leaders/Division/Leval (D)"},
         {"Infantry/Landwehr ("}},
        {"Baden", 1812, {"Leaders/Corp/Victor (D)", "Leaders/Division/Daendels (D)"}, {}},
        {"Baden",
         1815,
         {"Infantry/Landwehr (Landwehr)", "Cavalry/Light Dragoons (Conscript)"},
         {"Leaders/Corp/Victor ("}},
        {"Hesse-Darmstadt", 1805, {}, {"Infantry/"}},
        {"Hesse-Darmstadt",
         1809,
         {"Infantry/Line Infantry (Veteran)", "Infantry/Fusiliers (Veteran)",
          "Special Units/Infantry/Leib Guard (Crack)", "Cavalry/Chevaulegers (Veteran)",
          "Leaders/Division/Prince Emil (D)"},
         {}},
        {"Hesse-Darmstadt", 1814, {"Infantry/Landwehr (Landwehr)"}, {"Leaders/Division/Leval ("}},
        {"Berg", 1805, {}, {"Infantry/"}},
        {"Berg", 1807, {"Cavalry/Chevaulegers (Conscript)"}, {"Cavalry/Lancers ("}},
        {"Berg",
         1812,
         {"Infantry/Line Infantry (Veteran)", "Cavalry/Lancers (Veteran)", "Leaders/Corp/Victor (D)",
          "Leaders/Division/Daendels (D)"},
         {"Cavalry/Chevaulegers ("}},
        {"Berg", 1814, {}, {"Infantry/", "Cavalry/"}},
        {"Poland-Lithuania",
         1792,
         {"Infantry/Line Infantry (Conscript)", "Cavalry/National Cavalry (Conscript)",
          "Leaders/Army/Poniatowski (D)", "Leaders/Division/Kościuszko (B)",
          "Leaders/Army/Ludwig of Württemberg (H)"},
         {"Special Units/Infantry/Scythemen (", "Leaders/Army/Kościuszko ("}},
        {"Poland-Lithuania", 1793, {}, {"Infantry/", "Cavalry/", "Leaders/Army/", "Leaders/Division/"}},
        {"Poland-Lithuania",
         1794,
         {"Special Units/Infantry/Scythemen (Militia)", "Leaders/Army/Kościuszko (C)",
          "Leaders/Division/Poniatowski (C)", "Leaders/Division/Dąbrowski (C)",
          "Leaders/Corp/Sierakowski (E)"},
         {"Leaders/Army/Poniatowski ("}},
        {"Poland-Lithuania", 1795, {}, {"Infantry/"}},
        // The second review: careers mended, and the debated ones as decided.
        {"Kingdom of the Netherlands",
         1810,
         {"Leaders/Division/Chassé (C)", "Leaders/Division/Dumonceau (C)"},
         {"Leaders/Corp/Daendels ("}},
        {"Kingdom of the Netherlands", 1812, {}, {"Leaders/Division/Chassé (", "Leaders/Army/"}},
        {"Kingdom of the Netherlands",
         1804,
         {"Leaders/Division/Dumonceau (C)"},
         {"Leaders/Division/Daendels (", "Leaders/Corp/Daendels ("}},
        {"Kingdom of the Netherlands", 1806, {"Leaders/Division/Daendels (C)"}, {"Leaders/Corp/Daendels ("}},
        {"Kingdom of Italy", 1809, {"Leaders/Division/Giuseppe Lechi (D)"}, {}},
        {"Kingdom of Italy", 1810, {}, {"Leaders/Division/Giuseppe Lechi ("}},
        {"Kingdom of Naples", 1812, {}, {"Leaders/Division/Giuseppe Lechi ("}},
        {"Kingdom of Naples", 1815, {"Leaders/Division/Giuseppe Lechi (D)", "Leaders/Army/Murat (D)"}, {}},
        {"France",
         1803,
         {"Leaders/Army/Macdonald (E)", "Leaders/Division/Macdonald (D)", "Leaders/Army/Brune (D)"},
         {"Leaders/Army/Jourdan ("}},
        {"France",
         1806,
         {"Leaders/Corp/Mortier (D)", "Leaders/Army/Jourdan (E)", "Leaders/Army/Masséna (B)"},
         {"Leaders/Army/Macdonald (", "Leaders/Corp/Macdonald (", "Leaders/Division/Macdonald ("}},
        {"France", 1805, {"Leaders/Corp/Mortier (D)"}, {}},
        {"France", 1807, {"Leaders/Army/Brune (D)", "Leaders/Division/Brune (D)"}, {}},
        {"France",
         1808,
         {"Leaders/Army/Jourdan (E)"},
         {"Leaders/Army/Brune (", "Leaders/Division/Brune (", "Leaders/Army/Macdonald ("}},
        {"France",
         1809,
         {"Leaders/Army/Macdonald (E)", "Leaders/Corp/Macdonald (D)", "Leaders/Division/Macdonald (D)"},
         {}},
        {"France", 1811, {"Leaders/Army/Masséna (B)", "Leaders/Corp/Masséna (B)"}, {}},
        {"France",
         1812,
         {"Leaders/Corp/Lefebvre (E)"},
         {"Leaders/Army/Masséna (", "Leaders/Corp/Masséna (", "Leaders/Division/Masséna ("}},
        {"France", 1813, {"Leaders/Army/Jourdan (E)", "Leaders/Corp/Lefebvre (E)"}, {}},
        {"France",
         1814,
         {"Leaders/Corp/Lefebvre (E)"},
         {"Leaders/Army/Jourdan (", "Leaders/Army/Brune (", "Leaders/Army/Masséna ("}},
        {"France",
         1815,
         {"Leaders/Army/Brune (D)", "Leaders/Division/Brune (D)"},
         {"Leaders/Army/Jourdan ("}},
        {"Austria", 1795, {"Leaders/Army/Clerfayt (D)"}, {}},
        {"Austria", 1796, {"Leaders/Army/Archduke Charles (B)"}, {"Leaders/Army/Clerfayt ("}},
        {"Austria",
         1797,
         {"Cavalry/Dragoons (Veteran)", "Cavalry/Chevaulegers (Veteran)"},
         {"Cavalry/Light Dragoons (", "Cavalry/Jäger zu Pferde ("}},
        {"Austria",
         1798,
         {"Cavalry/Light Dragoons (Veteran)", "Cavalry/Jäger zu Pferde (Veteran)"},
         {"Cavalry/Dragoons (", "Cavalry/Chevaulegers ("}},
        {"Austria",
         1801,
         {"Cavalry/Light Dragoons (Veteran)", "Cavalry/Jäger zu Pferde (Veteran)"},
         {"Cavalry/Dragoons ("}},
        {"Austria",
         1802,
         {"Cavalry/Dragoons (Conscript)", "Cavalry/Chevaulegers (Veteran)"},
         {"Cavalry/Light Dragoons (", "Cavalry/Jäger zu Pferde ("}},
        {"Spain", 1793, {"Leaders/Army/Ricardos (C)"}, {"Leaders/Army/Conde de la Unión ("}},
        {"Spain", 1794, {"Leaders/Army/Conde de la Unión (F)"}, {"Leaders/Army/Ricardos ("}},
        {"Spain", 1811, {"Leaders/Army/Blake (E)", "Leaders/Corp/Blake (E)"}, {}},
        {"Spain", 1812, {}, {"Leaders/Army/Blake (", "Leaders/Corp/Blake ("}},
        {"Britain", 1814, {"Leaders/Division/Edward Pakenham (D)", "Leaders/Army/Edward Pakenham (F)"}, {}},
        {"Britain", 1815, {"Leaders/Army/Edward Pakenham (F)"}, {"Leaders/Division/Edward Pakenham ("}},
        {"Prussia", 1807, {"Leaders/Corp/Lestocq (C)"}, {}},
        {"Prussia", 1810, {}, {"Leaders/Corp/Lestocq ("}},
        {"Prussia", 1813, {"Leaders/Army/Gneisenau (C)"}, {"Leaders/Corp/Lestocq ("}},
        {"Sweden", 1814, {"Leaders/Army/Bernadotte (C)"}, {}},
        {"Sweden", 1815, {}, {"Leaders/Army/Bernadotte ("}},
    };
    for (const Case& c : cases) {
        // The failure messages below carry only the path, and the same path occurs under many
        // nations and years, so the trace is what tells which row failed.
        SCOPED_TRACE(std::string(c.nation) + " " + std::to_string(c.year));
        // A new tree for each row: nothing from the nation or year before it can linger and be
        // found by mistake.
        Loaded n(c.nation, c.year);
        // Fatal, and it ends the whole test, not just this row: the lookups below would say
        // nothing useful about a nation that did not load.
        ASSERT_TRUE(n.loaded);
        // These checks are not fatal, so one run reports every missing or unwanted entry of a row.
        // A misspelt group in a present path shows up twice, once from findEntry and once as
        // "missing".
        for (const std::string& path : c.present)
            EXPECT_TRUE(findEntry(n.tree, path)) << "missing: " << path;
        // The prefix is compared from the start of the text, which is what lets "Cavalry/Dragoons
        // (" be refused for Austria in 1798 while "Cavalry/Light Dragoons (Veteran)" is offered in
        // the same group.
        for (const std::string& path : c.absent)
            EXPECT_FALSE(findEntry(n.tree, path)) << "offered: " << path;
    }
}

TEST(NationSpotChecks, UnitsCostNoMoreThanTheirLikesElsewhere) {
    // Nation and year travel with the path because the two units compared may come from different
    // nation files and different years, as Don Cossacks of 1810 and French Cuirassiers of 1813 do.
    struct Side {
        const char* nation;
        int year;
        // Goes through findEntry, so the rules for prefixes hold here too: most paths stop at "("
        // and leave the grade open, while "Cavalry/Uhlans (Conscript)" picks one grade, which
        // matters because the price is compared.
        const char* path;
    };
    struct Case {
        Side unit;
        // The exact price expected of the unit. The price of its like is not written down, so that
        // one may rise freely, but it may not fall below this figure.
        double points;
        Side like; // costs at least as much
    };
    // Each row guards a price in two ways. The Scythemen of 1794 must cost exactly 1 point, and
    // Poland-Lithuania's Line Infantry of the same year must cost 1 or more. Changing a unit's
    // flags, morale or type can move its price, so an edit to a nation file may mean a new figure
    // here; the second check then tells whether the new price still fits beside its like.
    const std::vector<Case> cases = {
        {{"Spain", 1810, "Special Units/Infantry/Guerrillas ("},
         6,
         {"France", 1810, "Special Units/Infantry/Guard Grenadiers à Pied ("}},
        {{"Spain", 1808, "Special Units/Cavalry/Guerrilla Lancers ("},
         10,
         {"Prussia", 1808, "Cavalry/Uhlans (Conscript)"}},
        {{"Russia", 1810, "Cavalry/Don Cossacks ("}, 12, {"France", 1813, "Cavalry/Cuirassiers (Veteran)"}},
        {{"Russia", 1813, "Cavalry/Ukrainian Cossacks ("}, 9, {"Russia", 1813, "Cavalry/Uhlans ("}},
        {{"Russia", 1810, "Special Units/Cavalry/Guard Cossacks ("},
         17,
         {"Russia", 1810, "Special Units/Cavalry/Guard Uhlans ("}},
        {{"Duchy of Warsaw", 1813, "Cavalry/Krakusy ("},
         10,
         {"Duchy of Warsaw", 1813, "Cavalry/Lithuanian Uhlans ("}},
        {{"Mysore", 1795, "Cavalry/Kuzzak Horse ("}, 9, {"Mysore", 1795, "Cavalry/Asp-i-Sarkar ("}},
        {{"Ottoman Empire", 1800, "Cavalry/Bedouin Horse ("},
         9,
         {"Ottoman Empire", 1800, "Cavalry/Kurdish Horse ("}},
        {{"Ottoman Empire", 1800, "Special Units/Cavalry/Sipahis of the Banner ("},
         21,
         {"Russia", 1810, "Special Units/Cavalry/Life Guard Horse ("}},
        {{"Austria", 1809, "Special Units/Infantry/Tyrolean Insurgents ("},
         7,
         {"Austria", 1809, "Infantry/Jäger ("}},
        {{"Poland-Lithuania", 1794, "Special Units/Infantry/Scythemen ("},
         1,
         {"Poland-Lithuania", 1794, "Infantry/Line Infantry ("}},
        {{"Poland-Lithuania", 1792, "Cavalry/National Cavalry ("},
         12,
         {"Duchy of Warsaw", 1809, "Cavalry/Uhlans ("}},
        {{"Denmark-Norway", 1808, "Special Units/Infantry/Ski Troops ("},
         9,
         {"Denmark-Norway", 1808, "Infantry/Jäger ("}},
        {{"Kingdom of Sardinia", 1793, "Special Units/Infantry/Barbets ("},
         6,
         {"Kingdom of Sardinia", 1793, "Infantry/Cacciatori ("}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit.nation) + " " + std::to_string(c.unit.year) + " " + c.unit.path);
        // Two separate trees, even where both sides share a nation and year, because one tree
        // shows a single nation in a single year.
        Loaded unit(c.unit.nation, c.unit.year);
        Loaded like(c.like.nation, c.like.year);
        // Both elements are owned here and stay alive until the comparison is done.
        const auto a = unit.element(c.unit.path);
        const auto b = like.element(c.like.path);
        // Either side is null when its entry was not found or could not be built. Stopping here
        // keeps GetPoints from being called through a null pointer.
        ASSERT_TRUE(a && b);
        // Points are doubles, so the macro allows for the last few bits of rounding. Any real
        // difference in price still fails.
        EXPECT_DOUBLE_EQ(a->GetPoints(), c.points);
        // An equal price passes. The check stays even though the line above pins the unit's price,
        // because it is the like that may have changed; the path printed on failure names that
        // side.
        EXPECT_LE(a->GetPoints(), b->GetPoints()) << c.like.path;
    }
}

TEST(NationSpotChecks, LikeUnitsCarryLikeFlags) {
    // The Guard's 12-pdr battery charges no more than any other: neither shock nor "(Shock)" in its name.
    Loaded france("France", 1810);
    // This pointer owns the element and has to stay in scope, since the one made from it below
    // only borrows it.
    const auto battery = france.element("Special Units/Artillery/Guard Foot Artillery 12-pdr (");
    // The cast gives null both when the element was not built and when it is something other than
    // artillery, so the single ASSERT covers both cases.
    auto* artillery = dynamic_cast<brevane::model::ArtilleryElement*>(battery.get());
    ASSERT_TRUE(artillery);
    EXPECT_EQ(artillery->shock, 0);
    // Compared in full, so neither a "(Shock)" at the end nor any other addition gets through. The
    // element's name begins with "Ari: " and lacks the bracketed grade that the path leads up to.
    EXPECT_EQ(artillery->name, "Ari: Guard Foot Artillery 12-pdr");

    // The last three members are what units of a kind must share. They are checked on the finished
    // CavalryElement, so a slip in the nation file and one in building the element would both be
    // noticed.
    struct Case {
        const char* nation;
        int year;
        const char* path;
        char type;
        // Shock and carabines are compared as the numbers 0 and 1, not as the "yes" that the
        // nation files use for their flags.
        int shock;
        int carabines;
    };
    // Read down a group to see what its units have in common: the dragoons are 'M', 0, 1 in each
    // nation listed, the carabiniers 'H', 1, 0 and the Mamelukes 'L', 0, 1. Carabiniers carry no
    // carabines flag in spite of their name. The Netherlands Carabiniers are looked up under both
    // Britain and the Kingdom of the Netherlands, so a change to one file has to be made in the
    // other as well.
    const std::vector<Case> cases = {
        // Dragoons carry their long carbines wherever they serve.
        {"France", 1806, "Cavalry/Dragoons (", 'M', 0, 1},
        {"Austria", 1806, "Cavalry/Dragoons (", 'M', 0, 1},
        {"Prussia", 1806, "Cavalry/Dragoons (", 'M', 0, 1},
        {"Russia", 1810, "Special Units/Cavalry/Guard Dragoons (", 'M', 0, 1},
        {"France", 1810, "Special Units/Cavalry/Guard Dragoons (", 'M', 0, 1},
        // Carabiniers are heavy shock cavalry, the Netherlands' as everyone's.
        {"Britain", 1815, "Cavalry/Netherlands Carabiniers (", 'H', 1, 0},
        {"Kingdom of the Netherlands", 1815, "Cavalry/Netherlands Carabiniers (", 'H', 1, 0},
        {"France", 1810, "Cavalry/Carabiniers (", 'H', 1, 0},
        // Mamelukes, in Egypt and in the French Guard: light horse with carbines and pistols.
        {"Ottoman Empire", 1798, "Cavalry/Mamelukes (", 'L', 0, 1},
        {"France", 1810, "Special Units/Cavalry/Guard Mamelukes (", 'L', 0, 1},
    };
    for (const Case& c : cases) {
        // The year is left out of this trace; nation and path are enough to tell the rows apart.
        SCOPED_TRACE(std::string(c.nation) + " " + c.path);
        Loaded n(c.nation, c.year);
        // Has to be a named variable: if the cast were applied straight to the returned temporary,
        // the element would be destroyed at the end of that statement and cavalry would point at
        // nothing.
        const auto element = n.element(c.path);
        auto* cavalry = dynamic_cast<brevane::model::CavalryElement*>(element.get());
        // A failure here ends the test and leaves the remaining rows unchecked, whereas a wrong
        // letter or flag below is reported and the loop goes on.
        ASSERT_TRUE(cavalry);
        EXPECT_EQ(cavalry->typeLetter, c.type);
        EXPECT_EQ(cavalry->shock, c.shock);
        EXPECT_EQ(cavalry->carabines, c.carabines);
    }
}

TEST(NationSpotChecks, TheOttomanHolyBannerIsCarriedByOneUnit) {
    // The nation file is read as it stands, not through a CatalogTree. A tree shows one year at a
    // time, while this rule is about the whole file: a second carrier must be noticed whichever
    // years it serves in.
    brevane::xml::Document doc;
    ASSERT_TRUE(doc.loadFile(kNationsFolder + "/Ottoman Empire.xml"));
    std::vector<std::string> carriers;
    // Every unit type of these three sections is looked at. The attribute comes back as an
    // optional, so a type without HOLYSTANDARD is simply unequal to "yes", as is one with any
    // other value. A carrier without a NAME is added as an empty string and still counts, so it
    // cannot slip past the comparison below.
    for (const char* section : {"INFANTRY", "CAVALRY", "SPECIALUNITS"})
        for (brevane::xml::Element type : brevane::xml::children(doc.root().child(section)))
            if (type.attribute("HOLYSTANDARD") == std::optional<std::string>("yes"))
                carriers.push_back(type.attribute("NAME").value_or(""));
    // Comparing whole lists checks the number and the name together: no carrier, a second one, or
    // a renamed one all fail, and the message prints the names that were found.
    EXPECT_EQ(carriers, std::vector<std::string>{"Holy Banner Guard"});
}
