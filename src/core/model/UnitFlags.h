// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/AttributeIO.h"
#include "xml/Element.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace brevane::model {

// One special-ability flag of a unit kind (or of the leaders): the member that holds it (0 or 1), its
// attribute name in the army form and in the nation file's type element, the points it adds, the label the
// remark lists it under (empty: never listed), the suffix the catalog reading appends to the name (empty:
// none), and its check box in the properties dialog: the text, with '&' before the mnemonic letter where
// it has one (empty: the dialog has no control for the flag, which then passes through an edit), and the
// name the control goes by.
template <typename Unit> struct UnitFlag {
    int Unit::*member;
    std::string_view attribute;
    int points;
    std::string_view remarkLabel;
    std::string_view catalogSuffix;
    std::string_view dialogLabel;
    std::string_view controlName;
};

// The flags of one unit kind in army-form order (the order they are read and written in), with the order
// in which the catalog reading takes them, the order in which the remark lists them and the order of the
// dialog's check boxes (row by row, the flags without a check box passed over), as indices into `flags`.
// The orders differ between kinds and matter: the suffixes, labels and check boxes appear in them.
template <typename Unit, std::size_t N> struct UnitFlagTable {
    std::array<UnitFlag<Unit>, N> flags;
    std::array<std::size_t, N> catalogOrder;
    std::array<std::size_t, N> remarkOrder;
    std::array<std::size_t, N> dialogOrder;
};

// Each index 0..N-1 exactly once.
template <std::size_t N> constexpr bool isFlagOrder(const std::array<std::size_t, N>& order) {
    std::array<bool, N> seen{};
    for (const std::size_t i : order) {
        if (i >= N || seen[i])
            return false;
        seen[i] = true;
    }
    return true;
}

// Every order a permutation, and every check box named.
template <typename Unit, std::size_t N> constexpr bool isFlagTable(const UnitFlagTable<Unit, N>& table) {
    for (const UnitFlag<Unit>& f : table.flags)
        if (!f.dialogLabel.empty() && f.controlName.empty())
            return false;
    return isFlagOrder(table.catalogOrder) && isFlagOrder(table.remarkOrder) &&
           isFlagOrder(table.dialogOrder);
}

// The points of the set flags.
template <typename Unit, std::size_t N>
int flagPoints(const Unit& unit, const UnitFlagTable<Unit, N>& table) {
    int points = 0;
    for (const UnitFlag<Unit>& f : table.flags)
        points += f.points * (unit.*f.member);
    return points;
}

// One attribute of the army form: sets the flag it names; false when it names none of the kind's flags.
template <typename Unit, std::size_t N>
bool readFlag(Unit& unit, const UnitFlagTable<Unit, N>& table, std::string_view attribute,
              std::string_view value) {
    for (const UnitFlag<Unit>& f : table.flags)
        if (f.attribute == attribute) {
            unit.*f.member = ParseYesNo(value);
            return true;
        }
    return false;
}

template <typename Unit, std::size_t N>
void writeFlags(const Unit& unit, const UnitFlagTable<Unit, N>& table, AttributeSink& out) {
    for (const UnitFlag<Unit>& f : table.flags)
        WriteYesNo(f.attribute, unit.*f.member, out);
}

// From a nation file's type element: each flag whose attribute is exactly "yes" is set and appends its
// suffix to the unit's name; an absent attribute counts as not "yes".
template <typename Unit, std::size_t N>
void readCatalogFlags(Unit& unit, const UnitFlagTable<Unit, N>& table, xml::Element type) {
    for (const std::size_t i : table.catalogOrder) {
        const UnitFlag<Unit>& f = table.flags[i];
        if (type.attribute(f.attribute) != "yes")
            continue;
        unit.*f.member = 1;
        unit.name += f.catalogSuffix;
    }
}

// An edit confirmed in the properties dialog: the flags that have a check box, from the working copy.
template <typename Unit, std::size_t N>
void takeDialogFlags(Unit& unit, const Unit& edited, const UnitFlagTable<Unit, N>& table) {
    for (const UnitFlag<Unit>& f : table.flags)
        if (!f.dialogLabel.empty())
            unit.*f.member = edited.*f.member;
}

// Appends the label and "; " of each set flag that has a label.
template <typename Unit, std::size_t N>
void appendFlagLabels(const Unit& unit, const UnitFlagTable<Unit, N>& table, std::string& text) {
    for (const std::size_t i : table.remarkOrder) {
        const UnitFlag<Unit>& f = table.flags[i];
        if (f.remarkLabel.empty() || (unit.*f.member) == 0)
            continue;
        text += f.remarkLabel;
        text += "; ";
    }
}

} // namespace brevane::model
