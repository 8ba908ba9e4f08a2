// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ArmyFileText.h"

#include "Parallel.h"
#include "xml/Document.h"

#include <algorithm>
#include <vector>

namespace brevane::document {

namespace {

constexpr const char* kRootTag = "BV_ARMY";
constexpr std::size_t kRowsPerPart = 8192; // fewer rows are written on one thread
constexpr unsigned kMaxThreads = 8;

// The rows of one part written into a document of their own.
struct Part {
    xml::Document doc;
    xml::Element root;
    std::string failedRow; // the name of the first row that could not be written
    bool failed = false;
    std::string badValue; // why a value of it cannot go into a file
};

std::string badValueReason(const std::string& attribute, const std::string& where) {
    return "the " + (attribute.empty() ? "text" : attribute) + " of " + where +
           " holds a character that an XML file cannot hold";
}

void writeRows(std::span<const model::ArmyElement* const> rows, Part& part) {
    part.root = part.doc.createRoot(kRootTag);
    for (const model::ArmyElement* element : rows) {
        xml::Element written;
        if (!element->WriteXml(part.root, written)) {
            part.failed = true;
            part.failedRow = element->name;
            return;
        }
    }
    std::string attribute;
    if (const xml::Element bad = part.doc.findNonXmlValue(attribute))
        part.badValue = badValueReason(
            attribute, bad == part.root ? std::string("the army")
                                        : "the row \"" + bad.attribute("NAME").value_or("") + "\"");
}

} // namespace

ArmyFileText armyFileText(std::span<const model::ArmyElement* const> rows, const std::string& nation,
                          int year, unsigned threads) {
    const std::size_t count =
        std::clamp<std::size_t>(std::min<std::size_t>(threads, rows.size() / kRowsPerPart), 1, kMaxThreads);
    std::vector<Part> parts(count);
    const auto writePart = [&](std::size_t i) {
        writeRows(
            rows.subspan(rows.size() * i / count, rows.size() * (i + 1) / count - rows.size() * i / count),
            parts[i]);
    };
    runParts(count, writePart);

    ArmyFileText result;
    for (const Part& part : parts)
        if (part.failed) {
            result.reason = "the row \"" + part.failedRow + "\" could not be written";
            return result;
        }
    // The army's own values come first, as they do in the file.
    xml::Document head;
    xml::Element root = head.createRoot(kRootTag);
    root.setAttribute("NATION", nation);
    root.setAttribute("YEAR", std::to_string(year));
    std::string attribute;
    if (head.findNonXmlValue(attribute)) {
        result.reason = badValueReason(attribute, "the army");
        return result;
    }
    for (const Part& part : parts)
        if (!part.badValue.empty()) {
            result.reason = part.badValue;
            return result;
        }

    if (count == 1) {
        for (xml::Attribute a : root.attributes())
            parts[0].root.setAttribute(a.name, a.value);
        result.text = parts[0].doc.xml();
    } else {
        // The root's start and end tags around the rows of every part in order, as one document prints.
        const std::string placeholder = root.appendChild("P").xml();
        const std::string wrapper = head.xml();
        const std::size_t at = wrapper.find(placeholder);
        const std::string start = "<" + std::string(kRootTag) + ">";
        const std::string end = "</" + std::string(kRootTag) + ">";
        std::vector<std::string> texts(count);
        std::size_t size = wrapper.size();
        for (std::size_t i = 0; i < count; ++i) {
            texts[i] = parts[i].doc.xml();
            size += texts[i].size() - start.size() - end.size();
        }
        result.text.reserve(size);
        result.text.append(wrapper, 0, at);
        for (const std::string& text : texts)
            result.text.append(text, start.size(), text.size() - start.size() - end.size());
        result.text.append(wrapper, at + placeholder.size());
    }
    result.written = true;
    return result;
}

} // namespace brevane::document
