// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ArmyElement.h"

#include <span>
#include <string>
#include <string_view>

namespace brevane::model {

// One entry of a Small Arms text: the chance to hit within a base range given in rule inches.
struct FireRange {
    int inches;
    int percent;
};

// The common base of infantry, cavalry and artillery: the morale class, from which the row's morale
// name, morale percentages, CF and most of the points follow. Never instantiated itself.
class UnitElement : public ArmyElement {
  public:
    virtual std::string GetMoraleName() const;
    // The Small Arms column text, with its ranges converted to the ground scale (FigureScale index).
    virtual std::string GetSmallArms(int scale) const = 0;
    // The percentage for morale column x (4..14); -1 for an unset class or a column outside 4..14.
    virtual int GetMoraleValue(int x) const;
    // 0 for an unset class.
    virtual int GetCF() const;

    // Reads FormFeed, NAME, MORALE and the kind's own attributes; false when MORALE is not one of the ten
    // roster names, in which case the class is unset (the other attributes are read all the same).
    bool ReadAttributes(xml::Element element) override;
    // NAME, FormFeed and MORALE ("???" for an unset class).
    void WriteAttributes(AttributeSink& out) const override;
    // "CF=%d; " when the CF is above 14, else empty.
    std::string GetRemark() const override;

    // -1 unset, else an index into kMoraleClasses.
    int moraleClass = -1;

  protected:
    explicit UnitElement(int elementKind)
        : ArmyElement(elementKind) {}
    UnitElement(const UnitElement&) = default;
    UnitElement& operator=(const UnitElement&) = default;

    bool readAttribute(std::string_view attributeName, std::string_view value) override;

    // The morale class as the points count it: 0.5 for the lowest class, -1 when unset.
    double MoralePoints() const;
    // Sets the class from a nation data element's MORALE by the catalog spellings; no match leaves the
    // class as it is.
    void ReadCatalogMorale(xml::Element data, bool acceptSpacedMilitia);

    // "<r=p% / <r=p% ..." with every range converted to the ground scale.
    static std::string FormatRanges(int scale, std::span<const FireRange> ranges);
};

} // namespace brevane::model
