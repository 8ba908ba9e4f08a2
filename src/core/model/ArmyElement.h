// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/Element.h"

#include <memory>
#include <string>
#include <string_view>

namespace brevane::model {

class AttributeSink;
class LeaderElement;
class PropertyEditor;

// Kind codes of the roster rows. 1 is the heading row, never part of an army.
enum ElementKind : int {
    kHeader = 1,
    kArmyLeader = 2,
    kCorpLeader = 3,
    kDivisionLeader = 4,
    kInfantry = 5,
    kCavalry = 6,
    kArtillery = 7,
};

inline bool isLeaderKind(int kind) {
    return kind >= kArmyLeader && kind <= kDivisionLeader;
}
inline bool isUnitKind(int kind) {
    return kind >= kInfantry && kind <= kArtillery;
}

// Points as the roster shows them: "%.1f" when the fraction is above 0.001, else "%d" of the value
// truncated toward zero. Shared by FormatPoints and the leaders' command totals.
std::string FormatPointsValue(double points);

// One roster row: a leader or a unit. An army is one ordered list of these; the order alone carries the
// command structure (a leader commands what follows it up to the next leader of its echelon or higher).
// Elements are owned by the document's list or by the undo command that took them out of it. Only the
// kinds are made; the roster room paints each row by its kind.
class ArmyElement {
  public:
    virtual ~ArmyElement() = default;

    virtual double GetPoints() const { return 0.0; }
    // "%.1f" when the fraction is above 0.001, else "%d" of the truncated value.
    std::string FormatPoints() const;
    virtual bool ReadFromCatalog(xml::Element node);
    // Lets the user edit a working copy through the editor; true when the element was changed.
    virtual bool EditProperties(PropertyEditor& editor);
    // Reads the army form in one pass over the element's attributes, each given to readAttribute. NAME
    // becomes empty when absent; any other absent attribute leaves its field as it is. The base level
    // reads NAME and FormFeed.
    virtual bool ReadAttributes(xml::Element element);
    // Appends the element's army form to parent and hands the new element back through `element`; false
    // for a kind that has no army form (the heading row) or when the element cannot be appended.
    bool WriteXml(xml::Element parent, xml::Element& element) const;
    // The tag of the kind's army form; empty for the heading row, which is never part of an army.
    virtual std::string_view ArmyTag() const { return {}; }
    // The attributes of the army form in file order. The base level gives NAME and FormFeed; each level
    // gives its own after those of the level below.
    virtual void WriteAttributes(AttributeSink& out) const;
    virtual std::string GetRemark() const { return {}; }
    // A copy of the element with all its fields (selection included). Every army kind gives one; the
    // heading row, which is never part of an army, gives none.
    virtual std::unique_ptr<ArmyElement> clone() const { return nullptr; }
    // The element as a leader, or none: cheaper than a cast where every row of an army is looked at.
    virtual LeaderElement* asLeader() { return nullptr; }

    int selected = 0; // part of the roster selection; never saved
    int FormFeed = 0; // a printed page begins at this row
    int kind;
    std::string name;

  protected:
    explicit ArmyElement(int elementKind)
        : kind(elementKind) {}
    // Takes one attribute of the army form into its field; false when this kind has no attribute of that
    // name. Each level reads its own attributes and hands the others to the level below.
    virtual bool readAttribute(std::string_view attributeName, std::string_view value);
    ArmyElement(const ArmyElement&) = default;
    ArmyElement& operator=(const ArmyElement&) = default;
};

} // namespace brevane::model
