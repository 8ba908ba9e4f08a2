// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Reporter.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::cli {

enum class OptionMatch { No, Value, Missing };

// Whether args[i] is one of the option names. Its value is the next argument (i then moves onto it) or,
// for a long name, the text after "=" ("--year=1805").
OptionMatch optionValue(const std::vector<std::string>& args, std::size_t& i,
                        std::initializer_list<std::string_view> names, std::string& value);

// Messages meant for the user go to stderr, one a line.
Reporter stderrReporter();

} // namespace brevane::cli
