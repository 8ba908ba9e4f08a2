// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/Element.h"

#include <string_view>

namespace brevane::model {

// Where an element's army form goes, one attribute after the other in file order: an element being
// written, or the bytes of an army file written straight from the elements.
class AttributeSink {
  public:
    virtual void add(std::string_view attributeName, std::string_view value) = 0;

  protected:
    ~AttributeSink() = default;
};

// The sink that appends each attribute to an element.
class ElementSink final : public AttributeSink {
  public:
    explicit ElementSink(xml::Element element)
        : m_element(element) {}
    void add(std::string_view attributeName, std::string_view value) override {
        m_element.appendAttribute(attributeName, value);
    }

  private:
    xml::Element m_element;
};

// Readers and writers of the army form's attribute values. A reader leaves its target unchanged and
// returns false when the attribute is absent; otherwise it sets the target and returns true. Writers
// append the attribute to an element being written, which has none of that name yet, and always return
// true (an empty element handle simply takes nothing).

// The flag becomes 1 only for exactly "yes" (case-sensitive), else 0.
bool ReadYesNo(std::string_view attributeName, int& flag, xml::Element element);
// "yes" for a non-zero flag, "no" for 0.
bool WriteYesNo(std::string_view attributeName, int flag, xml::Element element);
void WriteYesNo(std::string_view attributeName, int flag, AttributeSink& out);

// The letter becomes the first character of the value; an empty value gives 0. A letter is one byte, the
// character's code for U+0000 to U+00FF (Latin-1, as a single-byte code page holds it) and '?' for any
// character beyond. A byte that starts no UTF-8 character is taken as it is.
bool ReadLetter(std::string_view attributeName, char& letter, xml::Element element);
// The letter as a one-character value, a byte above 0x7F as its Latin-1 character in UTF-8, so that the
// file stays UTF-8 and the letter reads back the same; the letter 0 writes an empty value, so it reads
// back as 0.
bool WriteLetter(std::string_view attributeName, char letter, xml::Element element);
void WriteLetter(std::string_view attributeName, char letter, AttributeSink& out);

// Decimal: leading blanks and one sign allowed, reading stops at the first non-digit, no digits gives 0.
// Values beyond the int range saturate at its limits.
bool ReadNumber(std::string_view attributeName, int& value, xml::Element element);
bool WriteNumber(std::string_view attributeName, int value, xml::Element element);
void WriteNumber(std::string_view attributeName, int value, AttributeSink& out);

// The decimal reading of ReadNumber on a plain text.
int ParseDecimal(std::string_view text);
// The readings of ReadYesNo and ReadLetter on a value.
int ParseYesNo(std::string_view text);
char ParseLetter(std::string_view text);

} // namespace brevane::model
