// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/Element.h"

#include <string_view>

namespace brevane::model {

// Readers and writers of the army form's attribute values. A reader leaves its target unchanged and
// returns false when the attribute is absent; otherwise it sets the target and returns true. Writers
// always return true (an empty element handle simply takes nothing).

// The flag becomes 1 only for exactly "yes" (case-sensitive), else 0.
bool ReadYesNo(std::string_view attributeName, int& flag, xml::Element element);
// "yes" for a non-zero flag, "no" for 0.
bool WriteYesNo(std::string_view attributeName, int flag, xml::Element element);

// The letter becomes the first character of the value; an empty value gives 0. A letter is one byte, the
// character's code for U+0000 to U+00FF (Latin-1, as a single-byte code page holds it) and '?' for any
// character beyond. A byte that starts no UTF-8 character is taken as it is.
bool ReadLetter(std::string_view attributeName, char& letter, xml::Element element);
// The letter as a one-character value, a byte above 0x7F as its Latin-1 character in UTF-8, so that the
// file stays UTF-8 and the letter reads back the same; the letter 0 writes an empty value, so it reads
// back as 0.
bool WriteLetter(std::string_view attributeName, char letter, xml::Element element);

// Decimal: leading blanks and one sign allowed, reading stops at the first non-digit, no digits gives 0.
// Values beyond the int range saturate at its limits.
bool ReadNumber(std::string_view attributeName, int& value, xml::Element element);
bool WriteNumber(std::string_view attributeName, int value, xml::Element element);

// The decimal reading of ReadNumber on a plain text.
int ParseDecimal(std::string_view text);
// The readings of ReadYesNo and ReadLetter on a value.
int ParseYesNo(std::string_view text);
char ParseLetter(std::string_view text);

} // namespace brevane::model
