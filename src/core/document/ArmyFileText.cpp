// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ArmyFileText.h"

#include "model/AttributeIO.h"
#include "xml/AttributeText.h"

#include <algorithm>
#include <array>

namespace brevane::document {

namespace {

constexpr std::string_view kRootTag = "BV_ARMY";
constexpr std::size_t kBytesPerRow = 144; // about what a row of a generated army takes

// The bytes that an attribute value holds as they are: printable ASCII but the three that are escaped.
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[static_cast<std::size_t>(c)] = c != '&' && c != '<' && c != '"';
    return plain;
}();

bool isPlainAscii(std::string_view value) {
    for (const char c : value)
        if (!kPlainBytes[static_cast<unsigned char>(c)])
            return false;
    return true;
}

// Appends each attribute as ` NAME="value"` and keeps the name of the first one whose value no XML file
// can hold.
class FileSink final : public model::AttributeSink {
  public:
    explicit FileSink(std::string& text)
        : m_text(text) {}
    void add(std::string_view attributeName, std::string_view value) override {
        // Most values are printable ASCII with nothing to escape: the attribute is then copied whole.
        if (isPlainAscii(value)) {
            const std::size_t at = m_text.size();
            m_text.resize(at + attributeName.size() + value.size() + 4);
            char* out = m_text.data() + at;
            *out++ = ' ';
            out = std::copy(attributeName.begin(), attributeName.end(), out);
            *out++ = '=';
            *out++ = '"';
            out = std::copy(value.begin(), value.end(), out);
            *out = '"';
            return;
        }
        m_text += ' ';
        m_text += attributeName;
        m_text += "=\"";
        if (!xml::appendAttributeValue(m_text, value) && !m_failed) {
            m_failed = true;
            m_badAttribute = attributeName;
        }
        m_text += '"';
    }
    bool failed() const { return m_failed; }
    std::string_view badAttribute() const { return m_badAttribute; }

  private:
    std::string& m_text;
    bool m_failed = false;
    std::string_view m_badAttribute; // the writers pass names that outlive the sink
};

// The first row that cannot be written (a kind without an army form) or that holds a value that no XML
// file can hold.
struct Failure {
    const model::ArmyElement* unwritable = nullptr;
    const model::ArmyElement* badRow = nullptr;
    std::string_view badAttribute;
};

enum class RowWritten { Written, Unwritable, BadValue };

RowWritten writeRow(const model::ArmyElement& element, std::string& text, std::string_view& badAttribute) {
    const std::string_view tag = element.ArmyTag();
    if (tag.empty())
        return RowWritten::Unwritable;
    text += '<';
    text += tag;
    FileSink sink(text);
    element.WriteAttributes(sink);
    text += "/>";
    if (!sink.failed())
        return RowWritten::Written;
    badAttribute = sink.badAttribute();
    return RowWritten::BadValue;
}

Failure writeRows(std::span<const model::ArmyElement* const> rows, std::string& text) {
    text.reserve(text.size() + rows.size() * kBytesPerRow);
    for (const model::ArmyElement* element : rows) {
        std::string_view badAttribute;
        switch (writeRow(*element, text, badAttribute)) {
        case RowWritten::Written:
            break;
        case RowWritten::Unwritable:
            return {element, nullptr, {}};
        case RowWritten::BadValue:
            return {nullptr, element, badAttribute};
        }
    }
    return {};
}

std::string badValueReason(std::string_view attribute, const std::string& where) {
    return "the " + (attribute.empty() ? std::string("text") : std::string(attribute)) + " of " + where +
           " holds a character that an XML file cannot hold";
}

// The row's name as the reason quotes it: up to a NUL byte, where the file's value ends.
std::string quotedName(const model::ArmyElement& row) {
    return "the row \"" + row.name.substr(0, row.name.find('\0')) + "\"";
}

} // namespace

bool appendArmyRow(const model::ArmyElement& row, std::string& text) {
    std::string_view badAttribute;
    return writeRow(row, text, badAttribute) == RowWritten::Written;
}

ArmyFileText armyFileText(std::span<const model::ArmyElement* const> rows, const std::string& nation,
                          int year, std::span<const std::pair<std::string, std::string>> optionalAttributes) {
    ArmyFileText result;
    // The army's own values come first, as they do in the file.
    std::string text = "<" + std::string(kRootTag);
    FileSink rootSink(text);
    rootSink.add("NATION", nation);
    rootSink.add("YEAR", std::to_string(year));
    for (const auto& [name, value] : optionalAttributes)
        rootSink.add(name, value);
    text += rows.empty() ? "/>" : ">";
    const Failure failure = writeRows(rows, text);
    if (failure.unwritable) {
        result.reason = "the row \"" + failure.unwritable->name + "\" could not be written";
        return result;
    }
    if (rootSink.failed()) {
        result.reason = badValueReason(rootSink.badAttribute(), "the army");
        return result;
    }
    if (failure.badRow) {
        result.reason = badValueReason(failure.badAttribute, quotedName(*failure.badRow));
        return result;
    }
    if (!rows.empty()) {
        text += "</";
        text += kRootTag;
        text += '>';
    }
    result.text = std::move(text);
    result.written = true;
    return result;
}

} // namespace brevane::document
