// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <cstdio>

namespace brevane::cli {

OptionMatch optionValue(const std::vector<std::string>& args, std::size_t& i,
                        std::initializer_list<std::string_view> names, std::string& value) {
    const std::string_view arg = args[i];
    for (const std::string_view name : names) {
        if (arg == name) {
            if (i + 1 >= args.size())
                return OptionMatch::Missing;
            value = args[++i];
            return OptionMatch::Value;
        }
        if (name.starts_with("--") && arg.size() > name.size() && arg.starts_with(name) &&
            arg[name.size()] == '=') {
            value = arg.substr(name.size() + 1);
            return OptionMatch::Value;
        }
    }
    return OptionMatch::No;
}

Reporter stderrReporter() {
    return [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
}

} // namespace brevane::cli
