// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Clipboard.h"

#include "document/CDoc.h"
#include "model/ElementFactory.h"
#include "xml/Document.h"

namespace brevane::document {

std::size_t CollectSelectedXml(const CDoc& doc, std::string& rows) {
    rows.clear();
    std::size_t count = 0;
    std::string text;
    xml::Document scratch;
    for (const model::ArmyElement& element : doc.elements()) {
        if (!element.selected)
            continue;
        if (model::ToXmlText(element, text, scratch))
            rows += text;
        ++count;
    }
    return count;
}

std::string BuildArmyPayload(std::string_view rows) {
    std::string payload;
    payload.reserve(rows.size() + 2 * kPayloadRoot.size() + 5);
    payload += '<';
    payload += kPayloadRoot;
    payload += '>';
    payload += rows;
    payload += "</";
    payload += kPayloadRoot;
    payload += '>';
    return payload;
}

bool ReadPayload(std::string_view bytes, xml::Document& doc, std::string& reason) {
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.remove_suffix(1);
    if (doc.parse(bytes)) {
        reason.clear();
        return true;
    }
    reason = doc.error().reason;
    return false;
}

} // namespace brevane::document
